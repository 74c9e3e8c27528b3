// Keys that land, on a desktop with a window manager and real input: the float bar coming up
// leaves them in the document; a click on the float bar during a lock leaves them with the window
// that locked the frame; a lock that ends while the user is in another program leaves that program
// active.

#include "desktop.h"
#include "windowwatch.h"

#include "../../mainwindow/tests/framefixture.h"
#include "mainwindow/forms/frmfloat.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

using namespace pelapad;
using namespace Qt::StringLiterals;
using document::frmDocument;
using namespace pelapad::testing;

class tst_KeysLand : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(Desktop::available() && Desktop::hasWindowManager(),
            "runs under tests/xcb/run-xcb.sh, with xdotool");
    }
    void init() { setUpFrame(); }
    void cleanup()
    {
        closeOtherWindows();
        tearDownFrame();
    }

    // The float bar comes up with the frame, as at the program's start, or over it from the View
    // menu: the frame has the activation and the document the keys.
    void theFloatBarComingUpLeavesTheKeysInTheDocument_data()
    {
        QTest::addColumn<bool>("withTheFrame");
        QTest::newRow("with the frame") << true;
        QTest::newRow("over the frame") << false;
    }
    void theFloatBarComingUpLeavesTheKeysInTheDocument()
    {
        QFETCH(bool, withTheFrame);
        QList<QPointer<QWindow>> activated;
        QObject watch;
        connect(qApp, &QGuiApplication::focusWindowChanged, &watch,
            [&activated](QWindow *window) { activated << window; });
        mainwindow::frmMain &main = withTheFrame ? createFrame() : start();
        if (withTheFrame) {
            // The frame loads its tool windows as it first shows.
            main.show();
        } else {
            main.showFloatBar(false);
            QVERIFY(placed(&main));
            main.showFloatBar(true);
        }
        QWidget *bar = main.frmFloatForm();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(placed(&main) && placed(bar));
        QTRY_VERIFY2_WITH_TIMEOUT(
            QApplication::activeWindow() == &main, qPrintable(Desktop::activeWindowName()), 30000);
        QVERIFY(!activated.contains(bar->windowHandle()));
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setSelStart(0);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == doc->rtfText(), 30000);
        QVERIFY(Desktop::type(u"q"_s));
        QTRY_COMPARE_WITH_TIMEOUT(doc->rtfText()->text(), u"qabc"_s, 30000);
    }

    // With a window that locks the frame up, the greyed float bar stays on top no more and the
    // locking window is above it; a click on the bar (a frame that is not maximised leaves it in
    // sight), and then on the greyed frame, leaves the activation and the keys with the locking
    // window. The bar is on top again after.
    void aClickOnTheFloatBarLeavesTheKeysWithTheLockingWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Convert Fonts") << u"convert"_s << u"frmContinue"_s;
        QTest::newRow("Plugin Manager") << u"plugin_manager"_s << u"frmPlugin"_s;
    }
    void aClickOnTheFloatBarLeavesTheKeysWithTheLockingWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        mainwindow::frmMain &main = start();
        main.setGeometry(20, 320, 640, 520);
        main.show();
        newDocument(u"abc"_s, u"Tahoma"_s, 12)->rtfText()->setFocus();
        main.showFloatBar(true);
        QTRY_VERIFY_WITH_TIMEOUT(main.frmFloatForm() && main.frmFloatForm()->isVisible(), 30000);
        QWidget *bar = main.frmFloatForm();

        main.action(command)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindow(window), 30000);
        QWidget *locking = shownWindow(window);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == locking, 30000);
        QVERIFY(!bar->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(above(locking, bar), 30000);
        QVERIFY(placed(&main) && placed(bar) && placed(locking));

        // The window manager activates what was clicked; the activation and the keys go back.
        Watch clicked;
        Watch keys;
        keys.window = locking;
        qApp->installEventFilter(&clicked);
        qApp->installEventFilter(&keys);
        for (QWidget *target : { bar, static_cast<QWidget *>(&main), bar }) {
            clicked.window = target;
            const int activations = clicked.activations;
            const QPoint at
                = target == bar ? bar->frameGeometry().center() : bareFramePoint(&main, locking);
            QVERIFY(clickAt(at));
            QTRY_VERIFY_WITH_TIMEOUT(clicked.activations > activations, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == locking, 30000);
            const int typed = keys.keys;
            QVERIFY(Desktop::key(u"shift"_s));
            QTRY_VERIFY_WITH_TIMEOUT(keys.keys > typed, 30000);
        }
        qApp->removeEventFilter(&clicked);
        qApp->removeEventFilter(&keys);

        locking->close();
        QTRY_VERIFY_WITH_TIMEOUT(main.isEnabled() && bar->isEnabled(), 30000);
        QVERIFY(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_VERIFY_WITH_TIMEOUT(above(bar, &main), 30000);
    }

    // The lock ends as its window goes: while the user is in that window the frame takes the
    // activation and the keys; while the user is in another program, that program keeps them.
    void aLockEndingLeavesTheActivationWhereTheUserIs_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("in the locking window") << false;
        QTest::newRow("in another program") << true;
    }
    void aLockEndingLeavesTheActivationWhereTheUserIs()
    {
        QFETCH(bool, elsewhere);
        mainwindow::frmMain &main = start();
        main.showMaximized();
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setSelStart(0);
        doc->rtfText()->setFocus();
        QWidget holder(nullptr, Qt::Dialog);
        holder.resize(300, 200);
        main.enabledLock().take();
        holder.show();
        holder.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &holder, 30000);

        OtherProgram other;
        if (elsewhere) {
            QVERIFY(other.start());
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeWindow(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(
                QGuiApplication::applicationState() != Qt::ApplicationActive, 30000);
        }
        main.enabledLock().release();
        holder.close();
        QVERIFY(main.isEnabled());
        if (!elsewhere) {
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == doc->rtfText(), 30000);
            QVERIFY(Desktop::type(u"q"_s));
            QTRY_COMPARE_WITH_TIMEOUT(doc->rtfText()->text(), u"qabc"_s, 30000);
            return;
        }
        // Nothing of ours may come up; the wait ends early only when something does.
        QVERIFY(!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 3000));
        QCOMPARE(Desktop::activeWindow(), other.window);
        QCOMPARE(doc->rtfText()->text(), u"abc"_s);
    }
};

QTEST_MAIN(tst_KeysLand)
#include "tst_keysland.moc"
