#pragma once

// The program's file calls, with the bytes written into one file going through a hook that may
// cut a piece short, fail it, or stop the process: as a disk that fails, or a crash, part-way.

#include "platform/program/filecalls.h"

#include <QByteArray>

#include <cerrno>
#include <functional>
#include <set>

// Told the offset and size of each write into the file; gives how many of those bytes to write
// now, or -1 to fail the write there (with the errno it set). Once one failed, the rest (the old
// contents going back) are written as they come.
using PieceHook = std::function<qsizetype(qint64 offset, qsizetype size)>;

class PieceWrites : public pelapad::platform::FileCalls
{
public:
    PieceWrites(QByteArray file, PieceHook hook)
        : m_file(std::move(file))
        , m_hook(std::move(hook))
    { }
    int open(const QByteArray &name, int flags, mode_t mode) override
    {
        const int fd = FileCalls::open(name, flags, mode);
        if (fd >= 0 && name == m_file)
            m_fds.insert(fd);
        return fd;
    }
    int close(int fd) override
    {
        m_fds.erase(fd);
        return FileCalls::close(fd);
    }
    ssize_t pwrite(int fd, const char *data, size_t size, off_t offset) override
    {
        if (m_fds.count(fd) != 0 && !m_failed) {
            const qsizetype piece = m_hook(offset, qsizetype(size));
            if (piece < 0) {
                m_failed = true;
                return -1;
            }
            size = size_t(piece);
        }
        return FileCalls::pwrite(fd, data, size, offset);
    }

private:
    QByteArray m_file;
    PieceHook m_hook;
    std::set<int> m_fds;
    bool m_failed = false;
};
