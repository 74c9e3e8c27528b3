/*
 * Tests the startup helpers: making the program folders, refusing to run from the root folder, and
 * reading the file to open from the command line. It also covers the busy and refusal messages,
 * splitting raw program arguments, the screen and font requirement check, and the decision to show
 * a tip. Most helpers are plain functions of their inputs; only the folder and font tests touch
 * the disk, in temporary folders.
 */
#include "shell/core/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

// Makes the parent folders first, so a nested path such as a font under truetype/sinhala can be
// created.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

const QString kScreen = u"> Screen area must be 1024x768 pixels or higher.\r\n\r\n"_s;
const QString kFonts = u"> DuderuVud or Supplement Font Missing !\r\n\r\n"
                       u"Use the [ HELP > Links > Download Fonts ] page to\r\n"
                       u"Download and Install The Fonts Pack.\r\n\r\n"_s;

} // namespace

TEST(Startup, FoldersAreMadeOnceAndTempIsPrivate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.filePath(u"Plugins/keep.sdll"_s));
    // Called twice to show that existing folders, and a file already in Plugins, survive a second
    // run.
    createProgramFolders(dir.path());
    createProgramFolders(dir.path());
    for (const QString &name : { u"Temp"_s, u"Plugins"_s, u"My Sinhala Documents"_s })
        EXPECT_TRUE(QFileInfo(dir.filePath(name)).isDir()) << name.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Plugins/keep.sdll"_s)));
    // Temp must give group and others neither read nor write access.
    const auto perms = QFileInfo(dir.filePath(u"Temp"_s)).permissions();
    EXPECT_FALSE(
        perms & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}

TEST(Startup, RootFolderIsRefused)
{
    // Only the root folder itself is refused, and the message ends with the current path.
    EXPECT_TRUE(runsFromRoot(u"/"_s));
    EXPECT_FALSE(runsFromRoot(u"/opt/Pelapad"_s));
    EXPECT_EQ(rootRefusalMessage(u"/"_s),
        u"You Should Run Pelapad 1.0 Inside A Folder. Install this to a new folder and run again !"
        u"\r\nCureent Path Is : /"_s);
}

TEST(Startup, CommandLineFileIsWholeAbsoluteAndKeepsItsOwnQuotes)
{
    const struct
    {
        QStringList arguments;
        QString file;
    } cases[] = {
        { {}, QString() },
        { { u"\"my letter.rtf\""_s }, u"/home/u/my letter.rtf"_s },
        { { u"/d/a"_s, u"b.rtf"_s }, u"/d/a b.rtf"_s },
        { { u"quote\".rtf"_s }, u"/home/u/quote\".rtf"_s },
        { { u"\"say \"hi\".rtf\""_s }, u"/home/u/say \"hi\".rtf"_s },
        { { u"\"half.rtf"_s }, u"/home/u/\"half.rtf"_s },
        { { u"\""_s }, u"/home/u/\""_s },
        { { u"/d/two\nlines.rtf"_s }, u"/d/two\nlines.rtf"_s },
    };
    // The words are joined with spaces and made absolute against the given folder. One pair of
    // quotes is removed only when the text both starts and ends with a quote, so "half.rtf keeps
    // its quote and a lone quote stays as it is.
    for (const auto &c : cases)
        EXPECT_EQ(commandLineFile(c.arguments, u"/home/u"_s).toStdString(), c.file.toStdString());
}

TEST(Startup, BusyMessageNamesTheFileThatIsStillToOpen)
{
    // With an empty path only the first sentence remains, with no trailing line breaks.
    EXPECT_EQ(busyMessage(u"/d/a b.rtf"_s).toStdString(),
        "Pelapad is busy and did not answer within 10 seconds.\r\n\r\n/d/a b.rtf\r\n"
        "opens as soon as Pelapad is free. If it does not, open it again.");
    EXPECT_EQ(
        busyMessage({}).toStdString(), "Pelapad is busy and did not answer within 10 seconds.");
}

TEST(Startup, AStartThatGotNoConnectionSaysTheFileWasNotHandedOver)
{
    EXPECT_EQ(notHandedOverMessage(u"/d/a b.rtf"_s).toStdString(),
        "Pelapad is busy and did not answer within 10 seconds.\r\n\r\n/d/a b.rtf\r\n"
        "was not handed over to it. Open it again once Pelapad is free.");
    EXPECT_EQ(notHandedOverMessage({}).toStdString(),
        "Pelapad is busy and did not answer within 10 seconds.");
}

TEST(Startup, FinishTaskMessageNamesTheFilesItRefuses)
{
    // Files are listed one per CR LF line after a blank line; no files leaves only the first
    // sentence.
    EXPECT_EQ(finishTaskMessage({ u"/d/a b.rtf"_s }).toStdString(),
        "Finish current task before opening new file !\r\n\r\n/d/a b.rtf");
    EXPECT_EQ(finishTaskMessage({ u"/d/one.rtf"_s, u"/d/two.rtf"_s }).toStdString(),
        "Finish current task before opening new file !\r\n\r\n/d/one.rtf\r\n/d/two.rtf");
    EXPECT_EQ(finishTaskMessage({}).toStdString(), "Finish current task before opening new file !");
}

