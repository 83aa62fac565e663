#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

QStringList SingleInstance::defaultLockPaths()
{
    // Qt asks the system for the known folder, not the environment: every copy
    // of the user's, in any session and however it was started, finds the same.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty())
        return {};
    const QString folder = local + QStringLiteral("/Kestrune");
    if (!QDir().mkpath(folder))
        return {};
    return {folder + QStringLiteral("/kestrune.lock")};
}

SingleInstance::SingleInstance(const QString& lockPath) : m_path(lockPath) {}

SingleInstance::~SingleInstance()
{
    if (m_handle)
        ::CloseHandle(m_handle);
}

bool SingleInstance::held() const { return m_handle != nullptr; }

bool SingleInstance::acquire()
{
    if (m_handle || m_path.isEmpty())
        return true;
    const std::wstring native = QDir::toNativeSeparators(m_path).toStdWString();
    // Opened for this process alone: while it is open no other copy can open
    // it, and the system closes it when the process ends, however it ends.
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, never what it names.
    HANDLE handle = ::CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ::GetLastError() != ERROR_SHARING_VIOLATION;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        ::GetFileType(handle) != FILE_TYPE_DISK) {
        // Not a plain file of its own: no lock to be had, and no reason to
        // keep the user out.
        ::CloseHandle(handle);
        return true;
    }
    m_handle = handle;
    return true;
}
