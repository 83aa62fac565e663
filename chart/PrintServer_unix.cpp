#include "chart/PrintServer.h"

#include <dlfcn.h>

namespace {

// The CUPS client library is loaded by Qt's print support plugin when it
// prints to a queue; its record of the last request's status is kept for
// each thread, so it tells of the job the plugin has just handed over in
// this one. Looked up only where the library is already loaded: without it,
// no print server was asked.
using LastErrorFunction = int (*)();
using LastErrorTextFunction = const char* (*)();

// IPP status codes up to 0xff say that the request succeeded.
constexpr int kLastSuccess = 0x00ff;

} // namespace

namespace PrintServer {

QString LastRefusal()
{
    void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return QString();
    const auto lastError = reinterpret_cast<LastErrorFunction>(dlsym(library, "cupsLastError"));
    const auto lastErrorText = reinterpret_cast<LastErrorTextFunction>(dlsym(library, "cupsLastErrorString"));
    QString refusal;
    if (lastError && lastError() > kLastSuccess) {
        const char* text = lastErrorText ? lastErrorText() : nullptr;
        refusal = text && *text ? QString::fromLocal8Bit(text)
                                : QStringLiteral("The print server did not take the job (status 0x%1).")
                                      .arg(lastError(), 4, 16, QLatin1Char('0'));
    }
    dlclose(library);
    return refusal;
}

} // namespace PrintServer
