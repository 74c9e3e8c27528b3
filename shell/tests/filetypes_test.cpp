/*
 * Tests FileTypeRegistrar, which writes a desktop entry, a MIME package and an icon under a data
 * home folder, then runs the desktop and MIME database update tools through a process service. The
 * fixture gives each registrar a fake process service that records starts, a data home whose name
 * holds a space and a one-line icon file. Its lookup finds a tool only while the tool's name is in
 * m_installed. RegisterFileType wraps a registration and shows its result through a dialog
 * presenter, so the fake presenter records what the user would see.
 */
#include "shell/core/filetypes.h"

#include "platform/dialogs/fakedialogs.h"
#include "platform/process/fakeprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad;
using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class FileTypes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.filePath(u"data home"_s);
        m_icon = m_dir.filePath(u"pelapad.svg"_s);
        QFile icon(m_icon);
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        icon.write("<svg/>");
    }
    // Each call builds a new registrar from the fixture's current state, so tests first change
    // m_installed, the icon or the fake process service and then call this.
    FileTypeRegistrar registrar(const QString &program = u"/opt/My Programs/pelapad"_s)
    {
        return FileTypeRegistrar(m_processes, m_home, program, m_icon, [this](const QString &name) {
            return m_installed.contains(name) ? u"/usr/bin/"_s + name : QString();
        });
    }
    QString desktopLine(const FileTypeRegistrar &r, const QByteArray &key)
    {
        for (const QByteArray &line : readAll(r.desktopFilePath()).split('\n')) {
            if (line.startsWith(key + '='))
                return QString::fromUtf8(line.mid(key.size() + 1));
        }
        return u"<none>"_s;
    }

    QTemporaryDir m_dir;
    QString m_home;
    QString m_icon;
    QStringList m_installed { u"update-desktop-database"_s, u"update-mime-database"_s };
    platform::FakeProcessService m_processes;
};

