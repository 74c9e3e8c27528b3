// The windows that lock the main window, on a desktop with a window manager: each one is above
// what it locks as it comes up, a click on the greyed main window leaves it there, active and
// taking keys, and changes nothing in the documents; one Alt+Tab from it goes to the program the
// user was in before; a message opens above the window that asked for it and above the program's
// windows that stay on top.

#include "activation.h"
#include "desktop.h"
#include "windowwatch.h"
#include "wmrequests.h"

#include "../../mainwindow/tests/framefixture.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmcontinue.h"
#include "encodings/forms/frmsearch.h"
#include "encodings/forms/frmtables.h"
#include "mainwindow/forms/dialog.h"
#include "mainwindow/forms/frmfloat.h"
#include "mainwindow/forms/sidepanel.h"
#include "platform/dialogs/widgetdialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace pelapad;
using namespace Qt::StringLiterals;
using document::frmDocument;
using namespace pelapad::testing;

namespace {

// How long a test watches that nothing else takes the activation once it is where it belongs.
constexpr int kSettleMs = 1000;

// The fake's scripted answers, or, on request, real message boxes on the screen.
struct DesktopDialogs : platform::FakeDialogPresenter
{
    platform::WidgetDialogPresenter real;
    bool realMessages = false;

    using platform::FakeDialogPresenter::msgBox;
    platform::MsgAnswer msgBox(const platform::MessageRequest &request) override
    {
        // Asked from the same window as the fake was.
        return realMessages ? platform::WindowDialogs(real, askingWindow()).msgBox(request)
                            : FakeDialogPresenter::msgBox(request);
    }
};

// Raises the window as the program does and as the window manager does, and waits until the
// window manager has put it at the top of the program's windows below the ones it keeps above.
bool raiseByTheProgramAndTheManager(QWidget *window)
{
    window->raise();
    const bool raised
        = Desktop::xdotool({ u"windowraise"_s, QString::number(window->winId()) }).has_value();
    // A raise has no answer of its own: the stacking order shows it done once the window is
    // above every window of ours not owned by it or kept on top.
    const auto done = [window] {
        for (const QWidget *other : QApplication::topLevelWidgets()) {
            if (other == window || !other->isVisible() || other->windowType() == Qt::Dialog
                || other->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                || other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip)
                continue;
            if (above(other, window))
                return false;
        }
        return true;
    };
    return raised && QTest::qWaitFor(done, 30000);
}

// Waits, from the event loop of the dialog's exec(), for a dialog of the given kind to come up,
// active and placed by the window manager; notes whether a window of `covering` (the program's
// windows that stay on top) lies over it, and whether each of them stays on top and above `frame`
// while it is up; then closes it.
template <typename Dialog> struct UncoveredCheck
{
    QTimer poll;
    QDeadlineTimer limit { 30000 };
    bool seen = false;
    bool uncovered = false;
    bool onTopKept = false;

    UncoveredCheck(const QList<const QWidget *> &covering, const QWidget *frame)
    {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this, covering, frame] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (QApplication::activeWindow() != dialog && !limit.hasExpired())
                return;
            poll.stop();
            seen = QApplication::activeWindow() == dialog && placed(dialog);
            uncovered = onTopKept = true;
            for (const QWidget *window : covering) {
                if (window->frameGeometry().intersects(dialog->frameGeometry())
                    && !above(dialog, window))
                    uncovered = false;
                if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                    || !above(window, frame))
                    onTopKept = false;
            }
            dialog->reject();
        });
        poll.start(50);
    }
};

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// Clicks, with the mouse, the button of the message box that comes up, from the event loop of its
// exec(); notes the box.
struct ClickOnTheBox
{
    QTimer poll;
    QPointer<QMessageBox> box;
    bool clicked = false;

    explicit ClickOnTheBox(QMessageBox::StandardButton button)
    {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this, button] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Active as the window manager has it, and where it put it.
            if (!shown || QApplication::activeWindow() != shown || activeOnServer() != idOf(shown))
                return;
            poll.stop();
            box = shown;
            clicked = placed(shown) && clickAt(centreOf(shown->button(button)));
        });
        poll.start(50);
    }
};

} // namespace

