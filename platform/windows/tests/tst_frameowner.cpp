#include "platform/windows/activation.h"
#include "platform/windows/frameowner.h"
#include "platform/windows/ownership.h"
#include "platform/windows/windowmanager.h"

#include "tests/e2e/desktop.h"
#include "tests/support/placed.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using pelapad::platform::FrameOwner;
using pelapad::testing::Desktop;
using namespace Qt::StringLiterals;

class tst_FrameOwner : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_frame;
    FrameOwner *m_owner = nullptr;

    // Active as the window manager has it too: a window manager that is still at an earlier
    // activation (a window it focuses as it maps it) would move it on afterwards.
    void activate(QWidget *window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (pelapad::testing::windowManagerPlaces() && Desktop::available()) {
            QVERIFY(pelapad::testing::placed(window));
            QTRY_COMPARE(Desktop::activeWindow(), QString::number(window->winId()));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_frame = std::make_unique<QWidget>();
        m_frame->setObjectName(QStringLiteral("frame"));
        m_frame->resize(400, 300);
        m_owner = new FrameOwner(m_frame.get());
        m_frame->show();
        activate(m_frame.get());
    }
    void cleanup()
    {
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window is owned where the code that makes it or takes the lock says so, never by a
    // guess: a window that merely comes up while the frame is locked stays its own.
    void nothingIsOwnedByAGuess()
    {
        m_owner->setLocked(true);
        QWidget window(nullptr, Qt::Window);
        window.resize(100, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!m_owner->owns(&window));
        QCOMPARE(pelapad::platform::ownerOf(&window), nullptr);
        QCOMPARE(window.windowType(), Qt::Window);
        m_owner->setLocked(false);
    }

    // The owner named: the window becomes a dialog whose transient parent is the owner's window
    // (what the window manager keeps above its owner), keeps its other hints, and is no Qt child
    // of the owner (so a locked owner does not disable it). A window already up is shown again.
    void ownerIsGiven_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("window") << QStringLiteral("window") << false;
        QTest::newRow("window on top") << QStringLiteral("on top") << false;
        QTest::newRow("window already up") << QStringLiteral("window") << true;
        QTest::newRow("window of another window") << QStringLiteral("nested") << false;
    }
    void ownerIsGiven()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shownFirst);
        QWidget middle(nullptr, Qt::Window);
        middle.resize(200, 150);
        middle.show();
        QWidget *owner = kind == u"nested" ? &middle : m_frame.get();
        QWidget window(
            nullptr, kind == u"on top" ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window);
        window.resize(100, 80);
        if (shownFirst) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        pelapad::platform::setOwner(&window, owner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowType(), Qt::Dialog);
        QCOMPARE(window.windowHandle()->type(), Qt::Dialog);
        QCOMPARE(window.windowHandle()->transientParent(), owner->windowHandle());
        QCOMPARE(pelapad::platform::ownerOf(&window), owner);
        QCOMPARE(m_owner->owns(&window), owner == m_frame.get());
        QCOMPARE(window.parentWidget(), nullptr);
        QCOMPARE(bool(window.windowFlags() & Qt::WindowStaysOnTopHint), kind == u"on top");
        owner->setEnabled(false);
        QVERIFY(window.isEnabled());
        owner->setEnabled(true);
    }

    // A window given no place opens centred on its owner, else on the window it is opened
    // from; one given a place keeps it.
    void windowWithoutAPlaceOpensCentredOnItsOwner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("owned by another window") << QStringLiteral("owned");
        QTest::newRow("owned by no one") << QStringLiteral("free");
        QTest::newRow("given a place") << QStringLiteral("placed");
    }
    void windowWithoutAPlaceOpensCentredOnItsOwner()
    {
        QFETCH(QString, kind);
        m_frame->setGeometry(40, 40, 500, 400);
        QWidget owner(nullptr, Qt::Window);
        owner.setGeometry(300, 200, 300, 240);
        owner.show();
        QVERIFY(pelapad::testing::placed(&owner));
        QVERIFY(pelapad::testing::placed(m_frame.get()));
        QWidget window(nullptr, Qt::Window);
        window.resize(100, 80);
        if (kind == u"owned")
            pelapad::platform::setOwner(&window, &owner);
        if (kind == u"placed")
            window.move(7, 9);
        pelapad::platform::openWindow(&window, m_frame.get());
        QVERIFY(pelapad::testing::placed(&window));
        if (kind == u"placed") {
            QCOMPARE(window.pos(), QPoint(7, 9));
            return;
        }
        const QWidget *around = kind == u"owned" ? &owner : m_frame.get();
        // The window and its owner are framed alike, so their insides share a centre.
        const QPoint centre = window.geometry().center();
        const QPoint expected = around->geometry().center();
        QVERIFY2((centre - expected).manhattanLength() <= 4,
            qPrintable(QStringLiteral("centre %1,%2, expected %3,%4")
                           .arg(centre.x())
                           .arg(centre.y())
                           .arg(expected.x())
                           .arg(expected.y())));
    }

    // A window opened while windows of the program that stay on top are up over the place it
    // would take opens beside them, clear of every one of them, not under any.
    // Every way a window opens goes through the one rule.
    static void open(QWidget *window, QWidget *from, const QString &how)
    {
        if (how == u"placed when shown") {
            pelapad::platform::placeWhenShown(window, from);
            window->show();
        } else {
            pelapad::platform::openWindow(window, from);
        }
    }
    static void addOpenings()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<Qt::WindowType>("type");
    }

    void aWindowOpensBesideTheWindowsThatStayOnTop_data()
    {
        addOpenings();
        QTest::addColumn<bool>("second");
        for (const QString &how : { u"opened"_s, u"placed when shown"_s }) {
            QTest::addRow("%s, one window on top", qPrintable(how)) << how << Qt::Window << false;
            // The room beside the first lies under the second.
            QTest::addRow("%s, the room beside one under another", qPrintable(how))
                << how << Qt::Window << true;
            // A window that stays on top itself (the zoom window, a progress window).
            QTest::addRow("%s, a tool window on top", qPrintable(how)) << how << Qt::Tool << false;
        }
    }
    void aWindowOpensBesideTheWindowsThatStayOnTop()
    {
        QFETCH(QString, how);
        QFETCH(Qt::WindowType, type);
        QFETCH(bool, second);
        m_frame->setGeometry(40, 40, 600, 500);
        QVERIFY(pelapad::testing::placed(m_frame.get()));
        const QPoint middle = m_frame->geometry().center();
        QWidget onTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        onTop.setGeometry(middle.x() - 50, middle.y() - 50, 100, 100);
        QWidget bar(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        // Over the places left of, right of, above and below the first.
        bar.setGeometry(middle.x() - 300, middle.y() - 260, 600, 520);
        onTop.show();
        QVERIFY(pelapad::testing::placed(&onTop));
        if (second) {
            bar.show();
            QVERIFY(pelapad::testing::placed(&bar));
        }
        QWidget window(nullptr,
            type == Qt::Tool ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::WindowFlags(type));
        window.resize(150, 120);
        open(&window, m_frame.get(), how);
        QVERIFY(pelapad::testing::placed(&window));
        QCOMPARE(pelapad::platform::ownerOf(&window), nullptr);
        const auto rect = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        QVERIFY2(!window.frameGeometry().intersects(onTop.frameGeometry()),
            qPrintable(
                QStringLiteral("the window at %1 opens under the window that stays on top at %2")
                    .arg(rect(window.frameGeometry()), rect(onTop.frameGeometry()))));
        QVERIFY2(!second || !window.frameGeometry().intersects(bar.frameGeometry()),
            qPrintable(QStringLiteral(
                "the window at %1 opens under another window that stays on top at %2")
                           .arg(rect(window.frameGeometry()), rect(bar.frameGeometry()))));
    }

    // Where the screen has no room beside it, the window opens above the window that stays on
    // top: owned by it, which the window manager keeps it above, while it is shown; shown again
    // later, it is owned as before.
    void aWindowWithNoRoomBesideAnOnTopWindowIsOwnedByIt_data()
    {
        addOpenings();
        for (const QString &how : { u"opened"_s, u"placed when shown"_s }) {
            QTest::addRow("%s", qPrintable(how)) << how << Qt::Window;
            QTest::addRow("%s, a tool window on top", qPrintable(how)) << how << Qt::Tool;
        }
    }
    void aWindowWithNoRoomBesideAnOnTopWindowIsOwnedByIt()
    {
        QFETCH(QString, how);
        QFETCH(Qt::WindowType, type);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        m_frame->setGeometry(screen.adjusted(20, 20, -20, -20));
        QWidget onTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        onTop.setGeometry(
            QRect(QPoint(), QSize(100, 100)).translated(screen.center() - QPoint(50, 50)));
        onTop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onTop));
        const Qt::WindowFlags flags
            = type == Qt::Tool ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::WindowFlags(type);
        QWidget window(nullptr, flags);
        window.resize(screen.width() * 3 / 5, screen.height() * 3 / 5);
        pelapad::platform::setOwner(&window, m_frame.get());
        open(&window, m_frame.get(), how);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(pelapad::platform::ownerOf(&window), &onTop);
        // No window changes its layer for it.
        QVERIFY(onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), type == Qt::Tool);
        window.hide();
        onTop.hide();
        open(&window, m_frame.get(), how);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(pelapad::platform::ownerOf(&window), m_frame.get());
    }

    // The frame activated while the window named as its lock's holder is up (a click on it) gives
    // the activation back to the window the user was in; unlocked, or only busy with no holder
    // up, it keeps it, also while a window it owns that holds no lock (a tool window) is up.
    void lockedFrameHandsTheActivationBack_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("owned");
        QTest::newRow("locked") << true << false << true << true;
        QTest::newRow("not locked") << false << false << false << false;
        // A tool window locked with the frame (disabled) is activated, then the frame: the
        // window the user was in gets the activation back both times.
        QTest::newRow("locked, a bar locked with it first") << true << true << true << true;
        QTest::newRow("only busy") << true << false << false << false;
        QTest::newRow("only busy, a tool window of its own up") << true << false << false << true;
    }
    void lockedFrameHandsTheActivationBack()
    {
        QFETCH(bool, locked);
        QFETCH(bool, bar);
        QFETCH(bool, held);
        QFETCH(bool, owned);
        QWidget holder(nullptr, Qt::Window);
        if (owned)
            pelapad::platform::setOwner(&holder, m_frame.get());
        if (held)
            m_owner->heldBy(&holder, true);
        m_owner->setLocked(locked);
        holder.resize(100, 80);
        holder.show();
        activate(&holder);
        QWidget tool(nullptr, Qt::Tool);
        if (bar) {
            m_owner->lockWith(&tool);
            tool.resize(100, 30);
            tool.setEnabled(false);
            tool.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tool));
            tool.activateWindow();
            QCoreApplication::processEvents();
            QTRY_COMPARE(QApplication::activeWindow(), &holder);
            QCOMPARE(m_owner->lastActive(), &holder);
        }
        m_frame->activateWindow();
        if (locked && held) {
            QTRY_COMPARE(QApplication::activeWindow(), &holder);
            QCOMPARE(m_owner->lastActive(), &holder);
        } else {
            QTRY_COMPARE(QApplication::activeWindow(), m_frame.get());
            if (pelapad::testing::windowManagerPlaces() && Desktop::available())
                QTRY_COMPARE(Desktop::activeWindow(), QString::number(m_frame->winId()));
            QCoreApplication::processEvents(); // where a queued hand-back would run
            QCOMPARE(QApplication::activeWindow(), m_frame.get());
            QCOMPARE(m_owner->lastActive(), m_frame.get());
        }
        QVERIFY(m_owner->activationIsOurs());
        m_owner->heldBy(&holder, false);
    }

    // A locked window accepts no focus while the window named as its lock's holder is up (the
    // toolkit then asks for none on a press, and the window manager gives it none): the frame, a
    // window locked with it, and a window of ours disabled (Font Tables under Search Fonts, which
    // names itself at the frame's lock). The lock given back, it accepts the focus again, unless
    // it accepted none of its own. A window only busy, with no holder up, accepts the focus all
    // along, also while a window it owns that holds no lock is up, and refuses it once the holder
    // comes up.
    void aLockedWindowAcceptsNoFocus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("named");
        QTest::newRow("the frame") << QStringLiteral("frame") << true << true;
        QTest::newRow("a bar locked with the frame") << QStringLiteral("bar") << true << true;
        QTest::newRow("a disabled window of ours") << QStringLiteral("disabled") << true << true;
        QTest::newRow("a bar that accepts no focus of its own")
            << QStringLiteral("own") << true << true;
        QTest::newRow("the frame, only busy") << QStringLiteral("frame") << false << true;
        QTest::newRow("a disabled window of ours, only busy")
            << QStringLiteral("disabled") << false << true;
        QTest::newRow("the frame, only busy, a tool window of its own up")
            << QStringLiteral("frame") << true << false;
        QTest::newRow("a bar locked with the frame, only busy, a tool window up")
            << QStringLiteral("bar") << true << false;
    }
    void aLockedWindowAcceptsNoFocus()
    {
        QFETCH(QString, kind);
        QFETCH(bool, held);
        QFETCH(bool, named);
        QWidget other(nullptr, kind == u"bar" || kind == u"own" ? Qt::Tool : Qt::Window);
        if (kind == u"own")
            other.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        other.resize(120, 60);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        if (kind == u"disabled")
            activate(&other);
        else if (kind != u"frame")
            m_owner->lockWith(&other);
        QWidget *locked = kind == u"frame" ? m_frame.get() : &other;
        const auto refuses = [locked] {
            return locked->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
                && locked->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
        };
        const auto lock = [&](bool on) {
            if (kind == u"disabled") {
                locked->setEnabled(!on);
                return;
            }
            m_owner->setLocked(on);
            m_frame->setEnabled(!on);
            if (kind != u"frame")
                other.setEnabled(!on);
        };
        // The window that holds the lock is owned by the window it locks: the frame, for a bar
        // locked with it. Named where the lock is taken, it holds it; merely owned, it does not.
        QWidget holder;
        pelapad::platform::setOwner(&holder, kind == u"disabled" ? locked : m_frame.get());
        holder.resize(100, 80);
        if (named)
            m_owner->heldBy(&holder, true);
        if (held)
            holder.show();
        lock(true);
        QCOMPARE(refuses(), (held && named) || kind == u"own");
        if (!named) {
            // Activated, the tool window does not lock it either.
            activate(&holder);
            QCOMPARE(refuses(), kind == u"own");
            lock(false);
            return;
        }
        if (!held) {
            // Refused once a window of its own holds the lock, as the activation goes to it.
            holder.show();
            activate(&holder);
            QVERIFY(refuses());
            holder.close();
            QTRY_VERIFY(!refuses());
        }
        m_owner->heldBy(&holder, false);
        lock(false);
        QCOMPARE(refuses(), kind == u"own");
    }

    // The window named as a lock's holder is modal, to the window manager, for the window it
    // locks while it holds the lock, as the toolkit's modal dialogs are: the lock taken before it
    // shows or while it is up, and again each time it comes up, as a window withdrawn loses its
    // states. Given back, it is modal no more.
    void theHolderIsModalForTheWindowItLocks_data()
    {
        QTest::addColumn<bool>("upFirst");
        QTest::newRow("taken before it shows") << false;
        QTest::newRow("taken while it is up") << true;
    }
    void theHolderIsModalForTheWindowItLocks()
    {
        if (!pelapad::testing::windowManagerPlaces())
            QSKIP("the window manager's states: on xcb with a window manager");
        QFETCH(bool, upFirst);
        QWidget holder;
        holder.resize(100, 80);
        const auto modal = [&holder] {
            return pelapad::platform::wm::hasState(
                xcb_window_t(holder.winId()), "_NET_WM_STATE_MODAL");
        };
        const auto comesUp = [&holder] {
            holder.show();
            QVERIFY(pelapad::testing::placed(&holder));
        };
        if (upFirst) {
            comesUp();
            QVERIFY(!modal());
        }
        m_owner->heldBy(&holder, true);
        m_owner->setLocked(true);
        comesUp();
        QTRY_VERIFY(modal());
        holder.hide();
        QTRY_VERIFY(!modal());
        comesUp();
        QTRY_VERIFY(modal());
        m_owner->heldBy(&holder, false);
        m_owner->setLocked(false);
        QTRY_VERIFY(!modal());
    }

    // The record of the activation lives with the program: a frame that has gone, or says it
    // goes, is asked nothing more about its plug-in.
    void aFrameThatWentIsAskedNothing_data()
    {
        QTest::addColumn<bool>("frameGone");
        QTest::newRow("the frame gone") << true;
        QTest::newRow("the frame going") << false;
    }
    void aFrameThatWentIsAskedNothing()
    {
        QFETCH(bool, frameGone);
        int asked = 0;
        auto frame = std::make_unique<QWidget>();
        auto *owner = new FrameOwner(frame.get());
        owner->setPluginRunning([&asked] { return ++asked > 0; });
        owner->setPluginHasActivation([&asked] { return ++asked > 0; });
        auto &record = pelapad::platform::Activation::instance();
        record.handBackFrom(m_frame.get());
        QVERIFY(asked > 0);
        asked = 0;
        if (frameGone)
            frame.reset();
        else
            owner->forgetPlugin();
        record.handBackFrom(m_frame.get());
        QCOMPARE(asked, 0);
    }

    // The activation that goes from a window of ours to another program is no longer ours to
    // give, unless a plug-in the frame started runs: then it is ours while the plug-in says it
    // has it.
    void activationThatLeavesForAPluginStaysOurs_data()
    {
        QTest::addColumn<bool>("pluginRuns");
        QTest::addColumn<bool>("pluginHasIt");
        QTest::newRow("another program") << false << false;
        QTest::newRow("a plug-in of ours") << true << true;
        QTest::newRow("a plug-in of ours that lost it") << true << false;
    }
    void activationThatLeavesForAPluginStaysOurs()
    {
        QFETCH(bool, pluginRuns);
        QFETCH(bool, pluginHasIt);
        if (QGuiApplication::platformName() != u"xcb" || !Desktop::available()
            || !Desktop::hasWindowManager())
            QSKIP("needs another program's window: xcb under tests/xcb/run-xcb.sh");
        m_owner->setPluginRunning([pluginRuns] { return pluginRuns; });
        m_owner->setPluginHasActivation([pluginHasIt] { return pluginHasIt; });
        QVERIFY(m_owner->activationIsOurs());
        QProcess other;
        other.start(QStringLiteral("xmessage"),
            { QStringLiteral("-title"), QStringLiteral("Other"), QStringLiteral("other") });
        QVERIFY(other.waitForStarted(30000));
        const auto window = Desktop::xdotool({ QStringLiteral("search"), QStringLiteral("--sync"),
            QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Other$") });
        QVERIFY(window);
        QVERIFY(
            Desktop::xdotool({ QStringLiteral("windowactivate"), window->section(u'\n', 0, 0) }));
        QTRY_VERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);
        QCOMPARE(m_owner->activationIsOurs(), pluginRuns && pluginHasIt);
        // Back in the program, by the window manager's word, it is ours again.
        activate(m_frame.get());
        QTRY_COMPARE(Desktop::activeWindow(), QString::number(m_frame->winId()));
        QVERIFY(m_owner->activationIsOurs());
        other.kill();
        other.waitForFinished(30000);
    }
};

QTEST_MAIN(tst_FrameOwner)
#include "tst_frameowner.moc"
