/*
 * Drives the main window's file commands (Open, Save, Save As, save as 8-bit text, Print, and the
 * recent-files menu and window) and checks what each one leaves behind. Each test calls start() to
 * hand FakePrinter to the frame's services and to build and show the frame. It then triggers
 * actions by object name and checks the dialog requests and messages the fixture's presenter
 * recorded, the bytes on disk, and the document's Caption and Label2. Answers are queued on
 * m_dialogs before the trigger and are used up in order. init() and cleanup() give every test a
 * fresh fixture and reset both doubles, so counts never carry over from one test to the next.
 */
#include "mainwindow/core/filecommands.h"
#include "mainwindow/forms/printservice.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/program/filecalls.h"
#include "platform/richtext/richtextmodel.h"
#include "print/core/pagerender.h"
#include "shell/forms/frmrecent.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace pelapad;
using namespace Qt::StringLiterals;
using document::frmDocument;
using mainwindow::frmMain;
using platform::FileAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
namespace keys = platform::keys;

namespace {

// Stands in for the print service: present and pdf steer what HasPrinter and CanPrintToFile
// report. print records each job and always reports success, so tests can see what was sent
// without any real printer.
struct FakePrinter : mainwindow::PrintService
{
    bool present = true;
    bool pdf = false;
    QStringList printed; // the text each job printed
    QStringList files; // the PDF file each job printed into, "" for a printer
    bool HasPrinter() const override { return present; }
    bool CanPrintToFile() const override { return pdf; }
    bool print(richtext::RichTextModel &model, const platform::PrintAnswer &answer,
        const platform::PageLayout &) override
    {
        // Takes the model's selection when it has one, otherwise all of its text. In
        // printHonoursAllOrSelection, "abcdef" for an All answer therefore shows that the model
        // handed over carried no selection, even though the document had "bc" selected.
        printed << (model.selLength() > 0 ? model.selText() : model.text());
        // Kept beside printed, one entry per job, so index i of both lists describes the same job.
        files << answer.outputFile;
        return true;
    }
};

// The default printer's page, counting how often it is asked.
struct CountingPage : shell::PrinterPage
{
    // Mutable because defaultPage is const yet must count every call;
    // pageMetricsAreReadOnceAndAfterPrinting compares this count against how often the frame
    // should read the page.
    mutable int reads = 0;
    // Copied into each PageMetrics returned; a test changes it between reads to tell a fresh read
    // from a kept value.
    int width = 11906;
    bool HasPrinter() const override { return true; }
    // Each call counts as one read of the default printer's page and returns a page whose only set
    // field is width.
    std::optional<platform::PageMetrics> defaultPage() const override
    {
        ++reads;
        platform::PageMetrics page;
        page.width = width;
        return page;
    }
};

// The macro is pasted onto "/" by string-literal concatenation, so it must expand to a literal;
// the result is the named file inside the test data folder.
QString data(const char *name)
{
    return QStringLiteral(PELAPAD_TEST_DATA "/") + QString::fromLatin1(name);
}

using testing::readAll;
using testing::writeAll;

// The title expected on the file commands' message boxes; the printer-missing message carries its
// own "Printer Error" title instead.
const QString kTitle = QStringLiteral("Pelapad 1.0");

} // namespace

