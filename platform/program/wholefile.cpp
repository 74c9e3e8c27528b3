#include "platform/program/wholefile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

QString inPlaceText(const QString &path)
{
    return path
        + QStringLiteral("\r\nCannot be saved through a new file beside it (its folder does not "
                         "allow that): it is written in place.");
}

bool writeAt(int fd, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, std::size_t(data.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool readWhole(int fd, qint64 size, QByteArray &out)
{
    out.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, std::size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The file written over where it is. Nothing is written unless the file (or a new one of that
// name) is a regular file this user may write.
bool writeInPlace(const QString &path, QByteArrayView data, QString *error,
    const InPlaceNotice &inPlace, const QString &safeError)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before = {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    // Non-blocking: a pipe in the file's place must not hang the save.
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && existed)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && !existed)
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = safeError;
        return false;
    }
    const auto fail = [&](int code) {
        ::close(fd);
        if (!existed)
            ::unlink(name.constData());
        if (error)
            *error = qt_error_string(code);
        return false;
    };
    inPlace(inPlaceText(path));
    // The old contents, to put back should the write stop part-way (when the file may be read).
    QByteArray old;
    const bool canRestore = existed && readWhole(fd, status.st_size, old);
    const off_t oldSize = status.st_size;
    const off_t newSize = data.size();
    if (newSize > 0) {
        const int reserved = ::posix_fallocate(fd, 0, newSize);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            // No room: nothing of the old was written over, and the room taken so far goes.
            [[maybe_unused]] const int truncated = ::ftruncate(fd, oldSize);
            return fail(reserved);
        }
    }
    if (!writeAt(fd, data) || ::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) {
        const int code = errno;
        if (canRestore && writeAt(fd, old) && ::ftruncate(fd, oldSize) == 0)
            ::fsync(fd);
        return fail(code);
    }
    if (::close(fd) != 0) {
        if (error)
            *error = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace

bool writeWholeFile(
    const QString &path, QByteArrayView data, QString *error, const InPlaceNotice &inPlace)
{
    QSaveFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) {
        if (inPlace)
            return writeInPlace(path, data, error, inPlace, file.errorString());
        return fail();
    }
    // A short write sets no error; writing the rest again brings out the system's reason.
    qsizetype written = 0;
    while (written < data.size()) {
        const qint64 n = file.write(data.data() + written, data.size() - written);
        if (n <= 0)
            return fail();
        written += qsizetype(n);
    }
    // The last buffered bytes go out here: commit() would put the file in place even when
    // writing them fails (a full disk), leaving a cut-off file where the old one was. A short
    // write again sets no error, so the rest is tried once more for the reason.
    if (!file.flush() && !file.flush())
        return fail();
    if (!file.commit()) {
        if (inPlace)
            return writeInPlace(path, data, error, inPlace, file.errorString());
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace pelapad::platform
