/*
 * Serializes use of one exchange file between running copies with a flock on a sibling ".lock"
 * file, held for as long as the QFile in m_lock stays open. clear and readResult work on the
 * exchange path through POSIX calls, so links, folders and pipes are recognized rather than
 * followed.
 */
#include "shell/core/pluginexchange.h"

#include "platform/program/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::shell {

PluginExchange::PluginExchange() = default;

PluginExchange::~PluginExchange() = default;

QString PluginExchange::path()
{
    return platform::dataFile(u"Plugins/Sinhala.rtf");
}

bool PluginExchange::lock()
{
    // Locking again while already locked succeeds without touching the file.
    if (m_lock)
        return true;
    QDir().mkpath(QFileInfo(path()).absolutePath());
    auto file = std::make_unique<QFile>(path() + QStringLiteral(".lock"));
    // Without a lock file (a read-only folder) there is no exchange file either; the write
    // that follows reports that.
    if (!file->open(QIODevice::ReadWrite)) {
        m_lock = std::move(file);
        return true;
    }
    // LOCK_NB fails at once instead of waiting while another copy holds the lock; the unused QFile
    // is then closed as it goes out of scope.
    if (::flock(file->handle(), LOCK_EX | LOCK_NB) != 0)
        return false;
    m_lock = std::move(file);
    return true;
}

void PluginExchange::unlock()
{
    // Closing the file lets the lock go.
    m_lock.reset();
}

bool PluginExchange::clear(QString *error)
{
    const QByteArray name = QFile::encodeName(path());
    struct stat status = {};
    // lstat sees a link itself rather than its target; with nothing in place, there is nothing to
    // clear.
    if (::lstat(name.constData(), &status) != 0)
        return true;
    const bool folder = S_ISDIR(status.st_mode);
    // rmdir fails on a folder that is not empty. ENOENT means the entry vanished in between, which
    // counts as cleared.
    if ((folder ? ::rmdir(name.constData()) : ::unlink(name.constData())) == 0 || errno == ENOENT)
        return true;
    if (error) {
        *error = folder
            ? QStringLiteral("A folder stands where the plugin's exchange file goes. "
                             "Please remove it:\r\n")
                + QDir::toNativeSeparators(path())
            : QDir::toNativeSeparators(path()) + QStringLiteral("\r\n") + qt_error_string(errno);
    }
    return false;
}

PluginExchange::Result PluginExchange::readResult()
{
    Result result;
    // O_NOFOLLOW refuses a link and O_NONBLOCK keeps the open from waiting on a pipe; any failure
    // other than ENOENT is reported as NotAFile.
    const int fd = ::open(
        QFile::encodeName(path()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.kind = errno == ENOENT ? Result::Kind::Missing : Result::Kind::NotAFile;
        return result;
    }
    struct stat status = {};
    QFile file;
    // fstat checks the object actually opened, not the path again. If QFile cannot take the
    // descriptor, it is closed here; otherwise AutoCloseHandle closes it along with the file.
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

} // namespace pelapad::shell
