/*
 * Exercises the editor's main MDI frame through a QtTest fixture. Each test starts a fresh frame,
 * opens or makes document windows, and drives menus, form timers, keys, drops and close requests.
 * It then checks the windows, texts, settings, files on disk and scripted questions that result.
 * Many commands run deferred on form timers, so a test sets a timer's tag, enables it and calls
 * fireForTest to run one tick in place. QuestionWindows answers the frame's questions from a
 * script and can also mimic a question window that takes the activation and leaves none behind.
 */
#include "mainwindow/forms/menutable.h"
#include "mainwindow/tests/framefixture.h"
#include "tests/support/placed.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <memory>

using namespace pelapad;
using namespace Qt::StringLiterals;
using document::frmDocument;
using mainwindow::frmMain;
using platform::MsgAnswer;
using platform::MsgButtons;
namespace keys = platform::keys;

namespace {

// Joins the test data folder and a file name. The name is read as Latin-1, so "first_file.rtf"
// becomes PELAPAD_TEST_DATA followed by "/first_file.rtf".
QString data(const char *name)
{
    return QStringLiteral(PELAPAD_TEST_DATA "/") + QString::fromLatin1(name);
}

// A menu as its user reads it, items in order between " | ": "-" a separator; "[x] " or "[ ] "
// before a check item; the short-cut in angle brackets; " (off)" after an item that cannot be
// chosen now; a submenu's items in braces after its caption. Items without a caption are left
// out: the menu fills them in as it opens.
QString readMenu(const QMenu *menu)
{
    // Items are collected in the menu's own order and joined at the end, so the expected strings
    // in the data rows must follow the same order.
    QStringList items;
    for (const QAction *action : menu->actions()) {
        // Hidden actions are dropped, and so are captionless non-separator actions. A separator
        // has no text, so it must be exempted from the empty-text test, or every "-" would vanish
        // from the reading.
        if (!action->isVisible() || (!action->isSeparator() && action->text().isEmpty()))
            continue;
        if (action->isSeparator()) {
            items << u"-"_s;
            continue;
        }
        QString item;
        // The check mark comes first, so a checked View item reads as "[x] &Toolbar" rather than
        // carrying the mark after its caption.
        if (action->isCheckable())
            item += action->isChecked() ? u"[x] "_s : u"[ ] "_s;
        item += action->text();
        if (!action->shortcut().isEmpty())
            item += u" <"_s + action->shortcut().toString(QKeySequence::PortableText) + u'>';
        if (!action->isEnabled())
            item += u" (off)"_s;
        // Submenus are read by recursion, so nesting shows as nested braces. An empty submenu
        // still prints " { }", which is how "&Date { }" and "&Time { }" appear in the Insert row.
        if (action->menu()) {
            const QString submenu = readMenu(action->menu());
            item += submenu.isEmpty() ? u" { }"_s : u" { "_s + submenu + u" }"_s;
        }
        items << item;
    }
    // Tests split this string on " | " again, so each list item can be compared on its own.
    return items.join(u" | ");
}

} // namespace

// Scripted answers; on request each question comes up as a window of its own that takes the
// activation and goes, leaving no window of the program active, as a real one does until the
// window manager activates the frame again.
struct QuestionWindows : platform::FakeDialogPresenter
{
    // When true, every scripted question first runs the activation hand-off below. Tests switch it
    // on only around the step that should ask.
    bool shown = false;

    using platform::FakeDialogPresenter::msgBox;
    // Runs the simulated window before handing back the scripted answer, so the frame sees the
    // activation already gone when the answer arrives. A failed hand-off only warns and does not
    // fail the test.
    platform::MsgAnswer msgBox(const platform::MessageRequest &request) override
    {
        if (shown && !leaveNoWindowActive())
            qWarning("the question left a window active");
        return FakeDialogPresenter::msgBox(request);
    }
    // Whether the question came up active and left no window active.
    static bool leaveNoWindowActive()
    {
        // A bare top-level dialog stands in for the question window. Deleting it right after it is
        // shown leaves the activation with no window of the program.
        auto *question = new QWidget(nullptr, Qt::Dialog);
        question->show();
        question->activateWindow();
        const bool shownActive = QTest::qWaitForWindowActive(question);
        delete question;
        // The wait for no active window runs before the result is combined with shownActive. Both
        // must hold for the hand-off to count as real.
        return QTest::qWaitFor([] { return !QApplication::activeWindow(); }) && shownActive;
    }
};

