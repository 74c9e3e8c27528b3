/*
 * Drives the frame's mail commands, the Help explanation of sending, the shared composer window
 * and the HTML openers by triggering their real actions. It then checks what the fake process
 * service was asked to start, what the fake dialogs showed and what the documents ended up
 * holding. Each test calls frame() first, which puts the fake process service, a findExecutable
 * answering under /usr/bin/ while m_mailProgramInstalled is true, and the FakeWord converter into
 * m_services before start(). init() resets all three, so launches, converter reads and the
 * installed flag never carry over between tests.
 */
#include "framefixture.h"

#include "mainwindow/core/wordconverter.h"

#include "platform/process/fakeprocess.h"
#include "web/forms/form1.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>

using namespace pelapad;
using platform::MsgAnswer;

namespace {

// Stands for LibreOffice reading the page.
struct FakeWord : mainwindow::WordConverter
{
    // Every path handed to toRtf, in call order, so a test can check which file the converter was
    // asked to read and how often.
    QStringList read;
    // Returned for whatever path is asked; a test may replace it before triggering an opener, and
    // its text is what the new document shows.
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0 from the converter}";
    std::optional<QByteArray> toRtf(const QString &path) override
    {
        read << path;
        return rtf;
    }
    // Word export is not exercised by these tests, so it just reports failure.
    bool saveAsWord(const QByteArray &, const QString &) override { return false; }
};

} // namespace