TEST_F(FileTypes, ExecQuotesTheProgramAndPassesTheFile)
{
    // In each result the program is put in double quotes. A quote, dollar sign or backquote gains
    // two backslashes before it, a backslash becomes four, a percent sign becomes two, and %f
    // passes the file. For example /x/100%/p gives "/x/100%%/p" %f.
    const std::pair<QString, QString> cases[] = {
        { u"/opt/My Programs/pelapad"_s, uR"("/opt/My Programs/pelapad" %f)"_s },
        { u"/home/a\"b/pelapad"_s, uR"("/home/a\\"b/pelapad" %f)"_s },
        { u"/x/$HOME`/p"_s, uR"("/x/\\$HOME\\`/p" %f)"_s },
        { u"/x/back\\slash"_s, uR"("/x/back\\\\slash" %f)"_s },
        { u"/x/100%/p"_s, uR"("/x/100%%/p" %f)"_s },
    };
    for (const auto &[path, exec] : cases)
        EXPECT_EQ(FileTypeRegistrar::execValue(path), exec) << path.toStdString();
}

TEST_F(FileTypes, RegisteringWritesTheEntryThePackageAndTheIconThenUpdates)
{
    FileTypeRegistrar r = registrar();
    const FileTypeResult rtf = r.registerFileType(u".rtf"_s);
    EXPECT_TRUE(rtf.ok);
    EXPECT_EQ(rtf.message, u".rtf File Types Registered !"_s);
    EXPECT_EQ(r.desktopFilePath(), m_home + u"/applications/pelapad.desktop"_s);
    EXPECT_EQ(desktopLine(r, "Exec"), uR"("/opt/My Programs/pelapad" %f)"_s);
    EXPECT_EQ(desktopLine(r, "MimeType"), u"text/rtf;application/rtf;"_s);
    EXPECT_EQ(desktopLine(r, "Icon"), u"pelapad"_s);

    const QByteArray package = readAll(m_home + u"/mime/packages/pelapad.xml"_s);
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-pelapad\">"));
    EXPECT_TRUE(package.contains("<sub-class-of type=\"text/rtf\"/>"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.pdz\"/>"));
    EXPECT_EQ(
        readAll(m_home + u"/icons/hicolor/scalable/apps/pelapad.svg"_s), QByteArray("<svg/>"));

    // Both tools are started by their resolved paths with the folder they update as the only
    // argument, the desktop database first.
    const QList<platform::FakeProcessService::Start> expected = {
        { u"/usr/bin/update-desktop-database"_s, { m_home + u"/applications"_s }, {} },
        { u"/usr/bin/update-mime-database"_s, { m_home + u"/mime"_s }, {} },
    };
    EXPECT_EQ(m_processes.starts(), expected);

    // .pdz after .rtf: both in the one entry; twice gives the same entry.
    EXPECT_TRUE(r.registerFileType(u".pdz"_s).ok);
    EXPECT_TRUE(r.registerFileType(u".pdz"_s).ok);
    EXPECT_EQ(desktopLine(r, "MimeType"), u"text/rtf;application/rtf;application/x-pelapad;"_s);
}

TEST_F(FileTypes, WithoutTheUpdateToolsTheFilesAloneAreEnough)
{
    m_installed.clear();
    EXPECT_TRUE(registrar().registerFileType(u".pdz"_s).ok);
    EXPECT_TRUE(m_processes.starts().isEmpty());
}

TEST_F(FileTypes, AFailedStepIsReportedAndNoSuccessShown)
{
    platform::FakeDialogPresenter dialogs;
    {
        // A folder that cannot be made: a file stands where it should be.
        QDir().mkpath(m_home);
        QFile blocker(m_home + u"/applications"_s);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    FileTypeRegistrar r = registrar();
    // The blocked folder fails the first step, so exactly one critical message is shown and no
    // update tool is started.
    RegisterFileType(u".rtf"_s, r, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest shown = dialogs.messages().first();
    EXPECT_TRUE(shown.prompt.startsWith(
        u"The .rtf file types could not be registered: the desktop entry"_s))
        << shown.prompt.toStdString();
    EXPECT_EQ(shown.icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(m_processes.starts().isEmpty());

    QFile::remove(m_home + u"/applications"_s);
    // Each later step is checked with the blocker gone. A tool that cannot start is named at the
    // end of the message, and a missing icon file is reported as the icon.
    m_processes.failStartOf(u"/usr/bin/update-mime-database"_s);
    const FileTypeResult failedTool = registrar().registerFileType(u".rtf"_s);
    EXPECT_FALSE(failedTool.ok);
    EXPECT_TRUE(failedTool.message.endsWith(u"update-mime-database could not be started"_s));

    QFile::remove(m_icon);
    const FileTypeResult noIcon = registrar().registerFileType(u".pdz"_s);
    EXPECT_FALSE(noIcon.ok);
    EXPECT_TRUE(noIcon.message.contains(u"the icon"_s));

    dialogs.clear();
    QFile icon(m_icon);
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();
    // Replacing the fake clears its recorded starts and the start failure, so this registration
    // succeeds and the only message is the plain success box.
    m_processes = platform::FakeProcessService();
    FileTypeRegistrar good = registrar();
    RegisterFileType(u".pdz"_s, good, dialogs);
    const platform::MessageRequest ok { u".pdz File Types Registered !"_s,
        platform::MsgButtons::OKOnly, platform::MsgIcon::None, platform::MsgDefault::Button1,
        u"Pelapad 1.0"_s };
    EXPECT_EQ(dialogs.messages(), QList<platform::MessageRequest> { ok });
}

// An update tool that fails leaves the desktop without the new type: that is no success.
TEST_F(FileTypes, AnUpdateToolThatFailsIsNamedWithHowItFailed)
{
    const struct
    {
        platform::ProcessService::RunResult run;
        const char16_t *said;
    } cases[] = {
        { { true, true, 1 }, u"update-desktop-database ended with status 1" },
        { { true, false, -1 }, u"update-desktop-database did not finish" },
    };
    for (const auto &c : cases) {
        m_processes = platform::FakeProcessService();
        // The fake reports the same run result for every tool, so the desktop database tool fails
        // first and the MIME tool is never started.
        m_processes.runResult = c.run;
        const FileTypeResult result = registrar().registerFileType(u".rtf"_s);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.toStdString(),
            (u"The .rtf file types could not be registered: "_s + QString::fromUtf16(c.said))
                .toStdString());
        EXPECT_EQ(m_processes.starts().size(), 1); // the next step is not taken
    }
}

TEST_F(FileTypes, InstalledFilesAreTheOnesRegistered)
{
    // Compares the installed desktop file and the shipped MIME package byte for byte with what the
    // registrar generates for all MIME types. This keeps the installed files and a per-user
    // registration describing the same types.
    EXPECT_EQ(readAll(QStringLiteral(PELAPAD_INSTALLED_DESKTOP)),
        FileTypeRegistrar::desktopEntry(
            QStringLiteral(PELAPAD_INSTALLED_EXEC), FileTypeRegistrar::allMimeTypes())
            .toUtf8());
    EXPECT_EQ(readAll(QStringLiteral(PELAPAD_SOURCE_DIR "/app/pelapad-mime.xml")),
        FileTypeRegistrar::mimePackage());
}

} // namespace