// The fixture is a private base parameterised with QuestionWindows, so m_dialogs scripts answers
// and can mimic question windows. QtTest runs each private slot as a test, with init before it and
// cleanup after it.
class tst_frmMain : public QObject, private testing::FrameFixture<QuestionWindows>
{
    Q_OBJECT

private:
    // Lists the document forms in the MDI area's sub-window order, which is creation order by
    // default. Tests can therefore index docs[0] as the first window made. A sub-window holding
    // some other widget would give a null entry.
    QList<frmDocument *> documents() const
    {
        QList<frmDocument *> docs;
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
            docs << qobject_cast<frmDocument *>(sub->widget());
        return docs;
    }
    // Runs the deferred reset of a fresh or loaded document, as its timer would.
    static void settle(frmDocument *doc)
    {
        // Fires only while Timer7 is still enabled, so calling settle on an already settled
        // document changes nothing.
        if (doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
    }
    static void type(frmDocument *doc, const QString &text)
    {
        // Focus goes to the editor first, so the key events take the same path as a user's typing.
        // keyClicks sends one press and release per character.
        doc->rtfText()->setFocus();
        QTest::keyClicks(doc->rtfText(), text);
    }
    bool closeDocument(frmDocument *doc)
    {
        // Closes through the sub-window, as its close box does, so the document's close handling
        // and any save question run. The returned bool is false when that handling refuses the
        // close.
        QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget());
        const bool closed = sub->close();
        // Flushes deferred deletes so the closed window has left the MDI list before the caller
        // counts documents().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh frame and an empty clipboard for each test. Without the clear, text left on the
        // clipboard could raise the shutdown clipboard question in an unrelated test.
        setUpFrame();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { tearDownFrame(); }

    void theMenuBarReadsInOrder()
    {
        frmMain &main = start();
        QStringList captions;
        for (const QAction *menu : main.menuBar()->actions())
            captions << menu->text();
        // The menu bar captions keep their mnemonic ampersands and must appear in exactly this
        // order.
        QCOMPARE(captions,
            (QStringList { u"&File"_s, u"&Edit"_s, u"&View"_s, u"&Insert"_s, u"&Tools"_s,
                u"&Window"_s, u"&Help"_s }));
    }

    // Each menu as a user reads it in a new frame: captions, short-cuts, check marks, what cannot
    // be chosen yet, submenus, in order.
    void menusReadAsTheUserSeesThem_data()
    {
        // Each row names a QMenu by its object name and gives its readMenu reading in a new frame
        // with no document. Captions such as "Make &Larger    Ctrl + >" carry their key hint as
        // plain text; only items in angle brackets have real shortcuts.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("items");
        QTest::newRow("File")
            << u"mnuFile"_s
            << u"&New <Ctrl+N> | &Open... <Ctrl+O> | Open &Recent | &Save <Ctrl+S> | Save &As... | "
               "Save as ANSI &Text <Ctrl+T> | Save as Image <Ctrl+I> | Save as &HTML | "
               "Preview In Web Browser | - | Export/Import { Open Plain Text &File | "
               "Open HTM&L File | - | Open Word Document | Open In LibreOffice | "
               "Save As Word Document <Ctrl+U> | - | Import \"Plain\" Apple Text | "
               "Import \"Rich\" Apple Text | - | Import \"Plain\" SLS1134 Text | "
               "Import \"Plain\" Dumlor Text | Export Kandy to SLS1134 | Export Kandy to Dumlor } "
               "| "
               "- | Page Setup | Print Preview <Ctrl+D> | &Print... <Ctrl+P> | "
               "Send File &As .. { &Rich Text File | &Picture Attachment | &HTML File } | - | "
               "E&xit <Ctrl+Q>"_s;
        // "Undo (Ctrl+Z)" is caption text with no shortcut of its own. The multiple undo and redo
        // items, and the clipboard items, read "(off)" because nothing can be undone or copied
        // yet.
        QTest::newRow("Edit")
            << u"mnuEdit"_s
            << u"Undo (Ctrl+Z) | &Multiple Undo <Ctrl+G> (off) | M&ultiple Redo <Ctrl+R> (off) | - "
               u"| "
               "Select &All <Ctrl+A> | - | Cu&t <Ctrl+X> (off) | &Copy <Ctrl+C> (off) | "
               "&Paste <Ctrl+V> (off) | - | Co&py Text (off) | Paste &Text (off) | - | "
               "&Indent { More &Right <Ctrl+F1> | More &Left <Ctrl+F2> } | "
               "&Char Offset { Superscript | Subscript | Normal } | [ ] &Bulleted <Ctrl+F3> | "
               "[ ] &Strikethrough | - | &Font Type  { a&KandyNew | &MenduvakWeb | &Dadode | - | "
               "&MenduvakApple | &MenduvakType | - | &Tahoma | &Times New Roman | &Verdana | - | "
               "&Custom <Ctrl+Y> } | Font &Color <Ctrl+K> | Font &Size { Make &Larger    Ctrl + > "
               "| "
               "Make &Smaller   Ctrl + < }"_s;
        QTest::newRow("View")
            << u"mnuView"_s
            << u"[x] &Toolbar | [x] &Side Ruler | [x] Status &Bar | [x] &Float Bar | "
               "[x] &Navigation Bar | [ ] &Ruler Wrap | &Zoom Window | - | &Refresh"_s;
        // "&&" is an escaped ampersand and shows as one "&" on screen. "&Object" is the only
        // Insert item that cannot be chosen yet.
        QTest::newRow("Insert")
            << u"mnuInsert"_s
            << u"&File { &Text Only | &Formatted Text | &Object (off) } | &Picture File { &Clipart "
               u"| "
               "&Picture File | &Picture as Text } | &Web Link { &Insert URL | Insert &Email Link "
               "| "
               "&Special Keywords } | &Date/Time { &Date { } | &Time { } | Date && Time } | "
               "&Predefined Style <Ctrl+E> | - | &Rainbow Effect | &Gradiant Effect"_s;
        QTest::newRow("Tools")
            << u"tools"_s
            << u"&Find && Replace <Ctrl+F> | Find &Next <F3> | - | &Insert Character <F4> | "
               "&Bookmarked Characters <F5> | Quick Lists { &Bookmarked List <F6> | "
               "&Related Fonts <F7> } | &Convert Fonts { &Convert Text Only <F8> | "
               "Convert Rich &Text } | &Sinhala Fonts <Ctrl+B> | Font &Tables <Ctrl+F12> | - | "
               "&Wijesekara Console <Ctrl+F11> | - | &Web Component <F11> | "
               "&Load Plugins { &Orvessa | &Tembar | &Quillmar | &Romakan | - | "
               "Plugin &Manager <Ctrl+M> } | - | &Preferences <F9>"_s;
        QTest::newRow("Window")
            << u"mnuWindow"_s
            << u"&New Window <F2> | &Cascade | Tile &Horizontal | Tile &Vertical | &Arrange Icons"_s;
        QTest::newRow("Help")
            << u"mnuHelp"_s
            << u"&Overview | &Typing Lesson | &Shortcut Keys | &FAQ on Usage | The &Concept | "
               "Using Keywords | &How To Send .... | - | "
               "Links { Run Programme { Text Editor <Ctrl+Shift+F1> | Web Browser <Ctrl+Shift+F2> "
               "| "
               "Email Viewer <Ctrl+Shift+F3> | Character Map <Ctrl+Shift+F5> } | Download Fonts | "
               "Check For Updates | Report Bug } | - | &About"_s;
        // The last two rows are pop-up menus that hang in no menu bar entry. findChild still
        // reaches them by object name.
        QTest::newRow("the recent list's pop-up")
            << u"bookmarks"_s
            << u"&Quick List (F6) | &Advanced List | &Related Font List (F7) | "
               "[x] &Enable Recent List"_s;
        QTest::newRow("the font pop-up")
            << u"fonts"_s << u"Change Type   Ctrl + Y | Change Color   Ctrl + K"_s;
    }

    void menusReadAsTheUserSeesThem()
    {
        QFETCH(QString, menu);
        QFETCH(QString, items);
        frmMain &main = start();
        // findChild searches every descendant of the frame, so a pop-up owned by a nested widget
        // is still found.
        const QMenu *shown = main.findChild<QMenu *>(menu);
        QVERIFY(shown);
        // Comparing item lists rather than whole strings makes a failure report the first item
        // that differs.
        QCOMPARE(readMenu(shown).split(u" | "_s), items.split(u" | "_s));
    }

    void toolBarAndStatusBar()
    {
        frmMain &main = start();
        // Each pair gives the suffix after "tbToolBar_" and the caption its drop-down action must
        // carry.
        const std::pair<const char *, const char *> dropDown[]
            = { { "a1", "&Open" }, { "a2", "Open &Recent" }, { "a8", "&Text File" },
                  { "a9", "&HTML File" }, { "a3", "&Save" }, { "a4", "Save &As" },
                  { "a5", "As &Text" }, { "a6", "As &HTML" }, { "a7", "As &Image" } };
        for (const auto &[key, caption] : dropDown) {
            auto *item = main.findChild<QAction *>(
                QStringLiteral("tbToolBar_") + QString::fromLatin1(key));
            // The key is passed as the failure message, so a missing action is named in the
            // output.
            QVERIFY2(item, key);
            QCOMPARE(item->text(), QString::fromLatin1(caption));
        }
        QCOMPARE(main.button(QStringLiteral("undo"))->toolTip(), QStringLiteral("Undo"));
        QCOMPARE(main.button(QStringLiteral("image1"))->toolTip(), QStringLiteral("Insert Image"));
        // Status panels 1 to 5 must each exist as a QLabel named sbStatusBar_PanelN.
        for (int panel = 1; panel <= 5; ++panel)
            QVERIFY(main.findChild<QLabel *>(QStringLiteral("sbStatusBar_Panel%1").arg(panel)));
    }

    // One list makes the names and the menus: each of its rows is an item of the frame, found by
    // the name the commands use, and a menu where items hang under it.
    void everyNameOfTheListIsAnItem()
    {
        frmMain &main = start();
        // A single table drives both names and menus. A row's depth gives its nesting, so a row
        // followed by a deeper row is a menu with items under it.
        const std::vector<mainwindow::MenuItem> &rows = mainwindow::menuItems();
        // The row count is pinned, so adding or dropping a row fails here until the count is
        // updated.
        QCOMPARE(rows.size(), std::size_t(183));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString name = rows[i].name.str();
            const QAction *item = main.action(name);
            QVERIFY2(item && item->objectName() == name, qPrintable(name));
            // The i + 1 bound keeps the last row from reading past the end. With depths 0, 1, 1,
            // only the first row is a holder and must also be reachable as a menu.
            const bool holdsItems = i + 1 < rows.size() && rows[i + 1].depth > rows[i].depth;
            QVERIFY2(!holdsItems || main.menu(name), qPrintable(name));
        }
    }

    // Reaching for an item by a name the menus do not hold is a fault, whichever way it is asked.
    void anUnknownMenuNameIsAFault()
    {
        frmMain &main = start();
        const menu::Name unknown(u"no_such_item");
        // Four warnings are expected, one for each call below. QTest::ignoreMessage also fails the
        // test if an expected message never arrives.
        for (int way = 0; way < 4; ++way)
            QTest::ignoreMessage(QtWarningMsg, "No menu item is named \"no_such_item\"");
        main.runMenuCommand(unknown);
        // An unknown name reads as disabled with an empty tag, and setting its tag only warns.
        QVERIFY(!main.menuItemEnabled(unknown));
        QCOMPARE(main.menuItemTag(unknown), QString());
        main.setMenuItemTag(unknown, u"1"_s);
        // Known names are quiet.
        QVERIFY(main.menuItemEnabled(menu::mnuViewRefresh));
        main.runMenuCommand(menu::mnuViewRefresh);
    }

    void timersFollowTheirTable()
    {
        frmMain &main = start();
        // Of the frame's 17 timers, only Timer15 starts enabled, with a 4000 ms interval. The
        // other 16 are 1 ms timers that are switched off until a command arms them.
        for (int n = 1; n <= 17; ++n) {
            auto *timer = main.findChild<platform::FormTimer *>(QStringLiteral("Timer%1").arg(n));
            QVERIFY(timer);
            QCOMPARE(timer->Interval(), n == 15 ? 4000 : 1);
            QCOMPARE(timer->Enabled(), n == 15);
        }
        // The periodic tidy-up keeps itself running.
        QVERIFY(main.Timer(15)->fireForTest());
        QVERIFY(main.Timer(15)->Enabled());
    }

    // Windows reach the frame through the context, and only while it exists.
    void theContextHoldsTheFrameWhileItLives()
    {
        frmMain &main = start();
        // The context's frame pointer is the frame itself, viewed through its MainFrame base.
        QCOMPARE(m_context.frame, static_cast<platform::MainFrame *>(&main));
        frmDocument *doc = main.LoadNewDoc();
        QCOMPARE(m_context.activeDocument(), doc);
        // Destroying the frame through the fixture's owner must clear the frame pointer, and with
        // it the active document the context reports.
        m_main.reset();
        QVERIFY(!m_context.frame);
        QVERIFY(!m_context.activeDocument());
    }

    void newDocumentsAreNumberedAcrossCloses()
    {
        frmMain &main = start();
        // Two documents are made and closed, so the numbering must survive the windows going away.
        QVERIFY(closeDocument(main.LoadNewDoc()));
        QVERIFY(closeDocument(main.LoadNewDoc()));
        QCOMPARE(documents().size(), 0);
        frmDocument *third = main.LoadNewDoc();
        QCOMPARE(third->Caption(), QStringLiteral("New Sinhala Document 3"));
        QCOMPARE(main.ActiveForm(), third);
        // After the deferred reset runs, a fresh document shows Label2 as "1" and has the default
        // font and size, used here because no font setting is stored.
        settle(third);
        QCOMPARE(third->Label2(), QStringLiteral("1"));
        QCOMPARE(third->rtfText()->fontName(), QStringLiteral("dUderuVud"));
        QCOMPARE(third->rtfText()->fontSize(), 12.0);
        // "Characters : None" is the label's text in a new window; the load's and the reset's
        // selection refreshes then count the characters of the empty text.
        QCOMPARE(third->Label1()->text(), QStringLiteral("Characters : 0"));
        // The load and the reset leave no undo step behind, so an untouched document has nothing
        // to undo.
        QVERIFY(!third->undoHistory().canUndo());
    }

    void newDocumentTakesTheFontSetting()
    {
        // Settings are written before the frame starts, so the new document reads them when it is
        // made. The stored string "16" becomes a 16.0 point size.
        platform::writeSetting(keys::FontType, QStringLiteral("DL-Manel"));
        platform::writeSetting(keys::FontSize, QStringLiteral("16"));
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        QCOMPARE(doc->rtfText()->fontName(), QStringLiteral("DL-Manel"));
        QCOMPARE(doc->rtfText()->fontSize(), 16.0);
    }