// Private inheritance from the frame fixture supplies m_main, m_dialogs, m_dir and m_services;
// every slot below runs between init() and cleanup().
class tst_FileCommands : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Handed to the frame as its print service by start(); reassigned in init() so flags and job
    // lists start empty.
    FakePrinter m_printer;
    // Only used when a test points m_services.printerPage at it before start().
    CountingPage m_page;

    // Services must be set before createFrame(), so any test that swaps in another service does so
    // before calling start(); the printer is set here on every call.
    frmMain &start()
    {
        m_services.printer = &m_printer;
        createFrame();
        m_main->show();
        return *m_main;
    }
    // Resolves a name inside the fixture's directory, where the recent list and the documents
    // folder also live in these tests.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Looks up the frame action by its object name and runs it synchronously, so its dialogs and
    // writes have happened when trigger returns.
    void trigger(const char *name) { m_main->action(QString::fromLatin1(name))->trigger(); }
    // A new document holding text, edited since it was made.
    frmDocument *typedDocument(const QString &text)
    {
        // Gets a fresh untitled window; its Label2 reads "2" once typing has marked it edited, as
        // saveAsWritesRtfAndRetitles checks.
        frmDocument *doc = m_main->LoadNewDoc();
        // A new window may leave Timer7 pending; it is fired here so its work is done before any
        // keys are typed or state is checked.
        if (doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
        // keyClicks sends to the widget but the editor needs focus for the input to behave as
        // typed text.
        doc->rtfText()->setFocus();
        QTest::keyClicks(doc->rtfText(), text);
        return doc;
    }
    frmDocument *opened(const QString &file)
    {
        // Opens the file as File > Open would, but without the dialog; on failure ActiveForm can
        // be null, hence the guard below.
        m_main->OpenDocumentSequence(file, mainwindow::Opener::FileOpen);
        frmDocument *doc = m_main->ActiveForm();
        if (doc && doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
        return doc;
    }
    // Each document lives in one MDI subwindow, so this counts the open documents.
    int documentCount() const { return m_main->mdiArea()->subWindowList().size(); }
    // The last message is Save's Yes/No question, No by default, before it writes over what
    // the document does not hold.
    bool askedBeforeSave(const QString &start) const
    {
        // last() needs at least one message, so only call this after a message has been recorded;
        // it checks prompt start, buttons, icon, default and title together.
        const platform::MessageRequest question = m_dialogs.messages().last();
        return question.prompt.startsWith(start) && question.buttons == MsgButtons::YesNo
            && question.icon == MsgIcon::Exclamation
            && question.defaultButton == platform::MsgDefault::Button2 && question.title == kTitle;
    }

private Q_SLOTS:
    // Builds the fixture first, because m_dir only exists after setUpFrame().
    void init()
    {
        setUpFrame();
        // The folder the Open dialog is expected to start in, as
        // openLoadsTheChosenFileAndRemembersIt checks through initDir.
        QDir(m_dir->path()).mkdir(QStringLiteral("My Sinhala Documents"));
        // Both doubles are value-reset so flags, job lists and read counts from the previous test
        // are gone.
        m_printer = FakePrinter {};
        m_page = CountingPage {};
    }
    void cleanup() { tearDownFrame(); }

    void openLoadsTheChosenFileAndRemembersIt()
    {
        start();
        const QString file = path(QStringLiteral("letter.rtf"));
        // Copies into the fixture directory so the test data file itself is never written.
        QVERIFY(QFile::copy(data("first_file.rtf"), file));
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        trigger("mnuFileOpen");
        // The first recorded call is the Open dialog request; file() gives its title, filter,
        // start folder and suggested name.
        const auto request = m_dialogs.calls().at(0).file();
        QCOMPARE(request.title, QStringLiteral("Open"));
        QCOMPARE(
            request.filter, QStringLiteral("Pelapad Files(*.pdz)|*.pdz|RTF Files (*.rtf)|*.rtf"));
        QCOMPARE(request.initDir, path(QStringLiteral("My Sinhala Documents")));
        QCOMPARE(request.fileName, QString());
        QCOMPARE(m_main->ActiveForm()->Caption(), file);
        // The recent list is written as one path per line ending in CRLF, here holding just the
        // opened file.
        QCOMPARE(readAll(path(QStringLiteral("recent.txt"))), file.toLatin1() + "\r\n");

        // Cancelled: nothing changes.
        m_dialogs.answerOpen(std::nullopt);
        trigger("mnuFileOpen");
        QCOMPARE(documentCount(), 1);
    }

    void aFileThatCannotBeReadIsReportedAndNoWindowKeepsItsName()
    {
        start();
        const QString damaged = path(QStringLiteral("damaged.rtf"));
        // A directory under an .rtf name exists but cannot be read as a file, which gives an open
        // that fails.
        QVERIFY(QDir().mkpath(damaged));

        // File > Open makes a window for the file: it goes again.
        m_dialogs.answerOpen(FileAnswer { damaged, 1 });
        trigger("mnuFileOpen");
        // The failed window is removed through deferred deletion, so posted deletes are run before
        // counting windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(documentCount(), 0);
        auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(
            messages[0].prompt.startsWith(damaged + QStringLiteral("\r\nCould Not Be Opened !")),
            qPrintable(messages[0].prompt));
        QCOMPARE(messages[0].buttons, MsgButtons::OKOnly);
        QCOMPARE(messages[0].icon, MsgIcon::Critical);
        QCOMPARE(messages[0].title, kTitle);

        // An empty document that would have taken the file keeps its own name, unmodified.
        platform::writeSetting(keys::OpenNewWindowSeparate, QStringLiteral("0"));
        frmDocument *doc = m_main->LoadNewDoc();
        const QString caption = doc->Caption();
        // Timer(1) carries the path in its Tag and opens it when fired; fireForTest returning true
        // shows it was enabled.
        m_main->Timer(1)->setTag(damaged);
        m_main->Timer(1)->setEnabled(true);
        QVERIFY(m_main->Timer(1)->fireForTest());
        QCOMPARE(m_main->ActiveForm(), doc);
        QCOMPARE(documentCount(), 1);
        QCOMPARE(doc->Caption(), caption);
        // Label2 still "1": the failed load left the empty document unmodified.
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
        // The second failure message belongs to the Timer(1) open; no window took the damaged
        // name.
        QCOMPARE(m_dialogs.messages().size(), 2);

        // Nothing was written over the file.
        m_dialogs.answerSave(std::nullopt);
        trigger("mnuFileSave");
        QVERIFY(QFileInfo(damaged).isDir());

        // A file that does not exist yet is no damage: the window takes its name, and Save makes
        // it.
        const QString fresh = path(QStringLiteral("fresh.rtf"));
        // A missing file opens a window under its name instead of reporting an error, and adds no
        // message.
        frmDocument *made = opened(fresh);
        QVERIFY(made);
        QCOMPARE(made->Caption(), fresh);
        QCOMPARE(m_dialogs.messages().size(), 2);
        trigger("mnuFileSave");
        // Saving that window creates the file in RTF.
        QVERIFY(readAll(fresh).startsWith("{\\rtf"));
    }

    // A copy of a real file cut off at any point opens with the text read up to the cut, says
    // that its end may be missing, and stays modified until it is saved; the file is left as it
    // is until then.
    void aCutOffFileOpensWithWhatItHolds_data()
    {
        QTest::addColumn<QByteArray>("cutAfter");
        // lastText is what the loaded text must end with; an empty string matches any ending, for
        // the row cut before any text.
        QTest::addColumn<QString>("lastText"); // the text the document ends with
        QTest::newRow("in the font table") << QByteArray("{\\f2\\fswiss") << QString();
        QTest::newRow("in the first word") << QByteArray("Dear rea") << QStringLiteral("Dear rea");
        QTest::newRow("in a bold word")
            << QByteArray("\\b\\loch\nthr") << QStringLiteral("This letter has thr");
        QTest::newRow("in the link's address")
            << QByteArray("HYPERLINK \"https://exa") << QStringLiteral("paragraphs of text and a ");
        QTest::newRow("in the link's text")
            << QByteArray("link to mo") << QStringLiteral("paragraphs of text and a link to mo");
        QTest::newRow("in a bullet's label") << QByteArray("One point}\n\\par \\pard\\plain "
                                                           "\\s18\\loch\\sl276\\slmult1\\sb0\\sa140"
                                                           "{\\listtext\\pard\\plain \\rtlch")
                                             << QStringLiteral("One point\r\n");
        // The cut keeps the paragraph mark, so the text ends with CRLF.
        QTest::newRow("before the last brace")
            << QByteArray("the writer.}\n\\par ") << QStringLiteral("the writer.\r\n");
    }
    void aCutOffFileOpensWithWhatItHolds()
    {
        QFETCH(QByteArray, cutAfter);
        QFETCH(QString, lastText);
        start();
        const QByteArray whole = readAll(data("real_libreoffice_letter.rtf"));
        // at > 0 shows the marker was found; the cut keeps everything up to and including the
        // marker.
        const qsizetype at = whole.indexOf(cutAfter);
        QVERIFY(at > 0);
        const QString file = path(QStringLiteral("My Sinhala Documents/letter.rtf"));
        const QByteArray cut = whole.left(at + cutAfter.size());
        writeAll(file, cut);

        m_dialogs.answerOpen(FileAnswer { file, 1 });
        trigger("mnuFileOpen");
        frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        // The whole prompt is compared: path, CRLF, then the two sentences about the missing end,
        // each joined by CRLF.
        QCOMPARE(messages[0].prompt,
            file
                + QStringLiteral("\r\nThe document is incomplete: it ends before its last group "
                                 "closes.\r\nThe text it holds has been opened; its end may be "
                                 "missing."));
        QCOMPARE(messages[0].buttons, MsgButtons::OKOnly);
        QCOMPARE(messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(messages[0].title, kTitle);
        if (doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
        QCOMPARE(doc->Caption(), file);
        // Label2 "2" marks the document as modified straight after loading, so closing it would
        // not lose the cut silently.
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        const QString text = doc->rtfText()->text();
        QVERIFY2(text.endsWith(lastText), qPrintable(text));
        // Opening must not touch the file on disk.
        QCOMPARE(readAll(file), cut);

        // The whole file reads on from where the cut one stops.
        richtext::RichTextModel full;
        // The complete file must load cleanly; its text starting with the cut text shows nothing
        // was invented or lost before the cut.
        QVERIFY(full.loadFile(data("real_libreoffice_letter.rtf")).ok);
        QVERIFY2(full.text().startsWith(text), qPrintable(text));

        // The first Save asks before the rest of the file goes; No leaves both as they are.
        m_dialogs.answerMessage(platform::MsgAnswer::No);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.messages().size(), 2);
        QVERIFY(askedBeforeSave(file + u"\r\nWas opened cut off"_s));
        // The prompt comes from the same cutOffSaveQuestion the command uses, so the wording is
        // checked in one place.
        QCOMPARE(m_dialogs.messages().last().prompt, mainwindow::cutOffSaveQuestion(file));
        QCOMPARE(readAll(file), cut);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));

        // Saved, the file holds the text as read, whole; later saves no longer ask.
        m_dialogs.answerMessage(platform::MsgAnswer::Yes);
        trigger("mnuFileSave");
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
        richtext::RichTextModel saved;
        const richtext::LoadResult again = saved.loadFile(file);
        QVERIFY(again.ok);
        QVERIFY(!again.truncated);
        QCOMPARE(saved.text(), text);
        // A further edit and Save raise no new message: the count stays at 3, so the question is
        // asked only until the first successful save.
        QTest::keyClicks(doc->rtfText(), u"x"_s);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.messages().size(), 3);
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
    }

    // One file open in two windows: a Save over what the other window (or another program)
    // wrote since this one read or wrote the file asks first; No leaves the file and the
    // document as they are.
    void saveAsksBeforeWritingOverChangesMadeElsewhere()
    {
        start();
        const QString file = path(u"My Sinhala Documents/shared.rtf"_s);
        QVERIFY(QFile::copy(data("first_file.rtf"), file));
        // Copied test data may carry read-only permissions; owner read and write make in-place
        // saves possible.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        frmDocument *first = opened(file);
        QVERIFY(first);
        // Opening the same path again gives a second window instead of reusing the first.
        frmDocument *second = opened(file);
        QVERIFY(second && second != first);
        QCOMPARE(documentCount(), 2);
        QCOMPARE(second->Caption(), file);
        // The editor's parent widget is the MDI subwindow; activating it and focusing the editor
        // makes ActiveForm return this document.
        const auto activate = [this](frmDocument *doc) {
            m_main->mdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
            doc->rtfText()->setFocus();
            return m_main->ActiveForm() == doc;
        };
        QVERIFY(activate(first));
        QTest::keyClicks(first->rtfText(), u"AAA"_s);

        // The first window wrote it last, so its saves pass without a word.
        trigger("mnuFileSave");
        QVERIFY(m_dialogs.calls().isEmpty());
        QVERIFY(readAll(file).contains("AAA"));
        QTest::keyClicks(first->rtfText(), u"B"_s);
        trigger("mnuFileSave");
        QVERIFY(m_dialogs.calls().isEmpty());

        QVERIFY(activate(second));
        QTest::keyClicks(second->rtfText(), u"CCC"_s);
        // Kept to show that a No leaves the file exactly as the first window saved it.
        const QByteArray firstSaved = readAll(file);
        m_dialogs.answerMessage(platform::MsgAnswer::No);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.messages().size(), 1);
        // The second window read the file before the first one saved, so its Save asks first.
        QVERIFY(askedBeforeSave(file + u"\r\nHas changed since"_s));
        QCOMPARE(m_dialogs.messages().last().prompt, mainwindow::changedOnDiskQuestion(file));
        QCOMPARE(readAll(file), firstSaved);
        QCOMPARE(second->Label2(), u"2"_s);

        // Yes writes the second window's text over the first window's edits, which is why "AAA" is
        // gone.
        m_dialogs.answerMessage(platform::MsgAnswer::Yes);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.messages().size(), 2);
        QVERIFY(readAll(file).contains("CCC"));
        QVERIFY(!readAll(file).contains("AAA"));
        QCOMPARE(second->Label2(), u"1"_s);

        // Another program writes it: the next Save asks too.
        QTest::keyClicks(second->rtfText(), u"D"_s);
        // A write from outside the program also makes the next Save ask; No keeps that content.
        writeAll(file, "{\\rtf1 from another program}");
        m_dialogs.answerMessage(platform::MsgAnswer::No);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.messages().size(), 3);
        QCOMPARE(readAll(file), QByteArray("{\\rtf1 from another program}"));
    }

    void saveAsWritesRtfAndRetitles()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("abc"));
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        // The .pdz name is written as RTF all the same, as the header check shows.
        const QString file = path(QStringLiteral("My Sinhala Documents/a.pdz"));
        m_dialogs.answerSave(FileAnswer { file, 1 });
        trigger("mnuFileSaveAs");
        QCOMPARE(m_dialogs.calls().at(0).file().title, QStringLiteral("Save As"));
        QVERIFY(readAll(file).startsWith("{\\rtf"));
        QCOMPARE(doc->Caption(), file);
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
        // Label1 shows the saved notice, and Timer3 is left running once the save succeeds.
        QCOMPARE(doc->Label1()->text(), QStringLiteral("File Saved.."));
        QVERIFY(doc->Timer3()->Enabled());
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    void saveAsToAReadOnlyFileIsRefused()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("abc"));
        const QString caption = doc->Caption();
        const QString file = path(QStringLiteral("locked.rtf"));
        writeAll(file, "{\\rtf1 old}");
        // Owner read only, so the file cannot be written over.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        m_dialogs.answerSave(FileAnswer { file, 1 });
        trigger("mnuFileSaveAs");
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            file + QStringLiteral("\r\nIs Read Only ! Please Select Another File To Save !"));
        QCOMPARE(messages[0].buttons, MsgButtons::OKOnly);
        // The refusal uses no icon, and the old content, caption and modified mark all stay.
        QCOMPARE(messages[0].icon, MsgIcon::None);
        QCOMPARE(messages[0].title, kTitle);
        QCOMPARE(readAll(file), QByteArray("{\\rtf1 old}"));
        QCOMPARE(doc->Caption(), caption);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
    }

    void aFailedSaveIsReportedAndLeavesTheDocumentModified()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("abc"));
        const QString caption = doc->Caption();
        // A path under a file: no write can make it, whoever runs the test (root included).
        writeAll(path(QStringLiteral("closed")), "a file, not a folder");
        const QString file = path(QStringLiteral("closed/a.rtf"));
        m_dialogs.answerSave(FileAnswer { file, 1 });
        trigger("mnuFileSaveAs");
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].prompt.startsWith(file + QStringLiteral("\r\nCould Not Be Saved !")));
        QCOMPARE(messages[0].icon, MsgIcon::Critical);
        // The failed save neither creates the file nor retitles the document, and Label1 does not
        // claim success.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(doc->Caption(), caption);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        QVERIFY(doc->Label1()->text() != QStringLiteral("File Saved.."));
    }

    void saveWritesInPlaceOrAsksForAName()
    {
        start();
        const QString rtf = path(QStringLiteral("letter.rtf"));
        QVERIFY(QFile::copy(data("first_file.rtf"), rtf));
        // Copied test data may be read-only; the owner needs write access for the in-place save
        // below.
        QFile::setPermissions(rtf, QFile::ReadOwner | QFile::WriteOwner);
        frmDocument *doc = opened(rtf);
        QTest::keyClicks(doc->rtfText(), QStringLiteral("x"));
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        trigger("mnuFileSave");
        // An RTF file opened from disk is saved in place with no dialog.
        QVERIFY(m_dialogs.calls().isEmpty());
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
        QVERIFY(readAll(rtf).contains('x'));

        // Plain text, whatever the name says, and untitled documents: a name is asked.
        const QString text = path(QStringLiteral("notes.rtf"));
        // Plain text under an .rtf name: Save does not write over it in place but asks for a name.
        QVERIFY(QFile::copy(data("third_file.txt"), text));
        QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray textBytes = readAll(text);
        frmDocument *plain = opened(text);
        m_dialogs.answerSave(std::nullopt);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(m_dialogs.calls().at(0).file().title, QStringLiteral("Save"));
        // Cancelling that question leaves the original bytes and the caption alone.
        QCOMPARE(readAll(text), textBytes);
        QCOMPARE(plain->Caption(), text);

        const QString saved = path(QStringLiteral("notes2.rtf"));
        m_dialogs.answerSave(FileAnswer { saved, 1 });
        trigger("mnuFileSave");
        // A name given to Save retitles the window and writes RTF there, still without touching
        // the text file.
        QCOMPARE(plain->Caption(), saved);
        QVERIFY(readAll(saved).startsWith("{\\rtf"));
        QCOMPARE(readAll(text), textBytes);

        // An untitled document always asks; this is the third dialog call in this test.
        m_main->LoadNewDoc();
        m_dialogs.answerSave(std::nullopt);
        trigger("mnuFileSave");
        QCOMPARE(m_dialogs.calls().size(), 3);
    }

    // Where no temporary file can be made beside the file (a name as long as the system allows,
    // a folder the user may not write), the user is told, and the file is written in place.
    void saveWhereNoFileCanBeMadeBesideItWritesInPlace_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QByteArray>("starts");
        // 251 letters plus ".rtf" make a 255-character name, so no longer temporary name fits
        // beside it.
        QTest::newRow("Save As, longest name")
            << u"mnuFileSaveAs"_s << false << QByteArray("{\\rtf");
        QTest::newRow("Save, longest name") << u"mnuFileSave"_s << false << QByteArray("{\\rtf");
        QTest::newRow("Save as ANSI text, longest name")
            << u"mnuFileSaveAll"_s << false << QByteArray("abc");
        QTest::newRow("Save, read-only folder") << u"mnuFileSave"_s << true << QByteArray("{\\rtf");
    }
    void saveWhereNoFileCanBeMadeBesideItWritesInPlace()
    {
        QFETCH(QString, command);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QByteArray, starts);
        // The read-only-folder row needs a user the folder's permissions bind, so it is skipped
        // when running as root.
        if (readOnlyFolder && ::geteuid() == 0)
            QSKIP("Root writes into a folder without write permission; the whole-file writer's "
                  "own test covers that folder as another user.");
        start();
        const QString folder = path(u"shelf"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString file
            = folder + u'/' + (readOnlyFolder ? u"letter.rtf"_s : QString(251, u'l') + u".rtf"_s);
        writeAll(file, "{\\rtf1 old}");
        // Save works on an opened file; the other commands ask for a name, so they start from a
        // typed document.
        frmDocument *doc = command == u"mnuFileSave" ? opened(file) : typedDocument(u"abc"_s);
        QVERIFY(doc);
        QTest::keyClicks(doc->rtfText(), u"abc"_s);
        // The whole text is replaced by "abc", so the written file is known to hold "abc" whatever
        // the load left.
        doc->rtfText()->select(0, doc->rtfText()->textLength());
        doc->rtfText()->setSelText(u"abc"_s);
        // Owner read and execute but no write: entries can be listed and opened, but nothing new
        // can be made in the folder.
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        m_dialogs.answerSave(FileAnswer { file, 1 });
        m_main->action(command)->trigger();
        // Write access is restored before any check, so a failing check cannot leave a folder the
        // fixture cannot remove.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            file + u"\r\nCannot be saved through a new file beside it "_s
                + (readOnlyFolder ? u"(its folder does not allow that)"_s
                                  : u"(its name is too long to leave room for a temporary one)"_s)
                + u": it is written in place."_s);
        QCOMPARE(messages[0].icon, MsgIcon::Information);
        QCOMPARE(messages[0].title, kTitle);
        const QByteArray written = readAll(file);
        QVERIFY2(written.startsWith(starts) && written.contains("abc"), written.constData());
        // Only the saved file is left in the folder, hidden files included, so no temporary file
        // remains.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Save as text does not retitle the document or mark it saved, so only the other commands
        // are checked for that.
        if (command != u"mnuFileSaveAll") {
            QCOMPARE(doc->Caption(), file);
            QCOMPARE(doc->Label2(), u"1"_s);
        }
    }

    // Once the new file has the name, the save is one: a folder that cannot be synced after that
    // (an input/output error) is told as such, and the document is saved.
    void aSaveWhoseFolderCannotBeSyncedIsToldAndSaved_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("starts");
        QTest::newRow("Save") << u"mnuFileSave"_s << QByteArray("{\\rtf");
        QTest::newRow("Save As") << u"mnuFileSaveAs"_s << QByteArray("{\\rtf");
        QTest::newRow("Save as ANSI text") << u"mnuFileSaveAll"_s << QByteArray("abc");
    }
    void aSaveWhoseFolderCannotBeSyncedIsToldAndSaved()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, starts);
        start();
        const QString folder = path(u"shelf"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + u"/letter.rtf"_s;
        writeAll(file, "{\\rtf1 old}");
        frmDocument *doc = command == u"mnuFileSave" ? opened(file) : typedDocument(u"abc"_s);
        QVERIFY(doc);
        doc->rtfText()->select(0, doc->rtfText()->textLength());
        doc->rtfText()->setSelText(u"abc"_s);
        // Fails only a directory open of the shelf folder with EIO. O_TMPFILE includes the
        // O_DIRECTORY bits, so temporary-file opens are passed through by checking the full
        // O_TMPFILE value first.
        struct FolderSyncFails : platform::FileCalls
        {
            QByteArray folder;
            int open(const QByteArray &name, int flags, mode_t mode) override
            {
                if (name == folder && (flags & O_TMPFILE) != O_TMPFILE && (flags & O_DIRECTORY)) {
                    errno = EIO;
                    return -1;
                }
                // Every other open goes to the normal file calls, so the rest of the save runs for
                // real.
                return FileCalls::open(name, flags, mode);
            }
        } failing;
        failing.folder = QFile::encodeName(folder);
        m_dialogs.answerSave(FileAnswer { file, 1 });
        // The hook is installed only around the command, so loading and checking use the plain
        // calls.
        platform::setFileCallsForTesting(&failing);
        m_main->action(command)->trigger();
        platform::setFileCallsForTesting(nullptr);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        // The message names the system's text for EIO and still treats the file as saved.
        QCOMPARE(messages[0].prompt,
            file + u"\r\nIs saved, but the folder could not be synced ("_s + qt_error_string(EIO)
                + u"): a power cut before the system writes the folder out may still bring back "
                  "the file as it was."_s);
        QCOMPARE(messages[0].icon, MsgIcon::Information);
        QCOMPARE(messages[0].title, kTitle);
        const QByteArray written = readAll(file);
        QVERIFY2(written.startsWith(starts) && written.contains("abc"), written.constData());
        if (command != u"mnuFileSaveAll") {
            QCOMPARE(doc->Caption(), file);
            QCOMPARE(doc->Label2(), u"1"_s);
        }
    }

    void saveAsAnsiTextWritesTheTextAndCrLf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("told");
        // The five bytes are "abc" followed by CR and LF.
        QTest::newRow("codes") << QStringLiteral("abc") << QByteArray("\x61\x62\x63\x0D\x0A")
                               << QString();
        // Characters without an 8-bit code go in as "?", and the user hears how many.
        QTest::newRow("no code")
            << QStringLiteral("\u0D85a\u0D85") << QByteArray("?a?\r\n")
            << QStringLiteral("2 character(s) have no 8-bit code and were written as \"?\".");
    }

    // The dialog offers only a text filter under the title "Save As"; the bytes written must match
    // the row exactly.
    void saveAsAnsiTextWritesTheTextAndCrLf()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(QString, told);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("x"));
        // The typed "x" is replaced by the row's text, so characters no keyboard click could give
        // still reach the document.
        doc->rtfText()->select(0, 1);
        doc->rtfText()->setSelText(typed);
        const QString caption = doc->Caption();
        const QString file = path(QStringLiteral("abc.txt"));
        m_dialogs.answerSave(FileAnswer { file, 1 });
        trigger("mnuFileSaveAll");
        const auto request = m_dialogs.calls().at(0).file();
        QCOMPARE(request.title, QStringLiteral("Save As"));
        QCOMPARE(request.filter, QStringLiteral("Text Files (*.txt)|*.txt"));
        QCOMPARE(readAll(file), written);
        // Saving as text keeps the caption and leaves the document modified.
        QCOMPARE(doc->Caption(), caption);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        const auto messages = m_dialogs.messages();
        // A message appears only when some characters had no 8-bit code: two "?" here produce a
        // count of 2.
        QCOMPARE(messages.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(messages[0].prompt, told);
            QCOMPARE(messages[0].icon, MsgIcon::Exclamation);
        }
    }

    void printWithoutAPrinterShowsThePrinterMessage()
    {
        start();
        typedDocument(QStringLiteral("abc"));
        // No printer is reported before the command runs, and print-to-file stays off from init().
        m_printer.present = false;
        trigger("mnuFilePrint");
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            QStringLiteral(
                "Make sure that you have a printer installed.  If a printer is installed, go into "
                "your printer properties look under the Setup tab, and make sure the ICM checkbox "
                "is checked and try printing again."));
        QCOMPARE(messages[0].icon, MsgIcon::Critical);
        QCOMPARE(messages[0].title, QStringLiteral("Printer Error"));
        // No job reaches the print service.
        QVERIFY(m_printer.printed.isEmpty());
    }

    // With no printer installed a PDF file is the place to print to: the dialog opens on one
    // named after the document, and the job goes into the file chosen there.
    void printWithoutAPrinterOffersAPdfFile()
    {
        start();
        const QString rtf = path(QStringLiteral("letter.rtf"));
        QVERIFY(QFile::copy(data("first_file.rtf"), rtf));
        // Owner read and write, as the copied test data may be read-only.
        QFile::setPermissions(rtf, QFile::ReadOwner | QFile::WriteOwner);
        opened(rtf);
        m_printer.present = false;
        // With no printer but print-to-file allowed, the command opens the print dialog instead of
        // the error message.
        m_printer.pdf = true;
        platform::PrintAnswer answer;
        answer.outputFile = path(QStringLiteral("chosen.pdf"));
        m_dialogs.answerPrint(answer);
        trigger("mnuFilePrint");
        QVERIFY(m_dialogs.messages().isEmpty());
        QCOMPARE(m_dialogs.calls().size(), 1);
        const auto request = std::get<platform::PrintRequest>(m_dialogs.calls().at(0).request);
        // The dialog suggests a PDF beside the document, with the extension changed; the job goes
        // where the answer chose.
        QCOMPARE(request.outputFile, path(QStringLiteral("letter.pdf")));
        QCOMPARE(m_printer.files, QStringList { path(QStringLiteral("chosen.pdf")) });

        // An untitled document's file goes into the documents folder.
        typedDocument(QStringLiteral("abc"));
        m_dialogs.answerPrint(std::nullopt);
        trigger("mnuFilePrint");
        const auto untitled = std::get<platform::PrintRequest>(m_dialogs.calls().at(1).request);
        QCOMPARE(untitled.outputFile,
            mainwindow::documentsFolder() + QStringLiteral("/") + m_main->ActiveForm()->Caption()
                + QStringLiteral(".pdf"));
        // The cancelled dialog adds no job, so the list still holds the one from before.
        QCOMPARE(m_printer.files.size(), 1);
    }

    // The program's own printer writes a real PDF file when one is chosen.
    void theSystemPrintServicePrintsIntoAPdfFile()
    {
        // Built directly, without start(), so no frame is involved.
        mainwindow::SystemPrintService service;
        QVERIFY(service.CanPrintToFile());
        richtext::RichTextModel model;
        model.setText(QStringLiteral("printed into a file"));
        platform::PrintAnswer answer;
        answer.outputFile = path(QStringLiteral("out.pdf"));
        QVERIFY(service.print(model, answer, platform::PageLayout {}));
        // A real PDF begins with the "%PDF" header.
        QVERIFY(readAll(answer.outputFile).startsWith("%PDF"));
    }

    // A slow print server must not stall the window: the page is read once, not at each
    // activation or resize, and again after the print dialog.
    void pageMetricsAreReadOnceAndAfterPrinting()
    {
        CountingPage &page = m_page;
        // Set before start(); otherwise the frame would use another page service and reads would
        // stay at zero.
        m_services.printerPage = &page;
        start();
        frmDocument *doc = typedDocument(QStringLiteral("abc"));
        // Five rounds of resize, form resize and activation, plus an activation-change event to
        // the main window, must not read the page again.
        for (int i = 0; i < 5; ++i) {
            doc->resize(doc->width() + 10, doc->height());
            doc->Form_Resize();
            doc->Form_Activate();
            QEvent activation(QEvent::ActivationChange);
            QCoreApplication::sendEvent(m_main.get(), &activation);
        }
        QCOMPARE(page.reads, 1);
        // The width comes from the single read above.
        QCOMPARE(m_main->refreshPageWidth(), 11906);

        page.width = 16838;
        // After the print dialog the page is read once more, so a changed width shows up in
        // refreshPageWidth.
        m_dialogs.answerPrint(platform::PrintAnswer {});
        trigger("mnuFilePrint");
        QCOMPARE(page.reads, 2);
        QCOMPARE(m_main->refreshPageWidth(), 16838);
    }

    void printHonoursAllOrSelection()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("abcdef"));
        // Selects "bc", one character in from the start.
        doc->rtfText()->select(1, 2);
        platform::PrintAnswer all;
        platform::PrintAnswer selection;
        selection.range = platform::PrintAnswer::Range::Selection;
        // Three answers for three triggers, used in order: all, selection, then cancel.
        m_dialogs.answerPrint(all);
        m_dialogs.answerPrint(selection);
        m_dialogs.answerPrint(std::nullopt);
        trigger("mnuFilePrint");
        trigger("mnuFilePrint");
        trigger("mnuFilePrint");
        QCOMPARE(
            m_printer.printed, (QStringList { QStringLiteral("abcdef"), QStringLiteral("bc") }));
        QVERIFY(
            std::get<platform::PrintRequest>(m_dialogs.calls().at(0).request).selectionAvailable);
        // Printing leaves the document's selection as it was.
        QCOMPARE(doc->rtfText()->selText(), QStringLiteral("bc"));
    }

    void toolbarRunsTheFileCommands_data()
    {
        using Kind = platform::FakeDialogPresenter::Kind;
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        // Print checks only the dialog kind, so its title stays empty.
        QTest::newRow("Open") << QStringLiteral("tbToolBar_Open") << int(Kind::Open)
                              << QStringLiteral("Open");
        QTest::newRow("Save") << QStringLiteral("tbToolBar_Save") << int(Kind::Save)
                              << QStringLiteral("Save");
        QTest::newRow("Print") << QStringLiteral("tbToolBar_Print") << int(Kind::Print)
                               << QString();
        QTest::newRow("a1 Open") << QStringLiteral("tbToolBar_a1") << int(Kind::Open)
                                 << QStringLiteral("Open");
        QTest::newRow("a3 Save") << QStringLiteral("tbToolBar_a3") << int(Kind::Save)
                                 << QStringLiteral("Save");
        QTest::newRow("a4 Save As")
            << QStringLiteral("tbToolBar_a4") << int(Kind::Save) << QStringLiteral("Save As");
        QTest::newRow("a5 As Text")
            << QStringLiteral("tbToolBar_a5") << int(Kind::Save) << QStringLiteral("Save As");
    }
    void toolbarRunsTheFileCommands()
    {
        QFETCH(QString, item);
        QFETCH(int, kind);
        QFETCH(QString, title);
        start();
        typedDocument(QStringLiteral("abc"));
        // Toolbar items are found by object name, whether they sit on the bar or in a drop-down
        // menu.
        auto *action = m_main->findChild<QAction *>(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        // A button is clicked on the bar itself; a drop-down item from its menu.
        if (auto *tool
            = qobject_cast<QToolButton *>(m_main->tbToolBar()->widgetForAction(action))) {
            QVERIFY(tool->isEnabled());
            QTest::mouseClick(tool, Qt::LeftButton, {}, QPoint(4, tool->height() / 2));
        } else {
            action->trigger();
        }
        // Exactly one dialog of the row's kind was shown, and for file dialogs the title says
        // which command ran.
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(int(m_dialogs.calls().at(0).kind), kind);
        if (!title.isEmpty())
            QCOMPARE(m_dialogs.calls().at(0).file().title, title);
    }

    void toolbarOpenRecentShowsTheRecentWindow()
    {
        start();
        // The a2 item opens the recent window rather than any file dialog.
        m_main->findChild<QAction *>(QStringLiteral("tbToolBar_a2"))->trigger();
        QVERIFY(m_main->findChild<shell::frmRecent *>());
        QVERIFY(m_dialogs.calls().isEmpty());
    }

    void deferredTimersRunTheirCommandOnce_data()
    {
        QTest::addColumn<int>("timer");
        QTest::addColumn<int>("kind");
        // Each row pairs a main-window timer number with the dialog kind its command shows.
        QTest::newRow("Timer2 Save As") << 2 << int(platform::FakeDialogPresenter::Kind::Save);
        QTest::newRow("Timer12 Print") << 12 << int(platform::FakeDialogPresenter::Kind::Print);
        QTest::newRow("Timer16 Open") << 16 << int(platform::FakeDialogPresenter::Kind::Open);
    }
    void deferredTimersRunTheirCommandOnce()
    {
        QFETCH(int, timer);
        QFETCH(int, kind);
        start();
        typedDocument(QStringLiteral("abc"));
        m_main->Timer(timer)->setEnabled(true);
        // fireForTest returning true shows the timer was enabled; afterwards it is disabled and
        // only one dialog was shown.
        QVERIFY(m_main->Timer(timer)->fireForTest());
        QVERIFY(!m_main->Timer(timer)->Enabled());
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(int(m_dialogs.calls().at(0).kind), kind);
    }

    void printedPagesFollowTheChosenRange()
    {
        richtext::RichTextModel model;
        QStringList lines;
        // 300 lines make a document long enough for at least three pages, so a range starting at
        // page 2 is meaningful.
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("line %1").arg(i);
        model.setText(lines.join(QStringLiteral("\r\n")));
        auto pagesPrinted = [&](const platform::PrintAnswer &answer) {
            const QString pdf = path(QStringLiteral("out.pdf"));
            QFile::remove(pdf);
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // A failed print returns -1, which fails every check below.
            if (!print::printPages(model, printer, platform::PageLayout {}, answer))
                return -1;
            // Counts PDF page objects: "/Type /Page" not followed by "s", so "/Pages" tree nodes
            // are not counted.
            static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
            return int(QString::fromLatin1(readAll(pdf)).count(page));
        };
        platform::PrintAnswer all;
        const int total = pagesPrinted(all);
        QVERIFY2(total >= 3, qPrintable(QString::number(total)));
        platform::PrintAnswer range;
        range.range = platform::PrintAnswer::Range::Pages;
        // Pages 2 to 3 give two pages.
        range.fromPage = 2;
        range.toPage = 3;
        QCOMPARE(pagesPrinted(range), 2);
        // toPage 0 prints from page 2 to the last page, one page fewer than the whole document.
        range.toPage = 0; // to the end
        QCOMPARE(pagesPrinted(range), total - 1);
        // Five characters fit on one page, so a selection on the model limits All to one page.
        model.select(0, 5);
        QCOMPARE(pagesPrinted(all), 1);
    }

    void recentMenuShowsTheFiveNewest()
    {
        QStringList files;
        QByteArray lines;
        // Seven existing files, each one line in the recent list, in order.
        for (int i = 0; i < 7; ++i) {
            files << path(QStringLiteral("a-rather-long-file-name-%1.rtf").arg(i));
            QVERIFY(QFile::copy(data("first_file.rtf"), files.last()));
            lines += files.last().toLatin1() + "\r\n";
        }
        // Then a missing file and files[0] again; the last line is the newest entry.
        lines
            += path(QStringLiteral("gone.rtf")).toLatin1() + "\r\n" + files[0].toLatin1() + "\r\n";
        writeAll(path(QStringLiteral("recent.txt")), lines);
        start();
        // The missing file is dropped and the repeated files[0] counted once: seven paths.
        QCOMPARE(m_main->recentList().paths.size(), 7);
        // Newest first: files[0] from the last line, then files[6] down to files[3]; only five
        // fit.
        const QStringList expected { files[0], files[6], files[5], files[4], files[3] };
        for (int i = 1; i <= 5; ++i) {
            QAction *item = m_main->action(QStringLiteral("mnuFileMRU_%1").arg(i));
            QVERIFY(item->isVisible());
            const QString p = expected[i - 1];
            // Menu text keeps the first 8 characters, "..", and the last 20.
            QCOMPARE(item->text(), p.left(8) + QStringLiteral("..") + p.right(20));
        }
        QVERIFY(m_main->action(QStringLiteral("mnuFileBar5"))->isVisible());
        trigger("mnuFileMRU_2");
        QCOMPARE(m_main->ActiveForm()->Caption(), files[6]);
        // Opening from the menu leaves the recent list file exactly as written.
        QCOMPARE(readAll(path(QStringLiteral("recent.txt"))), lines);
    }

    void recentMenuShowsAnAmpersandAsItIs()
    {
        const QString file = path(QStringLiteral("R&D notes.pdz"));
        QVERIFY(QFile::copy(data("first_file.rtf"), file));
        writeAll(path(QStringLiteral("recent.txt")), file.toLatin1() + "\r\n");
        start();
        QAction *item = m_main->action(QStringLiteral("mnuFileMRU_1"));
        // The kept names hold a single ampersand.
        QCOMPARE(m_main->recentList().names.value(0).right(13), QStringLiteral("R&D notes.pdz"));
        // In the menu text it is doubled, so it shows as written and no mnemonic key is made from
        // it.
        QVERIFY(item->text().endsWith(QStringLiteral("R&&D notes.pdz")));
        QCOMPARE(QKeySequence::mnemonic(item->text()), QKeySequence());
        trigger("mnuFileMRU_1");
        QCOMPARE(m_main->ActiveForm()->Caption(), file);
    }

    void recentMenuWithOneFileOrNone()
    {
        start();
        // With no recent list every item and the separator are hidden.
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!m_main->action(QStringLiteral("mnuFileMRU_%1").arg(i))->isVisible());
        QVERIFY(!m_main->action(QStringLiteral("mnuFileBar5"))->isVisible());
        // The frame is dropped so start() can build a new one that reads the recent list written
        // below.
        m_main.reset();

        const QString file = path(QStringLiteral("one.rtf"));
        QVERIFY(QFile::copy(data("first_file.rtf"), file));
        writeAll(path(QStringLiteral("recent.txt")), file.toLatin1() + "\r\n");
        start();
        QVERIFY(m_main->action(QStringLiteral("mnuFileMRU_1"))->isVisible());
        for (int i = 2; i <= 5; ++i)
            QVERIFY(!m_main->action(QStringLiteral("mnuFileMRU_%1").arg(i))->isVisible());
        // One entry shows the first item and the separator.
        QVERIFY(m_main->action(QStringLiteral("mnuFileBar5"))->isVisible());
        // Gone since the start: choosing it does nothing.
        QFile::remove(file);
        trigger("mnuFileMRU_1");
        // A file removed since start opens nothing and shows no dialog.
        QCOMPARE(documentCount(), 0);
        QVERIFY(m_dialogs.calls().isEmpty());
    }

    void recentWindowClosesOnEscapeOrWhenLeft()
    {
        start();
        trigger("recent");
        QPointer<shell::frmRecent> window = m_main->findChild<shell::frmRecent *>();
        QVERIFY(window);
        // Escape closes the window by deferred deletion, so posted deletes run before the guard is
        // checked.
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);

        trigger("recent");
        window = m_main->findChild<shell::frmRecent *>();
        // Making the main window active again takes activation from the recent window, which also
        // closes it.
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        QApplication::setActiveWindow(m_main.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!window);
    }

    void recentWindowHandsTheChoiceToTheMainWindow()
    {
        const QString a = path(QStringLiteral("a.rtf")), b = path(QStringLiteral("b.rtf"));
        QVERIFY(QFile::copy(data("first_file.rtf"), a));
        QVERIFY(QFile::copy(data("first_file.rtf"), b));
        // The list a, b, a holds two distinct files; a is newest because it comes last.
        writeAll(path(QStringLiteral("recent.txt")),
            a.toLatin1() + "\r\n" + b.toLatin1() + "\r\n" + a.toLatin1() + "\r\n");
        start();
        trigger("recent");
        auto *window = m_main->findChild<shell::frmRecent *>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Open Recent"));
        // List1 holds the distinct files, newest first; List2 holds all three lines; List3 shows
        // shortened names.
        QCOMPARE(window->List1()->count(), 2);
        QCOMPARE(window->List1()->item(0)->text(), a);
        QCOMPARE(window->List2()->count(), 3);
        QCOMPARE(window->List3()->item(1)->text(), b.left(8) + QStringLiteral("..b.rtf"));

        QFile::remove(b);
        window->List3()->setCurrentRow(1);
        // b has been removed since the list was read: choosing it shows "not found" and leaves
        // Timer(1) off.
        window->Command1_Click();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages()[0].prompt,
            QStringLiteral("The File ") + b + QStringLiteral(" Was Not Found !"));
        QVERIFY(!m_main->Timer(1)->Enabled());

        // The guard turns null once the window is deleted, which Command1_Click causes after a
        // successful choice.
        QPointer<shell::frmRecent> guard(window);
        window->List3()->setCurrentRow(0);
        window->Command1_Click();
        // The choice goes to the main window through Timer(1)'s Tag; firing it opens a.
        QCOMPARE(m_main->Timer(1)->Tag(), a);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        if (m_main->Timer(1)->Enabled())
            m_main->Timer(1)->fireForTest();
        QCOMPARE(m_main->ActiveForm()->Caption(), a);
    }
};

// Makes the QApplication that widget tests need and runs every private slot in order.
QTEST_MAIN(tst_FileCommands)

#include "tst_filecommands.moc"
