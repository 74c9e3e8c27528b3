#include "platform/program/lockfile.h"

#include "platform/program/filecalls.h"
#include "platform/program/filesteps_p.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pelapad::platform {

LockFile::~LockFile()
{
    unlock();
}

LockFile::Result LockFile::lock(const QByteArray &name, mode_t mode, Wait wait)
{
    if (isHeld())
        return Result::Taken;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        struct stat status = {};
        bool folder = false;
        if (::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)
            && !removeEntry(name, &folder)) {
            if (folder && (errno == ENOTEMPTY || errno == EEXIST))
                errno = ENOTEMPTY;
            return Result::Unavailable;
        }
        RegularOpen opened = RegularOpen::Opened;
        fd = openRegular(name, O_RDWR | O_CREAT | O_NOFOLLOW, mode, &opened);
        // Something other than a file came between the look and the open: it goes next time.
        if (fd < 0 && opened == RegularOpen::Failed && errno != ELOOP && errno != EISDIR
            && errno != ENXIO)
            return Result::Unavailable;
    }
    if (fd < 0) {
        errno = EBUSY;
        return Result::Unavailable;
    }
    return take(fd, wait);
}

LockFile::Result LockFile::lockFolder(const QByteArray &folder, Wait wait)
{
    if (isHeld())
        return Result::Taken;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Result::Unavailable;
    return take(fd, wait);
}

LockFile::Result LockFile::lockOpen(int fd, std::chrono::milliseconds patience)
{
    if (isHeld())
        return Result::Taken;
    // A lock goes with the last descriptor of the open file: this one's own keeps it.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return Result::Unavailable;
    return take(own, Wait::No, patience);
}

LockFile::Result LockFile::lockExisting(const QByteArray &name)
{
    if (isHeld())
        return Result::Taken;
    // Where locks stand in for flock (NFS), an exclusive one needs a file open for writing.
    int fd = openRegular(name, O_RDWR | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES)
        fd = openRegular(name, O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return Result::Unavailable;
    return take(fd, Wait::No);
}

bool LockFile::isAt(const QByteArray &name) const
{
    struct stat held = {};
    struct stat there = {};
    return isHeld() && ::fstat(m_fd, &held) == 0 && ::lstat(name.constData(), &there) == 0
        && held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

LockFile::Result LockFile::take(int fd, Wait wait, std::chrono::milliseconds patience)
{
    // flock cannot wait for a while only: a held lock is tried again until the time is up.
    const auto until = std::chrono::steady_clock::now() + patience;
    int locked = 0;
    for (;;) {
        locked = fileCalls().flock(fd, wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB);
        if (locked == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (locked != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return code == EWOULDBLOCK ? Result::HeldElsewhere
            : code == ENOLCK       ? Result::NoLocks
                                   : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Taken;
}

void LockFile::unlock()
{
    // Closing the file lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace pelapad::platform