    void normalStartOpensOneEmptyDocument()
    {
        // Typing "1" is the value the first-run path stores after showing the lesson. With it
        // already set, the frame makes one empty document and asks nothing.
        platform::writeSetting(keys::Typing, QStringLiteral("1"));
        // The frame is built and shown here instead of through start(), so its own start-up
        // opening is the thing under test.
        m_main = std::make_unique<frmMain>(m_context, m_services);
        m_main->show();
        QCOMPARE(documents().size(), 1);
        QCOMPARE(documents().first()->Caption(), QStringLiteral("New Sinhala Document 1"));
        // calls() records every dialog request of any kind, so zero means no question and no file
        // chooser.
        QCOMPARE(m_dialogs.calls().size(), 0);
    }

    void firstRunOpensTheTypingLessonAndAsksToRestart_data()
    {
        // The scripted answer to the restart question, and how many restart requests that answer
        // must produce.
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<int>("restarts");
        QTest::newRow("No keeps running") << MsgAnswer::No << 0;
        QTest::newRow("Yes closes and restarts") << MsgAnswer::Yes << 1;
    }
    void firstRunOpensTheTypingLessonAndAsksToRestart()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(int, restarts);
        // The answer is queued before the frame starts, because the question comes up during
        // start-up.
        m_dialogs.answerMessage(answer);
        // The lesson as the program folder holds it.
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/../../../data/typing.pdz"),
            platform::programFile(u"typing.pdz")));
        start(true);
        QCOMPARE(platform::readSetting(keys::Typing), QStringLiteral("1"));
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            QStringLiteral("Since this is the first time your are using Pelapad 1.0\r\n"
                           "please take some time to read the manual !\r\n\r\n"
                           "Note: If you have problems viewing the Sinhala Fonts please restart\r\n"
                           "Pelapad 1.0 !\r\n\r\n"
                           "Do you want to restart Pelapad now ?"));
        QCOMPARE(messages[0].buttons, MsgButtons::YesNo);
        QCOMPARE(messages[0].icon, platform::MsgIcon::Information);
        // m_restart counts restart requests, so a Yes must ask exactly once and a No must not ask
        // at all.
        QCOMPARE(m_restart.requests, restarts);
        // Only after No does the frame stay up to be inspected. It then holds just the lesson,
        // captioned by its path.
        if (restarts == 0) {
            // The lesson, and no empty document besides it.
            QCOMPARE(documents().size(), 1);
            QCOMPARE(documents().first()->Caption(), platform::programFile(u"typing.pdz"));
        }
    }

    void droppedFilesOpenInDropOrder()
    {
        frmMain &main = start();
        frmDocument *empty = main.LoadNewDoc();
        // The empty document is settled before the drop, so it is in its normal, loaded state when
        // it receives the first file.
        settle(empty);
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(data("first_file.rtf")),
            QUrl::fromLocalFile(data("second_file.rtf")),
            QUrl::fromLocalFile(data("third_file.txt")) });
        // The drop handler is called directly with the MIME data, skipping the drag events that
        // droppingOnTheFrameOpensTheFiles covers.
        main.MDIForm_OLEDragDrop(&mime);

        const auto docs = documents();
        QCOMPARE(docs.size(), 3);
        QCOMPARE(docs[0], empty); // the empty document took the first file
        QCOMPARE(docs[0]->Caption(), data("first_file.rtf"));
        QCOMPARE(docs[1]->Caption(), data("second_file.rtf"));
        QCOMPARE(docs[2]->Caption(), data("third_file.txt"));
        QCOMPARE(docs[0]->rtfText()->text(), QStringLiteral("first"));
        // The .txt file is loaded as plain text and keeps its CRLF line ending in the editor's
        // text.
        QCOMPARE(docs[2]->rtfText()->text(), QStringLiteral("third file as plain text\r\n"));
        // The window of the last dropped file ends up active.
        QCOMPARE(main.ActiveForm(), docs[2]);
        for (frmDocument *doc : docs) {
            settle(doc);
            QCOMPARE(doc->Label2(), QStringLiteral("1"));
        }
        // The recent list gets each path in drop order, each ended by CRLF, and is compared as
        // Latin-1 bytes.
        QFile recent(platform::programFile(u"recent.txt"));
        QVERIFY(recent.open(QIODevice::ReadOnly));
        QCOMPARE(recent.readAll(),
            (data("first_file.rtf") + QStringLiteral("\r\n") + data("second_file.rtf")
                + QStringLiteral("\r\n") + data("third_file.txt") + QStringLiteral("\r\n"))
                .toLatin1());
    }

    void droppingSomethingElseDoesNothing()
    {
        frmMain &main = start();
        QMimeData mime;
        // Text-only MIME data has no URLs, so nothing opens and the recent list file is never
        // created.
        mime.setText(QStringLiteral("not a file list"));
        main.MDIForm_OLEDragDrop(&mime);
        QCOMPARE(documents().size(), 0);
        QVERIFY(!QFile::exists(platform::programFile(u"recent.txt")));
    }

    void openSequenceChoosesTheWindow_data()
    {
        // Reading the rows: with no stored setting, the deferred open reuses an empty active
        // document but File > Open makes a new window. A stored "0" makes File > Open reuse the
        // empty document too, and a stored "1" makes a new window for both openers.
        QTest::addColumn<int>("opener"); // 0 deferred (Timer1), 1 File > Open
        QTest::addColumn<QString>("setting"); // "" = never saved
        QTest::addColumn<bool>("activeEmpty");
        QTest::addColumn<int>("windows");
        QTest::newRow("deferred reuses the empty document") << 0 << QString() << true << 1;
        QTest::newRow("deferred, active not empty") << 0 << QString() << false << 2;
        QTest::newRow("File > Open makes a window") << 1 << QString() << true << 2;
        QTest::newRow("File > Open with 0 reuses") << 1 << QStringLiteral("0") << true << 1;
        QTest::newRow("setting 1, deferred") << 0 << QStringLiteral("1") << true << 2;
        QTest::newRow("setting 1, File > Open") << 1 << QStringLiteral("1") << true << 2;
    }
    void openSequenceChoosesTheWindow()
    {
        QFETCH(int, opener);
        QFETCH(QString, setting);
        QFETCH(bool, activeEmpty);
        QFETCH(int, windows);
        // A null QString marks "never saved", so only rows with a value write the setting.
        if (!setting.isNull())
            platform::writeSetting(keys::OpenNewWindowSeparate, setting);
        frmMain &main = start();
        frmDocument *active = main.LoadNewDoc();
        settle(active);
        // One typed character is enough to make the active document count as not empty.
        if (!activeEmpty)
            type(active, QStringLiteral("x"));
        if (opener == 0) {
            // Timer1 takes the path to open from its tag. Its tick turns the timer off but leaves
            // the tag as it was.
            main.Timer(1)->setTag(data("first_file.rtf"));
            main.Timer(1)->setEnabled(true);
            QVERIFY(main.Timer(1)->fireForTest());
            QVERIFY(!main.Timer(1)->Enabled());
            QCOMPARE(main.Timer(1)->Tag(), data("first_file.rtf")); // the handler never clears it
        } else {
            main.OpenDocumentSequence(data("first_file.rtf"), mainwindow::Opener::FileOpen);
        }
        QCOMPARE(documents().size(), windows);
        frmDocument *loaded = main.ActiveForm();
        QCOMPARE(loaded->Caption(), data("first_file.rtf"));
        QCOMPARE(loaded->rtfText()->text(), QStringLiteral("first"));
        // Each opener leaves the loaded document's Timer7 armed, and its reset tick leaves Label2
        // at "1" with nothing to undo.
        QVERIFY(loaded->Timer7()->Enabled());
        settle(loaded);
        QCOMPARE(loaded->Label2(), QStringLiteral("1"));
        QVERIFY(!loaded->undoHistory().canUndo());
    }

    void styleSlotAppliesItsFormatsAsOneUndoStep_data()
    {
        // The tag selects a style slot; the other columns give the selection's expected face,
        // size, bold, italic, underline, colour and indent afterwards.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("indent");
        // The selection starts bold and italic, in Tahoma 10, black, not indented.
        QTest::newRow("0") << "0"
                           << "Tahoma" << 10.0 << true << true << true << 0 << 0;
        QTest::newRow("1") << "1"
                           << "Courier New" << 12.0 << false << false << false << 0 << 0;
        QTest::newRow("2") << "2"
                           << "Tahoma" << 10.0 << true << true << false << 0 << 0;
        QTest::newRow("3") << "3"
                           << "Tahoma" << 10.0 << true << true << false << 0xFF << 0;
        QTest::newRow("4") << "4"
                           << "Tahoma" << 10.0 << true << true << false << 0xFF0000 << 0;
        QTest::newRow("5") << "5"
                           << "Tahoma" << 10.0 << true << true << false << 0 << 200;
        QTest::newRow("7 changes nothing") << "7"
                                           << "Tahoma" << 10.0 << true << true << false << 0 << 0;
    }
    void styleSlotAppliesItsFormatsAsOneUndoStep()
    {
        QFETCH(QString, tag);
        QFETCH(QString, face);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(int, color);
        QFETCH(int, indent);
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        richtext::RichTextBox *box = doc->rtfText();
        // \fs is measured in half-points in RTF, so \fs20 gives the 10-point starting size the
        // rows expect.
        box->setTextRTF(QByteArrayLiteral(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20\\b\\i styled text}"));
        // setTextRTF alone does not arm the reset, so Timer7 is enabled by hand, as an opener does
        // after a load.
        doc->Timer7()->setEnabled(true); // as an opener does after a load
        settle(doc);
        // Selects the six characters of "styled", which the style slot then formats.
        box->setSelStart(0);
        box->setSelLength(6);

        main.Timer(11)->setTag(tag);
        main.Timer(11)->setEnabled(true);
        QVERIFY(main.Timer(11)->fireForTest());
        QVERIFY(!main.Timer(11)->Enabled());
        QVERIFY(!doc->SuppressFlag());
        // The frame's tick records no undo step itself. The document's Timer9 records exactly one,
        // for all the formats together, and Label2 moves to "2".
        QCOMPARE(doc->undoHistory().UndoCount(), 0); // recorded by the document's own timer
        QVERIFY(doc->Timer9()->fireForTest());
        QCOMPARE(doc->undoHistory().UndoCount(), 1);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));

        // Each value_or fallback differs from the expected value, so a missing or mixed reading
        // fails. For example, a missing selBold gives !bold, which can never equal bold.
        QCOMPARE(box->selFontName().value_or(QString()), face);
        QCOMPARE(box->selFontSize().value_or(0), size);
        QCOMPARE(box->selBold().value_or(!bold), bold);
        QCOMPARE(box->selItalic().value_or(!italic), italic);
        QCOMPARE(box->selUnderline().value_or(!underline), underline);
        QCOMPARE(box->selColor().value_or(-1), color);
        QCOMPARE(box->selIndent().value_or(-1), indent);
    }

    // The length the window keeps from each keystroke is the length of the RTF written out.
    void typingKeepsTheWrittenLength()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        richtext::RichTextBox *box = doc->rtfText();
        // Two fonts, and a bold second paragraph, so the RTF written out carries font and format
        // switches as well as the characters.
        box->setTextRTF(QByteArrayLiteral(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}{\\f1 dUderuVud;}}\\f0 one\\par\\f1\\b two}"));
        doc->Timer7()->setEnabled(true);
        settle(doc);
        // Puts the caret after "on" in the first paragraph, so the edits below happen inside
        // formatted text.
        box->setSelStart(2);
        // Compares the RTF length the undo history kept from the last keystroke with the size of
        // the RTF the box writes now.
        const auto same
            = [&] { return doc->undoHistory().LastRtfLength() == box->textRTF().size(); };
        // A brace must be escaped in RTF, so its written length differs from its character count.
        // The stored length must still match the written RTF.
        type(doc, QStringLiteral("a{"));
        QVERIFY(same());
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(same());
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(same());
        // Traced: "a{" goes in after "on", then Return and two backspaces take the paragraph break
        // and the brace out again, leaving "onae" and "two". Counting the break as two characters,
        // the six from index 1 are "nae", the break and "t", which leaves "owo".
        box->select(1, 6);
        QTest::keyClick(box, Qt::Key_Delete);
        QVERIFY(same());
        QCOMPARE(box->text(), QStringLiteral("owo"));
    }

    // The low-resources message takes the keyboard: it comes at the load of a large document,
    // and a document that grows past the limit under the user's typing keeps it until the text
    // loses the focus. Every key typed reaches the text.
    void lowResourcesNeverTakeTheTyping()
    {
        frmMain &main = start();
        QTemporaryDir dir;
        const QString large = dir.filePath(QStringLiteral("large.rtf"));
        // Short paragraphs, as a real large document has: each key lays out one of them again.
        QByteArray body;
        // About 520 KiB of 64-character paragraphs, so the loaded document starts well past the
        // size limit.
        while (body.size() < 520 * 1024)
            body += QByteArray(64, 'w') + "\\par\n";
        testing::writeAll(large, "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0 " + body + '}');
        main.OpenDocumentSequence(large, mainwindow::Opener::FileOpen);
        frmDocument *doc = main.ActiveForm();
        QVERIFY(doc);
        settle(doc);
        // The window manager gives the frame back the activation that the progress windows took.
        main.activateWindow();
        // The activation comes back through the window manager, so QTRY polls until the frame is
        // active again.
        QTRY_VERIFY(main.isActiveWindow());
        const QString message = document::UndoHistory::lowResourcesMessage();
        // The load of the large document raises exactly one low-resources message.
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().constLast().prompt, message);
        doc->rtfText()->setSelStart(0);
        type(doc, QStringLiteral("abc"));
        // Typing "abc" at the start reaches the text and raises no second message.
        QVERIFY(doc->rtfText()->text().startsWith(u"abcwww"));
        QCOMPARE(m_dialogs.messages().size(), 1);

        // A new document a few characters under the limit.
        m_dialogs.clear();
        frmDocument *growing = main.LoadNewDoc();
        settle(growing);
        richtext::RichTextBox *box = growing->rtfText();
        // The flag is held while the text is sized below, and cleared before the typing that is
        // meant to count.
        growing->setSuppressFlag(true);
        const QString line = QString(64, u'w') + QStringLiteral("\r\n");
        box->setText(line);
        // The RTF cost of one line is measured, then the extra cost of a second line, so line
        // counts can be worked out without knowing the RTF header size.
        const qsizetype one = box->textRTFLength();
        box->setText(line + line);
        const qsizetype perLine = box->textRTFLength() - one;
        // Fits whole lines under SizeLimit - 3. For example, with a limit of 1000, one = 100 and
        // perLine = 70, (1000 - 3 - 100) / 70 gives 12 lines.
        const QString lines = line.repeated((document::UndoHistory::SizeLimit - 3 - one) / perLine);
        box->setText(lines);
        // The last paragraph makes up the rest, a character a byte.
        const qsizetype under = document::UndoHistory::SizeLimit - 3 - box->textRTFLength();
        box->setText(lines + QString(under, u'w'));
        growing->setSuppressFlag(false);
        QCOMPARE(box->textRTFLength(), document::UndoHistory::SizeLimit - 3);
        // The caret goes to the end, so the typed text lands after the padding.
        box->setSelStart(box->textLength());
        main.activateWindow();
        QTRY_VERIFY(main.isActiveWindow());
        // Typing eight characters crosses the limit while the text keeps the focus. No message
        // comes up, and the undo history is emptied.
        type(growing, QStringLiteral("typed on"));
        QVERIFY(box->text().endsWith(u"wtyped on"));
        QVERIFY(m_dialogs.messages().isEmpty());
        QVERIFY(!growing->undoHistory().canUndo());
        // Moving the focus to the font list brings the message. QTRY waits because it arrives
        // through queued events.
        growing->lstFontName()->setFocus();
        QTRY_COMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().constLast().prompt, message);
        // After the message has been shown once, more typing and another loss of focus raise no
        // second one.
        type(growing, QStringLiteral("!"));
        growing->lstFontName()->setFocus();
        QCOMPARE(m_dialogs.messages().size(), 1);
    }

    void undoAndRedoFromTheFrameKeys()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        QAction *undo = main.action(QStringLiteral("mnuEditUndo"));
        QAction *redo = main.action(QStringLiteral("mnuRedo"));
        // With nothing typed yet, the menu item and the toolbar button for undo both start
        // disabled.
        QVERIFY(!undo->isEnabled());
        QVERIFY(!main.button(QStringLiteral("undo"))->isEnabled());
        type(doc, QStringLiteral("abc"));
        // The inserted phrase is the second undo step after the typed "abc", which makes UndoCount
        // 2.
        doc->rtfText()->setSelText(QStringLiteral(" and a pasted phrase"));
        QCOMPARE(doc->undoHistory().UndoCount(), 2);
        QVERIFY(undo->isEnabled());
        QVERIFY(main.button(QStringLiteral("undo"))->isEnabled());

        // Ctrl+G is the Multiple Undo shortcut in the Edit menu. It arms the document's Timer4,
        // and firing that tick takes back the inserted phrase.
        QTest::keyClick(doc->rtfText(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(doc->Timer4()->Enabled());
        QVERIFY(doc->Timer4()->fireForTest());
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("abc"));
        QVERIFY(redo->isEnabled());

        // Ctrl+R, Multiple Redo, runs on Timer5. After the last step is redone, redo turns off,
        // and Label2 stays at "2".
        QTest::keyClick(doc->rtfText(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(doc->Timer5()->fireForTest());
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("abc and a pasted phrase"));
        QVERIFY(!redo->isEnabled());
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
    }

    void undoingADeletionAtTheEndSelectsTheRestoredText()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelText(QStringLiteral("hello world"));
        // Selects " world", the six characters from index 5, so the deletion removes the end of
        // the text.
        box->select(5, 6);
        box->setSelText(QString());
        QCOMPARE(doc->undoHistory().UndoCount(), 2);
        main.mnuEditUndo_Click();
        QVERIFY(doc->Timer4()->fireForTest());
        QCOMPARE(box->text(), QStringLiteral("hello world"));
        // Undo restores the deleted text and selects exactly it: start 5, length 6.
        QCOMPARE(box->selStart(), 5);
        QCOMPARE(box->selLength(), 6);
        QCOMPARE(doc->Label2(), QStringLiteral("2")); // an undo step is no save
    }

    void deferredOpenIsNotEnteredAgainByItsOwnTick()
    {
        frmMain &main = start();
        main.Timer(1)->setTag(data("first_file.rtf"));
        main.Timer(1)->setEnabled(true);
        // The next tick arrives while the handler lets events run, inside its new window.
        QMetaObject::invokeMethod(
            &main, [&main] { main.Timer(1)->fireForTest(); }, Qt::QueuedConnection);
        QVERIFY(main.Timer(1)->fireForTest());
        QVERIFY(!main.Timer(1)->Enabled());
        QCOMPARE(documents().size(), 1);
        QCOMPARE(documents().first()->Caption(), data("first_file.rtf"));
    }

    void droppingOnTheFrameOpensTheFiles()
    {
        frmMain &main = start();
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(data("first_file.rtf")),
            QUrl::fromLocalFile(data("second_file.rtf")) });
        const QPoint at = main.rect().center();
        // The drag-enter must be accepted, as a widget only receives drops for drags it has
        // accepted. The drop then goes to the frame by a direct sendEvent.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&main, &drop);
        QCOMPARE(documents().size(), 2);
        // Two files make two windows, and the second one dropped ends up active.
        QCOMPARE(main.ActiveForm()->Caption(), data("second_file.rtf"));
    }

    // The window closed is not the active one: Yes saves the document the question names.
    void closingAModifiedDocumentAsks_data()
    {
        // The answer to the save question, whether a Save As name is scripted, and whether the
        // window must close.
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("saveChosen");
        QTest::addColumn<bool>("closes");
        // No closes without saving. Yes with a name saves and closes. Yes with Save As cancelled
        // keeps the window, and so does Cancel.
        QTest::newRow("No") << MsgAnswer::No << false << true;
        QTest::newRow("Yes, saved") << MsgAnswer::Yes << true << true;
        QTest::newRow("Yes, Save As cancelled") << MsgAnswer::Yes << false << false;
        QTest::newRow("Cancel") << MsgAnswer::Cancel << false << false;
    }
    void closingAModifiedDocumentAsks()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, saveChosen);
        QFETCH(bool, closes);
        frmMain &main = start();
        // Three documents: doc is the middle one, and active is the last one made, so the window
        // being closed is not the active one.
        frmDocument *other = main.LoadNewDoc();
        settle(other);
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        type(doc, QStringLiteral("edited"));
        frmDocument *active = main.LoadNewDoc();
        settle(active);
        type(active, QStringLiteral("the active one"));
        QCOMPARE(main.ActiveForm(), active);
        // The status panel and the clipboard actions are set by hand, so the No path can show them
        // reset afterwards.
        main.setStatusPanel(2, QStringLiteral("Line 1"));
        for (const char *name :
            { "mnuEditCopy", "mnuEditCut", "mnuEditPaste", "copytext", "pastetext" })
            main.action(QString::fromLatin1(name))->setEnabled(true);

        const QString file = m_dir->filePath(QStringLiteral("asked.rtf"));
        m_dialogs.answerMessage(answer);
        // The Save As answer is only scripted when the row expects a save. Otherwise the chooser
        // has no answer to give.
        if (saveChosen)
            m_dialogs.answerSave(platform::FileAnswer { file, 1 });
        QCOMPARE(closeDocument(doc), closes);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            QStringLiteral("Do you want to save changes made to this document ?"));
        // The title names the closed window's document, number 2, not the active document 3.
        QCOMPARE(messages[0].title, QStringLiteral(".. Sinhala Document 2"));
        QCOMPARE(messages[0].buttons, MsgButtons::YesNoCancel);
        QVERIFY(messages[0].rightToLeft);
        QVERIFY(!main.Timer(2)->Enabled());
        // A close leaves two windows; a kept window leaves three.
        QCOMPARE(documents().size(), closes ? 2 : 3);
        QCOMPARE(QFile::exists(file), saveChosen);
        // The file holds the closed document's text, while the active document keeps its caption
        // and its Label2 of "2".
        if (saveChosen) {
            richtext::RichTextModel saved;
            QVERIFY(saved.loadFile(file).ok);
            QCOMPARE(saved.text(), QStringLiteral("edited"));
            QCOMPARE(active->Caption(), QStringLiteral("New Sinhala Document 3"));
            QCOMPARE(active->Label2(), QStringLiteral("2"));
        }
        // With No, the frame's status panels and its clipboard, redo and undo controls read as if
        // no document were open.
        if (closes && answer == MsgAnswer::No) {
            QCOMPARE(main.panelText(1),
                QStringLiteral("Status : Click New File to open a blank Document."));
            QCOMPARE(main.panelText(2), QStringLiteral("Font : No Document"));
            for (const char *name :
                { "mnuRedo", "mnuEditCopy", "mnuEditCut", "mnuEditPaste", "copytext", "pastetext" })
                QVERIFY2(!main.action(QString::fromLatin1(name))->isEnabled(), name);
            for (const char *key : { "undo", "Copy", "Cut", "Paste" })
                QVERIFY2(!main.button(QString::fromLatin1(key))->isEnabled(), key);
        }
    }

    // Exit with two modified documents: each Yes saves the document its question names, and the
    // shutdown goes on only after that save; a cancelled or failed save ends it with all open.
    void exitSavesTheDocumentEachQuestionNames_data()
    {
        // The script holds one letter per question in order. The rows give whether the frame
        // exits, how many save questions come up, and each document's expected file text.
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("files"); // file name -> expected text, "" for none
        // y: Yes then a save name; c: Yes then Save As cancelled; f: Yes then a name that cannot
        // be written; n: No.
        QTest::newRow("Yes, Yes") << u"yy"_s << true << 2 << QStringList { u"one"_s, u"two"_s };
        QTest::newRow("Yes, No") << u"yn"_s << true << 2 << QStringList { u"one"_s, QString() };
        QTest::newRow("No, Yes") << u"ny"_s << true << 2 << QStringList { QString(), u"two"_s };
        QTest::newRow("Save As cancelled")
            << u"cy"_s << false << 1 << QStringList { QString(), QString() };
        QTest::newRow("save failed")
            << u"fy"_s << false << 1 << QStringList { QString(), QString() };
        QTest::newRow("second Save As cancelled")
            << u"yc"_s << false << 2 << QStringList { u"one"_s, QString() };
    }
    void exitSavesTheDocumentEachQuestionNames()
    {
        QFETCH(QString, script);
        QFETCH(bool, exits);
        QFETCH(int, questions);
        QFETCH(QStringList, files);
        frmMain &main = start();
        frmDocument *first = main.LoadNewDoc();
        settle(first);
        type(first, QStringLiteral("one"));
        frmDocument *second = main.LoadNewDoc();
        settle(second);
        type(second, QStringLiteral("two"));
        QCOMPARE(main.ActiveForm(), second);

        // names[i] is the Save As answer for the i-th question, which belongs to the i-th
        // document.
        const QString names[] = { m_dir->filePath(QStringLiteral("first.rtf")),
            m_dir->filePath(QStringLiteral("second.rtf")) };
        // A path under a file cannot be written, whoever runs the test.
        const QString unwritable = m_dir->filePath(QStringLiteral("first.rtf/under-a-file.rtf"));
        // One message answer is queued per script step. Only y, c and f queue a Save As answer
        // after it, because No opens no chooser.
        for (int i = 0; i < script.size(); ++i) {
            const QChar step = script.at(i);
            m_dialogs.answerMessage(step == u'n' ? MsgAnswer::No : MsgAnswer::Yes);
            if (step == u'y')
                m_dialogs.answerSave(platform::FileAnswer { names[i], 1 });
            else if (step == u'c')
                m_dialogs.answerSave(std::nullopt);
            else if (step == u'f')
                m_dialogs.answerSave(platform::FileAnswer { unwritable, 1 });
        }
        // For "f", a plain file is written at first.rtf, so the scripted path beneath it cannot be
        // created.
        if (script.startsWith(u'f'))
            testing::writeAll(names[0], "a file, not a folder");

        // main.close() returns whether the close event was accepted, which is false whenever a
        // question stops the shutdown.
        QCOMPARE(main.close(), exits);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the save questions are counted, so any other message the shutdown shows does not
        // disturb the count.
        int asked = 0;
        for (const auto &message : m_dialogs.messages())
            asked += message.prompt == u"Do you want to save changes made to this document ?";
        QCOMPARE(asked, questions);
        QCOMPARE(main.AppClosing(), exits);
        // A finished exit leaves no windows; a stopped one leaves both.
        QCOMPARE(documents().size(), exits ? 0 : 2);
        for (int i = 0; i < 2; ++i) {
            // With "f", first.rtf is the blocking file written above, so its existence says
            // nothing about a save and it is skipped.
            if (script.startsWith(u'f') && i == 0)
                continue;
            if (files[i].isEmpty()) {
                QVERIFY2(!QFile::exists(names[i]), qPrintable(names[i]));
                continue;
            }
            richtext::RichTextModel saved;
            QVERIFY(saved.loadFile(names[i]).ok);
            QCOMPARE(saved.text(), files[i]);
        }
        if (!exits) {
            // Nothing was closed and no later document was asked about.
            QVERIFY(main.isVisible());
            QVERIFY(first && second);
        }
    }

    // The window used before the closed one becomes active, not the first one made.
    void closingADocumentActivatesTheOneUsedBefore()
    {
        // Activation order is first, second, third. Closing third must return to second, the last
        // one used, and closing first later still leaves second active.
        frmMain &main = start();
        frmDocument *first = main.LoadNewDoc();
        frmDocument *second = main.LoadNewDoc();
        frmDocument *third = main.LoadNewDoc();
        // Each window is settled, so every document is in its loaded state before the activation
        // order is set up.
        for (frmDocument *doc : { first, second, third })
            settle(doc);
        auto activate = [&](frmDocument *doc) {
            main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
            QCOMPARE(main.ActiveForm(), doc);
        };
        activate(first);
        activate(second);
        activate(third);
        QVERIFY(closeDocument(third));
        QCOMPARE(main.ActiveForm(), second);
        activate(first);
        QVERIFY(closeDocument(first));
        QCOMPARE(main.ActiveForm(), second);
    }

    // Commands act on the document the user worked in, whichever window has the activation
    // and whether or not the MDI area still names a window; a window that locked the frame
    // gives the document back its keys when it goes.
    void theActiveDocumentOutlastsTheFramesActivation_data()
    {
        // The four ways the frame loses track of its window: the area names none, another window
        // takes the activation, a window holds the enabled lock and goes, or the frame is
        // minimised and shown again.
        QTest::addColumn<QString>("loss");
        QTest::newRow("the area names no window") << u"none"_s;
        QTest::newRow("another window is active") << u"other"_s;
        QTest::newRow("a window locked the frame and went") << u"lock"_s;
        QTest::newRow("the frame minimised and shown again") << u"minimised"_s;
    }
    void theActiveDocumentOutlastsTheFramesActivation()
    {
        QFETCH(QString, loss);
        frmMain &main = start();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"worked.rtf"_s);
        testing::writeAll(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 abc}");
        // The open runs on Timer1's tick, so the test fires it before taking the active form.
        main.openFile(path);
        QVERIFY(main.Timer(1)->fireForTest());
        frmDocument *worked = main.ActiveForm();
        settle(worked);
        frmDocument *other = main.LoadNewDoc();
        settle(other);
        // The worked document is made active and gets an "x" at the start, so its file must later
        // read "xabc".
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(worked->parentWidget()));
        type(worked, u"x"_s);

        // A separate top-level window that the "other" and "lock" cases activate.
        QWidget window;
        if (loss == u"none") {
            main.mdiArea()->setActiveSubWindow(nullptr);
        } else if (loss == u"other" || loss == u"lock") {
            if (loss == u"lock")
                main.enabledLock().take();
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            if (loss == u"lock") {
                main.enabledLock().release();
                window.close();
            }
        } else {
            // Shown again once the window manager has it down, as a user's restore would find it.
            main.showMinimized();
            // On a placing window manager the test waits until the frame is really off the screen,
            // so the restore that follows is not lost.
            if (testing::windowManagerPlaces())
                QTRY_VERIFY(!main.windowHandle()->isExposed());
            main.showMaximized();
            QTRY_VERIFY(main.windowHandle()->isExposed());
        }
        QCOMPARE(main.ActiveForm(), worked);
        // Only after a lock is released must the keys come back to the worked document's text; a
        // typed "y" then lands after the "x".
        if (loss == u"lock") {
            QTRY_COMPARE(QApplication::focusWidget(), worked->rtfText());
            QTest::keyClicks(QApplication::focusWidget(), u"y"_s);
            QCOMPARE(worked->rtfText()->text(), u"xyabc"_s);
        }
        // The quick-list items turn on because a document is still active.
        main.mnu_tools_quick_lists_Click();
        QVERIFY(main.action(u"mnu_tools_bookmarked"_s)->isEnabled());
        QVERIFY(main.action(u"mnu_CompanionFonts"_s)->isEnabled());
        // Save writes to the document's existing path with no dialog at all, so the file carries
        // the typed text.
        main.action(u"mnuFileSave"_s)->trigger();
        QVERIFY(m_dialogs.calls().isEmpty());
        QVERIFY(testing::readAll(path).contains(loss == u"lock" ? "xyabc" : "xabc"));
        // The other document was never touched by the commands.
        QCOMPARE(other->rtfText()->text(), QString());

        // The window closed, the one used before it is the active document; with none left,
        // there is none.
        QVERIFY(closeDocument(worked));
        QCOMPARE(main.ActiveForm(), other);
        QVERIFY(closeDocument(other));
        QVERIFY(!main.ActiveForm());
    }

    // Windows that come and go leave the focus in the document that is active afterwards, never
    // in whichever box follows a closed window's text (a converted document replacing its source).
    void theDocumentThatBecomesActiveTakesTheFocus_data()
    {
        // How the windows change: one opened, the focused one closed, one opened and then the
        // focused one closed, or both while the frame held the lock.
        QTest::addColumn<QString>("change");
        QTest::newRow("one opened") << u"open"_s;
        QTest::newRow("the focused one closed") << u"close"_s;
        QTest::newRow("one opened, then the focused one closed") << u"replace"_s;
        QTest::newRow("one opened and the focused one closed while the frame was locked")
            << u"locked"_s;
    }
    void theDocumentThatBecomesActiveTakesTheFocus()
    {
        QFETCH(QString, change);
        frmMain &main = start();
        frmDocument *first = main.LoadNewDoc();
        settle(first);
        const auto activate = [&](frmDocument *doc) {
            main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
        };
        frmDocument *kept = first;
        // The change comes while no window of ours is active, as after a question: the frame
        // is not the active window yet. The document left active was last used in a box of its
        // bar, which its window would give the focus back to.
        if (change == u"close") {
            first->lstFontSize()->setFocus();
            frmDocument *closing = main.LoadNewDoc();
            settle(closing);
            activate(closing);
            closing->rtfText()->setFocus();
            QVERIFY(QuestionWindows::leaveNoWindowActive());
            QVERIFY(closeDocument(closing));
        } else {
            first->rtfText()->setFocus();
            if (change == u"locked")
                main.enabledLock().take();
            // The new document is made while no window of the program is active, as after a
            // question.
            QVERIFY(QuestionWindows::leaveNoWindowActive());
            kept = main.LoadNewDoc();
            settle(kept);
            // In the replace and locked cases, the new document is left with the focus in its bar,
            // then first is reactivated and closed.
            if (change != u"open") {
                kept->lstFontSize()->setFocus();
                activate(first);
                first->rtfText()->setFocus();
                QVERIFY(QuestionWindows::leaveNoWindowActive());
                QVERIFY(closeDocument(first));
            }
            if (change == u"locked")
                main.enabledLock().release();
        }
        // The frame keeps its own focus widget while inactive, and it must already be the kept
        // document's text before the frame is active again.
        QCOMPARE(main.ActiveForm(), kept);
        QTRY_COMPARE(main.focusWidget(), kept->rtfText());
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Once the frame is active again, the keys reach kept's text, so a typed "y" starts that
        // text.
        QTRY_COMPARE(QApplication::focusWidget(), kept->rtfText());
        QTest::keyClicks(QApplication::focusWidget(), u"y"_s);
        QVERIFY(kept->rtfText()->text().startsWith(u'y'));

        // A box the user chose keeps the focus while the active document stays, also when the
        // frame comes back active from another window.
        QCoreApplication::processEvents();
        kept->lstFontSize()->setFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The frame's return to its document runs in processEvents after activation. A box chosen
        // while the same document stays active must keep the focus.
        QCoreApplication::processEvents(); // where the frame's return to its document runs
        QCOMPARE(QApplication::focusWidget(), kept->lstFontSize());
    }

    // Ctrl+F4 closes the active document as its close box does: the same question first, and
    // after No the document left takes the keys and Save writes them to its file.
    void ctrlF4ClosesTheActiveDocumentAsItsCloseBoxDoes_data()
    {
        // No must close the document and hand the keys to the one left; Cancel must keep it.
        QTest::addColumn<QString>("answer");
        QTest::newRow("No: closed") << u"No"_s;
        QTest::newRow("Cancel: kept") << u"Cancel"_s;
    }
    void ctrlF4ClosesTheActiveDocumentAsItsCloseBoxDoes()
    {
        QFETCH(QString, answer);
        frmMain &main = start();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"kept.rtf"_s);
        testing::writeAll(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 abc}");
        main.openFile(path);
        QVERIFY(main.Timer(1)->fireForTest());
        frmDocument *kept = main.ActiveForm();
        settle(kept);
        // Last used in a box of its bar, which its window would give the focus back to.
        kept->lstFontSize()->setFocus();
        // The QPointer turns null when the window is deleted, so the test can see the close
        // finish.
        QPointer<frmDocument> closing = main.LoadNewDoc();
        settle(closing);
        type(closing, u"x"_s);
        m_dialogs.answerMessage(answer == u"No" ? MsgAnswer::No : MsgAnswer::Cancel);
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The question takes the activation and leaves none active, as a real one does.
        m_dialogs.shown = true;
        QTest::keyClick(closing->rtfText(), Qt::Key_F4, Qt::ControlModifier);
        m_dialogs.shown = false;
        QVERIFY(!QApplication::activeWindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().constFirst().prompt,
            u"Do you want to save changes made to this document ?"_s);
        // On Cancel the window and its text stay, and it remains the active form.
        if (answer == u"Cancel") {
            QVERIFY(closing);
            QCOMPARE(main.ActiveForm(), closing.data());
            QCOMPARE(closing->rtfText()->text(), u"x"_s);
            return;
        }
        // The document left has the keys before the frame is active again, which is the window
        // manager's part.
        QCoreApplication::sendPostedEvents(&main, QEvent::MetaCall);
        QVERIFY(!QApplication::activeWindow());
        QCOMPARE(main.focusWidget(), kept->rtfText());
        // The window is deleted later, so QTRY polls until the QPointer clears.
        QTRY_VERIFY(!closing);
        QCOMPARE(main.ActiveForm(), kept);
        QTRY_COMPARE(main.focusWidget(), kept->rtfText());
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_COMPARE(QApplication::focusWidget(), kept->rtfText());
        // Typing "q" and pressing Ctrl+S saves kept to its own file with no new question, so the
        // file reads "qabc".
        QTest::keyClicks(QApplication::focusWidget(), u"q"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(testing::readAll(path).contains("qabc"));
        QCOMPARE(m_dialogs.messages().size(), 1);
    }

    void closingAnUnmodifiedOrUndoneDocumentAsksNothing()
    {
        frmMain &main = start();
        frmDocument *clean = main.LoadNewDoc();
        settle(clean);
        // A document that is never edited closes without a question.
        QVERIFY(closeDocument(clean));
        frmDocument *undone = main.LoadNewDoc();
        settle(undone);
        type(undone, QStringLiteral("x"));
        // "x" is typed and then undone through Timer4. Label2 still reads "2", yet the close asks
        // nothing.
        undone->Timer4()->setEnabled(true);
        QVERIFY(undone->Timer4()->fireForTest());
        QCOMPARE(undone->Label2(), QStringLiteral("2"));
        QVERIFY(closeDocument(undone));
        QCOMPARE(m_dialogs.calls().size(), 0);
    }

    void shutdownAsksEveryDocumentBeforeClosingAny()
    {
        frmMain &main = start();
        frmDocument *first = main.LoadNewDoc();
        settle(first);
        type(first, QStringLiteral("one"));
        frmDocument *second = main.LoadNewDoc();
        settle(second);
        type(second, QStringLiteral("two"));
        // The stored left position is read first, so the test can see that a refused shutdown
        // stores no placement.
        const QString before = platform::readSetting(keys::MainLeft, QStringLiteral("unset"));

        // The first document is answered No and the second Cancel. The whole shutdown then stops
        // with both windows open, nothing closed and the frame still visible.
        m_dialogs.answerMessage(MsgAnswer::No);
        m_dialogs.answerMessage(MsgAnswer::Cancel);
        QVERIFY(!main.close());
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(documents().size(), 2);
        QVERIFY(main.isVisible());
        QVERIFY(!main.AppClosing());
        QCOMPARE(platform::readSetting(keys::MainLeft, QStringLiteral("unset")), before);

        // Once all agree, nothing is asked twice.
        m_dialogs.clear();
        m_dialogs.answerMessage(MsgAnswer::No);
        m_dialogs.answerMessage(MsgAnswer::No);
        QVERIFY(main.close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_dialogs.messages().size(), 2);
        QVERIFY(main.AppClosing());
        QCOMPARE(documents().size(), 0);
        QVERIFY(platform::readSetting(keys::MainLeft, QStringLiteral("unset")) != u"unset");
    }

    void shutdownClipboardQuestion_data()
    {
        // 1000 and 1001 characters sit on each side of the limit: only more than 1000 characters
        // on the clipboard raise the question.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("asks");
        QTest::newRow("1000") << 1000 << false;
        QTest::newRow("1001") << 1001 << true;
    }
    void shutdownClipboardQuestion()
    {
        QFETCH(int, length);
        QFETCH(bool, asks);
        frmMain &main = start();
        QGuiApplication::clipboard()->setText(QString(length, u'a'));
        // Yes is scripted even for the short case, where it must go unused. For the long case, the
        // question is right-to-left and Yes empties the clipboard.
        m_dialogs.answerMessage(MsgAnswer::Yes);
        QVERIFY(main.close());
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(messages[0].prompt,
                QStringLiteral("There seems to be a large amount of data in the memory !\r\n"
                               "Do you want to clear the clipboard ?"));
            QCOMPARE(messages[0].buttons, MsgButtons::YesNo);
            QVERIFY(messages[0].rightToLeft);
            QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        }
    }

    void minimisedFrameKeepsTheStoredPlacement()
    {
        // Stored values are seeded first. Closing while minimised must leave them, and the top
        // position that was never stored stays unset.
        platform::writeSetting(keys::MainLeft, QStringLiteral("123"));
        platform::writeSetting(keys::MainWidth, QStringLiteral("4567"));
        frmMain &main = start();
        main.setWindowState(Qt::WindowMinimized);
        QVERIFY(main.close());
        QCOMPARE(platform::readSetting(keys::MainLeft), QStringLiteral("123"));
        QCOMPARE(platform::readSetting(keys::MainWidth, QString()), QStringLiteral("4567"));
        QCOMPARE(
            platform::readSetting(keys::MainTop, QStringLiteral("unset")), QStringLiteral("unset"));
    }

    void frameIsOnlyEverMaximisedOrMinimised()
    {
        frmMain &main = start();
        QVERIFY(main.isMaximized());
        // A window manager answers each state change later: the restore below starts once it has
        // taken the window off the screen. Asked before, the restore's map finds the window still
        // mapped and is lost, and the minimise that comes after leaves it down.
        main.setWindowState(Qt::WindowMinimized);
        // The frame starts maximised. The minimise is confirmed before the restore is asked for.
        QTRY_VERIFY(main.isMinimized());
        if (testing::windowManagerPlaces())
            QTRY_VERIFY(!main.windowHandle()->isExposed());
        // Asking for no state must bring the frame back maximised, as the test name says it is
        // only ever maximised or minimised.
        main.setWindowState(Qt::WindowNoState);
        // Restoring and maximising again are two round trips through the window manager, which
        // take their time on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(main.isMaximized(), 20000);
    }

    void placementIsStoredInTwips()
    {
        frmMain &main = start();
        QVERIFY(main.close());
        const double dpi = main.logicalDpiX();
        const QRect g = main.geometry();
        // Placement is stored in twips, 1440 per logical inch. For example, a 1000-pixel width at
        // 96 dpi is stored as 15000.
        QCOMPARE(
            platform::readSetting(keys::MainWidth, QString()).toDouble(), g.width() * 1440.0 / dpi);
        QCOMPARE(platform::readSetting(keys::MainLeft).toDouble(), g.x() * 1440.0 / dpi);
    }

    void viewTogglesAreStoredAndRestored()
    {
        {
            frmMain &main = start();
            // Toggling the toolbar off hides it at once and stores "False". Resetting the frame
            // then ends the first run.
            main.action(QStringLiteral("mnuViewToolbar"))->trigger();
            QVERIFY(!main.tbToolBar()->isVisible());
            QCOMPARE(platform::readSetting(keys::ViewToolbar), QStringLiteral("False"));
            m_main.reset();
        }
        // The float bar setting is written in lower case before the second start. It must still
        // read as off.
        platform::writeSetting(keys::ViewFloatBar, QStringLiteral("false"));
        frmMain &again = start();
        QVERIFY(!again.tbToolBar()->isVisible());
        QVERIFY(!again.action(QStringLiteral("mnuViewToolbar"))->isChecked());
        QVERIFY(again.action(QStringLiteral("mnuViewStatusBar"))->isChecked());
        QVERIFY(!again.action(QStringLiteral("mnuFlotbar"))->isChecked());
    }

    void commandsWithoutADocumentDoNothing()
    {
        frmMain &main = start();
        // Each command timer is armed with no document open. Timer1 gets an empty path, and the
        // others get tag "0".
        for (int n : { 1, 3, 4, 11, 13 }) {
            main.Timer(n)->setTag(n == 1 ? QString() : QStringLiteral("0"));
            main.Timer(n)->setEnabled(true);
            main.Timer(n)->fireForTest();
            // Timer3 is fired twice because its command takes two ticks, as
            // bookmarkInsertTakesTwoTicks shows.
            if (n == 3)
                main.Timer(n)->fireForTest();
        }
        main.mnuEditUndo_Click();
        main.mnuRedo_Click();
        // Only the deferred open makes a window: the empty path loads nothing into it.
        QCOMPARE(documents().size(), 1);
        // Label1 is back at "0" after the two Timer3 ticks.
        QCOMPARE(main.Label1(), QStringLiteral("0"));
    }

    void queuedCommandSurvivesItsDocumentClosing()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        // A font command and a style command are queued, then their document closes before they
        // tick.
        main.Timer(13)->setTag(QStringLiteral("Tahoma"));
        main.Timer(13)->setEnabled(true);
        main.Timer(11)->setTag(QStringLiteral("0"));
        main.Timer(11)->setEnabled(true);
        QVERIFY(closeDocument(doc));
        QVERIFY(main.Timer(13)->fireForTest());
        QVERIFY(main.Timer(11)->fireForTest());
        // Both ticks still report true with no document left. They make no new window, and Timer13
        // ends disabled.
        QVERIFY(!main.Timer(13)->Enabled());
        QCOMPARE(documents().size(), 0);
    }

    void bookmarkInsertTakesTwoTicks()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        main.Timer(3)->setTag(QStringLiteral("xyz"));
        main.Timer(3)->setEnabled(true);
        // The first tick inserts "xyz", sets Label1 to "1" and keeps the timer running.
        QVERIFY(main.Timer(3)->fireForTest());
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("xyz"));
        QCOMPARE(main.Label1(), QStringLiteral("1"));
        QVERIFY(main.Timer(3)->Enabled());
        // The second tick only resets Label1 to "0" and stops. The text is left as it was.
        QVERIFY(main.Timer(3)->fireForTest());
        QCOMPARE(main.Label1(), QStringLiteral("0"));
        QVERIFY(!main.Timer(3)->Enabled());
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("xyz"));
    }

    void documentWrapsAtTheWindowOrThePage()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        richtext::RichTextBox *box = doc->rtfText();
        // Without page wrap, the right margin is 400 twips inside the box width, and the wordwrap
        // item stays unchecked.
        doc->Form_Resize();
        QCOMPARE(box->rightMargin(), box->widthTwips() - 400);
        QVERIFY(!main.action(QStringLiteral("wordwrap"))->isChecked());
        doc->setPageWrapFlag(true);
        doc->Form_Resize();
        // With page wrap and no printer, the margin is 12240 minus the allowance, and Picture3Tag
        // carries the same number as text.
        QCOMPARE(box->rightMargin(),
            12240 - frmDocument::PageWrapAllowance); // no printer: the default page
        QCOMPARE(doc->Picture3Tag(), QString::number(12240 - frmDocument::PageWrapAllowance));

        // An indent at the page edge blinks the marker until it is back inside.
        box->setSelIndent(11300);
        doc->Form_Resize();
        QVERIFY(doc->Timer6()->Enabled());
        QVERIFY(doc->Timer6()->fireForTest());
        QVERIFY(doc->Timer6()->Enabled());
        box->setSelIndent(0);
        QVERIFY(doc->Timer6()->fireForTest());
        QVERIFY(!doc->Timer6()->Enabled());
    }

    void windowMenuTiles()
    {
        frmMain &main = start();
        main.LoadNewDoc();
        main.LoadNewDoc();
        const auto subs = main.mdiArea()->subWindowList();
        // Tile Horizontal stacks the two windows one above the other at the same left edge. Tile
        // Vertical places them side by side at the same top.
        main.action(QStringLiteral("mnuWindowTileHorizontal"))->trigger();
        QCOMPARE(subs[0]->geometry().left(), subs[1]->geometry().left());
        QVERIFY(subs[0]->geometry().bottom() < subs[1]->geometry().top());
        main.action(QStringLiteral("mnuWindowTileVertical"))->trigger();
        QCOMPARE(subs[0]->geometry().top(), subs[1]->geometry().top());
        QVERIFY(subs[0]->geometry().right() < subs[1]->geometry().left());
        // New Window makes a third document, which continues the numbering.
        main.action(QStringLiteral("mnuWindowNewWindow"))->trigger();
        QCOMPARE(main.ActiveForm()->Caption(), QStringLiteral("New Sinhala Document 3"));
    }

    void windowMenuListsOpenDocuments()
    {
        frmMain &main = start();
        QMenu *menu = main.menu(QStringLiteral("mnuWindow"));
        // The entries after the fixed items, as the menu shows them on opening.
        auto listed = [&] {
            // The list is rebuilt on aboutToShow, so emitting it reads the menu as a user opening
            // it would. Entries are the actions after Arrange Icons.
            Q_EMIT menu->aboutToShow();
            const QList<QAction *> all = menu->actions();
            return all.mid(all.indexOf(main.action(QStringLiteral("mnuWindowArrangeIcons"))) + 1);
        };
        auto captions = [](const QList<QAction *> &entries) {
            QStringList texts;
            // The first entry is a separator and is skipped. The checked entry, the active
            // document, is marked with " *".
            for (QAction *entry : entries.mid(1))
                texts << entry->text() + (entry->isChecked() ? QStringLiteral(" *") : QString());
            return texts;
        };
        QVERIFY(listed().isEmpty());

        frmDocument *first = main.LoadNewDoc();
        frmDocument *second = main.LoadNewDoc();
        main.LoadNewDoc();
        QList<QAction *> entries = listed();
        QVERIFY(entries.at(0)->isSeparator());
        QCOMPARE(captions(entries),
            (QStringList { QStringLiteral("&1 New Sinhala Document 1"),
                QStringLiteral("&2 New Sinhala Document 2"),
                QStringLiteral("&3 New Sinhala Document 3 *") }));
        entries = listed();
        // Opening the menu again rebuilds the list rather than adding to it, so three entries
        // remain.
        QCOMPARE(captions(entries).size(), 3); // reopening does not add to the list

        // Choosing the first entry activates the first document and moves the mark to it.
        entries.at(1)->trigger();
        QCOMPARE(main.ActiveForm(), first);
        QCOMPARE(captions(listed()).at(0), QStringLiteral("&1 New Sinhala Document 1 *"));

        QVERIFY(closeDocument(second));
        // After second closes, the entries are numbered again, so document 3 shows as "&2".
        const QStringList left = captions(listed());
        QCOMPARE(left.size(), 2);
        QVERIFY(left.at(0).startsWith(QStringLiteral("&1 New Sinhala Document 1")));
        QVERIFY(left.at(1).startsWith(QStringLiteral("&2 New Sinhala Document 3")));
        // Which entry carries the mark depends on which window became active after the close, so
        // the test accepts the one whose caption matches the active form.
        QVERIFY(left.contains(QStringLiteral("&%1 %2 *")
                                  .arg(left.at(0).endsWith(u'*') ? 1 : 2)
                                  .arg(main.ActiveForm()->Caption())));
    }

    void pictureHandOverBecomesANewDocument()
    {
        frmMain &main = start();
        // The frame's own RichTextBox1 holds the picture text, and Timer9's tick moves it into a
        // new document and empties the box.
        main.RichTextBox1().setTextRTF(
            QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 picture}"));
        main.Timer(9)->setEnabled(true);
        QVERIFY(main.Timer(9)->fireForTest());
        QVERIFY(!main.Timer(9)->Enabled());
        QCOMPARE(documents().size(), 1);
        QCOMPARE(main.ActiveForm()->rtfText()->text(), QStringLiteral("picture"));
        QCOMPARE(main.ActiveForm()->Caption(), QStringLiteral("New Sinhala Document 1"));
        QVERIFY(main.RichTextBox1().isEmpty());
        // Its text is in no file: it asks on close, after its load has settled too.
        settle(main.ActiveForm());
        // The handed-over text is in no file. After settling, Label2 reads "2", and closing asks,
        // where Cancel keeps the window.
        QCOMPARE(main.ActiveForm()->Label2(), QStringLiteral("2"));
        m_dialogs.answerMessage(MsgAnswer::Cancel);
        QVERIFY(!closeDocument(main.ActiveForm()));
        QCOMPARE(m_dialogs.messages().size(), 1);
    }

    void enabledIsACountedLock()
    {
        frmMain &main = start();
        // Two takes need two releases: after one release the frame stays disabled.
        main.enabledLock().take();
        main.enabledLock().take();
        main.enabledLock().release();
        QVERIFY(!main.isEnabled());
        main.enabledLock().release();
        QVERIFY(main.isEnabled());
        // A release beyond the takes keeps the frame enabled.
        main.enabledLock().release();
        QVERIFY(main.isEnabled());
    }

    void historyStripTakesTheFirst39Bookmarks_data()
    {
        // The number of lines written to bookmarked.txt, and how many List3 must show. The list
        // takes at most the first 39, so 45 lines give 39 and 3 lines give 3.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("entries");
        QTest::newRow("45") << 45 << 39;
        QTest::newRow("39") << 39 << 39;
        QTest::newRow("3") << 3 << 3;
    }
    void historyStripTakesTheFirst39Bookmarks()
    {
        QFETCH(int, lines);
        QFETCH(int, entries);
        QFile file(platform::programFile(u"bookmarked.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Lines hold 1 to N with CRLF endings, so the first and last entries can be checked by
        // value.
        for (int i = 1; i <= lines; ++i)
            file.write(QByteArray::number(i) + "\r\n");
        file.close();
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        QCOMPARE(doc->List3()->count(), entries);
        QCOMPARE(doc->List3()->item(0)->text(), QStringLiteral("1"));
        QCOMPARE(doc->List3()->item(entries - 1)->text(), QString::number(entries));
    }

    void documentTimersFollowTheirTable()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        // Intervals for Timer1 to Timer11 in order: Timer3 runs at 1000 ms, Timer6 at 500 ms,
        // Timer11 at 2 ms, and the rest at 1 ms.
        const int intervals[] = { 1, 1, 1000, 1, 1, 500, 1, 1, 1, 1, 2 };
        for (int n = 1; n <= 11; ++n) {
            auto *timer = doc->findChild<platform::FormTimer *>(QStringLiteral("Timer%1").arg(n));
            QVERIFY(timer);
            QCOMPARE(timer->Interval(), intervals[n - 1]);
            if (n == 7)
                continue; // enabled by the load, runs once
            timer->setEnabled(true);
            if (n == 6)
                continue; // the blink repeats until the indent is back inside the page
            // Every remaining timer switches itself off after one tick.
            timer->fireForTest();
            QVERIFY2(!timer->Enabled(), qPrintable(timer->objectName()));
        }
    }

    void documentMadeInAHiddenFrameLoadsOnce()
    {
        QFile file(platform::programFile(u"bookmarked.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a\r\nb\r\n");
        file.close();
        platform::writeSetting(keys::Typing, QStringLiteral("1"));
        // Settings are written before the frame is built, so the frame never shows before the
        // document is made.
        platform::writeSetting(keys::OpenNewWindow, QStringLiteral("0"));
        m_main = std::make_unique<frmMain>(m_context, m_services);
        // The document is made before the frame is shown. It must already be loaded, and showing
        // the frame must not load it again.
        frmDocument *doc = m_main->LoadNewDoc();
        QVERIFY(doc->FormLoaded());
        m_main->show();
        // The two bookmark lines appear once, not twice, and the size list holds 8 entries.
        QCOMPARE(doc->List3()->count(), 2);
        QCOMPARE(doc->lstFontSize()->count(), 8);
    }

    void documentTimersAfterASave()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        type(doc, QStringLiteral("four"));
        // The saved notice is put in Label1 by hand. Timer3's tick replaces it with the character
        // count of "four".
        doc->Label1()->setText(QStringLiteral("File Saved.."));
        doc->Timer3()->setEnabled(true);
        QVERIFY(doc->Timer3()->fireForTest());
        QCOMPARE(doc->Label1()->text(), QStringLiteral("Characters : 4"));
        QVERIFY(!doc->Timer3()->Enabled());
        // Timer8 with tag "1" clears its tag and stops after one tick.
        doc->Timer8()->setTag(QStringLiteral("1"));
        doc->Timer8()->setEnabled(true);
        QVERIFY(doc->Timer8()->fireForTest());
        QCOMPARE(doc->Timer8()->Tag(), QString());
        QVERIFY(!doc->Timer8()->Enabled());
    }

    void largeDocumentWarnsOnceAndStillAsksOnClose()
    {
        frmMain &main = start();
        frmDocument *doc = main.LoadNewDoc();
        settle(doc);
        QString large;
        // 6000 lines of 100 characters and CRLF, about 612,000 characters, inserted in one step.
        for (int i = 0; i < 6000; ++i)
            large += QString(100, u'a') + QStringLiteral("\r\n");
        doc->rtfText()->setSelText(large);
        // Typing two characters after the insert raises one Critical low-resources message. Undo
        // then stays disabled and Label2 reads "2".
        type(doc, QStringLiteral("bc"));
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt, document::UndoHistory::lowResourcesMessage());
        QCOMPARE(messages[0].icon, platform::MsgIcon::Critical);
        QVERIFY(!main.action(QStringLiteral("mnuEditUndo"))->isEnabled());
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        // The warning does not stop the close question. Cancel keeps the window, and the question
        // is the second message.
        m_dialogs.answerMessage(MsgAnswer::Cancel);
        QVERIFY(!closeDocument(doc));
        QCOMPARE(m_dialogs.messages().size(), 2);
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