// Every word after the program's name is the file's, byte for byte, also one that Qt would take
// for its own option; only a session manager's id, coming first, is Qt's.
TEST(Startup, ProgramArgumentsKeepEveryWordOfTheFile)
{
    struct Case
    {
        QList<QByteArray> arguments;
        QStringList words;
        bool usable;
        int forQt;
    };
    // A session id is handed to Qt, forQt 2, only when -session or --session and its value come
    // first; elsewhere, or without a value, they are the file's words. Bytes that are not valid
    // UTF-8 become \xHH with upper-case hex, and any such word makes the whole list unusable.
    const Case cases[] = {
        { {}, {}, true, 0 },
        { { "-reverse" }, { u"-reverse"_s }, true, 0 },
        { { "-style", "fusion" }, { u"-style"_s, u"fusion"_s }, true, 0 },
        { { "--platform", "x.rtf" }, { u"--platform"_s, u"x.rtf"_s }, true, 0 },
        { { "-session", "10abc_1" }, {}, true, 2 },
        { { "--session", "10abc_1", "x.rtf" }, { u"x.rtf"_s }, true, 2 },
        { { "x.rtf", "-session", "10abc_1" }, { u"x.rtf"_s, u"-session"_s, u"10abc_1"_s }, true,
            0 },
        { { "-session" }, { u"-session"_s }, true, 0 },
        // Sinhala in UTF-8, and a replacement character that is the name's own.
        { { "\xe0\xb6\x85.rtf" }, { u"\u0D85.rtf"_s }, true, 0 },
        { { "a\xef\xbf\xbd.rtf" }, { u"a\uFFFD.rtf"_s }, true, 0 },
        // Bytes that are not UTF-8: a stray byte, a cut character, an encoded surrogate.
        { { "bad\xff\xfe.rtf" }, { u"bad\\xFF\\xFE.rtf"_s }, false, 0 },
        { { "cut\xe0\xb6.rtf" }, { u"cut\\xE0\\xB6.rtf"_s }, false, 0 },
        { { "\xed\xa0\x80\xe0\xb6\x85" }, { u"\\xED\\xA0\\x80\u0D85"_s }, false, 0 },
        { { "good.rtf", "\xff" }, { u"good.rtf"_s, u"\\xFF"_s }, false, 0 },
    };
    for (const Case &c : cases) {
        const ProgramArguments given = programArguments(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(given.words.join(u'|').toStdString(), c.words.join(u'|').toStdString()) << name;
        EXPECT_EQ(given.usable, c.usable) << name;
        EXPECT_EQ(given.forQt, c.forQt) << name;
    }
}

TEST(Startup, RequirementTextListsOnlyFailedChecksInOrder)
{
    // The screen check fails when either side is below 1024 by 768, so 1023 wide or 767 high is
    // enough to fail. In the combined case the screen text comes before the font text.
    EXPECT_EQ(requirementText(1024, 768, true), QString());
    EXPECT_EQ(requirementText(1023, 768, true), kScreen);
    EXPECT_EQ(requirementText(1024, 767, true), kScreen);
    EXPECT_EQ(requirementText(1920, 1080, false), kFonts);
    EXPECT_EQ(requirementText(800, 600, false), kScreen + kFonts);
    EXPECT_EQ(requirementMessage(kFonts),
        u"Your System does not meet the recommended settings\r\nto run Pelapad 1.0\r\n\r\n"_s
            + kFonts + u"See Documentation For More Info."_s);
}

TEST(Startup, BothFontsMustBeFoundInTheUserOrSystemFolders)
{
    QTemporaryDir user, system;
    ASSERT_TRUE(user.isValid() && system.isValid());
    const QStringList folders { user.path(), system.path() };
    // Neither font is found at first and one alone is not enough. The second one counts even in a
    // subfolder of a listed folder with an upper-case extension.
    EXPECT_FALSE(requiredFontsInstalled(folders));
    touch(user.filePath(u"AKBN1.ttf"_s));
    EXPECT_FALSE(requiredFontsInstalled(folders));
    touch(system.filePath(u"truetype/sinhala/akbn1s.TTF"_s));
    EXPECT_TRUE(requiredFontsInstalled(folders));
}

TEST(Startup, TipDecision)
{
    const struct
    {
        QString commandLine, showTips, showTipsForFile;
        bool shown;
    } cases[] = {
        { QString(), u"1"_s, u"0"_s, true }, // defaults, no file
        { u"/d/a.rtf"_s, u"1"_s, u"0"_s, false }, // defaults, a file
        { u"/d/a.rtf"_s, u"1"_s, u"1"_s, true },
        { u"/d/a.rtf"_s, u"1"_s, u"x"_s, true },
        { QString(), u"0"_s, u"1"_s, false },
        { QString(), u"True"_s, u"1"_s, false },
    };
    // Without a file, a tip shows only when showTips is exactly 1, so True does not count. With a
    // file and showTips 1, a showTipsForFile of 0 hides it, while 1 or even x shows it.
    for (const auto &c : cases)
        EXPECT_EQ(showTipAtStartup(c.commandLine, c.showTips, c.showTipsForFile), c.shown)
            << c.commandLine.toStdString() << c.showTips.toStdString();
}
