#include "app/FontWarmUp.h"

#include <dlfcn.h>
#include <thread>

namespace {

std::thread& warmUp()
{
    static std::thread thread;
    return thread;
}

// fontconfig is the library Qt itself uses for fonts on Linux; it is already
// loaded with Qt, so this only looks up its entry point.
void initialiseFontconfig()
{
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen("libfontconfig.so.1", RTLD_NOW);
    if (!library)
        return;
    using FcInitFn = int (*)();
    if (auto init = reinterpret_cast<FcInitFn>(dlsym(library, "FcInit")))
        init();
    dlclose(library);
}

} // namespace

namespace FontWarmUp {

void Start()
{
    if (!warmUp().joinable())
        warmUp() = std::thread(initialiseFontconfig);
}

void Wait()
{
    if (warmUp().joinable())
        warmUp().join();
}

} // namespace FontWarmUp
