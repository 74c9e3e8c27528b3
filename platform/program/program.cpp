#include "platform/program/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pelapad::platform {

namespace {
QString &folderOverride()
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
    folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

void setExecutableFileNameForTesting(const QString &fileName)
{
    fileNameOverride() = fileName;
}

} // namespace pelapad::platform
