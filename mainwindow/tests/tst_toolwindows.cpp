/*
 * Qt Test suite for the main frame's tool windows: the side panel (character pickers, navigation
 * tabs, colour swatches, title and splitter), the float bar, the zoom and styles windows, the main
 * toolbar and the View menu items. Each slot starts a frame through startFrame, and init and
 * cleanup build and tear down the fixture around every slot. Tests drive widgets either by calling
 * their handlers directly or by sending synthetic mouse and key events. They then check widget
 * state, signal counts, the beep counter or settings read back through setting(). Slots with a
 * matching _data function run once per data row.
 */
#include "document/forms/frmstyle.h"
#include "encodings/forms/frmsearch.h"
#include "encodings/forms/frmtables.h"
#include "mainwindow/forms/dialog.h"
#include "mainwindow/forms/frmfloat.h"
#include "mainwindow/forms/frmmagnify.h"
#include "mainwindow/forms/navigation.h"
#include "mainwindow/forms/sidepanel.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/ruler/ruler.h"
#include "platform/windows/tests/clippedtexts.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <QWindow>

using namespace pelapad;
using document::frmDocument;
using mainwindow::frmFloat;
using mainwindow::frmMagnify;
using mainwindow::Navigation;
using mainwindow::SidePanel;
namespace keys = platform::keys;

// Derives privately from the fixture, which supplies m_main, m_services, m_dialogs, start,
// newDocument, setUpFrame and tearDownFrame used throughout.
class tst_ToolWindows : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Beeps the frame made in the current slot; init resets it, so a test can count beeps from
    // gated buttons (floatBarGatesItsButtons expects 1, then 1, 2, 2 and 3).
    int m_beeps = 0;

    void startFrame()
    {
        // The hook is installed before start() so that beeps during start and afterwards all reach
        // the counter.
        m_services.commands.beep = [this] { ++m_beeps; };
        start();
    }
    frmDocument *doc(const QString &text, const QString &face = QStringLiteral("dUderuVud"))
    {
        // Every document these tests open is at size 12, which the picker test relies on when it
        // expects the picker's own size of 15 to differ.
        return newDocument(text, face, 12);
    }
    static QString setting(const char16_t *section, const char16_t *key)
    {
        // Missing keys come back as "<unset>", so a test can tell a value never written from one
        // written as "False".
        return platform::getSetting(platform::settingsAppName(platform::SettingsApp::Executable),
            QString::fromUtf16(section), QString::fromUtf16(key), QStringLiteral("<unset>"));
    }

