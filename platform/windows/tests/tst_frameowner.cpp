#include "platform/windows/frameowner.h"

#include "tests/e2e/desktop.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <memory>

using pelapad::platform::FrameOwner;

class tst_FrameOwner : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_frame;
    FrameOwner *m_owner = nullptr;

    void activate(QWidget *window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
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

    // Only windows that come up while the frame is locked are owned, and only windows of their
    // own: a dialog with a Qt parent belongs to that parent, a pop-up to no one.
    void windowsThatComeUpWhileLockedAreOwned_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("owned");
        QTest::newRow("window, locked") << QStringLiteral("window") << true << true;
        QTest::newRow("window, not locked") << QStringLiteral("window") << false << false;
        QTest::newRow("window on top, locked") << QStringLiteral("on top") << true << true;
        QTest::newRow("dialog of a window") << QStringLiteral("child dialog") << true << false;
        QTest::newRow("tool palette") << QStringLiteral("tool") << true << false;
        QTest::newRow("pop-up menu") << QStringLiteral("menu") << true << false;
    }
    void windowsThatComeUpWhileLockedAreOwned()
    {
        QFETCH(QString, kind);
        QFETCH(bool, locked);
        QFETCH(bool, owned);
        QWidget other;
        std::unique_ptr<QWidget> window;
        if (kind == u"window")
            window = std::make_unique<QWidget>(nullptr, Qt::Window);
        else if (kind == u"on top")
            window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        else if (kind == u"child dialog")
            window = std::make_unique<QDialog>(&other);
        else if (kind == u"tool")
            window = std::make_unique<QWidget>(nullptr, Qt::Tool);
        else
            window = std::make_unique<QMenu>();
        window->resize(100, 80);
        m_owner->setLocked(locked);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(m_owner->owns(window.get()), owned);
        QCOMPARE(window->windowHandle()->transientParent() == m_frame->windowHandle(), owned);
        if (owned) {
            // The window keeps its own hints, and stays owned after the lock is given back.
            QCOMPARE(window->windowType(), Qt::Dialog);
            QCOMPARE(window->windowHandle()->type(), Qt::Dialog);
            QCOMPARE(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), kind == u"on top");
            m_owner->setLocked(false);
            window->hide();
            window->show();
            QVERIFY(m_owner->owns(window.get()));
        }
    }

    // The frame activated while it is locked (a click on it) gives the activation back to the
    // window the user was in; unlocked, it keeps it.
    void lockedFrameHandsTheActivationBack_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("bar");
        QTest::newRow("locked") << true << false;
        QTest::newRow("not locked") << false << false;
        // A tool window locked with the frame (disabled) is activated, then the frame: the
        // window the user was in gets the activation back both times.
        QTest::newRow("locked, a bar locked with it first") << true << true;
    }
    void lockedFrameHandsTheActivationBack()
    {
        QFETCH(bool, locked);
        QFETCH(bool, bar);
        m_owner->setLocked(locked);
        QWidget holder(nullptr, Qt::Window);
        holder.resize(100, 80);
        holder.show();
        activate(&holder);
        QWidget tool(nullptr, Qt::Tool);
        if (bar) {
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
        if (locked) {
            QTRY_COMPARE(QApplication::activeWindow(), &holder);
            QCOMPARE(m_owner->lastActive(), &holder);
        } else {
            QTRY_COMPARE(QApplication::activeWindow(), m_frame.get());
            QCoreApplication::processEvents(); // where a queued hand-back would run
            QCOMPARE(QApplication::activeWindow(), m_frame.get());
            QCOMPARE(m_owner->lastActive(), m_frame.get());
        }
        QVERIFY(m_owner->activationIsOurs());
    }

    // The activation that goes from a window of ours to another program is no longer ours to
    // give, unless a plug-in the frame started runs: its window is taken to be where it went.
    void activationThatLeavesForAPluginStaysOurs_data()
    {
        QTest::addColumn<bool>("pluginRuns");
        QTest::newRow("another program") << false;
        QTest::newRow("a plug-in of ours") << true;
    }
    void activationThatLeavesForAPluginStaysOurs()
    {
        QFETCH(bool, pluginRuns);
        using pelapad::testing::Desktop;
        if (QGuiApplication::platformName() != u"xcb" || !Desktop::available()
            || !Desktop::hasWindowManager())
            QSKIP("needs another program's window: xcb under tests/xcb/run-xcb.sh");
        m_owner->setPluginRunning([pluginRuns] { return pluginRuns; });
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
        QCOMPARE(m_owner->activationIsOurs(), pluginRuns);
        // Back in the program, it is ours again.
        activate(m_frame.get());
        QVERIFY(m_owner->activationIsOurs());
        other.kill();
        other.waitForFinished(30000);
    }
};

QTEST_MAIN(tst_FrameOwner)
#include "tst_frameowner.moc"
