#include "platform/program/filecalls.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

FileCalls *&installed()
{
    static FileCalls *calls = nullptr;
    return calls;
}

} // namespace

FileCalls::~FileCalls() = default;

int FileCalls::open(const QByteArray &name, int flags, mode_t mode)
{
    int fd = -1;
    do
        fd = ::open(name.constData(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t FileCalls::pwrite(int fd, const char *data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

ssize_t FileCalls::pread(int fd, char *data, size_t size, off_t offset)
{
    return ::pread(fd, data, size, offset);
}

int FileCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::ftruncate(int fd, off_t size)
{
    return ::ftruncate(fd, size);
}

int FileCalls::fallocate(int fd, off_t size)
{
    return ::posix_fallocate(fd, 0, size);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const QByteArray &from, const QByteArray &to)
{
    return ::rename(from.constData(), to.constData());
}

int FileCalls::link(int fd, const QByteArray &to)
{
    const QByteArray from = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW);
}

int FileCalls::unlink(const QByteArray &name)
{
    return ::unlink(name.constData());
}

int FileCalls::mkdir(const QByteArray &name, mode_t mode)
{
    return ::mkdir(name.constData(), mode);
}

int FileCalls::rmdir(const QByteArray &name)
{
    return ::rmdir(name.constData());
}

bool FileCalls::mkdtemp(QByteArray &name)
{
    return ::mkdtemp(name.data()) != nullptr;
}

FileCalls &fileCalls()
{
    static FileCalls system;
    FileCalls *calls = installed();
    return calls ? *calls : system;
}

void setFileCallsForTesting(FileCalls *calls)
{
    installed() = calls;
}

} // namespace pelapad::platform
