// Keys that land, on a desktop with a window manager and real input: the float bar coming up, a
// click on one of its buttons or a drag of its title leave them in the document, and the bar never
// takes the activation; a click on the float bar during a lock leaves them with the window that
// locked the frame; a lock that ends while the user is in another program leaves that program
// active, also where the user went there while the program waited for the browser to start. A
// minimised float bar shows again from the View menu.

#include "activation.h"
#include "desktop.h"
#include "windowwatch.h"

#include "../../mainwindow/tests/framefixture.h"
#include "mainwindow/forms/frmfloat.h"
#include "platform/desktop/desktopopener.h"
#include "platform/process/process.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>

using namespace pelapad;
using namespace Qt::StringLiterals;
using document::frmDocument;
using namespace pelapad::testing;
using platform::MsgAnswer;

namespace {

// Whether a window was disabled, however briefly.
struct Disabled : QObject
{
    bool seen = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && !static_cast<QWidget *>(watched)->isEnabled())
            seen = true;
        return false;
    }
};

// A converter that always works, as LibreOffice does where it is installed, at no cost.
struct WorkingWord : mainwindow::WordConverter
{
    std::optional<QByteArray> toRtf(const QString &) override
    {
        return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 abc}");
    }
    bool saveAsWord(const QByteArray &rtf, const QString &path) override
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size();
    }
};

} // namespace

