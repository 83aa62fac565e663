// Linked into every test binary: before anything else runs, the test gets a
// HOME, XDG folders and a runtime folder of its own in a new temporary folder,
// whoever starts it (ctest, a developer's shell, a debugger), so that no test
// reads or writes the settings, locks or caches of the user who runs it. The
// folder goes when the test ends. Tests that need a particular HOME set their
// own on top of this one.
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Plain data: set before any constructor of the program's and still there
// after every destructor.
char g_root[4096];
pid_t g_maker = 0;

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path) == 0 ? 0 : -1;
}

void removeRoot()
{
    // Only the process that made the folder removes it: a child that a test
    // forks and that ends through exit() leaves it to its parent.
    if (g_root[0] != '\0' && getpid() == g_maker)
        nftw(g_root, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void makeFolder(const std::string& path, mode_t mode)
{
    if (mkdir(path.c_str(), mode) != 0) {
        perror(path.c_str());
        _exit(2);
    }
}

__attribute__((constructor)) void givePrivateHome()
{
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrune-test.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        perror("a private home for the test");
        _exit(2);
    }
    if (pattern.size() >= sizeof g_root) {
        fputs("TMPDIR is too long for a test's private home\n", stderr);
        _exit(2);
    }
    memcpy(g_root, pattern.c_str(), pattern.size() + 1);
    g_maker = getpid();
    const std::string root = pattern;
    const std::string home = root + "/home";
    makeFolder(home, 0700);
    makeFolder(root + "/run", 0700);
    setenv("HOME", home.c_str(), 1);
    for (const char* name : {"config", "cache", "data", "state"})
        makeFolder(home + "/" + name, 0700);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    // Nor a print server: a print dialog finds no printer but a file.
    setenv("CUPS_SERVER", (root + "/run/no-cups.sock").c_str(), 1);
    // Nor the user's desktop: windows on the offscreen platform, no bridge
    // to the accessibility bus.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ACCESSIBILITY", "0", 1);
    atexit(removeRoot);
}

} // namespace
