// Every command that hands a file or an address to the desktop, through the real opener and
// mail sender over a recording process service whose xdg-open and xdg-email fail as they do
// where no browser or mail program is installed: each one says what is missing and names
// what it wrote, for the user to open or send by hand.

#include "mainwindow/tests/framefixture.h"
#include "platform/desktop/desktopopener.h"
#include "platform/process/fakeprocess.h"
#include "shell/forms/frmabout.h"

#include <QAction>
#include <QUrl>

using namespace pelapad;
using platform::MsgAnswer;

// Each row starts a fresh frame with the fake process service and the desktop opener built over
// it, runs one hand-off command, and checks the single process start and the last message box.
class tst_DesktopHandOffs : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    platform::FakeProcessService m_processes;
    // The desktop's own opener, over the recording process service.
    platform::SystemDesktopOpener m_desktop { m_processes };

    // Runs a command by its action name, except for the commands that need dialog answers queued
    // first or that are reached through a click handler rather than an action. Answers are queued
    // before the call because the fake dialogs hand them out in the order the command asks for
    // them.
    void run(const QString &command)
    {
        if (command == u"mnuMail4") {
            m_dialogs.answerMessage(MsgAnswer::OK);
        } else if (command == u"previewhtml") {
            m_dialogs.answerMessage(MsgAnswer::OK);
            m_dialogs.answerMessage(MsgAnswer::No); // no font embedding
        } else if (command == u"shtml2") {
            // The save answer puts page.html in the test's temporary folder, which is why that
            // row's expected name has no Temp/ prefix and is only looked for in the message.
            m_dialogs.answerSave(
                platform::FileAnswer { m_dir->filePath(QStringLiteral("page.html")), 1 });
            bool embedFonts = false;
            m_main->shtml2_Click(embedFonts, 1, false);
            return;
        } else if (command == u"aboutUpdate") {
            // The About form must be open before its Command2 can be clicked, hence the two calls
            // in that order.
            m_main->mnuHelpAbout_Click();
            m_main->frmAboutForm()->Command2_Click();
            return;
        } else if (command == u"open_msword") {
            m_main->open_msword_Click();
            return;
        }
        // Any other name goes through the frame's action of that name.
        m_main->action(command)->trigger();
    }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        // A fresh fake for each row drops the starts recorded by the previous row, which the
        // single-start check relies on.
        m_processes = platform::FakeProcessService();
        // What xdg-open and xdg-email do without a program for the file: "no method available".
        m_processes.handOffResult = { true, false, 3 };
    }
    void cleanup() { tearDownFrame(); }

    // Mail-sending rows expect the program by the full path findExecutable returns, while opener
    // rows expect plain xdg-open. The named column is either a file the command wrote under the
    // data folder, marked by a Temp/ prefix, or a piece of the address or path the message must
    // quote.
    void aFailedHandOffSaysWhatIsMissingAndNamesTheFile_data()
    {
        const QString temp = QStringLiteral("Temp/");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("named"); // a file of the data folder when it starts with Temp/
        const QString mail = QStringLiteral("No e-mail program is set up on this desktop.");
        const QString browser = QStringLiteral("No web browser is set up on this desktop.");
        QTest::newRow("Send File As rich text")
            << QStringLiteral("mnuMail2") << QStringLiteral("/usr/bin/xdg-email") << mail
            << temp + QStringLiteral("Sinhala.rtf");
        QTest::newRow("Send File As picture")
            << QStringLiteral("mnuMail1") << QStringLiteral("/usr/bin/xdg-email") << mail
            << temp + QStringLiteral("Sinhala.jpg");
        QTest::newRow("Send File As web page")
            << QStringLiteral("mnuMail4") << QStringLiteral("/usr/bin/xdg-email") << mail
            << temp + QStringLiteral("Sinhala.html");
        QTest::newRow("Preview In Web Browser")
            << QStringLiteral("previewhtml") << QStringLiteral("xdg-open") << browser
            << temp + QStringLiteral("temp.html");
        QTest::newRow("Save as HTML, View ticked")
            << QStringLiteral("shtml2") << QStringLiteral("xdg-open") << browser
            << QStringLiteral("page.html");
        QTest::newRow("Open In MS Word")
            << QStringLiteral("open_msword") << QStringLiteral("xdg-open")
            << QStringLiteral("No program to open this kind of file is set up on this desktop.")
            << temp + QStringLiteral("temp.doc");
        QTest::newRow("About, Update")
            << QStringLiteral("aboutUpdate") << QStringLiteral("xdg-open") << browser
            << QStringLiteral("index.html");
        QTest::newRow("Links, home page")
            << QStringLiteral("notepad_1") << QStringLiteral("xdg-open") << browser
            << QStringLiteral("/site/");
        QTest::newRow("Links, mail") << QStringLiteral("notepad_2") << QStringLiteral("xdg-open")
                                     << mail << QStringLiteral("mailto:");
        QTest::newRow("Links, fonts")
            << QStringLiteral("downloadfonts") << QStringLiteral("xdg-open") << browser
            << QStringLiteral("download.htm");
        QTest::newRow("Links, update")
            << QStringLiteral("check_update") << QStringLiteral("xdg-open") << browser
            << QStringLiteral("index.html");
        QTest::newRow("Links, bug report") << QStringLiteral("rbug") << QStringLiteral("xdg-open")
                                           << mail << QStringLiteral("mailto:?subject=");
    }
    void aFailedHandOffSaysWhatIsMissingAndNamesTheFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QString, missing);
        QFETCH(QString, named);
        // The fakes are installed before start(), so the frame takes them when it is built.
        m_services.processes = &m_processes;
        m_services.desktop = &m_desktop;
        // Every executable lookup succeeds under /usr/bin, so each hand-off reaches the process
        // service and fails there, as handOffResult makes it.
        m_services.findExecutable
            = [](const QString &name) { return QStringLiteral("/usr/bin/") + name; };
        start();
        newDocument(QStringLiteral("l,kak meka"), QStringLiteral("dUderuVud"), 16);
        run(command);

        // Exactly one process start: the hand-off is tried once and no second program is started
        // after it fails.
        QCOMPARE(m_processes.starts().size(), 1);
        QCOMPARE(m_processes.starts().at(0).program, program);
        QVERIFY(!m_dialogs.messages().isEmpty());
        const platform::MessageRequest shown = m_dialogs.messages().last();
        // The message must open with the sentence on what is missing, followed by a blank line,
        // before the part that names the file.
        QVERIFY2(shown.prompt.startsWith(missing + QStringLiteral("\r\n\r\n")),
            qPrintable(shown.prompt));
        const bool written = named.startsWith(QStringLiteral("Temp/"));
        // Temp/ names are resolved against the data folder, so the message must quote the full
        // path.
        const QString file = written ? platform::dataFolder() + u'/' + named : named;
        QVERIFY2(shown.prompt.contains(file), qPrintable(shown.prompt));
        if (written)
            QVERIFY2(QFile::exists(file), qPrintable(file)); // for the user to open or send by hand
        QCOMPARE(shown.icon, platform::MsgIcon::Exclamation);
    }

    void runProgrammeWithoutTheProgramSaysSo_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("said");
        QTest::newRow("Notepad") << 0
                                 << QStringLiteral("No text editor is set up on this desktop.");
        QTest::newRow("Character map")
            << 3 << QStringLiteral("No character map is set up on this desktop.");
    }
    // Notepad is item 0 and the character map item 3 of notepad_Click.
    void runProgrammeWithoutTheProgramSaysSo()
    {
        QFETCH(int, index);
        QFETCH(QString, said);
        m_services.processes = &m_processes;
        start();
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        // PATH points at an empty temporary folder only while the click runs. It is put back
        // before any check, because a failing check returns from the test and would otherwise
        // leave PATH empty for what follows.
        qputenv("PATH", QFile::encodeName(emptyPath.path()));
        m_main->notepad_Click(index);
        qputenv("PATH", path);
        // Nothing is started, and exactly one message says which kind of program is missing.
        QVERIFY(m_processes.starts().isEmpty());
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().at(0).prompt, said);
    }
};

QTEST_MAIN(tst_DesktopHandOffs)
#include "tst_desktophandoffs.moc"
