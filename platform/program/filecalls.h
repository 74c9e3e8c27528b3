#pragma once

// The system calls by which the program changes files on disk (and reads and looks at what it
// keeps and replaces), in one place: a durable write depends on their order (bytes, then a sync,
// then a rename, then a sync of the folder), and tests put a recorder here to see that order, to
// stop the program dead at any one call, or to make one fail.

#include <QByteArray>

#include <sys/types.h>

struct stat;

namespace pelapad::platform {

class FileCalls
{
public:
    FileCalls() = default;
    virtual ~FileCalls();
    FileCalls(const FileCalls &) = delete;
    FileCalls &operator=(const FileCalls &) = delete;

    // Each as the system call of that name: -1 (or nullptr) with errno set when it fails.
    virtual int open(const QByteArray &name, int flags, mode_t mode = 0);
    virtual ssize_t pwrite(int fd, const char *data, size_t size, off_t offset);
    virtual ssize_t pread(int fd, char *data, size_t size, off_t offset);
    virtual int fsync(int fd);
    virtual int ftruncate(int fd, off_t size);
    // The error number, as posix_fallocate returns it.
    virtual int fallocate(int fd, off_t size);
    virtual int close(int fd);
    virtual int rename(const QByteArray &from, const QByteArray &to);
    // Gives the file open at fd, made without a name (O_TMPFILE), the name `to`.
    virtual int link(int fd, const QByteArray &to);
    virtual int unlink(const QByteArray &name);
    virtual int mkdir(const QByteArray &name, mode_t mode);
    virtual int rmdir(const QByteArray &name);
    // Makes a folder of the name with its last six X's replaced; false with errno.
    virtual bool mkdtemp(QByteArray &name);
    virtual int stat(const QByteArray &name, struct stat *status);
    virtual int access(const QByteArray &name, int mode);
    virtual int flock(int fd, int operation);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fchmod(int fd, mode_t mode);
    // Extended attributes, the ACL entries among them: of the file at name (where a link leads)
    // or of the file open at fd.
    virtual ssize_t listxattr(const QByteArray &name, char *list, size_t size);
    virtual ssize_t getxattr(const QByteArray &name, const char *key, void *value, size_t size);
    virtual ssize_t flistxattr(int fd, char *list, size_t size);
    virtual ssize_t fgetxattr(int fd, const char *key, void *value, size_t size);
    virtual int fsetxattr(int fd, const char *key, const void *value, size_t size);
    virtual int fremovexattr(int fd, const char *key);
};

FileCalls &fileCalls();
// Null puts the system's own back.
void setFileCallsForTesting(FileCalls *calls);

} // namespace pelapad::platform