class tst_KeysLand : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

    WorkingWord m_word;

    // The frame maximised with a document of "abc", the caret at its start, and the window
    // manager's activation.
    frmDocument *maximisedWithADocument()
    {
        mainwindow::frmMain &main = start();
        main.showMaximized();
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setSelStart(0);
        doc->rtfText()->setFocus();
        if (!placed(&main)
            || !QTest::qWaitFor(
                [&] { return Desktop::activeWindow() == QString::number(main.winId()); }, kWaitMs))
            return nullptr;
        return doc;
    }

    // Runs a command that keeps the frame busy with no window of its own up, the user's answers
    // scripted.
    void runBusy(const QString &command)
    {
        const QString file = m_dir->filePath(u"out"_s);
        if (command == u"previewhtml") {
            m_dialogs.answerMessage(MsgAnswer::OK);
            m_dialogs.answerMessage(MsgAnswer::No); // no style sheet
        } else if (command.startsWith(u"shtml2")) {
            m_dialogs.answerSave(platform::FileAnswer { file + u".html"_s, 1 });
            bool embedFonts = false;
            m_main->shtml2_Click(embedFonts, command.endsWith(u"view") ? 1 : 0, false);
            return;
        } else if (command == u"saveWord") {
            m_dialogs.answerSave(platform::FileAnswer { file + u".doc"_s, 1 });
            m_dialogs.answerMessage(MsgAnswer::Yes); // through the converter
        } else if (command == u"openword") {
            writeAll(file + u".doc"_s, "a Word document");
            m_dialogs.answerOpen(platform::FileAnswer { file + u".doc"_s, 1 });
        } else if (command == u"mnuFilePrint") {
            platform::PrintAnswer pdf;
            pdf.outputFile = file + u".pdf"_s;
            m_dialogs.answerPrint(pdf);
        } else if (command == u"mnuMail4") {
            m_dialogs.answerMessage(MsgAnswer::OK);
        }
        m_main->action(command)->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(Desktop::available() && Desktop::hasWindowManager(),
            "runs under tests/xcb/run-xcb.sh, with xdotool");
    }
    void init()
    {
        setUpFrame();
        m_services.word = &m_word;
    }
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

        // A click on the bar or on the greyed frame leaves the activation and the keys with the
        // locking window.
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
            const int presses = clicked.presses;
            QVERIFY(clickAt(at));
            // The press reached the window clicked; the bar, a toolbar, takes no activation.
            QTRY_VERIFY_WITH_TIMEOUT(clicked.presses > presses, 30000);
            if (target == bar)
                QCOMPARE(clicked.activations, activations);
            QTRY_VERIFY2_WITH_TIMEOUT(Desktop::activeWindow() == QString::number(locking->winId()),
                qPrintable(Desktop::activeWindowName()), 30000);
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
    // The same for a frame only busy, with no window of its own up: it keeps the activation
    // meanwhile, and has it and the keys after unless the user went to another program.
    void aLockEndingLeavesTheActivationWhereTheUserIs_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<bool>("held");
        QTest::newRow("in the locking window") << false << true;
        QTest::newRow("in another program") << true << true;
        QTest::newRow("only busy") << false << false;
        QTest::newRow("only busy, the user in another program") << true << false;
    }
    void aLockEndingLeavesTheActivationWhereTheUserIs()
    {
        QFETCH(bool, elsewhere);
        QFETCH(bool, held);
        frmDocument *doc = maximisedWithADocument();
        QVERIFY2(doc, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        QWidget holder(nullptr, Qt::Dialog);
        holder.resize(300, 200);
        main.enabledLock().take();
        if (held) {
            platform::setOwner(&holder, &main);
            holder.show();
            holder.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &holder, 30000);
        } else {
            // Busy, the frame keeps taking the focus: the window manager leaves it active.
            ActivationLog busy;
            QVERIFY(busy.onlyOver({ QString::number(main.winId()) }, 300));
        }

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
            QTRY_VERIFY_WITH_TIMEOUT(
                Desktop::activeWindow() == QString::number(main.winId()), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == doc->rtfText(), 30000);
            QVERIFY(Desktop::type(u"q"_s));
            QTRY_COMPARE_WITH_TIMEOUT(doc->rtfText()->text(), u"qabc"_s, 30000);
            return;
        }
        // Nothing of ours may come up, by the window manager's word; the watch ends early only
        // when something does.
        ActivationLog spy;
        QVERIFY(spy.neverActivates(QString::number(main.winId()), 3000));
        if (held)
            QVERIFY(spy.neverActivates(QString::number(holder.winId()), 0));
        roundTrip();
        QCOMPARE(spy.seen.constLast(), other.window);
        QCOMPARE(doc->rtfText()->text(), u"abc"_s);
    }

    // A command that keeps the frame busy with no window of its own up: once it is done, the frame
    // has the window manager's activation and a key typed with no click lands in the document.
    void keysLandAfterABusyCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Preview In Web Browser") << u"previewhtml"_s;
        QTest::newRow("Save as HTML") << u"shtml2"_s;
        QTest::newRow("Save as HTML, View ticked") << u"shtml2 view"_s;
        QTest::newRow("Save As Word Document") << u"saveWord"_s;
        QTest::newRow("Open Word Document") << u"openword"_s;
        QTest::newRow("Print to a PDF file") << u"mnuFilePrint"_s;
        QTest::newRow("Send File As rich text") << u"mnuMail2"_s;
        QTest::newRow("Send File As picture") << u"mnuMail1"_s;
        QTest::newRow("Send File As web page") << u"mnuMail4"_s;
    }
    void keysLandAfterABusyCommand()
    {
        QFETCH(QString, command);
        QVERIFY2(maximisedWithADocument(), qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        const QString frame = QString::number(main.winId());
        ActivationLog log;
        Disabled busy;
        main.installEventFilter(&busy);
        runBusy(command);
        main.removeEventFilter(&busy);
        QTRY_VERIFY_WITH_TIMEOUT(main.isEnabled(), 30000);
        // Where the frame was busy, the window manager names it active again only once it has
        // done all that the command asked of it (the frame minimised meanwhile): typed before,
        // a key may go nowhere.
        QTRY_VERIFY2_WITH_TIMEOUT(log.seen.constLast() == frame && (!busy.seen || log.changes > 0),
            qPrintable(log.describe()), 30000);
        frmDocument *active = main.ActiveForm();
        QVERIFY(active);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == active->rtfText(), 30000);
        const QString before = active->rtfText()->text();
        QVERIFY(Desktop::type(u"q"_s));
        QTRY_COMPARE_WITH_TIMEOUT(active->rtfText()->text().size(), before.size() + 1, 30000);
        QVERIFY(active->rtfText()->text().contains(u'q'));
    }

    // The browser hand-off waits for xdg-open, which a browser that is not yet running keeps for
    // seconds; the user goes to another program meanwhile (the window manager activates it while
    // the program is blocked). Once the command is done, that program keeps the activation, and a
    // key typed with no click reaches it, not the document.
    void keysStayInTheProgramTheUserWentToDuringTheBrowserHandOff_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Preview In Web Browser") << u"previewhtml"_s;
        QTest::newRow("Save as HTML, View ticked") << u"shtml2 view"_s;
    }
    void keysStayInTheProgramTheUserWentToDuringTheBrowserHandOff()
    {
        QFETCH(QString, command);
        OtherProgram other;
        QVERIFY(other.startTakingKeys());
        // The desktop's own opener, which runs xdg-open: here one that takes the user to the
        // other program and then takes seconds, as a browser's start does.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString handedOver = bin.filePath(u"handed-over"_s);
        QFile script(bin.filePath(u"xdg-open"_s));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\n"
            "timeout 60 xdotool windowactivate --sync \"$PELAPAD_OTHER_WINDOW\" || exit 3\n"
            "sleep 2\n"
            "echo \"$1\" >\"$PELAPAD_HANDED_OVER\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        qputenv("PELAPAD_OTHER_WINDOW", other.window.toLatin1());
        qputenv("PELAPAD_HANDED_OVER", QFile::encodeName(handedOver));
        const auto restore = qScopeGuard([&path] {
            qputenv("PATH", path);
            qunsetenv("PELAPAD_OTHER_WINDOW");
            qunsetenv("PELAPAD_HANDED_OVER");
        });
        platform::QProcessService processes;
        platform::SystemDesktopOpener desktop(processes);
        m_services.desktop = &desktop;

        frmDocument *doc = maximisedWithADocument();
        QVERIFY2(doc, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        const QString frame = QString::number(main.winId());
        runBusy(command);
        QTRY_VERIFY_WITH_TIMEOUT(main.isEnabled(), 30000);
        QVERIFY2(readAll(handedOver).endsWith(".html\n"), "the browser was handed nothing");
        // The frame is back from the task bar, and nothing of ours took the activation; the watch
        // ends early only when something does.
        QTRY_VERIFY_WITH_TIMEOUT(main.isVisible() && !main.isMinimized(), 30000);
        ActivationLog log;
        QVERIFY2(log.onlyOver({ other.window }, 3000), qPrintable(log.describe()));
        QCOMPARE(activeOnServer(), other.window);
        QVERIFY(Desktop::type(u"q"_s));
        QTRY_VERIFY_WITH_TIMEOUT(other.gotKey(u"q"_s), 30000);
        roundTrip();
        QCOMPARE(doc->rtfText()->text(), u"abc"_s);
        QVERIFY2(log.onlyOver({ other.window }, 0), qPrintable(log.describe()));
    }

    // The float bar is a toolbar: a click on one of its buttons runs the command and a drag of its
    // title moves it, and neither takes the activation or the keys from the document. The window
    // manager is told it takes no focus.
    void theFloatBarTakesClicksAndDragsNeverTheKeys_data()
    {
        QTest::addColumn<bool>("drag");
        QTest::newRow("a click on Copy") << false;
        QTest::newRow("a drag of its title") << true;
    }
    void theFloatBarTakesClicksAndDragsNeverTheKeys()
    {
        QFETCH(bool, drag);
        mainwindow::frmMain &main = start();
        main.setGeometry(20, 320, 640, 520);
        main.show();
        frmDocument *doc = newDocument(u"abc"_s, u"Tahoma"_s, 12);
        doc->rtfText()->setSelStart(0);
        doc->rtfText()->setFocus();
        main.showFloatBar(true);
        QTRY_VERIFY_WITH_TIMEOUT(main.frmFloatForm() && main.frmFloatForm()->isVisible(), 30000);
        mainwindow::frmFloat *bar = main.frmFloatForm();
        QVERIFY(placed(&main) && placed(bar));
        const QString frame = QString::number(main.winId());
        QTRY_VERIFY2_WITH_TIMEOUT(
            Desktop::activeWindow() == frame, qPrintable(Desktop::activeWindowName()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == doc->rtfText(), 30000);
        ActivationLog spy;
        if (drag) {
            // The native window's frame, which placed() waited for: the widget's own copy is
            // refreshed only by a move, and without the frame the point misses the title.
            const QRect outer = bar->windowHandle()->frameGeometry();
            const QRect inner = bar->windowHandle()->geometry();
            QVERIFY2(outer.top() < inner.top(), "the bar has no title to drag");
            const QPoint title(outer.center().x(), (outer.top() + inner.top()) / 2);
            const QPoint before = bar->pos();
            QVERIFY(Desktop::pointAt(title));
            QVERIFY(Desktop::xdotool({ u"mousedown"_s, u"1"_s }).has_value());
            // Past the window manager's drag threshold first, then on.
            QVERIFY(Desktop::pointAt(title + QPoint(20, 10)));
            QVERIFY(Desktop::pointAt(title + QPoint(60, 40)));
            QVERIFY(Desktop::xdotool({ u"mouseup"_s, u"1"_s }).has_value());
            // Handled once the window manager moved the bar and the program knows it.
            QTRY_VERIFY_WITH_TIMEOUT(bar->pos() != before, 30000);
        } else {
            QSignalSpy clicked(bar, &mainwindow::frmFloat::buttonClicked);
            QWidget *button = bar->Toolbar2()->widgetForAction(bar->button(u"Copy"_s));
            QVERIFY(button && clickAt(button->mapToGlobal(button->rect().center())));
            QTRY_COMPARE_WITH_TIMEOUT(clicked.size(), 1, 30000);
            QCOMPARE(clicked.constFirst().at(1).toString(), u"Copy"_s);
        }
        QVERIFY(Desktop::type(u"q"_s));
        QTRY_COMPARE_WITH_TIMEOUT(doc->rtfText()->text(), u"qabc"_s, 30000);
        const QString saved = m_dir->filePath(u"saved.rtf"_s);
        m_dialogs.answerSave(platform::FileAnswer { saved });
        QVERIFY(Desktop::key(u"ctrl+s"_s));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(saved).contains("qabc"), 30000);
        QVERIFY(spy.neverActivates(QString::number(bar->winId()), 0));
        roundTrip();
        QCOMPARE(spy.seen.constLast(), frame);
        // The window manager is told so.
        QProcess hints;
        hints.start(u"xprop"_s, { u"-id"_s, QString::number(bar->winId()), u"WM_HINTS"_s });
        QVERIFY(hints.waitForFinished(30000));
        QVERIFY2(hints.readAllStandardOutput().contains("accepts input or input focus: False"),
            "the bar asks the window manager for the keys");
    }

    // The float bar, minimised by the window manager, then turned off and on again from the View
    // menu: it shows, not as an icon.
    void aMinimisedFloatBarShowsAgain()
    {
        mainwindow::frmMain &main = start();
        main.setGeometry(20, 320, 640, 520);
        main.show();
        main.showFloatBar(true);
        QTRY_VERIFY_WITH_TIMEOUT(main.frmFloatForm() && main.frmFloatForm()->isVisible(), 30000);
        QWidget *bar = main.frmFloatForm();
        QVERIFY(placed(&main) && placed(bar));
        const auto viewable = [](const QWidget *window) {
            QProcess xwininfo;
            xwininfo.start(u"xwininfo"_s, { u"-id"_s, QString::number(window->winId()) });
            return xwininfo.waitForFinished(30000)
                && xwininfo.readAllStandardOutput().contains("IsViewable");
        };
        QVERIFY(
            Desktop::xdotool({ u"windowminimize"_s, u"--sync"_s, QString::number(bar->winId()) })
                .has_value());
        QTRY_VERIFY_WITH_TIMEOUT(bar->isMinimized() && !viewable(bar), 30000);

        QAction *item = main.action(u"mnuFlotbar"_s);
        QVERIFY(item && item->isChecked());
        item->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!main.floatBarShown(), 30000);
        item->trigger();
        QVERIFY(item->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(main.frmFloatForm() && main.frmFloatForm()->isVisible(), 30000);
        bar = main.frmFloatForm();
        QTRY_VERIFY2_WITH_TIMEOUT(viewable(bar), "the bar stays an icon", 30000);
        QVERIFY(!bar->isMinimized());
    }
};

QTEST_MAIN(tst_KeysLand)
#include "tst_keysland.moc"
