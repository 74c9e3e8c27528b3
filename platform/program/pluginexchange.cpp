#include "platform/program/pluginexchange.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

QString folderText(const QString &at)
{
    return QStringLiteral("A folder stands where the plugin's exchange file goes. "
                          "Please remove it:\r\n")
        + QDir::toNativeSeparators(at);
}

// Takes away the entry itself, whatever it is; a link goes, never what it points to. False,
// with errno, for a folder with something in it or a folder that may not be changed.
bool removeEntry(const QByteArray &name, bool *folder = nullptr)
{
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT;
    const bool isFolder = S_ISDIR(status.st_mode);
    if (folder)
        *folder = isFolder;
    return (isFolder ? ::rmdir(name.constData()) : ::unlink(name.constData())) == 0
        || errno == ENOENT;
}

// The lock file, opened only when it is a plain file of its own: whatever else stands there goes
// first, and the open neither follows a link nor waits on a pipe put there meanwhile. -1 when
// none can be made.
int openLockFile(const QByteArray &name)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat status = {};
        if (::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)
            && !removeEntry(name))
            return -1;
        const int fd = ::open(
            name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Something other than a file came between the look and the open.
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                continue;
            return -1;
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode))
            return fd;
        ::close(fd);
    }
    return -1;
}

} // namespace

PluginExchange::~PluginExchange()
{
    unlock();
}

QString PluginExchange::path()
{
    return dataFile(u"Plugins/Sinhala.rtf");
}

bool PluginExchange::lock()
{
    if (m_locked)
        return true;
    QDir().mkpath(QFileInfo(path()).absolutePath());
    const int fd = openLockFile(QFile::encodeName(lockPath()));
    // Without a lock file (a read-only folder) there is no exchange file either; the write
    // that follows reports that.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lock = fd;
    m_locked = true;
    return true;
}

void PluginExchange::unlock()
{
    // Closing the file lets the lock go.
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    m_locked = false;
}

bool PluginExchange::clear(QString *error)
{
    bool folder = false;
    if (removeEntry(QFile::encodeName(path()), &folder))
        return true;
    if (error) {
        *error = folder
            ? folderText(path())
            : QDir::toNativeSeparators(path()) + QStringLiteral("\r\n") + qt_error_string(errno);
    }
    return false;
}

PluginExchange::Result PluginExchange::readResult()
{
    Result result;
    const int fd = ::open(
        QFile::encodeName(path()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.kind = errno == ENOENT ? Result::Kind::Missing : Result::Kind::NotAFile;
        return result;
    }
    struct stat status = {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.kind = Result::Kind::NotAFile;
        return result;
    }
    result.bytes = file.readAll();
    result.kind
        = file.error() == QFileDevice::NoError ? Result::Kind::File : Result::Kind::NotAFile;
    return result;
}

bool PluginExchange::write(const QString &at, QByteArrayView data, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QByteArray name = QFile::encodeName(at);
    // A file of our own making: O_EXCL takes no name that anything stands at, a link included.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(
            temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(qt_error_string(errno));
    bool written = writeAllTo(fd, data);
    int code = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return fail(qt_error_string(code));
    }
    // The rename puts the new file in place of the name itself: a link or a pipe there goes, and
    // nothing is ever written where it leads. Only a folder stops it.
    if (::rename(temporary.constData(), name.constData()) == 0)
        return true;
    code = errno;
    bool folder = false;
    if (code == EISDIR || code == ENOTEMPTY || code == EEXIST) {
        if (removeEntry(name, &folder)) {
            if (::rename(temporary.constData(), name.constData()) == 0)
                return true;
            code = errno;
            folder = false;
        }
    }
    ::unlink(temporary.constData());
    return fail(folder ? folderText(at) : qt_error_string(code));
}

} // namespace pelapad::platform