class tst_LockedFrame : public QObject, private testing::FrameFixture<DesktopDialogs>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(Desktop::available() && Desktop::hasWindowManager(),
            "runs under tests/xcb/run-xcb.sh, with xdotool");
    }
    void init()
    {
        setUpFrame();
        m_dialogs.realMessages = false;
    }
    void cleanup()
    {
        closeOtherWindows();
        tearDownFrame();
    }

    void clickOnTheLockedFrameChangesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("onCharacters"); // the side panel's, else a bare place
        QTest::newRow("Convert Fonts") << u"convert"_s << u"frmContinue"_s << false;
        QTest::newRow("SLS, waiting for text") << u"mnu_import_SLS_1"_s << u"frmSLS"_s << false;
        QTest::newRow("Save as HTML") << u"shtml"_s << u"frmHTML"_s << false;
        QTest::newRow("Save as Image") << u"save_image"_s << u"frmImage"_s << false;
        QTest::newRow("Plugin Manager") << u"plugin_manager"_s << u"frmPlugin"_s << false;
        QTest::newRow("Plugin Manager, on the side panel's characters")
            << u"plugin_manager"_s << u"frmPlugin"_s << true;
    }
    void clickOnTheLockedFrameChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, onCharacters);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        QPointer<frmDocument> doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setFocus();
        // SLS text from a file with none: the window waits for it to be typed.
        const QString empty = m_dir->filePath(u"empty.txt"_s);
        testing::writeAll(empty, {});
        m_dialogs.answerOpen(platform::FileAnswer { empty, 1 });
        m_dialogs.answerSave(platform::FileAnswer { m_dir->filePath(u"page.jpg"_s), 1 });

        main.action(command)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(window), 30000);
        QWidget *locking = shownWindow(window);
        QTRY_VERIFY_WITH_TIMEOUT(!main.isEnabled(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == locking, 30000);
        QVERIFY(placed(&main) && placed(locking));
        const QList<frmDocument *> before = main.findChildren<frmDocument *>();
        QList<document::ModifiedState> states;
        QStringList texts;
        for (const frmDocument *d : before) {
            states << d->ModifiedState();
            texts << d->rtfText()->text();
        }
        const int messages = int(m_dialogs.calls().size());
        QPoint at = bareFramePoint(&main, locking);
        if (onCharacters) {
            const QListWidget *grid = main.Picture3()->List2();
            const QRect cell = grid->visualItemRect(grid->item(u'a' - 32));
            at = grid->viewport()->mapToGlobal(cell.center());
            QVERIFY2(!locking->frameGeometry().contains(at), "the window covers the characters");
        }

        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), idOf(locking), 30000);
        Watch watch;
        watch.window = &main;
        qApp->installEventFilter(&watch);
        {
            Presses presses(&main);
            ActivationLog log;
            QVERIFY(clickAt(at));
            // The press reached the frame; the locking window keeps the activation throughout.
            QTRY_VERIFY_WITH_TIMEOUT(presses.count > 0, 30000);
            QVERIFY2(log.onlyOver({ idOf(locking) }, kSettleMs), qPrintable(log.describe()));
        }
        QCOMPARE(watch.activations, 0);
        QTRY_VERIFY_WITH_TIMEOUT(above(locking, &main), 30000);
        watch.window = locking;
        QVERIFY(Desktop::key(u"shift"_s));
        QTRY_VERIFY_WITH_TIMEOUT(watch.keys > 0, 30000);
        // Its close box closes nothing either.
        watch.window = &main;
        {
            ActivationLog log;
            QVERIFY(askToClose(&main));
            QTRY_VERIFY_WITH_TIMEOUT(watch.closes > 0, 30000);
            QVERIFY2(log.onlyOver({ idOf(locking) }, kSettleMs), qPrintable(log.describe()));
        }
        QCOMPARE(watch.activations, 0);
        qApp->removeEventFilter(&watch);
        QVERIFY(main.isVisible() && locking->isVisible());

        // Nothing happened behind it: no new or closed document, no question, no change.
        QCOMPARE(main.findChildren<frmDocument *>(), before);
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(before[i]->ModifiedState(), states[i]);
            QCOMPARE(before[i]->rtfText()->text(), texts[i]);
        }
        QCOMPARE(int(m_dialogs.calls().size()), messages);
        QVERIFY(!main.isEnabled());
    }

    // One Alt+Tab from a window that locks the frame goes to the program the user was in before:
    // the greyed frame, which would change nothing, is no stop of the window cycle. The keys
    // typed next reach that program, and nothing of ours takes the activation back. Preferences
    // locks the frame only while it loads: from it, once up, one Alt+Tab goes to the frame.
    void oneAltTabFromAWindowOverTheFrame_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("locking");
        QTest::newRow("Plugin Manager") << u"plugin_manager"_s << u"frmPlugin"_s << true;
        QTest::newRow("Convert Fonts") << u"convert"_s << u"frmContinue"_s << true;
        QTest::newRow("Save as HTML") << u"shtml"_s << u"frmHTML"_s << true;
        QTest::newRow("Preferences, its lock ended") << u"pref"_s << u"frmOptions"_s << false;
    }
    void oneAltTabFromAWindowOverTheFrame()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, locking);
        OtherProgram other;
        QVERIFY(other.startTakingKeys());
        QVERIFY(other.activate());
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), other.window, 30000);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), idOf(&main), 30000);
        doc->rtfText()->setFocus();
        main.action(command)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(window), 30000);
        QWidget *over = shownWindow(window);
        QTRY_COMPARE_WITH_TIMEOUT(main.isEnabled(), !locking, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), idOf(over), 30000);
        QVERIFY(placed(&main) && placed(over));

        ActivationLog log;
        QVERIFY(Desktop::key(u"alt+Tab"_s));
        const QString next = locking ? other.window : idOf(&main);
        QVERIFY2(log.comesToOnly(next, { idOf(over) }, kSettleMs), qPrintable(log.describe()));
        QVERIFY(Desktop::key(u"q"_s));
        if (locking) {
            QTRY_VERIFY_WITH_TIMEOUT(other.gotKey(u"q"_s), 30000);
            QVERIFY(over->isVisible() && !main.isEnabled());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(doc->rtfText()->text().contains(u'q'), 30000);
            QVERIFY(!other.gotKey(u"q"_s));
        }
    }

    // A window that locks the frame is above it as it comes up, with no click on anything, and
    // stays there when the program raises the frame.
    void lockingWindowIsAboveWhatItLocks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Convert Fonts") << u"convert"_s << u"frmContinue"_s;
        QTest::newRow("Save as HTML") << u"shtml"_s << u"frmHTML"_s;
        QTest::newRow("Plugin Manager") << u"plugin_manager"_s << u"frmPlugin"_s;
        QTest::newRow("Save as Image") << u"save_image"_s << u"frmImage"_s;
    }
    // Convert Fonts converts plain text in the plain-text window and closes: the frame, raised
    // as the lock ends, leaves that window and its result above it.
    void thePlainTextWindowOutlivesConvertFontsAboveTheFrame()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        newDocument(u"abc"_s, u"Tahoma"_s, 12);
        main.action(u"convert"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"frmContinue"_s), 30000);
        auto *convertFonts = qobject_cast<encodings::frmContinue *>(shownWindow(u"frmContinue"_s));
        QVERIFY(convertFonts);
        convertFonts->Combo1()->setCurrentIndex(0);
        convertFonts->Check1()->setChecked(false);
        convertFonts->Check2()->setChecked(false);
        convertFonts->Command1_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow(u"frmContinue"_s) && main.isEnabled(), 30000);
        QWidget *plain = shownWindow(u"frmConvert"_s);
        QVERIFY(plain);
        QTRY_VERIFY_WITH_TIMEOUT(above(plain, &main), 30000);
        QVERIFY(raiseByTheProgramAndTheManager(&main));
        QTRY_VERIFY_WITH_TIMEOUT(above(plain, &main), 30000);
    }

    void lockingWindowIsAboveWhatItLocks()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        newDocument(u"abc"_s, u"Tahoma"_s, 12);
        m_dialogs.answerSave(platform::FileAnswer { m_dir->filePath(u"page.jpg"_s), 1 });
        main.action(command)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(window), 30000);
        QWidget *locking = shownWindow(window);
        QTRY_VERIFY_WITH_TIMEOUT(!main.isEnabled(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(above(locking, &main), 30000);
        QVERIFY(raiseByTheProgramAndTheManager(&main));
        QTRY_VERIFY_WITH_TIMEOUT(above(locking, &main), 30000);
    }

    // Search Fonts locks Font Tables as well as the frame: it is above both from the start, and
    // a click on the greyed Font Tables leaves it above Font Tables and active.
    void nestedLockKeepsTheInnerWindowOnTop()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        main.action(u"fonttable"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"frmTables"_s), 30000);
        auto *tables = static_cast<encodings::frmTables *>(shownWindow(u"frmTables"_s));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == tables, 30000);
        tables->Command5_Click();
        QTRY_VERIFY_WITH_TIMEOUT(
            tables->searchWindow() && tables->searchWindow()->isVisible(), 30000);
        QWidget *search = tables->searchWindow();
        QVERIFY(!tables->isEnabled() && !main.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(above(search, tables) && above(search, &main), 30000);

        // A click on a part of Font Tables that Search Fonts does not cover.
        QVERIFY(placed(tables) && placed(search));
        const QRect area = tables->frameGeometry();
        QPoint bare = area.topLeft() + QPoint(12, 40);
        for (const QPoint &p : { area.topLeft() + QPoint(12, 40), area.topRight() + QPoint(-12, 40),
                 area.bottomLeft() + QPoint(12, -12), area.bottomRight() + QPoint(-12, -12) }) {
            if (!search->frameGeometry().contains(p)) {
                bare = p;
                break;
            }
        }
        QVERIFY2(!search->frameGeometry().contains(bare), "Search Fonts covers Font Tables");
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), idOf(search), 30000);
        Watch watch;
        watch.window = tables;
        qApp->installEventFilter(&watch);
        Presses presses(tables);
        ActivationLog log;
        QVERIFY(clickAt(bare));
        // The press reached Font Tables; Search Fonts keeps the activation throughout.
        QTRY_VERIFY_WITH_TIMEOUT(presses.count > 0, 30000);
        QVERIFY2(log.onlyOver({ idOf(search) }, kSettleMs), qPrintable(log.describe()));
        qApp->removeEventFilter(&watch);
        QCOMPARE(watch.activations, 0);
        QTRY_VERIFY_WITH_TIMEOUT(above(search, tables), 30000);
    }

    // Search Fonts ended with Cancel or its close box: Font Tables, which it locked, gets the
    // activation back and stays above the maximised frame.
    void theEndOfANestedLockGivesTheLockedWindowBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << u"Cancel"_s;
        QTest::newRow("close box") << u"close box"_s;
    }
    void theEndOfANestedLockGivesTheLockedWindowBack()
    {
        QFETCH(QString, how);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.action(u"fonttable"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"frmTables"_s), 30000);
        auto *tables = static_cast<encodings::frmTables *>(shownWindow(u"frmTables"_s));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == tables, 30000);
        tables->Command5_Click();
        QTRY_VERIFY_WITH_TIMEOUT(
            tables->searchWindow() && tables->searchWindow()->isVisible(), 30000);
        QPointer<QWidget> search = tables->searchWindow();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
        QVERIFY(placed(search));
        if (how == u"Cancel")
            QVERIFY(clickAt(centreOf(search->findChild<QPushButton *>(u"Command3"_s))));
        else
            QVERIFY(askToClose(search));
        QTRY_VERIFY_WITH_TIMEOUT(!search || !search->isVisible(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == tables, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(above(tables, &main), 30000);
        QVERIFY(main.isEnabled() && tables->isEnabled());
    }

    // A question of the program, with its float bar up (a window that stays on top), is not
    // above another program's window the user made active over it.
    void aQuestionIsNotAboveAnotherProgram_data()
    {
        QTest::addColumn<bool>("searchUp");
        QTest::newRow("the frame alone") << false;
        QTest::newRow("Search and Replace, which stays on top, over its place") << true;
    }
    void aQuestionIsNotAboveAnotherProgram()
    {
        QFETCH(bool, searchUp);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        m_dialogs.real.setParent(&main);
        m_dialogs.realMessages = true;
        QVERIFY(QTest::qWaitForWindowActive(&main));
        frmDocument *doc = newDocument(u"one two"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setText(u"one two three"_s);
        if (searchUp) {
            main.action(u"find"_s)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(main.DialogForm() && main.DialogForm()->isVisible(), 30000);
        }
        OtherProgram other;
        bool seen = false;
        bool otherAbove = false;
        bool onTop = true;
        QTimer poll;
        const QDeadlineTimer limit(30000);
        // The other program, made active once, stays above the question for a while: a question
        // that raised itself again would come over it.
        QElapsedTimer aboveFor;
        bool cameBack = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!seen) {
                // The question up, placed and active, as the window manager has it, before the
                // other program comes over it.
                if (activeOnServer() != idOf(box) && !limit.hasExpired())
                    return;
                seen = placed(box);
                if (!seen) {
                    poll.stop();
                    box->reject();
                    return;
                }
                onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                if (!other.start()) {
                    box->reject();
                    poll.stop();
                }
                return;
            }
            const bool wasAbove = aboveFor.isValid();
            otherAbove = other.isAbove(box);
            if (otherAbove && !wasAbove)
                aboveFor.start();
            if (wasAbove && !otherAbove)
                cameBack = true;
            const bool settled = otherAbove && aboveFor.elapsed() >= kSettleMs;
            if ((wasAbove && !otherAbove) || settled || limit.hasExpired()) {
                poll.stop();
                box->reject();
            }
        });
        poll.start(50);
        doc->close();
        QVERIFY(seen);
        QVERIFY(!onTop);
        QVERIFY2(!cameBack, "the question came back over the program made active over it");
        QVERIFY2(otherAbove, "the question stays above the program made active over it");
    }

    // Sinhala Fonts asks about a font that is not installed; OK clicked with the mouse gives it
    // the activation back and it stays up: its own message is no other window of the program.
    void sinhalaFontsOutlivesItsOwnMessage_data()
    {
        QTest::addColumn<int>("tries");
        QTest::newRow("six tries") << 6;
    }
    void sinhalaFontsOutlivesItsOwnMessage()
    {
        QFETCH(int, tries);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        m_dialogs.real.setParent(&main);
        m_dialogs.realMessages = true;
        QVERIFY(QTest::qWaitForWindowActive(&main));
        newDocument(u"abc"_s, u"Tahoma"_s, 12);
        for (int i = 0; i < tries; ++i) {
            main.action(u"SinhalaFonts"_s)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"frmFont"_s), 30000);
            QPointer<QWidget> fonts = shownWindow(u"frmFont"_s);
            const auto activeName = [] {
                return QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                    : u"none"_s;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == fonts,
                qPrintable(u"%1, active: %2"_s.arg(fonts ? u"up"_s : u"closed"_s, activeName())),
                30000);
            auto *list = fonts->findChild<QListWidget *>(u"List2"_s);
            const QList<QListWidgetItem *> found = list->findItems(u"DL-Manel"_s, Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            list->scrollToItem(found.constFirst());
            const QPoint at
                = list->viewport()->mapToGlobal(list->visualItemRect(found.constFirst()).center());
            ClickOnTheBox ok(QMessageBox::Ok);
            QVERIFY(Desktop::pointAt(at));
            QVERIFY(Desktop::xdotool({ u"click"_s, u"--repeat"_s, u"2"_s, u"1"_s }).has_value());
            QTRY_VERIFY_WITH_TIMEOUT(ok.clicked, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(!ok.box, 30000);
            QTRY_VERIFY2_WITH_TIMEOUT(fonts && QApplication::activeWindow() == fonts,
                qPrintable(u"try %1: %2, active: %3"_s.arg(i + 1).arg(
                    fonts ? u"up"_s : u"closed"_s, activeName())),
                30000);
            QTRY_VERIFY_WITH_TIMEOUT(above(fonts, &main), 30000);
            QVERIFY2(fonts && fonts->isVisible(), qPrintable(u"closed in try %1"_s.arg(i + 1)));
            fonts->close();
            // Gone for good before the next try opens a new one.
            QTRY_VERIFY_WITH_TIMEOUT(!fonts, 30000);
        }
    }

    // The user went to another program and came back into Preferences: closing it gives the keys
    // to the frame it was opened from, not to the other program, which the window manager would
    // choose by its own order.
    void aClosedWindowGivesTheKeysToTheWindowItCameFrom()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, 30000);
        doc->rtfText()->setFocus();
        for (int round = 0; round < 2; ++round) {
            main.action(u"pref"_s)->trigger();
            QPointer<QWidget> options = shownWindow(u"frmOptions"_s);
            QVERIFY(options);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == options, 30000);
            OtherProgram other;
            QVERIFY(other.start());
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeWindow(), 30000);
            QVERIFY(Desktop::xdotool(
                { u"windowactivate"_s, u"--sync"_s, QString::number(options->winId()) }));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == options, 30000);
            QVERIFY(placed(options));
            QVERIFY(clickAt(centreOf(options->findChild<QPushButton *>(u"cmdCancel"_s))));
            QTRY_VERIFY_WITH_TIMEOUT(!options || !options->isVisible(), 30000);
            QTRY_VERIFY2_WITH_TIMEOUT(Desktop::activeWindow() == QString::number(main.winId()),
                qPrintable(
                    u"round %1: %2 active"_s.arg(round + 1).arg(Desktop::activeWindowName())),
                30000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, 30000);
            QVERIFY(Desktop::key(u"q"_s));
            QTRY_VERIFY_WITH_TIMEOUT(doc->rtfText()->text().count(u'q') == round + 1, 30000);
        }
    }

    // Insert Image opened while Search and Replace (it stays on top) is up opens clear of it,
    // and stays up when the user moves Search and Replace away.
    void aWindowOpenedBesideAnOnTopWindowIsClearOfIt()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        newDocument(u"one two"_s, u"Tahoma"_s, 12);
        main.action(u"find"_s)->trigger();
        mainwindow::Dialog *search = main.DialogForm();
        QVERIFY(search);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
        main.action(u"insertpic"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"FrmPic"_s), 30000);
        QPointer<QWidget> picture = shownWindow(u"FrmPic"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == picture, 30000);
        QVERIFY(placed(picture) && placed(search));
        const auto rect = [](const QRect &r) {
            return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(!picture->frameGeometry().intersects(search->frameGeometry()),
            qPrintable(u"Insert Image at %1 opens under Search and Replace at %2"_s.arg(
                rect(picture->frameGeometry()), rect(search->frameGeometry()))));
        // Search and Replace dragged by its title bar: made active by the press, then moved.
        const QPoint before = search->pos();
        QVERIFY(Desktop::xdotool({ u"windowactivate"_s, u"--sync"_s, idOf(search) }));
        QVERIFY(askToMove(search, search->frameGeometry().topLeft() + QPoint(-30, 30)));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(search->pos() != before, 30000);
        QVERIFY(placed(search));
        QVERIFY2(picture && picture->isVisible(), "moving Search and Replace closed Insert Image");
    }

    // Convert Fonts' Convert Text Only: the window that shows the result takes the keys, not
    // the frame with the converted text selected.
    void thePlainTextResultTakesTheKeys()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setFocus();
        doc->rtfText()->setSelStart(0);
        doc->rtfText()->setSelLength(3);
        const QString before = doc->rtfText()->text();
        main.action(u"convert"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"frmContinue"_s), 30000);
        auto *convertFonts = qobject_cast<encodings::frmContinue *>(shownWindow(u"frmContinue"_s));
        QVERIFY(convertFonts);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == convertFonts, 30000);
        convertFonts->Combo1()->setCurrentIndex(0);
        convertFonts->Check1()->setChecked(false);
        convertFonts->Check2()->setChecked(false);
        QVERIFY(placed(convertFonts));
        QVERIFY(clickAt(centreOf(convertFonts->findChild<QPushButton *>(u"Command1"_s))));
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow(u"frmContinue"_s) && main.isEnabled(), 30000);
        QWidget *plain = shownWindow(u"frmConvert"_s);
        QVERIFY(plain);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == plain, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(above(plain, &main), 30000);
        Watch watch;
        watch.window = plain;
        qApp->installEventFilter(&watch);
        QVERIFY(Desktop::key(u"shift"_s));
        QTRY_VERIFY_WITH_TIMEOUT(watch.keys > 0, 30000);
        qApp->removeEventFilter(&watch);
        QCOMPARE(doc->rtfText()->text(), before);
    }

    // With Search and Replace and the float bar up (they stay on top), the program's questions
    // and common dialogs asked from the frame open where neither covers them, and neither drops
    // behind the frame or stops staying on top for them.
    void questionsAreNotCoveredByTheWindowsThatStayOnTop_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::newRow("save question of a closed document") << u"close"_s;
        QTest::newRow("the Open dialog") << u"open"_s;
        QTest::newRow("F3's last find") << u"find next"_s;
    }
    void questionsAreNotCoveredByTheWindowsThatStayOnTop()
    {
        QFETCH(QString, asked);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        m_dialogs.real.setParent(&main);
        m_dialogs.realMessages = true;
        frmDocument *doc = newDocument(u"one two"_s, u"Tahoma"_s, 12);
        main.showFloatBar(true);
        QTRY_VERIFY_WITH_TIMEOUT(main.frmFloatForm() && main.frmFloatForm()->isVisible(), 30000);
        QWidget *bar = main.frmFloatForm();
        main.action(u"find"_s)->trigger();
        mainwindow::Dialog *search = main.DialogForm();
        QVERIFY(search);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
        QVERIFY(placed(&main) && placed(bar) && placed(search));
        // The float bar over the middle of the frame, where a question is centred.
        bar->move(main.geometry().center() - QPoint(bar->width() / 2, bar->height() / 2));
        QVERIFY(placed(bar));
        // The user goes back to the document: the frame asks, the search window stays up.
        QVERIFY(clickAt(bareFramePoint(&main, search)));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, 30000);
        QVERIFY(search->isVisible() && above(search, &main));

        const QList<const QWidget *> onTop { search, bar };
        if (asked == u"open") {
            UncoveredCheck<QFileDialog> check(onTop, &main);
            QVERIFY(!m_dialogs.real.showOpen(
                platform::FileRequest { u"Open"_s, u"Rich Text|*.rtf"_s, 1, m_dir->path(), {} }));
            QVERIFY(check.seen);
            QVERIFY2(check.uncovered, "the Open dialog is under a window that stays on top");
            QVERIFY2(check.onTopKept, "a window that stays on top went behind the frame");
            return;
        }
        UncoveredCheck<QMessageBox> check(onTop, &main);
        if (asked == u"close") {
            doc->rtfText()->setText(u"one two three"_s);
            doc->close();
        } else {
            // The only "one" selected: F3 finds no other.
            doc->rtfText()->select(0, 3);
            main.action(u"findnext"_s)->trigger();
            QVERIFY(main.Timer(6)->fireForTest());
        }
        QVERIFY(check.seen);
        QVERIFY2(check.uncovered, "the question is under a window that stays on top");
        QVERIFY2(check.onTopKept, "a window that stays on top went behind the frame");
    }

    // Replace All's count opens above Search and Replace, which stays above the frame, and
    // takes the Enter that closes it; the float bar over Search and Replace does not cover it.
    void replaceAllsMessageIsAboveTheSearchWindow_data()
    {
        QTest::addColumn<bool>("barOver");
        QTest::newRow("Search and Replace alone") << false;
        QTest::newRow("the float bar over Search and Replace") << true;
    }
    void replaceAllsMessageIsAboveTheSearchWindow()
    {
        QFETCH(bool, barOver);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        m_dialogs.real.setParent(&main);
        m_dialogs.realMessages = true;
        frmDocument *doc = newDocument(u"one two one"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setSelStart(0);
        main.Timer(6)->setTag(u"one"_s);
        main.action(u"find"_s)->trigger();
        mainwindow::Dialog *search = main.DialogForm();
        QVERIFY(search);
        search->findChild<QComboBox *>(u"cboReplace"_s)->setEditText(u"six"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
        QWidget *bar = nullptr;
        if (barOver) {
            main.showFloatBar(true);
            QTRY_VERIFY_WITH_TIMEOUT(
                main.frmFloatForm() && main.frmFloatForm()->isVisible(), 30000);
            bar = main.frmFloatForm();
            QVERIFY(placed(search) && placed(bar));
            bar->move(search->geometry().center() - QPoint(bar->width() / 2, bar->height() / 2));
            QVERIFY(placed(bar));
            search->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
        }

        bool boxAbove = false;
        QString shown;
        auto *poll = new QTimer(this);
        const QDeadlineTimer limit(30000);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            const bool ready = QApplication::activeWindow() == box && placed(box)
                && above(box, search)
                && (!bar || !bar->frameGeometry().intersects(box->frameGeometry())
                    || above(box, bar));
            if (!ready && !limit.hasExpired())
                return;
            poll->stop();
            shown = box->text();
            boxAbove = ready && above(search, &main);
            if (ready)
                Desktop::key(u"Return"_s);
            else
                box->close();
        });
        poll->start(50);
        search->findChild<QPushButton *>(u"cmdReplaceAll"_s)->click();
        delete poll;
        QCOMPARE(shown, u"2 items replaced !"_s);
        QVERIFY(boxAbove);
        QCOMPARE(doc->rtfText()->text(), u"six two six"_s);
        // The keys go back to the window that asked, not to the frame.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == search, 30000);
    }

    // A plain text imported and converted into a new document: once the converter and its
    // notice have gone, the keys go into the converted document, not into a box of its bar.
    void aConvertedImportTakesTheKeys()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        m_dialogs.real.setParent(&main);
        m_dialogs.realMessages = true;
        newDocument(QString(), u"Tahoma"_s, 12)->rtfText()->setFocus();
        const QString text = m_dir->filePath(u"apple.txt"_s);
        testing::writeAll(text, "kavi ganan\r\nmage rata\r\n");
        m_dialogs.answerOpen(platform::FileAnswer { text, 1 });
        main.action(u"appletext"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(u"frmContinue"_s), 30000);
        QWidget *asking = shownWindow(u"frmContinue"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == asking, 30000);

        // The notice after the conversion is closed with the key a user presses.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && QApplication::activeWindow() == box) {
                poll->stop();
                Desktop::key(u"Return"_s);
            }
        });
        poll->start(50);
        asking->findChild<QPushButton *>(u"Command1"_s)->click();
        const auto converted = [&main] {
            frmDocument *doc = main.ActiveForm();
            return doc && doc->Caption() == u"New Sinhala Document (Converted)"_s ? doc : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(converted() && QApplication::activeWindow() == &main, 30000);
        delete poll;
        frmDocument *doc = converted();
        const QString before = doc->rtfText()->text();
        QVERIFY(Desktop::key(u"q"_s));
        QTRY_COMPARE_WITH_TIMEOUT(doc->rtfText()->text(), u"q"_s + before, 30000);
        QCOMPARE(QApplication::focusWidget(), doc->rtfText());
    }
};

QTEST_MAIN(tst_LockedFrame)
#include "tst_lockedframe.moc"
