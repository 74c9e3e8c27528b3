/*
 * Resolves the program folder and the user's data folder, with test overrides held in
 * function-local statics that win over the real values when not empty. The data folder is looked
 * up in this order: the data override, then the program-folder override, then an absolute
 * XDG_DATA_HOME, else ~/.local/share. dataFile seeds a missing file from its shipped copy.
 */
#include "platform/program/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelapad::platform {

namespace {
QString &folderOverride()
{
    static QString folder;
    return folder;
}
QString &dataOverride()
{
    static QString folder;
    return folder;
}
QString &fileNameOverride()
{
    static QString name;
    return name;
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // With no QCoreApplication, the executable's folder cannot be asked for, so the current
    // working directory stands in.
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString programFile(QStringView relative)
{
    QString path = programFolder();
    path += u'/';
    path += relative;
    return path;
}

QString dataFolder()
{
    if (!dataOverride().isEmpty())
        return dataOverride();
    if (!folderOverride().isEmpty())
        return folderOverride();
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored as if unset. For example, "data" gives
    // $HOME/.local/share/Pelapad.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Pelapad"));
}

QString dataFile(QStringView relative)
{
    QString path = dataFolder();
    path += u'/';
    path += relative;
    // Any entry at the path counts as present, so nothing is seeded over it. When an override puts
    // both folders in one place, shipped equals path, and no copy is tried.
    if (!QFileInfo::exists(path)) {
        const QString shipped = programFile(relative);
        if (shipped != path && QFileInfo(shipped).isFile()) {
            const QFileInfo target(path);
            QDir().mkpath(target.absolutePath());
            // A copy keeps the shipped file's read-only bits; the user's copy must be writable.
            if (QFile::copy(shipped, path))
                QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        }
    }
    // Returned whether or not the copy succeeded: a failed seed leaves nothing at the path.
    return path;
}

QString executableFileName()
{
    if (!fileNameOverride().isEmpty())
        return fileNameOverride();
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("pelapad");
}

void setProgramFolderForTesting(const QString &folder)
{
    // Stored absolute and cleaned, so programFolder() and dataFolder() return it as they would a
    // real folder.
    folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

void setDataFolderForTesting(const QString &folder)
{
    dataOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

void setExecutableFileNameForTesting(const QString &fileName)
{
    fileNameOverride() = fileName;
}

} // namespace pelapad::platform
