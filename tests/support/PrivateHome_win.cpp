// Linked into every test binary: before anything else runs, the test gets a
// temporary folder of its own (TEMP and TMP), whoever starts it, and the
// offscreen platform with no accessibility bridge and the fonts the build
// gives it, so that no test shows a
// window on the user's desktop. Windows names the user's folders through the
// system, not the environment: tests that write there name a folder of
// their own. The folder goes when the test ends.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

namespace {

wchar_t g_root[MAX_PATH];
DWORD g_maker = 0;

void removeTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                removeTree(path);
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    ::RemoveDirectoryW(path.c_str());
                else
                    ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

void removeRoot()
{
    if (g_root[0] != L'\0' && ::GetCurrentProcessId() == g_maker)
        removeTree(g_root);
}

__attribute__((constructor)) void givePrivateHome()
{
    wchar_t temp[MAX_PATH];
    const DWORD length = ::GetTempPathW(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH - 40) {
        std::fputs("no temporary folder for the test\n", stderr);
        std::_Exit(2);
    }
    std::wstring root;
    for (unsigned attempt = 0;; ++attempt) {
        root = std::wstring(temp) + L"kestrune-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (::CreateDirectoryW(root.c_str(), nullptr))
            break;
        if (::GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) {
            std::fputs("a private folder for the test\n", stderr);
            std::_Exit(2);
        }
    }
    root.copy(g_root, root.size());
    g_root[root.size()] = L'\0';
    g_maker = ::GetCurrentProcessId();
    ::SetEnvironmentVariableW(L"TEMP", root.c_str());
    ::SetEnvironmentVariableW(L"TMP", root.c_str());
    _wputenv_s(L"TEMP", root.c_str());
    _wputenv_s(L"TMP", root.c_str());
    _putenv_s("QT_QPA_PLATFORM", "offscreen");
    _putenv_s("QT_ACCESSIBILITY", "0");
    // Wine does not pass QT_ variables on from the Unix environment: the
    // offscreen platform's font folder comes under a name of the tests' own.
    if (const char* fonts = std::getenv("KESTRUNE_TEST_FONTDIR"); fonts && *fonts)
        _putenv_s("QT_QPA_FONTDIR", fonts);
    std::atexit(removeRoot);
}

} // namespace
