/*
 * Qt Test suite that drives the mail form through its click handlers, with fake dialog, process
 * and desktop-opener services injected so each test can script the user's answers and inspect what
 * was asked, started or opened. Each test builds a fresh form with open(), which wires the member
 * fakes into the form's Services, runs the load handler and shows the window. init() points the
 * program folder and the settings root at a new temporary directory, so the contact list, the page
 * and the settings start empty; cleanup() clears both overrides. Tests fill named child widgets,
 * call button handlers, and compare prompts, written files, settings and process starts.
 */
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/fakedialogs.h"
#include "platform/process/fakeprocess.h"
#include "platform/program/program.h"
#include "platform/settings/settings.h"
#include "web/forms/form1.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pelapad;
using platform::MsgAnswer;

class tst_Form1Mail : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeDialogPresenter m_dialogs;
    platform::FakeProcessService m_processes;
    platform::FakeDesktopOpener m_opener;

    // The fakes are members, so a second form opened in the same test shares the same scripted
    // answers and recorded calls. findExecutable maps any name to /usr/bin/<name>, so no real path
    // lookup happens.
    std::unique_ptr<web::Form1> open()
    {
        web::Form1::Services s;
        s.dialogs = &m_dialogs;
        s.processes = &m_processes;
        s.opener = &m_opener;
        s.findExecutable = [](const QString &name) { return QStringLiteral("/usr/bin/") + name; };
        auto form = std::make_unique<web::Form1>(s);
        form->Form_Load();
        form->show();
        return form;
    }
    // Looks a widget up by object name and type; Qt returns nullptr when no child matches both.
    template <typename T> static T *child(web::Form1 &f, const char *name)
    {
        return f.findChild<T *>(QLatin1String(name));
    }
    // An unreadable or absent file yields "<missing>" instead of an empty array, so a comparison
    // with expected contents fails visibly.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void fill(web::Form1 &f)
    {
        child<QLineEdit>(f, "Text1")->setText(QStringLiteral("me@home.lk"));
        child<QLineEdit>(f, "Text2")->setText(QStringLiteral("Me"));
        child<QLineEdit>(f, "Text3")->setText(QStringLiteral("a@b.lk;c@d.lk"));
        child<QLineEdit>(f, "Text4")->setText(QStringLiteral("N/A"));
        child<QPlainTextEdit>(f, "Text5")->setPlainText(QStringLiteral("l,kak <b>"));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        platform::setProgramFolderForTesting(m_dir->path());
        platform::setSettingsRootForTesting(m_dir->filePath(QStringLiteral("settings")));
        m_dialogs.clear();
        // Assigning a default-constructed fake drops the recorded starts and any handOffResult a
        // previous test scripted.
        m_processes = platform::FakeProcessService();
        m_opener.opened.clear();
    }
    void cleanup()
    {
        // Empty strings remove the overrides, so nothing later resolves paths into the deleted
        // temporary directory.
        platform::setProgramFolderForTesting({});
        platform::setSettingsRootForTesting({});
    }

    void contactsAreKeptInTheFile()
    {
        auto f = open();
        QListWidget *list = child<QListWidget>(*f, "List1");
        // Each answer is queued before the click that consumes it. The four adds are valid,
        // invalid, cancelled and valid, so exactly two entries survive, written one per line with
        // CRLF endings.
        m_dialogs.answerInput(QStringLiteral("a@b.lk"));
        f->Command6_Click();
        m_dialogs.answerInput(QStringLiteral("no-at-sign"));
        f->Command6_Click(); // refused, the file is still rewritten
        m_dialogs.answerInput(std::nullopt);
        f->Command6_Click();
        m_dialogs.answerInput(QStringLiteral("c@d.lk"));
        f->Command6_Click();
        QCOMPARE(list->count(), 2);
        QCOMPARE(readAll(web::Form1::contactsPath()), QByteArray("a@b.lk\r\nc@d.lk\r\n"));
        // The first recorded call is the input prompt of the first add.
        QCOMPARE(
            m_dialogs.calls().first().input().prompt, QStringLiteral("Enter Email Address Here :"));

        // Remove: No keeps it, Yes with nothing selected removes nothing, Yes with a selection
        // removes it.
        list->setCurrentRow(0);
        // Remove asks a Yes/No question shown right-to-left; No leaves both entries in place.
        m_dialogs.answerMessage(MsgAnswer::No);
        f->Command7_Click();
        QCOMPARE(list->count(), 2);
        QVERIFY(m_dialogs.messages().last().rightToLeft);
        list->clearSelection();
        m_dialogs.answerMessage(MsgAnswer::Yes);
        f->Command7_Click();
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(0);
        m_dialogs.answerMessage(MsgAnswer::Yes);
        f->Command7_Click();
        QCOMPARE(readAll(web::Form1::contactsPath()), QByteArray("c@d.lk\r\n"));

        // The next window reads the list back.
        auto again = open();
        QCOMPARE(child<QListWidget>(*again, "List1")->count(), 1);
    }

    void aFailedSaveIsReported()
    {
        {
            // The scope closes the file before the form opens and reads the one old contact.
            QFile file(web::Form1::contactsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old@list.lk\r\n");
        }
        auto f = open();
        // A folder in place of the list makes the write fail, for root too.
        QFile::remove(web::Form1::contactsPath());
        // The folder takes the list file's name, which the test takes to be mail_list.list in the
        // program folder, so the rewrite after the add cannot open it.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("mail_list.list")));
        m_dialogs.answerInput(QStringLiteral("new@x.lk"));
        f->Command6_Click();
        QVERIFY(
            m_dialogs.messages().last().prompt.contains(QStringLiteral("Could Not Be Saved !")));
    }

    void insertingAContactIntoTo_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        QTest::newRow("empty") << QString() << QStringLiteral("a@b.lk") << QStringLiteral("a@b.lk");
        QTest::newRow("one address") << QStringLiteral("x@y.lk") << QStringLiteral("x@y.lk,a@b.lk")
                                     << QStringLiteral(",a@b.lk");
        QTest::newRow("ends in ; and blank")
            << QStringLiteral("x@y.lk; ") << QStringLiteral("x@y.lk; a@b.lk")
            << QStringLiteral(" a@b.lk");
    }
    void insertingAContactIntoTo()
    {
        QFETCH(QString, to);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        auto f = open();
        child<QListWidget>(*f, "List1")->addItem(QStringLiteral("a@b.lk"));
        QLineEdit *text3 = child<QLineEdit>(*f, "Text3");
        text3->setText(to);
        f->List1_DblClick(0);
        QCOMPARE(text3->text(), after);
        QCOMPARE(text3->selectedText(), selected);
    }

    void validateFields()
    {
        auto f = open();
        fill(*f);
        child<QLineEdit>(*f, "Text1")->setText(QStringLiteral("@bcdef"));
        // Each check reports through a message. Only the last message matters, and each later step
        // first repairs the field that failed before.
        f->Command4_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("Your @ sign can not be the first character in your email address!"));
        QVERIFY(m_dialogs.messages().last().rightToLeft);
        child<QLineEdit>(*f, "Text1")->setText(QStringLiteral("me@home.lk"));
        // 501 characters, one over the limit the check allows.
        child<QPlainTextEdit>(*f, "Text5")->setPlainText(QString(501, u'k'));
        f->Command4_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral(
                "Your message will have to be trimmed.\r\nIt contains more than 500 characters !"));
        child<QPlainTextEdit>(*f, "Text5")->setPlainText(QStringLiteral("k"));
        f->Command4_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("There Seems To Be No Error With Your Form Fields !"));
    }

    void typingStopsAt500Characters()
    {
        auto f = open();
        QPlainTextEdit *text5 = child<QPlainTextEdit>(*f, "Text5");
        text5->setPlainText(QString(499, u'k'));
        text5->moveCursor(QTextCursor::End);
        text5->setFocus();
        // Typing goes through the editor's real key handling: of "abc" after 499 characters only
        // one key is accepted.
        QTest::keyClicks(text5, QStringLiteral("abc"));
        QCOMPARE(text5->toPlainText().size(), 500);
    }

    void webMethodWritesTheEscapedPage()
    {
        auto f = open();
        fill(*f);
        // With no relay setting the command stops with a message and writes no page, opens nothing
        // and saves no settings.
        f->Command1_Click();
        QVERIFY(m_dialogs.messages().last().prompt.startsWith(
            QStringLiteral("The Web Method Needs A Mail Relay !")));
        QVERIFY(!QFile::exists(web::Form1::pagePath()));
        QVERIFY(m_opener.opened.isEmpty());
        QVERIFY(platform::readSetting(platform::keys::MailEmail).isEmpty()); // nothing saved yet

        QVERIFY(platform::writeSetting(
            platform::keys::MailRelay, QStringLiteral("https://relay.example.lk")));
        f->Command1_Click();
        const QByteArray page = readAll(web::Form1::pagePath());
        // The form's action is the relay address followed by a fixed path, and the message text is
        // HTML-escaped.
        QVERIFY(page.contains(
            "action=\"https://relay.example.lk/send_message2d/send_email_cdonts.asp\""));
        QVERIFY(page.contains(">l,kak &lt;b&gt;</textarea>"));
        QVERIFY(page.contains("value=\"a@b.lk, c@d.lk\""));
        QCOMPARE(m_opener.opened, QStringList { web::Form1::pagePath() });
        // A successful send stores the sender's address and name in the settings.
        QCOMPARE(platform::readSetting(platform::keys::MailEmail), QStringLiteral("me@home.lk"));
        QCOMPARE(platform::readSetting(platform::keys::MailName), QStringLiteral("Me"));

        // Without a browser the user is told, with the page written to open by hand.
        m_opener.result = false;
        f->Command1_Click();
        QCOMPARE(
            m_dialogs.messages().last().prompt, platform::noBrowserMessage(web::Form1::pagePath()));
        m_opener.result = true;

        // An empty field stops it before anything is written.
        child<QLineEdit>(*f, "Text4")->clear();
        f->Command1_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("You Need To Fill All The Fields !"));
    }

    void pictureMailAttachesAFreshJpeg()
    {
        auto f = open();
        // Nothing is filled yet, so no process starts.
        f->Command3_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("You Need To Fill All The Fields !"));
        QVERIFY(m_processes.starts().isEmpty());
        // Only the message is filled, and that is enough for the picture command to start one
        // process.
        child<QPlainTextEdit>(*f, "Text5")->setPlainText(QStringLiteral("l,kak\r\nmeka"));
        f->Command3_Click();
        QCOMPARE(m_processes.starts().size(), 1);
        const QString jpeg = m_dir->filePath(QStringLiteral("Temp/Sinhala.jpg"));
        QCOMPARE(
            m_processes.starts()[0].arguments, (QStringList { QStringLiteral("--attach"), jpeg }));
        // The file is checked by content rather than extension, and no bitmap is left beside it.
        QCOMPARE(QImageReader(jpeg).format(), QByteArray("jpeg"));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Temp/Sinhala.bmp"))));

        // xdg-email finds no mail program: the user is told which picture to send by hand.
        m_processes.handOffResult = { true, false, 3 };
        f->Command3_Click();
        QCOMPARE(m_dialogs.messages().last().prompt, platform::noMailProgramMessage({ jpeg }));
    }

    void contactPanelToggles()
    {
        auto f = open();
        QListWidget *list = child<QListWidget>(*f, "List1");
        // The contact panel starts hidden, and each Command5 click flips the list and its buttons
        // together.
        QVERIFY(list->isHidden());
        f->Command5_Click();
        QVERIFY(list->isVisible());
        QVERIFY(child<QPushButton>(*f, "Command6")->isVisible());
        f->Command5_Click();
        QVERIFY(list->isHidden());
        // Option1 swaps the message editor Text5 for Text7.
        f->Option1_Click();
        QVERIFY(child<QPlainTextEdit>(*f, "Text7")->isVisible());
        QVERIFY(child<QPlainTextEdit>(*f, "Text5")->isHidden());
    }
};

// Generates main(), which creates the application object and runs every private slot, with init()
// and cleanup() around each one.
QTEST_MAIN(tst_Form1Mail)
#include "tst_form1mail.moc"