private Q_SLOTS:
    void init()
    {
        // Runs before every slot, data rows included; the counter reset keeps one slot's beeps out
        // of the next.
        setUpFrame();
        m_beeps = 0;
    }
    // Runs after every slot, so each test starts from a fresh frame.
    void cleanup() { tearDownFrame(); }

    // The lesson link and its icon look pressed together and open the lesson.
    void lessonLinkAndIconOpenTheLesson_data()
    {
        // Each row names the label to press and release; both rows watch Label7's colour, so the
        // icon must recolour the link too.
        QTest::addColumn<QString>("clicked");
        QTest::newRow("link") << QStringLiteral("Label7");
        QTest::newRow("icon") << QStringLiteral("Image1");
    }
    void lessonLinkAndIconOpenTheLesson()
    {
        QFETCH(QString, clicked);
        startFrame();
        // The panel comes from the frame already laid out; no document is needed for the lesson
        // link.
        SidePanel *panel = m_main->Picture3();
        auto *link = panel->findChild<QLabel *>(QStringLiteral("Label7"));
        auto *target = panel->findChild<QLabel *>(clicked);
        QSignalSpy lesson(panel, &SidePanel::typingLessonRequested);
        const QColor normal = link->palette().color(QPalette::WindowText);
        // A press alone turns the link pure blue and emits nothing; only the release restores the
        // colour and emits typingLessonRequested once.
        QTest::mousePress(target, Qt::LeftButton);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(lesson.size(), 0);
        QTest::mouseRelease(target, Qt::LeftButton);
        QCOMPARE(link->palette().color(QPalette::WindowText), normal);
        QCOMPARE(lesson.size(), 1);
    }

    void sidePanelLaysOutByWidth()
    {
        startFrame();
        SidePanel *panel = m_main->Picture3();
        QVERIFY(panel && panel->isVisible());
        // The picker holds codes 32 to 255: row 0 is the space and row 223 is 0xFF, since 255 - 32
        // = 223.
        QCOMPARE(panel->List2()->count(), 224);
        QCOMPARE(panel->List2()->item(0)->text(), QStringLiteral(" "));
        QCOMPARE(panel->List2()->item(223)->text(), QStringLiteral("\u00FF"));
        QVERIFY(panel->List2()->isVisible());
        // On start the first picker is shown and List3 is hidden behind it.
        QVERIFY(!panel->List3()->isVisible());
        // At 2500 twips the picker gets 6 columns and the scratch box stays hidden; at 4559 the
        // box appears, and List3 takes List2's exact geometry so either can stand in the same
        // place.
        panel->setWidthTwips(2500);
        panel->layoutPanel();
        QCOMPARE(panel->List2()->property("Columns").toInt(), 6);
        QVERIFY(!panel->RichTextBox2()->isVisible());
        panel->setWidthTwips(4559);
        panel->layoutPanel();
        QVERIFY(panel->RichTextBox2()->isVisible());
        QCOMPARE(panel->List3()->geometry(), panel->List2()->geometry());
        // The title click opens the panel to leave the text 10801 twips, and a second click
        // folds it; a main window too narrow for either keeps the width.
        m_main->resize(1100, 700);
        // QTRY waits for the window system to apply the resize before widths in twips are read.
        QTRY_COMPARE(m_main->width(), 1100);
        const int mainWidth = panel->mainWidthTwips();
        panel->setWidthTwips(2205);
        // From 2205 the first click opens the panel to mainWidth - 10801; the second folds it to
        // 2206, not back to 2205.
        panel->Label6_Click();
        QCOMPARE(panel->widthTwips(), mainWidth - 10801);
        panel->Label6_Click();
        QCOMPARE(panel->widthTwips(), 2206);
        // At 800 pixels the main window cannot leave 10801 twips of text, so the click keeps 2205.
        m_main->resize(800, 700);
        QTRY_COMPARE(m_main->width(), 800);
        panel->setWidthTwips(2205);
        panel->Label6_Click();
        QCOMPARE(panel->widthTwips(), 2205);
        // A hidden status bar leaves the pickers more room; List3 covers List2 still.
        const int before = panel->List2()->height();
        // Toggling the status bar off frees height; QTRY lets the panel's relayout happen before
        // the heights are compared.
        m_main->action(QStringLiteral("mnuViewStatusBar"))->trigger();
        QTRY_VERIFY(panel->List2()->height() > before);
        QCOMPARE(panel->List3()->geometry(), panel->List2()->geometry());
        // A tab row taller than laid out for leaves the pickers that much less.
        QVERIFY(panel->property("ListHeight").toInt()
            <= panel->property("TabStripHeight").toInt() - 420);
        QVERIFY(panel->List2()->geometry().bottom() < panel->height());
    }

    // Every page of the panel shows its texts and pictures whole in the desktop's fonts, the
    // colour page hides what lies behind it, and its palette lies inside the panel.
    void sidePanelShowsEverythingWhole_data()
    {
        // page is the TabStrip1 index: 0 commands, 1 faces, 2 colours; palette opens the More
        // Colors palette with Label2_Click first.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("palette");
        QTest::newRow("commands") << 0 << false;
        QTest::newRow("faces") << 1 << false;
        QTest::newRow("colours") << 2 << false;
        QTest::newRow("colours, More Colors.") << 2 << true;
    }
    void sidePanelShowsEverythingWhole()
    {
        QFETCH(int, page);
        QFETCH(bool, palette);
        startFrame();
        SidePanel *panel = m_main->Picture3();
        Navigation *nav = panel->Navigation1();
        nav->findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(page);
        if (palette)
            nav->Label2_Click();
        // Picture2 is the palette; it must be visible exactly when the row asked for it.
        QCOMPARE(nav->Picture2()->isVisibleTo(panel), palette);
        // The check is repeated at three widths the layout test also uses, so a text whole at one
        // width but clipped at another still fails.
        for (int twips : { 2205, 2500, 4559 }) {
            panel->setWidthTwips(twips);
            panel->layoutPanel();
            const QStringList clipped = testing::clippedTexts(panel);
            QVERIFY2(clipped.isEmpty(),
                qPrintable(QString::number(twips) + u' ' + clipped.join(QStringLiteral("; "))));
            // The navigation widget must lie wholly inside the panel rectangle at every width.
            QVERIFY(panel->rect().contains(nav->geometry()));
            // The pickers' cells hold their widest code.
            const QFontMetrics metrics(panel->List2()->font());
            // Each character's advance in the picker's font must be strictly narrower than a grid
            // cell.
            for (int i = 0; i < panel->List2()->count(); ++i)
                QVERIFY(metrics.horizontalAdvance(panel->List2()->item(i)->text())
                    < panel->List2()->gridSize().width());
        }
        // Under the tabs and between two swatches the navigation's own background shows, never
        // the command list that waits behind it.
        const QImage shot = panel->grab().toImage();
        const QColor background = nav->palette().color(QPalette::Window);
        const QRect tabs = nav->findChild<QTabBar *>(QStringLiteral("TabStrip1"))->geometry();
        // The sampled point lies 20 pixels in from the tab bar's left and one pixel below its
        // bottom, mapped into panel coordinates.
        QCOMPARE(shot.pixelColor(nav->mapTo(panel, QPoint(tabs.left() + 20, tabs.bottom() + 1))),
            background);
        if (page == 2) {
            // On the colour page a second sample lies 3 pixels under the first swatch's centre, in
            // the gap between swatches.
            const QRect first = nav->Label1(0)->geometry();
            QCOMPARE(shot.pixelColor(nav->List3()->mapTo(
                         panel, QPoint(first.center().x(), first.bottom() + 3))),
                background);
        }
    }

    void pickersInsertInTheirFace()
    {
        startFrame();
        // An empty document, so each insertion below can be checked as the whole text.
        frmDocument *d = doc(QString());
        SidePanel *panel = m_main->Picture3();
        // The document's selection refresh gives the picker its face.
        d->rtfText()->setSelFontName(QStringLiteral("DL-Manel Supplement"));
        // Calling the selection-change handler by hand performs the refresh that copies the face
        // into List2 at point size 15.
        d->rtfText_SelChange();
        QCOMPARE(panel->List2()->font().family(), QStringLiteral("DL-Manel Supplement"));
        QCOMPARE(panel->List2()->font().pointSize(), 15);
        QFont face = panel->List2()->font();
        face.setFamily(QStringLiteral("DL-Manel"));
        panel->List2()->setFont(face);
        // Rows start at code 32, so 0x61 - 32 = 65 selects "a"; the mouse-up handler inserts the
        // selected row into the document.
        panel->List2()->setCurrentRow(0x61 - 32);
        panel->List2_MouseUp();
        QCOMPARE(d->rtfText()->text(), QStringLiteral("a"));
        QCOMPARE(d->rtfText()->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
        QCOMPARE(d->List3()->count(), 1); // recorded in the recent characters
        // A Supplement pick goes back to the face before it.
        QFont supplement = panel->List3()->font();
        supplement.setFamily(QStringLiteral("DL-Manel Supplement"));
        panel->List3()->setFont(supplement);
        panel->List3()->setCurrentRow(0x62 - 32);
        panel->List3_MouseUp();
        QCOMPARE(d->rtfText()->text(), QStringLiteral("ab"));
        QCOMPARE(d->rtfText()->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
        // Selecting just the inserted "b" shows it kept the Supplement face.
        d->rtfText()->select(1, 1);
        QCOMPARE(d->rtfText()->selFontName(),
            std::optional<QString>(QStringLiteral("DL-Manel Supplement")));
        // "&Enable Recent List" off: nothing more is recorded.
        m_main->action(QStringLiteral("character_scroll"))->trigger();
        QVERIFY(!m_main->CharPanelOn());
        const int recorded = d->List3()->count();
        // The caret goes to the end of "ab" so "c", row 0x63 - 32, is appended.
        d->rtfText()->setSelStart(2);
        panel->List2()->setCurrentRow(0x63 - 32);
        panel->List2_MouseUp();
        QCOMPARE(d->rtfText()->text(), QStringLiteral("abc"));
        QCOMPARE(d->List3()->count(), recorded);
    }

    void supplementTabNeedsAnInstalledSupplementFace()
    {
        startFrame();
        SidePanel *panel = m_main->Picture3();
        QFont face = panel->List2()->font();
        face.setFamily(QStringLiteral("NoSuchFace"));
        // With List2 in a face named NoSuchFace, selecting tab 1 is refused: the strip snaps back
        // to index 0 and List2 stays the visible picker.
        panel->List2()->setFont(face);
        panel->TabStrip1()->setCurrentIndex(1);
        QCOMPARE(panel->TabStrip1()->currentIndex(), 0);
        QVERIFY(panel->List2()->isVisible());
        QVERIFY(!panel->List3()->isVisible());
    }

    void timer15ClearsTheSideListSelections()
    {
        startFrame();
        SidePanel *panel = m_main->Picture3();
        panel->List1()->setCurrentRow(1);
        panel->List2()->setCurrentRow(5);
        // fireForTest returns true when the tick ran; afterwards both side lists have no selection
        // and the timer is still enabled, so it keeps repeating.
        QVERIFY(m_main->Timer(15)->fireForTest());
        QVERIFY(panel->List1()->selectedItems().isEmpty());
        QVERIFY(panel->List2()->selectedItems().isEmpty());
        QVERIFY(m_main->Timer(15)->Enabled());
    }

    // While a window holds the frame's lock, the side panel takes no click: no character goes
    // into the document, no command opens a window, the panel keeps its width. The same clicks
    // act once the lock is given back.
    void lockedFrameTakesNoClickInItsSidePanel_data()
    {
        QTest::addColumn<QString>("locker");
        QTest::addColumn<QString>("target");
        // Two lockers times four targets give eight rows, tagged "locker, target".
        for (const char *locker : { "Plugin Manager", "Search Fonts" }) {
            for (const char *target : { "character", "Insert Character", "title", "splitter" })
                QTest::addRow("%s, %s", locker, target)
                    << QString::fromLatin1(locker) << QString::fromLatin1(target);
        }
    }
    void lockedFrameTakesNoClickInItsSidePanel()
    {
        QFETCH(QString, locker);
        QFETCH(QString, target);
        startFrame();
        // Wide enough for the panel to widen.
        m_main->resize(1100, 700);
        QTRY_COMPARE(m_main->width(), 1100);
        frmDocument *d = doc(QStringLiteral("text"));
        d->rtfText()->setSelStart(4);
        SidePanel *panel = m_main->Picture3();
        panel->setWidthTwips(2205);
        panel->layoutPanel();
        const auto windowsUp = [] {
            // Visible top-level widgets; a new window opened by a click makes this set differ from
            // the snapshot.
            QSet<QWidget *> up;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    up << w;
            return up;
        };
        // Snapshots of the open windows and the panel width, taken again before each click so only
        // that click's changes count.
        QSet<QWidget *> up;
        int width = 0;
        // What the clicks changed, if anything.
        const auto effect = [&] {
            // Checked in order text, window, width; the first change found names the effect, and
            // an empty string means nothing changed.
            if (d->rtfText()->text() != u"text")
                return QStringLiteral("text");
            if (windowsUp() != up)
                return QStringLiteral("window");
            return panel->width() != width ? QStringLiteral("width") : QString();
        };
        // Input reaches the frame as the user's does: through its native window, where a lock
        // keeps it out before any widget of the frame sees it.
        const auto at
            = [](QWidget *widget, QPoint p) { return widget->mapTo(widget->window(), p); };
        const auto native = [](QWidget *widget) { return widget->window()->windowHandle(); };
        // The splitter reads where the pointer is.
        const auto pointTo = [&](QWidget *widget, QPoint p) {
            QCursor::setPos(widget->mapToGlobal(p));
            QTest::mouseMove(native(widget), at(widget, p));
        };
        const auto click = [&] {
            // Both list targets are found with MatchEndsWith, which copes with rows that carry
            // leading text, such as the bullet before each command.
            if (target == u"character" || target == u"Insert Character") {
                QListWidget *list
                    = target == u"character" ? panel->List2() : panel->Navigation1()->List1();
                const auto found
                    = list->findItems(target == u"character" ? QStringLiteral("a")
                                                             : QStringLiteral("Insert Character"),
                        Qt::MatchEndsWith);
                QVERIFY(!found.isEmpty());
                // The row under the pointer, as the pointer over the list leaves it.
                list->setCurrentItem(found.constFirst());
                QTest::mouseClick(native(list), Qt::LeftButton, {},
                    at(list->viewport(), list->visualItemRect(found.constFirst()).center()));
            } else if (target == u"title") {
                QWidget *title = panel->findChild<QLabel *>(QStringLiteral("Label6"));
                pointTo(title, title->rect().center());
                QTest::mouseClick(
                    native(title), Qt::LeftButton, {}, at(title, title->rect().center()));
            } else {
                // The splitter drag presses at the bar's middle, moves the real cursor and the
                // event 80 pixels left, then releases there.
                QWidget *bar = panel->Picture7();
                const QPoint middle = bar->rect().center();
                pointTo(bar, middle);
                QTest::mousePress(native(bar), Qt::LeftButton, {}, at(bar, middle));
                pointTo(bar, middle - QPoint(80, 0));
                QTest::mouseRelease(
                    native(bar), Qt::LeftButton, {}, at(bar, middle - QPoint(80, 0)));
            }
        };

        QWidget *locking = nullptr;
        if (locker == u"Plugin Manager") {
            // The Plugin Manager is opened through its action; its form is the locking window.
            m_main->action(QStringLiteral("plugin_manager"))->trigger();
            locking = m_main->frmPluginForm();
        } else {
            // Search Fonts opens from the font table: Command5_Click on each font table window
            // shows its search window, which becomes the locker.
            m_main->action(QStringLiteral("fonttable"))->trigger();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *tables = qobject_cast<encodings::frmTables *>(w)) {
                    tables->Command5_Click();
                    locking = tables->searchWindow();
                }
        }
        QVERIFY(locking && locking->isVisible());
        // A held lock shows as a disabled main window.
        QVERIFY(!m_main->isEnabled());
        up = windowsUp();
        width = panel->width();
        // A click that got through shows within the time its unlocked twin below has to show:
        // the check for none waits as long, and ends early only on an effect.
        constexpr int kEffectMs = 5000;
        click();
        QVERIFY2(
            !QTest::qWaitFor([&] { return !effect().isEmpty(); }, kEffectMs), qPrintable(effect()));
        QVERIFY(!m_main->isEnabled());

        // Closing the locker gives the lock back; QTRY waits for the main window to be enabled
        // before the snapshots are retaken.
        locking->close();
        QTRY_VERIFY(m_main->isEnabled());
        up = windowsUp();
        click();
        QTRY_COMPARE_WITH_TIMEOUT(effect(),
            target == u"character"              ? QStringLiteral("text")
                : target == u"Insert Character" ? QStringLiteral("window")
                                                : QStringLiteral("width"),
            kEffectMs);
    }

    void scratchBoxSwallowsPasteAndDeletes()
    {
        startFrame();
        // RichTextBox2 is the side panel's scratch box.
        richtext::RichTextBox *box = m_main->Picture3()->RichTextBox2();
        box->setText(QStringLiteral("abc"));
        box->select(1, 1);
        // Delete works on the one selected character, so "abc" becomes "ac", while Ctrl+V with
        // "zz" on the clipboard leaves the text unchanged.
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QStringLiteral("ac"));
        QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("ac"));
    }

    void navigationBar()
    {
        startFrame();
        frmDocument *d = doc(QStringLiteral("text"));
        // All four characters are selected so face and colour changes apply to real text.
        d->rtfText()->select(0, 4);
        Navigation *nav = m_main->Picture3()->Navigation1();
        // A click on the separator leaves the row above selected.
        QListWidget *commands = nav->List1();
        // The signal is emitted directly on row 3, the separator; the list moves the current row
        // to row 2 above it.
        Q_EMIT commands->itemClicked(commands->item(3));
        QCOMPARE(commands->currentRow(), 2);
        QCOMPARE(commands->item(0)->text(), QStringLiteral(" \u2022  Open New File"));
        // A face row sets exactly that face.
        nav->List2()->setCurrentRow(9);
        nav->List2_MouseDown();
        QCOMPARE(
            d->rtfText()->selFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
        nav->List2()->setCurrentRow(3);
        nav->List2_MouseDown();
        QCOMPARE(
            d->rtfText()->selFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
        // Swatches give their colours (0x00BBGGRR).
        nav->Label1_Click(24);
        // Swatch 24 gives 0xFF00FF, blue and red both 255 in this order; the change also enables
        // the document's Timer8 with tag "1".
        QCOMPARE(d->rtfText()->selColor(), std::optional<int>(0xFF00FF));
        QVERIFY(d->Timer8()->Enabled());
        QCOMPARE(d->Timer8()->Tag(), QStringLiteral("1"));
        nav->Label1_Click(5);
        // Swatch 5 gives red alone and swatch 18 blue alone.
        QCOMPARE(d->rtfText()->selColor(), std::optional<int>(0x0000FF));
        nav->Label1_Click(18);
        QCOMPARE(d->rtfText()->selColor(), std::optional<int>(0xFF0000));
        // Hovering a swatch borders it alone.
        QCOMPARE(nav->Label1(0)->frameShape(), QFrame::Box);
        nav->Label1_MouseMove(7);
        QCOMPARE(nav->Label1(0)->frameShape(), QFrame::NoFrame);
        QCOMPARE(nav->Label1(7)->frameShape(), QFrame::Box);
        // The command page runs the frame's commands: "Open New File".
        const int before = m_main->documentCounter();
        commands->setCurrentRow(0);
        // A right-button press at the top-left of the viewport, on row 0, runs the command; QTRY
        // allows the new document to be counted after the event returns.
        QTest::mousePress(commands->viewport(), Qt::RightButton, {}, QPoint(2, 2));
        QTRY_COMPARE(m_main->documentCounter(), before + 1);
    }

    void floatBarFirstRunPlaceAndShapes()
    {
        startFrame();
        frmFloat *bar = m_main->frmFloatForm();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->windowTitle(), QStringLiteral("Float Bar"));
        // A first run, with no stored place, gives this shape and a top of 2100 twips.
        QCOMPARE(bar->shape(), (mainwindow::FloatShape { 1290, 4920, true, 4460 }));
        QCOMPARE(bar->topTwips(), 2100);
        const auto twips = [this](int pixels) {
            // Pixels to twips at the frame's logical DPI, rounded: at 96 DPI, 100 pixels give 1500
            // twips.
            return int(std::lround(pixels * 1440.0 / m_main->logicalDpiX()));
        };
        // Beside the panel, both as wide as they came out (2205 and 4920 twips at least).
        const int panelWidth = std::max(2205, twips(m_main->Picture3()->width()));
        const int barWidth = std::max(4920, twips(bar->width()));
        // The bar's left edge must sit 400 twips left of the panel: frame width minus panel width
        // minus bar width minus 400, within 15 twips, one pixel at 96 DPI.
        QVERIFY(std::abs(bar->leftTwips()
                    - (twips(m_main->frameGeometry().width()) - panelWidth - barWidth - 400))
            <= 15);
        QVERIFY(bar->Toolbar1()->isVisibleTo(bar));
        // The user clicks a bar on the screen, framed by the window manager.
        QVERIFY(QTest::qWaitForWindowExposed(bar, pelapad::testing::kWaitMs));
        // Picture2 cycles three shapes: the first click stores FloatBar 820 with FloatBarT1 True;
        // the second stores T1 False, hides Toolbar1 and widens to 5240; the third returns to 1290
        // and True.
        bar->Picture2_Click();
        QCOMPARE(setting(u"Options", u"FloatBar"), QStringLiteral("820"));
        QCOMPARE(setting(u"Options", u"FloatBarT1"), QStringLiteral("True"));
        bar->Picture2_Click();
        QCOMPARE(setting(u"Options", u"FloatBarT1"), QStringLiteral("False"));
        QVERIFY(!bar->Toolbar1()->isVisibleTo(bar));
        QCOMPARE(bar->shape().width, 5240);
        bar->Picture2_Click();
        QCOMPARE(setting(u"Options", u"FloatBar"), QStringLiteral("1290"));
        QCOMPARE(setting(u"Options", u"FloatBarT1"), QStringLiteral("True"));
        // Its close box keeps it closed for the next start.
        QVERIFY(bar->close());
        QCOMPARE(setting(u"View", u"Float Bar"), QStringLiteral("False"));
        QVERIFY(!m_main->action(QStringLiteral("mnuFlotbar"))->isChecked());
        // Where it stands: a window manager that frames it late may have moved it by its title
        // bar since it was placed.
        QCOMPARE(setting(u"Options", u"FloatBarH"), QString::number(bar->topTwips()));
        QCOMPARE(setting(u"Options", u"FloatBarL"), QString::number(bar->leftTwips()));
    }

    // Each shape shows its rows of buttons whole, none behind an extension arrow, and the size
    // button and the drop zone inside the window.
    void floatBarShapesShowEveryButton()
    {
        startFrame();
        frmFloat *bar = m_main->frmFloatForm();
        const QWidget *size = bar->findChild<QWidget *>(QStringLiteral("Picture2"));
        // Picture2 is the size button and Picture1 the drop zone.
        const QWidget *drop = bar->findChild<QWidget *>(QStringLiteral("Picture1"));
        // Expected visible toolbar counts for the three shapes in click order.
        const QList<int> rows { 2, 1, 1 }; // full, short, narrow
        for (int shape = 0; shape < 3; ++shape) {
            int shown = 0;
            for (QToolBar *toolbar : { bar->Toolbar1(), bar->Toolbar2() }) {
                if (!toolbar->isVisibleTo(bar))
                    continue;
                ++shown;
                // A toolbar at least as wide as its size hint has room for every button, so none
                // falls behind the extension arrow.
                QVERIFY2(toolbar->width() >= toolbar->sizeHint().width(),
                    qPrintable(toolbar->objectName()));
                QVERIFY(bar->rect().contains(toolbar->geometry()));
            }
            QCOMPARE(shown, rows.at(shape));
            QVERIFY2(bar->rect().contains(size->geometry()), qPrintable(QString::number(shape)));
            QVERIFY2(bar->rect().contains(drop->geometry()), qPrintable(QString::number(shape)));
            // The size button and the drop zone must not overlap in any shape.
            QVERIFY(!size->geometry().intersects(drop->geometry()));
            // Advancing the shape at the end of each pass means three passes return to the first
            // shape, checked after the loop.
            bar->Picture2_Click();
        }
        QCOMPARE(bar->shape(), (mainwindow::FloatShape { 1290, 4920, true, 4460 }));
    }

    void floatBarPlaceOffScreenIsReset()
    {
        // A stored left of 100000 twips puts the bar off screen, so the start falls back to the
        // first-run top of 2100 and ignores the stored 500.
        platform::writeSetting(keys::FloatBarL, QStringLiteral("100000"));
        platform::writeSetting(keys::FloatBarH, QStringLiteral("500"));
        startFrame();
        QCOMPARE(m_main->frmFloatForm()->topTwips(), 2100);
        // Exiting with the bar open leaves the View setting as it was.
        QVERIFY(m_main->close());
        QCOMPARE(setting(u"View", u"Float Bar"), QStringLiteral("<unset>"));
    }

    void floatBarGatesItsButtons()
    {
        startFrame();
        frmFloat *bar = m_main->frmFloatForm();
        // With no document, Save beeps.
        bar->button(QStringLiteral("Save"))->trigger();
        QCOMPARE(m_beeps, 1); // no document
        // The Open dialog is answered with no file; Open does not beep and records exactly one
        // dialog call.
        m_dialogs.answerOpen(std::nullopt);
        bar->button(QStringLiteral("Open"))->trigger();
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_dialogs.calls().size(), 1); // the Open dialog
        // An empty clipboard keeps Paste disabled.
        QGuiApplication::clipboard()->clear();
        frmDocument *d = doc(QStringLiteral("x"));
        d->rtfText()->setSelStart(0);
        // With a caret and no selection, Cut is disabled and the bar's Cut beeps, while the
        // disabled Paste stays silent.
        QVERIFY(!m_main->action(QStringLiteral("mnuEditCut"))->isEnabled());
        bar->button(QStringLiteral("Cut"))->trigger(); // nothing selected: Cut is off
        QCOMPARE(m_beeps, 2);
        QVERIFY(!m_main->action(QStringLiteral("mnuEditPaste"))->isEnabled());
        bar->button(QStringLiteral("Paste"))->trigger(); // off too, but without a beep
        QCOMPARE(m_beeps, 2);
        bar->button(QStringLiteral("Find"))->trigger();
        QVERIFY(m_main->DialogForm() && m_main->DialogForm()->isVisible());
        // A locked main window takes no new work, not even Open.
        m_main->enabledLock().take();
        bar->button(QStringLiteral("Open"))->trigger();
        QCOMPARE(m_beeps, 3);
        m_main->enabledLock().release();
        // Another window can hide it while it works.
        bar->suspend(true);
        QVERIFY(!bar->isVisible());
        bar->suspend(false);
        QVERIFY(bar->isVisible());
    }

    // Narrow windows are at least as wide as their title bar needs: no "Zoo…ow".
    void titlesAreWhole_data()
    {
        QTest::addColumn<QString>("command");
        // The row tag must equal the window's title exactly, since the test compares the title
        // with currentDataTag.
        QTest::newRow("Zoom Window") << QStringLiteral("mnuZoom_0");
        QTest::newRow("Pre Defined Styles") << QStringLiteral("styles");
    }
    void titlesAreWhole()
    {
        QFETCH(QString, command);
        startFrame();
        // A document is opened first so both commands have text to work on.
        newDocument(QStringLiteral("abc"), QStringLiteral("Tahoma"), 12);
        m_main->action(command)->trigger();
        QWidget *window = command == u"styles" ? static_cast<QWidget *>(m_main->frmStyleForm())
                                               : static_cast<QWidget *>(m_main->frmMagnifyForm());
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QString::fromLatin1(QTest::currentDataTag()));
        // titleBarWidth gives the width the title bar needs; the window must be at least that
        // wide.
        QVERIFY(window->width() >= platform::titleBarWidth(window));
    }

    void zoomLensAndMinimised()
    {
        startFrame();
        m_main->action(QStringLiteral("mnuZoom_0"))->trigger();
        frmMagnify *zoom = m_main->frmMagnifyForm();
        QVERIFY(zoom && zoom->isVisible());
        QCOMPARE(zoom->windowTitle(), QStringLiteral("Zoom Window"));
        QVERIFY(zoom->windowFlags() & Qt::WindowStaysOnTopHint);
        int grabs = 0;
        QRect asked;
        // The screen grab and pointer position are replaced, so the tick reads a fixed point and
        // the test can count grabs and see the rectangle asked for.
        zoom->grab = [&](QScreen *, const QRect &rect) {
            ++grabs;
            asked = rect;
            return QPixmap(rect.size());
        };
        zoom->pointer = [] { return QPoint(300, 200); };
        // One tick grabs once, with a rectangle centred on the pointer at (300, 200).
        zoom->Timer1_Timer();
        QCOMPARE(grabs, 1);
        QCOMPARE(asked.center(), QPoint(300, 200));
        zoom->showMinimized();
        QTRY_VERIFY(zoom->isMinimized());
        // Once minimised, a tick grabs nothing and the count stays at 1.
        zoom->Timer1_Timer();
        QCOMPARE(grabs, 1);
        QVERIFY(!frmMagnify::needsX11Message().isEmpty());
        // canReadScreen is false for the Wayland platform names and true for xcb.
        QVERIFY(!frmMagnify::canReadScreen(QStringLiteral("wayland")));
        QVERIFY(!frmMagnify::canReadScreen(QStringLiteral("wayland-egl")));
        QVERIFY(frmMagnify::canReadScreen(QStringLiteral("xcb")));
    }

    void viewItemsWriteTheirSettingsAndANewFrameStartsWithThem()
    {
        startFrame();
        // Hiding the float bar through its menu item writes View/Float Bar False; the ruler item
        // writes Side_Ruler the same way.
        m_main->action(QStringLiteral("mnuFlotbar"))->trigger();
        QVERIFY(!m_main->frmFloatForm()->isVisible());
        QCOMPARE(setting(u"View", u"Float Bar"), QStringLiteral("False"));
        m_main->action(QStringLiteral("mnuRuler"))->trigger();
        QVERIFY(!m_main->MultiRuler1()->isVisible());
        QCOMPARE(setting(u"View", u"Side_Ruler"), QStringLiteral("False"));
        // The navigation item toggles the side panel and its check mark together.
        m_main->action(QStringLiteral("navigatiobar"))->trigger();
        QVERIFY(!m_main->Picture3()->isVisible());
        QVERIFY(!m_main->action(QStringLiteral("navigatiobar"))->isChecked());
        m_main->action(QStringLiteral("navigatiobar"))->trigger();
        QVERIFY(m_main->Picture3()->isVisible());
        // Its close label hides it too, and clears the View item.
        m_main->Picture3()->Label5_Click();
        QVERIFY(!m_main->Picture3()->isVisible());
        QVERIFY(!m_main->action(QStringLiteral("navigatiobar"))->isChecked());
        m_main->action(QStringLiteral("navigatiobar"))->trigger();
        QVERIFY(m_main->Picture3()->isVisible());
        // Ruler Wrap with a right margin of 0 changes nothing.
        frmDocument *d = doc(QStringLiteral("x"));
        // A click in the text puts the side ruler's marker at its height.
        d->rtfText_MouseDown(1, 0, 100, 2880);
        QCOMPARE(m_main->MultiRuler1()->markerTwips(), 2880);
        d->rtfText()->setRightMargin(0);
        const bool wrapped = m_main->action(QStringLiteral("wordwrap"))->isChecked();
        // With a right margin of 0, Ruler Wrap keeps its check state and does not start Timer8.
        m_main->action(QStringLiteral("wordwrap"))->trigger();
        QCOMPARE(m_main->action(QStringLiteral("wordwrap"))->isChecked(), wrapped);
        QVERIFY(!d->Timer8()->Enabled());
        // The document is marked as agreed to close before m_main.reset() destroys the frame.
        d->setCloseAgreed(true);
        m_main.reset();
        // The second frame reads the stored View settings: no float bar is created, and the ruler
        // starts hidden and unchecked.
        startFrame();
        QVERIFY(!m_main->frmFloatForm());
        QVERIFY(!m_main->action(QStringLiteral("mnuFlotbar"))->isChecked());
        QVERIFY(!m_main->MultiRuler1()->isVisible());
        QVERIFY(!m_main->action(QStringLiteral("mnuRuler"))->isChecked());
        // Turning the bar back on creates and shows it and writes True.
        m_main->action(QStringLiteral("mnuFlotbar"))->trigger();
        QVERIFY(m_main->frmFloatForm()->isVisible());
        QCOMPARE(setting(u"View", u"Float Bar"), QStringLiteral("True"));
    }

    void toolbarShowsIcons()
    {
        startFrame();
        // Every button; the size labels show letters.
        for (QAction *button : m_main->tbToolBar()->actions()) {
            // Separators and widget actions, the size labels, carry no icon; every other action
            // must have one, and a failure names its data string.
            if (!button->isSeparator() && !qobject_cast<QWidgetAction *>(button))
                QVERIFY2(!button->icon().isNull(), qPrintable(button->data().toString()));
        }
        QCOMPARE(
            m_main->button(QStringLiteral("find"))->toolTip(), QStringLiteral("Find And Replace"));
        // A document is open so Find shows the dialog form.
        doc(QStringLiteral("x"));
        m_main->button(QStringLiteral("find"))->trigger();
        QVERIFY(m_main->DialogForm() && m_main->DialogForm()->isVisible());
    }
};

// QTEST_MAIN supplies main() for this suite; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(tst_ToolWindows)
#include "tst_toolwindows.moc"
