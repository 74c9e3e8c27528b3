#pragma once

// The decisions of the program's start, apart from its windows.

#include <QString>
#include <QStringList>

namespace pelapad::shell {

inline constexpr char16_t kCompleteTasksMessage[]
    = u"Complete your tasks before openning a new file !";
inline constexpr char16_t kFinishTaskMessage[] = u"Finish current task before opening new file !";

// Temp (user-only), Plugins and My Sinhala Documents in the given (user data) folder; existing ones
// stay as they are. Failures are passed over: the program runs without the folder.
void createProgramFolders(const QString &programFolder);

// The program refuses to run from the root folder.
bool runsFromRoot(const QString &programFolder);
QString rootRefusalMessage(const QString &programFolder);

// The program's arguments as the system gave them, before Qt sees them.
struct ProgramArguments
{
    // Each argument after the program's name, decoded; one whose bytes are not UTF-8 text shows
    // those bytes as \xFF (and `usable` is false).
    QStringList words;
    // False when a word is no name that files can be opened or saved under here.
    bool usable = true;
    // How many of the first arguments are Qt's: only a session manager's "-session <id>". Every
    // other one belongs to the file, also one that looks like one of Qt's options ("-reverse",
    // "-style"); Qt's own settings come from its environment (QT_QPA_PLATFORM, ...).
    int forQt = 0;
};
ProgramArguments programArguments(const QList<QByteArray> &arguments);

// Why a name from programArguments() that is not usable cannot be opened.
QString unusableNameText();

// The file named on the command line: the arguments joined by blanks, each without a pair of
// double quotes that encloses it whole, made absolute against the folder the program was
// started in (the running instance may have been started elsewhere).
QString commandLineFile(const QStringList &arguments, const QString &currentFolder);

// A later start whose hand-off the running instance did not answer in time: what it tells the
// user, naming the file, which the running instance opens once it is free.
QString busyMessage(const QString &commandLine);

// A later start that could not reach the running instance in time: its file was not sent.
QString notHandedOverMessage(const QString &commandLine);

// What a later start's hand-off refused while the main window is busy tells the user: the files
// it names are not opened.
QString finishTaskMessage(const QStringList &files);

// The user's and the system's font folders.
QStringList fontFolders();
// AKBN1.ttf and AKBN1S.ttf are each in one of the folders (or below it).
bool requiredFontsInstalled(const QStringList &folders);

// What fails of the recommended settings, in the order screen, fonts; empty when all pass.
QString requirementText(int screenWidthPixels, int screenHeightPixels, bool fontsInstalled);
// The whole message for a non-empty requirement text.
QString requirementMessage(const QString &requirementText);

// Whether the tip of the day shows at this start.
bool showTipAtStartup(
    const QString &commandLine, const QString &showTips, const QString &showTipsForFile);

} // namespace pelapad::shell
