/*
 * Each method hands its arguments to the system call of its name and returns its result unchanged.
 * Only open retries, when a signal interrupts it. fileCalls() routes every caller either to an
 * object a test installed or to one plain instance of this class. Everything that goes through it
 * therefore follows whatever the installed object does.
 */
#include "platform/program/filecalls.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

FileCalls *&installed()
{
    // Stays null until a test installs one. Being local to a function, it is set up at first use,
    // whatever the order in which statics start.
    static FileCalls *calls = nullptr;
    return calls;
}

} // namespace

FileCalls::~FileCalls() = default;

int FileCalls::open(const QByteArray &name, int flags, mode_t mode)
{
    int fd = -1;
    // A signal that arrives before open finishes makes it fail with EINTR; the call is repeated.
    // The other calls here hand EINTR back to their caller.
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
    // Reserves from offset 0 up to size. It gives back the error number itself, not -1 with errno.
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
    // The /proc entry of the descriptor names the open file, for example "/proc/self/fd/7". With
    // AT_SYMLINK_FOLLOW, linkat links the file that entry leads to, so a file made without a name
    // gets one.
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
    // Writes the chosen characters into name's own bytes, so on success name holds the folder that
    // was made.
    return ::mkdtemp(name.data()) != nullptr;
}

int FileCalls::stat(const QByteArray &name, struct stat *status)
{
    return ::stat(name.constData(), status);
}

int FileCalls::access(const QByteArray &name, int mode)
{
    return ::access(name.constData(), mode);
}

int FileCalls::flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

int FileCalls::fchown(int fd, uid_t owner, gid_t group)
{
    return ::fchown(fd, owner, group);
}

int FileCalls::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

ssize_t FileCalls::listxattr(const QByteArray &name, char *list, size_t size)
{
    return ::listxattr(name.constData(), list, size);
}

ssize_t FileCalls::getxattr(const QByteArray &name, const char *key, void *value, size_t size)
{
    return ::getxattr(name.constData(), key, value, size);
}

ssize_t FileCalls::flistxattr(int fd, char *list, size_t size)
{
    return ::flistxattr(fd, list, size);
}

ssize_t FileCalls::fgetxattr(int fd, const char *key, void *value, size_t size)
{
    return ::fgetxattr(fd, key, value, size);
}

int FileCalls::fsetxattr(int fd, const char *key, const void *value, size_t size)
{
    // With flags 0, the attribute is made or, when it exists, replaced.
    return ::fsetxattr(fd, key, value, size, 0);
}

int FileCalls::fremovexattr(int fd, const char *key)
{
    return ::fremovexattr(fd, key);
}

FileCalls &fileCalls()
{
    // Made at the first call and kept to the program's end; used whenever no test object is
    // installed.
    static FileCalls system;
    FileCalls *calls = installed();
    return calls ? *calls : system;
}

void setFileCallsForTesting(FileCalls *calls)
{
    // Only the pointer is kept. The caller owns the object and must keep it alive until null is
    // set again.
    installed() = calls;
}

} // namespace pelapad::platform
