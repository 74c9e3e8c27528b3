/*
 * Turns what the system hands the program at start into values and texts: raw argument bytes
 * become display words and a usable flag, the arguments become one absolute file name, and the
 * screen size and font search become the unmet recommendations. Only createProgramFolders and the
 * font search touch the file system; the other functions compute their results from their
 * arguments alone.
 */
#include "shell/core/startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace pelapad::shell {

namespace {

constexpr QLatin1String kCrLf("\r\n");

// Walks each folder in turn, with all its subfolders, and stops at the first match; an empty list
// or missing folders give false.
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

// The argument's bytes as text, and whether that text names those bytes again: bytes that are
// not UTF-8 appear as \xFF.
QString decodedWord(const QByteArray &bytes, bool *exact)
{
    // When encoding the decoded text gives back the very same bytes, that text is returned as it
    // is.
    const QString text = QFile::decodeName(bytes);
    *exact = QFile::encodeName(text) == bytes;
    if (*exact)
        return text;
    QString shown;
    // Otherwise the bytes are shown piece by piece, e.g. 61 FF 62: 61 reads back as a, FF reads
    // back neither alone nor with 62 and is written as \xFF, and 62 gives b, so the word shows as
    // a\xFFb.
    for (qsizetype at = 0; at < bytes.size();) {
        // The shortest piece from here that is one character of UTF-8.
        qsizetype length = 1;
        while (length <= 4 && at + length <= bytes.size()) {
            const QByteArray piece = bytes.mid(at, length);
            if (QString::fromUtf8(piece).toUtf8() == piece)
                break;
            ++length;
        }
        // When no piece of one to four bytes before the end reads back as itself, only the one
        // byte is shown, as two upper-case hex digits, and the scan moves on by one.
        if (length > 4 || at + length > bytes.size()) {
            shown += QStringLiteral("\\x")
                + QString::number(uchar(bytes[at]), 16).toUpper().rightJustified(2, u'0');
            ++at;
        } else {
            shown += QString::fromUtf8(bytes.mid(at, length));
            at += length;
        }
    }
    return shown;
}

} // namespace

ProgramArguments programArguments(const QList<QByteArray> &arguments)
{
    ProgramArguments result;
    // What a session manager gives the program it restores.
    if (arguments.size() >= 2 && (arguments[0] == "-session" || arguments[0] == "--session"))
        result.forQt = 2;
    // The session arguments are skipped, so -session id file.txt yields only file.txt as a word;
    // one inexact word makes the whole set unusable.
    for (const QByteArray &argument : arguments.mid(result.forQt)) {
        bool exact = true;
        result.words << decodedWord(argument, &exact);
        result.usable = result.usable && exact;
    }
    return result;
}

QString unusableNameText()
{
    return QStringLiteral("Its name is not UTF-8 text, and Pelapad opens and saves files only "
                          "under such names. Rename it and open it again.");
}

void createProgramFolders(const QString &programFolder)
{
    QDir program(programFolder);
    const QString temp = program.filePath(QStringLiteral("Temp"));
    // Owner-only permissions go only on a Temp folder made here; an existing one keeps its own.
    if (!QFileInfo::exists(temp) && program.mkpath(QStringLiteral("Temp")))
        QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program.mkpath(QStringLiteral("Plugins"));
    program.mkpath(QStringLiteral("My Sinhala Documents"));
}

bool runsFromRoot(const QString &programFolder)
{
    // cleanPath folds spellings such as /./ into /, so those are refused as well.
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
    QStringList parts;
    for (const QString &argument : arguments) {
        // A launcher may quote a whole name; a quote inside a name is part of it.
        const bool quoted
            = argument.size() >= 2 && argument.startsWith(u'"') && argument.endsWith(u'"');
        parts << (quoted ? argument.mid(1, argument.size() - 2) : argument);
    }
    // Split pieces are joined with one blank each, e.g. My and File.txt give My File.txt; a single
    // argument "a b.txt" gives a b.txt.
    const QString file = parts.join(u' ');
    if (file.isEmpty())
        return file;
    // A relative name resolves against currentFolder with its dots folded, e.g. docs/../x.txt from
    // /home/u gives /home/u/x.txt; an empty name has already been returned above.
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(file));
}

QString busyMessage(const QString &commandLine)
{
    QString message = QStringLiteral("Pelapad is busy and did not answer within 10 seconds.");
    // Without a file the message is only its first sentence.
    if (!commandLine.isEmpty()) {
        message += kCrLf + kCrLf + commandLine + kCrLf
            + QStringLiteral("opens as soon as Pelapad is free. If it does not, open it again.");
    }
    return message;
}

QString notHandedOverMessage(const QString &commandLine)
{
    QString message = QStringLiteral("Pelapad is busy and did not answer within 10 seconds.");
    if (!commandLine.isEmpty()) {
        message += kCrLf + kCrLf + commandLine + kCrLf
            + QStringLiteral("was not handed over to it. Open it again once Pelapad is free.");
    }
    return message;
}

QString finishTaskMessage(const QStringList &files)
{
    QString message = QString::fromUtf16(kFinishTaskMessage);
    if (!files.isEmpty())
        message += kCrLf + kCrLf + files.join(kCrLf);
    return message;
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
    // Exactly 1024x768 passes, while 1280x720 fails on height. Each section ends in a blank line,
    // so requirementMessage appends its last sentence straight after it.
    if (screenWidthPixels < 1024 || screenHeightPixels < 768)
        text += QStringLiteral("> Screen area must be 1024x768 pixels or higher.") + kCrLf + kCrLf;
    if (!fontsInstalled) {
        text += QStringLiteral("> DuderuVud or Supplement Font Missing !") + kCrLf + kCrLf
            + QStringLiteral("Use the [ HELP > Links > Download Fonts ] page to") + kCrLf
            + QStringLiteral("Download and Install The Fonts Pack.") + kCrLf + kCrLf;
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
    // Only the exact text 1 switches tips on; with a file on the command line, anything but
    // exactly 0 in showTipsForFile, empty included, still shows the tip.
    if (showTips != u"1")
        return false;
    return commandLine.isEmpty() || showTipsForFile != u"0";
}

} // namespace pelapad::shell
