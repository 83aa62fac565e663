#pragma once

#include <csignal>
#include <sys/resource.h>

// For as long as it lives, no file of the process grows past `bytes`: a
// write beyond fails (EFBIG) as it would on a full disk, without a disk to
// fill. The signal the system sends with the failure is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_held = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool held() const { return m_held; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_held = false;
};
