// The shell's windows and the document's companion windows, driven through the main window.

#include "framefixture.h"

#include "document/forms/frmbookmark.h"
#include "document/forms/frmstyle.h"
#include "mainwindow/forms/frmfloat.h"
#include "platform/desktop/desktopopener.h"
#include "platform/process/fakeprocess.h"
#include "platform/windows/ownership.h"
#include "shell/forms/frmabout.h"
#include "shell/forms/frmchoose.h"
#include "shell/forms/frmoptions.h"
#include "shell/forms/frmprogress.h"
#include "shell/forms/frmrecent.h"
#include "shell/forms/frmsplash.h"
#include "tests/support/placed.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace pelapad;
using namespace Qt::StringLiterals;
using document::frmDocument;
using mainwindow::frmMain;
namespace keys = platform::keys;

// Tests that drive the shell's windows and the document's companion windows through a started main
// window. The fixture gives each test slot a fresh frame: init sets it up and cleanup tears it
// down.
class tst_ShellWindows : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // A fake process service handed to the frame by open(). init replaces it with a new one before
    // each test, so nothing recorded by an earlier test remains.
    platform::FakeProcessService m_processes;
    // Records each URL the frame asks the desktop to open, in call order. init empties it, and
    // aboutWindowAndLinks compares the whole list.
    platform::FakeDesktopOpener m_opener;

    // The fakes must be set in m_services before start() builds the main window, so the frame it
    // returns is wired to them.
    frmMain &open()
    {
        m_services.processes = &m_processes;
        m_services.desktop = &m_opener;
        return start();
    }
    // Counts the subwindows of the main window's MDI area. The cast narrows qsizetype so the count
    // compares against plain int literals in QCOMPARE.
    int documentCount() const
    {
        return static_cast<int>(m_main->mdiArea()->subWindowList().size());
    }
    // Runs pending deferred deletions only, so a window that deleted itself on closing is really
    // gone, and the form accessors such as frmOptionsForm then read null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Finds a control by object name among all descendants. A missing name aborts the whole run
    // with qFatal, because every caller dereferences the result at once.
    template <typename T> static T *child(QObject *window, const QString &name)
    {
        T *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Returns the bookmark file's raw bytes, so tests can check its CRLF line ends and single
    // 8-bit bytes exactly as written.
    static QByteArray bookmarkBytes()
    {
        return testing::readAll(platform::dataFile(u"bookmarked.txt"));
    }

private Q_SLOTS:
    // The fakes are reset after the fixture's setup, so each test starts with no recorded
    // processes and no opened URLs.
    void init()
    {
        setUpFrame();
        m_processes = platform::FakeProcessService();
        m_opener.opened.clear();
    }
    void cleanup() { tearDownFrame(); }

    // Preferences must reflect the stored settings in its six check boxes and its size list, and
    // OK must write the changed values back.
    void optionsShowTheStoredValuesAndOkWritesThem()
    {
        frmMain &main = open();
        // Written before Preferences opens, so the form reads it as it loads.
        platform::writeSetting(keys::OpenNewWindow, u"1"_s);
        // Not installed here: the list cannot show it, and OK must not wipe it.
        platform::writeSetting(keys::FontType, u"NoSuchSinhalaFace"_s);
        main.pref_Click();
        shell::frmOptions *options = main.frmOptionsForm();
        QVERIFY(options);
        QVERIFY(main.isEnabled());
        QCOMPARE(options->windowTitle(), u"Preferences"_s);
        const std::pair<const char *, bool> boxes[] = { { "Check1", true }, { "Check2", true },
            { "Check3", false }, { "Check4", false }, { "Check5", false }, { "Check6", true } };
        // Only Check1, Check2 and Check6 are expected ticked for the stored values this test
        // starts with.
        for (const auto &[name, ticked] : boxes)
            QCOMPARE(child<QCheckBox>(options, QString::fromLatin1(name))->isChecked(), ticked);
        auto *sizes = child<QComboBox>(options, u"Combo2"_s);
        QStringList listed;
        for (int i = 0; i < sizes->count(); ++i)
            listed << sizes->itemText(i);
        // The list holds six fixed sizes and then one more entry of 12, so 12 appears twice. The
        // current text checked next is also 12.
        QCOMPARE(
            listed, (QStringList { u"8"_s, u"10"_s, u"12"_s, u"14"_s, u"18"_s, u"20"_s, u"12"_s }));
        QCOMPARE(sizes->currentText(), u"12"_s);
        // The stored face is not installed, so the face list selects nothing (index -1).
        QCOMPARE(child<QComboBox>(options, u"Combo1"_s)->currentIndex(), -1);
        // Label10 names the current web template. With none chosen it reads Default.
        QCOMPARE(child<QLabel>(options, u"Label10"_s)->text(), u"Current : Default"_s);
        QVERIFY(
            child<QLabel>(options, u"Label7"_s)->text().endsWith(platform::programFolder() + u'/'));

        // Ticks Check5 and picks index 4, which is 18 in the list above, then presses OK.
        child<QCheckBox>(options, u"Check5"_s)->setChecked(true);
        sizes->setCurrentIndex(4);
        child<QPushButton>(options, u"cmdOK"_s)->click();
        settle();
        QVERIFY(!main.frmOptionsForm());
        // After OK the window is gone and the changes are stored. The size is stored as 18, and
        // the face the list could not show keeps its stored value rather than being cleared.
        QCOMPARE(platform::readSetting(keys::QuickList), u"1"_s);
        QCOMPARE(platform::readSetting(keys::OpenNewWindowSeparateDeferred), u"0"_s);
        QCOMPARE(platform::readSetting(keys::ShowTipsAtStartupFile), u"0"_s);
        QCOMPARE(platform::readSetting(keys::FontSize), u"18"_s);
        QCOMPARE(platform::readSetting(keys::FontType), u"NoSuchSinhalaFace"_s);
    }

    // Preferences opens centred on the frame at the size it shows with, which its pages set.
    void preferencesOpenCentredOnTheFrame()
    {
        frmMain &main = open();
        main.activateWindow();
        // The frame must be the active window before the action fires, so Preferences is placed
        // against a shown frame.
        QVERIFY(QTest::qWaitForWindowActive(&main, pelapad::testing::kWaitMs));
        main.action(u"pref"_s)->trigger();
        shell::frmOptions *options = main.frmOptionsForm();
        QVERIFY(options);
        // Both windows must report being placed before their geometry is compared.
        QVERIFY(pelapad::testing::placed(options) && pelapad::testing::placed(&main));
        // The insides: the two are framed alike.
        const QPoint centre = options->geometry().center();
        const QPoint expected = main.geometry().center();
        // Allows up to 4 pixels of combined horizontal and vertical difference between the two
        // centres.
        QVERIFY2((centre - expected).manhattanLength() <= 4,
            qPrintable(u"centre %1,%2 of %3x%4, expected %5,%6"_s.arg(centre.x())
                           .arg(centre.y())
                           .arg(options->width())
                           .arg(options->height())
                           .arg(expected.x())
                           .arg(expected.y())));
        // Closed here so the window does not outlive the test's frame.
        options->close();
    }

    // Each key is sent to the document's rich text box, not to the frame. F9, F5 and Ctrl+E must
    // therefore reach the frame's windows from inside a document.
    void shortcutKeysInADocumentOpenTheWindows()
    {
        frmMain &main = open();
        frmDocument *doc = newDocument(u"x"_s, u"Tahoma"_s, 10);
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, pelapad::testing::kWaitMs));
        doc->rtfText()->setFocus();
        QTest::keyClick(doc->rtfText(), Qt::Key_F9);
        // QTRY is used because the window may open only after events run.
        QTRY_VERIFY(main.frmOptionsForm());
        main.frmOptionsForm()->close();
        // The frame is activated again after each close, since the closed window may have held
        // activation.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, pelapad::testing::kWaitMs));
        QTest::keyClick(doc->rtfText(), Qt::Key_F5);
        QTRY_VERIFY(main.frmBookmarkForm());
        main.frmBookmarkForm()->close();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, pelapad::testing::kWaitMs));
        QTest::keyClick(doc->rtfText(), Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(main.frmStyleForm());
    }

    void optionsCtrlTabWrapsAndCancelKeepsOnlyTheImmediateChoices()
    {
        // Three files go into web_templates, but only the .html and .htm ones are expected in the
        // template list.
        QDir(platform::programFolder()).mkpath(u"web_templates"_s);
        for (const char16_t *name :
            { u"web_templates/a.html", u"web_templates/b.htm", u"web_templates/c.txt" })
            testing::writeAll(platform::programFile(name), "x");
        frmMain &main = open();
        main.pref_Click();
        shell::frmOptions *options = main.frmOptionsForm();
        auto *tabs = options->tbsOptions();
        auto *ok = child<QPushButton>(options, u"cmdOK"_s);
        // Ctrl+Tab from the OK button steps through the pages 1, 2 and 3, then wraps to 0. Only
        // the current page's Picture1 is enabled at each step.
        for (int expected : { 1, 2, 3, 0 }) {
            QTest::keyClick(ok, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), expected);
            for (int page = 0; page < 4; ++page)
                QCOMPARE(options->Picture1(page)->isEnabled(), page == expected);
        }

        tabs->setCurrentIndex(2);
        auto *templates = child<QListWidget>(options, u"File1"_s);
        QVERIFY(templates->isEnabled());
        QCOMPARE(templates->count(), 2);
        // With no row chosen, Command1 stores nothing, so WebTemplate stays Default.
        child<QPushButton>(options, u"Command1"_s)->click(); // nothing chosen: nothing happens
        QCOMPARE(platform::readSetting(keys::WebTemplate), u"Default"_s);
        // Choosing row 1 (b.htm) and pressing Command1 stores the template at once and updates
        // Label10.
        templates->setCurrentRow(1);
        child<QPushButton>(options, u"Command1"_s)->click();
        QCOMPARE(child<QLabel>(options, u"Label10"_s)->text(), u"Current : b.htm"_s);
        // Cancel keeps the template that Command1 already wrote but drops the unticked Check1, so
        // ShowTipsAtStartup stays 1.
        child<QCheckBox>(options, u"Check1"_s)->setChecked(false);
        child<QPushButton>(options, u"cmdCancel"_s)->click();
        settle();
        QCOMPARE(platform::readSetting(keys::WebTemplate), u"b.htm"_s);
        QCOMPARE(platform::readSetting(keys::ShowTipsAtStartup), u"1"_s);

        // Recorded messages are cleared so the next count starts from zero.
        m_dialogs.clear();
        main.pref_Click();
        main.frmOptionsForm()->tbsOptions()->setCurrentIndex(2);
        // Command2 on page 2 shows exactly one message, which explains the ::Text:: placeholder.
        child<QPushButton>(main.frmOptionsForm(), u"Command2"_s)->click();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(m_dialogs.messages().first().prompt.contains(
            u"::Text:: in the page  and set the font type"_s));
    }

    void optionsRegisterTheFileTypesUnderTheUsersDataFolder()
    {
        // XDG_DATA_HOME points at a temporary folder so the registration writes its desktop entry
        // and MIME package there. The old value is restored right after the click, before any
        // check can fail.
        QTemporaryDir home;
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        // An icon file is put in the program folder before registering.
        testing::writeAll(platform::programFile(u"pelapad.svg"), "<svg/>");
        frmMain &main = open();
        main.pref_Click();
        main.frmOptionsForm()->tbsOptions()->setCurrentIndex(3);
        child<QPushButton>(main.frmOptionsForm(), u"Command5"_s)->click();
        qputenv("XDG_DATA_HOME", before);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().first().prompt, u".pdz File Types Registered !"_s);
        const QByteArray entry = testing::readAll(home.filePath(u"applications/pelapad.desktop"_s));
        // The desktop entry must run this executable's path in quotes with %f, and declare the
        // application/x-pelapad type.
        QVERIFY(entry.contains(
            "Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" %f\n"));
        QVERIFY(entry.contains("MimeType=application/x-pelapad;\n"));
        QVERIFY(QFile::exists(home.filePath(u"mime/packages/pelapad.xml"_s)));
    }

    void bookmarksAddAndClearRewriteTheFile()
    {
        frmMain &main = open();
        // With no document open, the bookmark action first creates one and then opens the window.
        main.findChild<QAction *>(u"bookmark"_s)->trigger();
        QCOMPARE(documentCount(), 1); // a document first, when none is open
        document::frmBookmark *window = main.frmBookmarkForm();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), u"Bookmarked Characters"_s);
        window->Text1()->setText(u"a b"_s);
        child<QPushButton>(window, u"Command1"_s)->click();
        // The text is split at the space, and each piece is written with CRLF. A successful add
        // lists both pieces and empties the input box.
        QCOMPARE(bookmarkBytes(), QByteArray("a\r\nb\r\n"));
        QCOMPARE(window->List1()->count(), 2);
        QVERIFY(window->Text1()->text().isEmpty());

        // Command5 asks first. No leaves the file untouched; Yes rewrites it as a single CRLF and
        // empties the list.
        m_dialogs.answerMessage(platform::MsgAnswer::No);
        child<QPushButton>(window, u"Command5"_s)->click();
        QCOMPARE(bookmarkBytes(), QByteArray("a\r\nb\r\n"));
        m_dialogs.answerMessage(platform::MsgAnswer::Yes);
        child<QPushButton>(window, u"Command5"_s)->click();
        QCOMPARE(bookmarkBytes(), QByteArray("\r\n"));
        QCOMPARE(window->List1()->count(), 0);
        // The exact question Command5 shows, compared field by field with the last recorded
        // message.
        const platform::MessageRequest question {
            u"Are you sure you want to clear the bookmarked characters list ?"_s,
            platform::MsgButtons::YesNo, platform::MsgIcon::Information,
            platform::MsgDefault::Button1, u"Pelapad 1.0"_s
        };
        QCOMPARE(m_dialogs.messages().last(), question);
    }

    void bookmarkDoubleClickInsertsThroughTimer3AndTheWindowComesBack()
    {
        // The blank line between x and y is skipped, so the list shows two rows.
        testing::writeAll(platform::dataFile(u"bookmarked.txt"), "x\r\n\r\ny\r\n");
        frmMain &main = open();
        frmDocument *doc = main.LoadNewDoc();
        doc->Timer7()->fireForTest();
        // The advanced action opens the bookmark window, here over the document just loaded.
        main.findChild<QAction *>(u"advanced"_s)->trigger();
        document::frmBookmark *window = main.frmBookmarkForm();
        QCOMPARE(window->List1()->count(), 2);
        window->List1()->setCurrentRow(1);
        // The double-click closes the window and leaves the picked text y in Timer 3's tag, for
        // the timer to insert.
        window->List1_DblClick();
        settle();
        QVERIFY(!main.frmBookmarkForm());
        QCOMPARE(main.Timer(3)->Tag(), u"y"_s);
        // The first tick inserts y into the document. The window is not back yet.
        QVERIFY(main.Timer(3)->fireForTest());
        QCOMPARE(doc->rtfText()->text(), u"y"_s);
        QVERIFY(!main.frmBookmarkForm());
        // The second tick reopens the bookmark window and stops Timer 3.
        QVERIFY(main.Timer(3)->fireForTest());
        QVERIFY(main.frmBookmarkForm() && main.frmBookmarkForm()->isVisible());
        QVERIFY(!main.Timer(3)->Enabled());
        // The inserted text also appears in the document's List3.
        QVERIFY(!doc->List3()->findItems(u"y"_s, Qt::MatchExactly).isEmpty());
    }

    void bookmarkAddRefusesCharactersWithoutAnEightBitCode()
    {
        testing::writeAll(platform::dataFile(u"bookmarked.txt"), "x\r\n");
        frmMain &main = open();
        main.bookmark_Click();
        document::frmBookmark *window = main.frmBookmarkForm();
        // U+0D85 has no 8-bit code, while é does. The whole add is refused, the text is kept, and
        // the message lists U+0D85 once although it appears twice.
        window->Text1()->setText(u"a\u0D85\u00E9\u0D85"_s);
        child<QPushButton>(window, u"Command1"_s)->click();
        QCOMPARE(bookmarkBytes(), QByteArray("x\r\n"));
        QCOMPARE(window->List1()->count(), 1);
        QCOMPARE(window->Text1()->text(), u"a\u0D85\u00E9\u0D85"_s); // kept, to be mended
        QCOMPARE(m_dialogs.messages().size(), 1);
        const platform::MessageRequest refusal {
            u"These characters have no 8-bit code and cannot be bookmarked: \u0D85"_s,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation,
            platform::MsgDefault::Button1, u"Pelapad 1.0"_s
        };
        QCOMPARE(m_dialogs.messages().first(), refusal);
        window->Text1()->setText(u"a\u00E9"_s);
        child<QPushButton>(window, u"Command1"_s)->click();
        // é is written as the single byte 0xE9 after the existing x and the new a.
        QCOMPARE(bookmarkBytes(), QByteArray("x\r\na\r\n\xE9\r\n"));
    }

    void bookmarkWriteThatFailsKeepsTheList()
    {
        // A folder at the file's path makes the write fail. The list and the text box then keep
        // their state, and one Critical message is shown.
        QVERIFY(
            QDir().mkpath(platform::dataFile(u"bookmarked.txt"))); // a folder: no file can go there
        frmMain &main = open();
        main.bookmark_Click();
        document::frmBookmark *window = main.frmBookmarkForm();
        window->Text1()->setText(u"q"_s);
        child<QPushButton>(window, u"Command1"_s)->click();
        QCOMPARE(window->List1()->count(), 0);
        QCOMPARE(window->Text1()->text(), u"q"_s);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().first().icon, platform::MsgIcon::Critical);
    }

    void styleWindowHandsTheChosenStyleToTheFrame_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        // The selection starts in Verdana 10, black, plain, not indented.
        QTest::newRow("Header") << 0 << "Verdana" << 10.0 << 0 << 0 << true << false << true;
        QTest::newRow("Source Code")
            << 1 << "Courier New" << 12.0 << 0 << 0 << false << false << false;
        QTest::newRow("Web Page") << 2 << "Tahoma" << 10.0 << 0 << 0 << false << false << false;
        QTest::newRow("Comment") << 3 << "Verdana" << 10.0 << 255 << 0 << true << false << false;
        QTest::newRow("Web Address")
            << 4 << "Tahoma" << 10.0 << 0xFF0000 << 0 << false << false << false;
        QTest::newRow("Sub Topic") << 5 << "Verdana" << 10.0 << 0 << 200 << true << true << false;
    }
    void styleWindowHandsTheChosenStyleToTheFrame()
    {
        QFETCH(int, row);
        QFETCH(QString, face);
        QFETCH(double, size);
        QFETCH(int, color);
        QFETCH(int, indent);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        frmMain &main = open();
        frmDocument *doc = newDocument(u"styled text"_s, u"Verdana"_s, 10);
        // The colour is set to 0 first, so the selection starts from a known colour.
        doc->rtfText()->setSelColor(0);
        // Selects the first six characters, "styled".
        doc->rtfText()->select(0, 6);
        main.findChild<QAction *>(u"styles"_s)->trigger();
        document::frmStyle *window = main.frmStyleForm();
        QVERIFY(window);
        window->List1()->setCurrentRow(row);
        QCOMPARE(
            window->List1()->currentItem()->text(), QString::fromLatin1(QTest::currentDataTag()));
        // The undo count is read before applying, so the style can be shown to add exactly one
        // undo step.
        const int before = doc->undoHistory().UndoCount();
        child<QPushButton>(window, u"Command1"_s)->click();
        settle();
        QVERIFY(!main.frmStyleForm());
        // Pressing Command1 closes the window and hands the row number to Timer 11's tag. Firing
        // Timer 11 and then the document's Timer 9 applies the style.
        QCOMPARE(main.Timer(11)->Tag(), QString::number(row));
        QVERIFY(main.Timer(11)->fireForTest());
        QVERIFY(doc->Timer9()->fireForTest());
        QCOMPARE(doc->undoHistory().UndoCount(), before + 1);
        richtext::RichTextBox *box = doc->rtfText();
        // Each value_or default differs from the expected value where it can (empty, 0, -1, the
        // negated flag), so a selection with no single value fails the check.
        QCOMPARE(box->selFontName().value_or(QString()), face);
        QCOMPARE(box->selFontSize().value_or(0), size);
        QCOMPARE(box->selColor().value_or(-1), color);
        QCOMPARE(box->selIndent().value_or(-1), indent);
        QCOMPARE(box->selBold().value_or(!bold), bold);
        QCOMPARE(box->selItalic().value_or(!italic), italic);
        QCOMPARE(box->selUnderline().value_or(!underline), underline);
    }

    // With no document the window still opens to show the styles; a pick then changes nothing.
    void stylesWindowOpensWithoutADocument()
    {
        frmMain &main = open();
        // No document is active, so the style pick has nothing to change.
        QVERIFY(!main.ActiveForm());
        main.findChild<QAction *>(u"styles"_s)->trigger();
        document::frmStyle *window = main.frmStyleForm();
        QVERIFY(window && window->isVisible());
        window->List1()->setCurrentRow(0);
        child<QPushButton>(window, u"Command1"_s)->click();
        settle();
        QVERIFY(!main.frmStyleForm());
        // Timer 11 still fires with no document, and no document appears afterwards.
        QVERIFY(main.Timer(11)->fireForTest());
        QVERIFY(!main.ActiveForm());
    }

    void stylePreviewShowsTheListRow()
    {
        frmMain &main = open();
        newDocument(u"x"_s, u"Tahoma"_s, 10);
        main.styles_Click();
        document::frmStyle *window = main.frmStyleForm();
        window->List1()->setCurrentRow(3);
        const QTextCharFormat sample
            = window->Text1()->document()->begin().begin().fragment().charFormat();
        QCOMPARE(sample.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(sample.fontWeight(), int(QFont::Bold));
        QCOMPARE(sample.fontPointSize(), 14.0);
        // The preview leaves no text selected.
        QVERIFY(window->Text1()->textCursor().selectedText().isEmpty());
        // Escape closes without applying anything.
        QTest::keyClick(window->List1(), Qt::Key_Escape);
        settle();
        QVERIFY(!main.frmStyleForm());
        // Escape closes the window without enabling Timer 11, so no style is handed on.
        QVERIFY(!main.Timer(11)->Enabled());
    }

    void chooserHotspots()
    {
        frmMain &main = open();
        main.showChooser();
        shell::frmChoose *chooser = main.frmChooseForm();
        QVERIFY(chooser);
        // From top to bottom: 1, 0, 2, 3.
        QVERIFY(chooser->Label1(1)->y() < chooser->Label1(0)->y());
        QVERIFY(chooser->Label1(0)->y() < chooser->Label1(2)->y());
        QVERIFY(chooser->Label1(2)->y() < chooser->Label1(3)->y());
        // The highlight shape starts level with Label1(1), the top label.
        QCOMPARE(chooser->Shape1()->y(), chooser->Label1(1)->y());
        chooser->Label1_MouseMove(2);
        QCOMPARE(chooser->Shape1()->y(), chooser->Label1(2)->y());
        // Moving over the same label a second time leaves the shape where it is.
        chooser->Label1_MouseMove(2);
        QCOMPARE(chooser->Shape1()->y(), chooser->Label1(2)->y());

        // Clicking spot 1 with no document open closes the chooser and opens one document.
        QTest::mouseClick(chooser->Label1(1), Qt::LeftButton);
        settle();
        QVERIFY(!main.frmChooseForm());
        QCOMPARE(documentCount(), 1);
        main.showChooser();
        main.frmChooseForm()->Label1_Click(1); // a document is open: nothing more
        QCOMPARE(documentCount(), 1);

        // Spots 2 and 3 each close the chooser and enable Timer 16 and Timer 17 respectively. Each
        // timer is disabled again so the next pass and later checks start from a stopped timer.
        for (const auto &[spot, timer] : { std::pair { 2, 16 }, std::pair { 3, 17 } }) {
            main.showChooser();
            main.frmChooseForm()->Label1_Click(spot);
            settle();
            QVERIFY(!main.frmChooseForm());
            QVERIFY(main.Timer(timer)->Enabled());
            main.Timer(timer)->setEnabled(false);
        }
        main.showChooser();
        // Spot 0 opens the recent files window.
        main.frmChooseForm()->Label1_Click(0);
        QVERIFY(main.findChild<shell::frmRecent *>());
        main.showChooser();
        QTest::keyClick(main.frmChooseForm(), Qt::Key_Escape);
        settle();
        QVERIFY(!main.frmChooseForm());
    }

    void progressHidesTheFloatingToolbarWhileANewDocumentLoads()
    {
        frmMain &main = open();
        QWidget &floatBar = *main.frmFloatForm();
        int hides = 0;
        // Counts Hide events on the floating toolbar without consuming them, since it returns
        // false.
        struct Counter : QObject
        {
            int &count;
            explicit Counter(int &c)
                : count(c)
            { }
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Hide)
                    ++count;
                return false;
            }
        } counter(hides);
        floatBar.installEventFilter(&counter);
        QVERIFY(floatBar.isVisible());

        // The first document loads without a progress window, so the toolbar is not hidden.
        main.LoadNewDoc(); // the first one: no progress window
        QCOMPARE(hides, 0);
        // The second load hides the toolbar once while its progress shows, then shows it again.
        // The progress window is gone afterwards.
        main.LoadNewDoc();
        QCOMPARE(hides, 1);
        QVERIFY(floatBar.isVisible());
        QVERIFY(!main.frmProgressForm());
        // With the toolbar's menu item unchecked, a later load leaves the toolbar hidden.
        main.findChild<QAction *>(u"mnuFlotbar"_s)->setChecked(false);
        main.LoadNewDoc();
        QVERIFY(!floatBar.isVisible());
        // The filter is removed while the counter still exists.
        floatBar.removeEventFilter(&counter);
    }

    // Each progress window is owned by the window it tells of, as it shows.
    void aProgressWindowIsOwnedByTheWindowItTellsOf_data()
    {
        QTest::addColumn<bool>("options");
        QTest::newRow("a document loading into the frame") << false;
        QTest::newRow("Preferences loading") << true;
    }
    void aProgressWindowIsOwnedByTheWindowItTellsOf()
    {
        QFETCH(bool, options);
        frmMain &main = open();
        // Watches every object in the application. It records only a top-level widget named
        // frmProgress as it shows, together with its owner. The QPointer reads null if that owner
        // is destroyed before the check.
        struct Shown : QObject
        {
            bool seen = false;
            QPointer<QWidget> owner;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                auto *widget = qobject_cast<QWidget *>(watched);
                if (event->type() == QEvent::Show && widget && widget->isWindow()
                    && widget->objectName() == u"frmProgress") {
                    seen = true;
                    owner = platform::ownerOf(widget);
                }
                return false;
            }
        } shown;
        qApp->installEventFilter(&shown);
        QWidget *expected = &main;
        if (options) {
            main.pref_Click();
            expected = main.frmOptionsForm();
        } else {
            main.LoadNewDoc();
            // Only this second load shows a progress window.
            main.LoadNewDoc(); // the first one shows no progress
        }
        // The filter is removed before the checks, so later events do not change the recorded
        // owner.
        qApp->removeEventFilter(&shown);
        QVERIFY(shown.seen);
        QVERIFY(expected);
        QCOMPARE(shown.owner.data(), expected);
    }

    void splashAndChooserCloseWhenAnotherWindowIsActivated()
    {
        frmMain &main = open();
        main.mnuHelpAbout_Click();
        // Pressing S on About's OK button opens the splash window.
        QTest::keyClick(child<QPushButton>(main.frmAboutForm(), u"cmdOK"_s), Qt::Key_S);
        QPointer<shell::frmSplash> splash = main.frmAboutForm()->splash();
        QVERIFY(QTest::qWaitForWindowActive(splash.data(), pelapad::testing::kWaitMs));
        main.activateWindow();
        // The QPointer lets the check pass whether the splash was deleted or only hidden once the
        // frame is activated.
        QTRY_VERIFY(!splash || !splash->isVisible());

        main.showChooser();
        QPointer<shell::frmChoose> chooser = main.frmChooseForm();
        QVERIFY(QTest::qWaitForWindowActive(chooser.data(), pelapad::testing::kWaitMs));
        main.activateWindow();
        QTRY_VERIFY(!chooser || !chooser->isVisible());
    }

    void progressWindowStandsAloneOnTop()
    {
        open();
        // Built directly with the shared context after the frame has started. It must have no
        // parent widget and must stay on top.
        shell::frmProgress progress(m_context);
        QVERIFY(!progress.parentWidget());
        QVERIFY(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(progress.windowTitle(), u"Pelapad 1.0"_s);
        QCOMPARE(progress.Label1()->text(), u"Coverting To HTML ....."_s);
        QCOMPARE(progress.ProgressBar1()->maximum(), 100);
    }

    void aboutWindowAndLinks()
    {
        // A local site folder makes the help links resolve to files under the program folder.
        QDir(platform::programFolder()).mkpath(u"site"_s);
        frmMain &main = open();
        main.findChild<QAction *>(u"mnuHelpAbout"_s)->trigger();
        shell::frmAbout *about = main.frmAboutForm();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), u"About Pelapad 1.0"_s);
        QCOMPARE(child<QLabel>(about, u"lblTitle"_s)->text(), u"Pelapad 1.0"_s);
        QCOMPARE(child<QLabel>(about, u"lblVersion"_s)->text(), u"Version 1.0.2004"_s);
        QTest::keyClick(child<QPushButton>(about, u"cmdOK"_s), Qt::Key_S);
        QVERIFY(about->splash() && about->splash()->isVisible());
        QCOMPARE(about->splash()->windowTitle(), u"Splash Screen"_s);
        // Command2 adds the first URL. The five actions that follow add one URL each, so six are
        // expected in call order.
        child<QPushButton>(about, u"Command2"_s)->click();

        const QString site
            = QUrl::fromLocalFile(platform::programFolder() + u"/site/"_s).toString();
        for (const char16_t *item :
            { u"notepad_1", u"notepad_2", u"downloadfonts", u"check_update", u"rbug" })
            main.findChild<QAction *>(QString::fromUtf16(item))->trigger();
        QStringList expected;
        // Both sides are compared as fully encoded strings, so the space in the bug report subject
        // is percent-encoded alike.
        for (const QUrl &url : { QUrl(site + u"index.html"_s), QUrl(site + u"index.html"_s),
                 QUrl(u"mailto:"_s), QUrl(site + u"download.htm"_s), QUrl(site + u"index.html"_s),
                 QUrl(u"mailto:?subject=Pelapad 1.0 bug report"_s) })
            expected << url.toString(QUrl::FullyEncoded);
        QCOMPARE(m_opener.opened, expected);
        // The frame's options button stays enabled with About open and opens Preferences.
        QVERIFY(main.button(u"options"_s)->isEnabled());
        main.button(u"options"_s)->trigger();
        QVERIFY(main.frmOptionsForm() && main.frmOptionsForm()->isVisible());
    }

    void fontDialogAppliesStrikeThroughAndColour()
    {
        frmMain &main = open();
        frmDocument *doc = newDocument(u"word"_s, u"Tahoma"_s, 10);
        doc->rtfText()->setSelColor(0);
        // The fake dialog answers with this font. The test then checks its name, size,
        // strike-through and colour on the selection.
        platform::FontSpec chosen { u"DL-Manel"_s, 16, true, false, false, true, 0x00FF00 };
        m_dialogs.answerFont(chosen);
        main.findChild<QAction *>(u"fonttype"_s)->trigger();
        const platform::FontSpec preset { u"Tahoma"_s, 10, false, false, false, false, 0 };
        // The dialog must have been opened with the selection's current font: Tahoma 10, no flags,
        // colour 0.
        QCOMPARE(m_dialogs.calls().last().font().initial, preset);
        richtext::RichTextBox *box = doc->rtfText();
        QCOMPARE(box->selFontName().value_or(QString()), u"DL-Manel"_s);
        QCOMPARE(box->selFontSize().value_or(0), 16.0);
        QCOMPARE(box->selStrikeThru().value_or(false), true);
        QCOMPARE(box->selColor().value_or(-1), 0x00FF00);
    }
};

QTEST_MAIN(tst_ShellWindows)
#include "tst_shellwindows.moc"
