#include "shell/core/startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace pelapad::shell {

namespace {

constexpr QLatin1String kCrLf("\r\n");

bool fontIn(const QStringList &folders, const QString &fileName)
{
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // Font files come from Windows, where names ignore letter case.
            if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

void createProgramFolders(const QString &programFolder)
{
    QDir program(programFolder);
    const QString temp = program.filePath(QStringLiteral("Temp"));
    if (!QFileInfo::exists(temp) && program.mkpath(QStringLiteral("Temp")))
        QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program.mkpath(QStringLiteral("Plugins"));
    program.mkpath(QStringLiteral("My Sinhala Documents"));
}

bool runsFromRoot(const QString &programFolder)
{
    return QDir::cleanPath(programFolder) == u"/";
}

QString rootRefusalMessage(const QString &programFolder)
{
    return QStringLiteral("You Should Run Pelapad 1.0 Inside A Folder. Install this to a new "
                          "folder and run again !")
        + kCrLf + QStringLiteral("Cureent Path Is : ") + programFolder;
}

QString commandLineFile(const QStringList &arguments, const QString &currentFolder)
{
    QString file = arguments.join(u' ');
    file.remove(u'"');
    if (file.isEmpty())
        return file;
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(file));
}

QStringList fontFolders()
{
    QStringList folders;
    folders << QDir::homePath() + QStringLiteral("/.fonts");
    for (const QString &data :
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/fonts");
    folders.removeDuplicates();
    return folders;
}

bool requiredFontsInstalled(const QStringList &folders)
{
    return fontIn(folders, QStringLiteral("AKBN1.ttf"))
        && fontIn(folders, QStringLiteral("AKBN1S.ttf"));
}

QString requirementText(int screenWidthPixels, int screenHeightPixels, bool fontsInstalled)
{
    QString text;
    if (screenWidthPixels < 1024 || screenHeightPixels < 768)
        text += QStringLiteral("> Screen area must be 1024x768 pixels or higher.") + kCrLf + kCrLf;
    if (!fontsInstalled) {
        text += QStringLiteral("> DuderuVud or Supplement Font Missing !") + kCrLf + kCrLf
            + QStringLiteral("Use the [ HELP > Links > Download Fonts ] page to") + kCrLf
            + QStringLiteral("Download and Install The Fonts Pack.") + kCrLf
            + kCrLf;
    }
    return text;
}

QString requirementMessage(const QString &requirementText)
{
    return QStringLiteral("Your System does not meet the recommended settings") + kCrLf
        + QStringLiteral("to run Pelapad 1.0") + kCrLf + kCrLf + requirementText
        + QStringLiteral("See Documentation For More Info.");
}

bool showTipAtStartup(
    const QString &commandLine, const QString &showTips, const QString &showTipsForFile)
{
    if (showTips != u"1")
        return false;
    return commandLine.isEmpty() || showTipsForFile != u"0";
}

} // namespace pelapad::shell
