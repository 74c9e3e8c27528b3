#include "platform/program/pluginexchange.h"

#include "platform/program/filesteps_p.h"
#include "platform/program/lockfile.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

QString folderText(const QString &at)
{
    return QStringLiteral("A folder stands where the plugin's exchange file goes. "
                          "Please remove it:\r\n")
        + QDir::toNativeSeparators(at);
}

QString lockFolderText(const QString &at)
{
    return QStringLiteral("A folder stands where the plugin's lock file goes. "
                          "Please remove it:\r\n")
        + QDir::toNativeSeparators(at);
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

bool PluginExchange::lock(QString *error)
{
    if (m_locked)
        return true;
    // A folder that cannot be made is reported by the write that follows.
    makeFolders(QFile::encodeName(QFileInfo(path()).absolutePath()));
    const QByteArray name = QFile::encodeName(lockPath());
    switch (m_lock.lock(name, 0666)) {
    case LockFile::Result::Taken:
        break;
    case LockFile::Result::HeldElsewhere:
        return false;
    case LockFile::Result::NoLocks:
    case LockFile::Result::Unavailable:
        // A folder the user put there is the user's to remove.
        if (errno == ENOTEMPTY) {
            if (error)
                *error = lockFolderText(lockPath());
            return false;
        }
        // Without a lock file (a read-only folder) there is no exchange file either, and the
        // write that follows reports that; a file system without locks is written without.
        break;
    }
    // No other copy writes now: what a write stopped dead left beside the file goes.
    if (m_lock.isHeld())
        removeReplaceLeftovers(QFile::encodeName(path()));
    m_locked = true;
    return true;
}

void PluginExchange::unlock()
{
    m_lock.unlock();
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
    RegularOpen what = RegularOpen::Opened;
    const int fd = openRegular(QFile::encodeName(path()), O_RDONLY | O_NOFOLLOW, 0, &what);
    if (fd < 0) {
        result.kind = what == RegularOpen::Failed && errno == ENOENT ? Result::Kind::Missing
                                                                     : Result::Kind::NotAFile;
        return result;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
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
    // The plug-in reads it now: that its folder may not be synced yet takes nothing from it.
    if (replaceFile(QFile::encodeName(at), data, AtLink::Replace) != Replaced::Not)
        return true;
    if (error)
        *error = errno == EISDIR ? folderText(at) : qt_error_string(errno);
    return false;
}

bool PluginExchange::write(QByteArrayView data, QString *error)
{
    // The data folder may be new, or its Plugins folder gone since the start.
    if (!makeFolders(QFile::encodeName(QFileInfo(path()).absolutePath()))) {
        if (error) {
            *error = QDir::toNativeSeparators(QFileInfo(path()).absolutePath())
                + QStringLiteral("\r\n") + qt_error_string(errno);
        }
        return false;
    }
    return write(path(), data, error);
}

} // namespace pelapad::platform