// The File menu's sending commands, Help's explanation, the composer and the HTML opener,
// driven through the frame's real items.
class tst_MailCommands : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    platform::FakeProcessService m_processes;
    FakeWord m_word;
    // Read by the findExecutable lambda at each lookup, so setting it to false partway through a
    // test makes only later sends find no mail program.
    bool m_mailProgramInstalled = true;

    mainwindow::frmMain &frame()
    {
        // The services are filled in before start() so that the frame is built with the fakes.
        m_services.processes = &m_processes;
        m_services.findExecutable = [this](const QString &name) {
            return m_mailProgramInstalled ? QStringLiteral("/usr/bin/") + name : QString();
        };
        m_services.word = &m_word;
        return start();
    }
    // Fires an action by its object name, the same way choosing the menu item would.
    void trigger(const char *name) { m_main->action(QLatin1String(name))->trigger(); }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        // Fresh fakes for each test, so counts such as starts().size() only see the current test's
        // launches.
        m_processes = platform::FakeProcessService();
        m_word = FakeWord {};
        m_mailProgramInstalled = true;
    }
    void cleanup() { tearDownFrame(); }

    void howToSendShowsWithoutADocument()
    {
        frame();
        trigger("mnuFileSend1");
        // The newest message is the explanation; no document has to be open for it.
        const platform::MessageRequest shown = m_dialogs.messages().last();
        QCOMPARE(shown.icon, platform::MsgIcon::Information);
        QVERIFY(shown.prompt.startsWith(
            QStringLiteral("There are two ways to send a message in sinhala !\r\n\r\n1. ")));
        QVERIFY(shown.prompt.endsWith(
            QStringLiteral("\r\n    Save your file and send as a rich text attachment.")));
    }

    void richTextSendsTheWholeDocument()
    {
        frame();
        trigger("mnuMail2"); // no document: nothing happens
        QVERIFY(m_processes.starts().isEmpty());
        QVERIFY(m_dialogs.messages().isEmpty());
        document::frmDocument *doc
            = newDocument(QStringLiteral("l,kak meka"), QStringLiteral("dUderuVud"), 16);
        // Only three characters are selected, yet the written file holds the whole text, as the
        // check on it below shows.
        doc->rtfText()->select(0, 3);
        trigger("mnuMail2");
        // The RTF goes to one fixed name under the data folder's Temp directory, so each send
        // rewrites the same file.
        const QString path = platform::dataFolder() + QStringLiteral("/Temp/Sinhala.rtf");
        QCOMPARE(m_processes.starts().size(), 1);
        QCOMPARE(m_processes.starts()[0].program, QStringLiteral("/usr/bin/xdg-email"));
        QCOMPARE(
            m_processes.starts()[0].arguments, (QStringList { QStringLiteral("--attach"), path }));
        QVERIFY(testing::readAll(path).contains("l,kak meka"));
        // Sending again replaces the file; without xdg-email the user is told.
        m_mailProgramInstalled = false;
        trigger("mnuMail2");
        // Still one start: when no executable is found nothing is launched and the user gets a
        // message instead.
        QCOMPARE(m_processes.starts().size(), 1);
        QVERIFY(m_dialogs.messages().last().prompt.startsWith(
            QStringLiteral("The Mail Program Could Not Be Found !")));
    }

    void pictureAttachmentSendsAFreshJpeg()
    {
        frame();
        newDocument(QStringLiteral("l,kak meka"), QStringLiteral("dUderuVud"), 16);
        const QString jpeg = platform::dataFolder() + QStringLiteral("/Temp/Sinhala.jpg");
        // The Temp folder is created first so that a stale file can be put at the target name
        // before the command runs.
        QDir().mkpath(platform::dataFolder() + QStringLiteral("/Temp"));
        // Non-picture bytes at the target name, used to prove the command writes a new picture
        // rather than attaching what is there.
        testing::writeAll(jpeg, "an old picture");
        trigger("mnuMail1");
        QCOMPARE(m_processes.starts().size(), 1);
        QCOMPARE(
            m_processes.starts()[0].arguments, (QStringList { QStringLiteral("--attach"), jpeg }));
        // A JPEG file starts with the bytes FF D8, so the old text was replaced by a newly
        // rendered picture.
        QVERIFY(testing::readAll(jpeg).startsWith("\xFF\xD8"));
    }

    void htmlFileSendsThePageAndItsPictures()
    {
        frame();
        trigger("mnuMail4"); // no document: nothing is built or sent
        QVERIFY(m_dialogs.messages().isEmpty());
        document::frmDocument *doc
            = newDocument(QStringLiteral("page text"), QStringLiteral("Tahoma"), 12);
        // A small picture after the text.
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Caret to the end so the picture is inserted after the text.
        doc->rtfText()->setSelStart(doc->rtfText()->textLength());
        // The PNG bytes are embedded as hex inside a \pict group, as RTF carries pictures.
        doc->rtfText()->setSelRTF(
            "{\\rtf1\\ansi{\\pict\\pngblip\\picw4\\pich2\\picwgoal60\\pichgoal30 " + png.toHex()
            + "}}");
        // Queues OK as the answer to the next message box the command raises.
        m_dialogs.answerMessage(MsgAnswer::OK);
        trigger("mnuMail4");
        const QString temp = platform::dataFolder() + QStringLiteral("/Temp/");
        QCOMPARE(m_processes.starts().size(), 1);
        const QStringList args = m_processes.starts()[0].arguments;
        // Two files are passed: the page at index 1 and, at index 3, the picture written out under
        // a Sinhala_object_ name.
        QCOMPARE(args.size(), 4);
        QCOMPARE(args[1], temp + QStringLiteral("Sinhala.html"));
        QVERIFY2(args[3].startsWith(temp + QStringLiteral("Sinhala_object_")), qPrintable(args[3]));
        QVERIFY(testing::readAll(temp + QStringLiteral("Sinhala.html")).contains("page text"));
        QCOMPARE(doc->rtfText()->text().left(9),
            QStringLiteral("page text")); // the document is unchanged
    }

    void composerTakesTheSelectionOrTheWholeText()
    {
        frame();
        document::frmDocument *doc
            = newDocument(QStringLiteral("one two"), QStringLiteral("dUderuVud"), 16);
        // Selects "two" (start 4, length 3).
        doc->rtfText()->select(4, 3);
        doc->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        web::Form1 *composer = m_main->Command1_Click();
        QCOMPARE(composer->Text5()->toPlainText(), QStringLiteral("two"));
        // With an empty selection the composer receives the whole text, "one two".
        doc->rtfText()->select(0, 0);
        doc->Command1_Click();
        QCOMPARE(m_main->Command1_Click(), composer); // one shared window
        QCOMPARE(composer->Text5()->toPlainText(), QStringLiteral("one two"));
        trigger("webc"); // F11 shows it without changing its fields
        QCOMPARE(composer->Text5()->toPlainText(), QStringLiteral("one two"));
        QVERIFY(composer->isVisible());
        delete composer;
    }

    void htmlOpensAsAModifiedDocument()
    {
        frame();
        const QString page
            = QStringLiteral(PELAPAD_TEST_DATA "/../../../web/tests/data/formats.html");
        // Answers are consumed in order: the file to open, Yes for the built-in importer, then OK
        // for the wait notice.
        m_dialogs.answerOpen(platform::FileAnswer { page, 1 });
        m_dialogs.answerMessage(MsgAnswer::Yes);
        m_dialogs.answerMessage(MsgAnswer::OK);
        trigger("openhtml");
        document::frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc);
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(m_dialogs.messages()[0].prompt,
            QStringLiteral("Do you want to use the built-in system to import the HTML File "
                           "?\r\n\r\nOr click No to use "
                           "LibreOffice to import the HTML file !\r\n You need to have LibreOffice "
                           "installed to do it !"));
        // The import question is shown right to left.
        QVERIFY(m_dialogs.messages()[0].rightToLeft);
        QCOMPARE(m_dialogs.messages()[1].prompt,
            QStringLiteral("This could take some time ! Please wait until it is completed !"));
        QVERIFY(doc->rtfText()->text().contains(QStringLiteral("Bold italic under")));
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (HTML File)"));
        // Waits until Timer7 has stopped before the modified state is read.
        QTRY_VERIFY(!doc->Timer7()->Enabled());
        QCOMPARE(doc->ModifiedState(), document::ModifiedState::Modified);
        // The toolbar's drop-down item does the same; a cancelled dialog does nothing.
        m_dialogs.answerOpen(std::nullopt);
        m_main->tbToolBar_ButtonMenuClick(
            m_main->findChild<QAction *>(QStringLiteral("tbToolBar_a9")));
        // Four dialog calls: the first open and its two messages, then the cancelled open, which
        // raises no question.
        QCOMPARE(m_dialogs.calls().size(), 4);
    }

    void htmlThroughTheWordConverter()
    {
        frame();
        FakeWord &word = m_word;
        const QString page
            = QStringLiteral(PELAPAD_TEST_DATA "/../../../web/tests/data/formats.html");
        m_dialogs.answerOpen(platform::FileAnswer { page, 1 });
        // No hands the import to the converter; no further answer is queued.
        m_dialogs.answerMessage(MsgAnswer::No);
        trigger("openhtml");
        document::frmDocument *doc = m_main->ActiveForm();
        // The converter was asked for the chosen page exactly once.
        QCOMPARE(word.read, QStringList { page });
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("from the converter"));
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (HTML File)"));
        QTRY_VERIFY(!doc->Timer7()->Enabled());
        QCOMPARE(doc->ModifiedState(), document::ModifiedState::Modified);
    }

    // The converter's text of a page stays text, as the built-in import keeps it (a symbol
    // code at "<" is a glyph the export escapes itself); a Word document's own text keeps the
    // writer's mark-up.
    void aPageKeepsItsTextTextThroughTheConverter_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        // Worked example: the converter's "<b>" and "&amp;" come out as "&lt;b>" and "&amp;amp;",
        // while the bare "<" and the symbol code U+F03C stay as they are.
        QTest::newRow("page") << QStringLiteral("openhtml")
                              << QStringLiteral("&lt;b>x&lt;/b> &amp;amp; a< b \uF03Cp>");
        QTest::newRow("Word document")
            << QStringLiteral("openword") << QStringLiteral("<b>x</b> &amp; a< b \uF03Cp>");
    }
    void aPageKeepsItsTextTextThroughTheConverter()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        frame();
        m_word.rtf = "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0 <b>x</b> &amp; a< b \\u61500?p>}";
        const QString page = m_dir->filePath(QStringLiteral("page.html"));
        // The page's own content does not matter here: the converter fake ignores it and returns
        // m_word.rtf.
        testing::writeAll(page, "<p>x</p>");
        m_dialogs.answerOpen(platform::FileAnswer { page, 1 });
        // Only the HTML opener asks which importer to use, so only that row queues No to pick the
        // converter.
        if (command == u"openhtml")
            m_dialogs.answerMessage(MsgAnswer::No);
        // The row's command name becomes a C string for trigger().
        trigger(command.toLatin1().constData());
        document::frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc);
        QCOMPARE(m_word.read, QStringList { page });
        QCOMPARE(doc->rtfText()->text(), text);
    }
};

QTEST_MAIN(tst_MailCommands)
#include "tst_mailcommands.moc"
