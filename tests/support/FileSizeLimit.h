#pragma once

#include <QtGlobal>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// While it lives, no write of this process makes a file larger than `bytes`, as on a disk
// with only that much room left: the write past it fails (EFBIG, the signal it would raise
// ignored) and the bytes before it land. Files already larger are read as before. The
// test's own files are held to it too, and so is every process started meanwhile: arm it
// just around the step that is to meet the full disk.
//
//     FileSizeLimit full(16);
//     EXPECT_FALSE(writeTextFileLines(path, lines));
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_before), 0);
        rlimit limited = m_before;
        limited.rlim_cur = rlim_t(bytes);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // The room is back, before the end of the scope.
    void lift()
    {
        if (m_lifted)
            return;
        m_lifted = true;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &m_before), 0);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_lifted = false;
};
