// A plug-in's end on a desktop with a window manager, with the plug-ins' own programs: a plug-in's
// program ends as soon as its window's work is done or the manager asks, the manager holds nobody
// while it waits, and the keys typed next land in the document; the manager's Done takes back what
// the plug-in did, Cancel drops it. While a plug-in's window or question is up, Alt+Tab never
// makes the greyed float bar active.

#include "pluginfixture.h"
#include "windowwatch.h"

#include "document/forms/frmdocument.h"
#include "platform/richtext/richtextbox.h"
#include "platform/windows/windowmanager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace pelapad;
using namespace Qt::StringLiterals;
using namespace pelapad::testing;

namespace {

// Well under the time the manager gives a plug-in that does not end before it kills it.
constexpr qint64 kEndMs = 2000;

// Whether a process runs the program.
bool runs(const QString &program)
{
    const QString target = QFileInfo(program).canonicalFilePath();
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        entry.toInt(&number);
        if (number && QFileInfo(u"/proc/%1/exe"_s.arg(entry)).symLinkTarget() == target)
            return true;
    }
    return false;
}

} // namespace

class tst_PluginEnd : public QObject, private testing::PluginFixture
{
    Q_OBJECT

    // The plug-in's window (or another of its windows) moved aside, clear of the manager's
    // buttons.
    bool moveAside(shell::frmPlugin &manager, const QString &window = {})
    {
        const QString moved = window.isEmpty() ? m_pluginWindow : window;
        // Its place as the window manager has framed and placed it.
        if (!placed(&manager))
            return false;
        const int right = manager.frameGeometry().right();
        if (!Desktop::xdotool({ u"windowmove"_s, u"--sync"_s, moved, QString::number(right + 20),
                QString::number(manager.frameGeometry().top()) }))
            return false;
        return QTest::qWaitFor(
            [&] {
                const QString at
                    = Desktop::xdotool({ u"getwindowgeometry"_s, moved }).value_or(QString());
                const qsizetype from = at.indexOf(u"Position: "_s);
                return from >= 0 && at.mid(from + 10).section(u',', 0, 0).toInt() > right;
            },
            kWaitMs);
    }

    // Tembar's Replace All, by its keys: Alt+A goes first to it, then to About.
    static bool replaceAll() { return Desktop::key(u"alt+a"_s) && Desktop::key(u"space"_s); }

    // A message of the plug-in's is up, and then answered with a key.
    bool answer(const QString &key)
    {
        return QTest::qWaitFor([&] { return Desktop::activeWindow() != m_pluginWindow; }, kWaitMs)
            && Desktop::isDialog(Desktop::activeWindow()) && Desktop::key(key);
    }

    // A click on one of the manager's buttons, which the plug-in's window left bare; the time
    // from the click until the manager has gone and the frame takes input again.
    qint64 clickTheManagers(shell::frmPlugin *manager, const QString &button)
    {
        const auto *command = manager->findChild<QPushButton *>(button);
        if (!command)
            return -1;
        const QPointer<shell::frmPlugin> going(manager);
        QElapsedTimer clock;
        clock.start();
        if (!clickAt(command->mapToGlobal(command->rect().center()))
            || !QTest::qWaitFor([&] { return !going && m_main->isEnabled(); }, kWaitMs))
            return -1;
        const qint64 took = clock.elapsed();
        // The keys go where the window manager puts them: typed before it has given the frame
        // the activation, they reach the window that just went.
        if (!QTest::qWaitFor([&] { return activeOnServer() == idOf(m_main.get()); }, kWaitMs))
            return -1;
        return took;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(Desktop::available() && Desktop::hasWindowManager(),
            "runs under tests/xcb/run-xcb.sh, with xdotool");
    }
    void init() { setUpPlugins(); }
    void cleanup()
    {
        closeOtherWindows();
        tearDownPlugins();
    }

    // The plug-in ends by its own Done, and its program with it; or the manager's Done ends it, at
    // once and without holding the user, also while the plug-in's own close asks whether to save.
    // The typing comes back into the document, which takes the keys typed right after.
    void aPluginEndsAtOnceAndTheKeysLandInTheDocument_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<bool>("ownDone");
        QTest::addColumn<bool>("leftAsking");
        QTest::newRow("Romakan, the manager's Done") << u"Romakan.sdll"_s << false << false;
        QTest::newRow("Romakan, its own Done first") << u"Romakan.sdll"_s << true << false;
        QTest::newRow("Romakan, the manager's Done while its Done asks")
            << u"Romakan.sdll"_s << true << true;
        QTest::newRow("Tembar, the manager's Done") << u"Tembar.sdll"_s << false << false;
        QTest::newRow("Tembar, its own Done first") << u"Tembar.sdll"_s << true << false;
    }
    void aPluginEndsAtOnceAndTheKeysLandInTheDocument()
    {
        QFETCH(QString, plugin);
        QFETCH(bool, ownDone);
        QFETCH(bool, leftAsking);
        const bool romakan = plugin == u"Romakan.sdll";
        // Romakan's window comes up at once over an empty document; Tembar needs text to search.
        shell::frmPlugin *manager = loadPlugin(plugin, romakan ? QString() : u"x"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        document::frmDocument *doc = main.ActiveForm();
        QVERIFY(doc);
        if (romakan)
            QVERIFY(Desktop::type(u"amma"_s));
        if (leftAsking) {
            // Its question, left unanswered, and its window clear of the manager's buttons.
            QVERIFY(moveAside(*manager));
            QVERIFY(Desktop::key(u"alt+d"_s));
            QVERIFY(QTest::qWaitFor(
                [&] { return Desktop::isDialog(Desktop::activeWindow()); }, kWaitMs));
            QVERIFY(moveAside(*manager, Desktop::activeWindow()));
        } else if (ownDone) {
            QVERIFY(Desktop::key(u"alt+d"_s));
            // Romakan asks whether to save what it converted.
            if (romakan)
                QVERIFY(answer(u"alt+y"_s));
            QTRY_VERIFY_WITH_TIMEOUT(!stacking().contains(m_pluginWindow), kWaitMs);
            QTRY_VERIFY2_WITH_TIMEOUT(
                !runs(m_program), "its window went, its program runs on", kWaitMs);
        } else {
            QVERIFY(moveAside(*manager));
        }
        const qint64 took = clickTheManagers(manager, u"Command3"_s);
        QVERIFY(took >= 0);
        QVERIFY2(took < kEndMs, qPrintable(u"the manager held the user %1 ms"_s.arg(took)));
        QVERIFY(!runs(m_program));
        QCOMPARE(doc->rtfText()->text().trimmed(), romakan ? u"am|m"_s : u"x"_s);
        QVERIFY(Desktop::type(u"Z"_s));
        QTRY_VERIFY2_WITH_TIMEOUT(doc->rtfText()->text().contains(u'Z'),
            qPrintable(Desktop::activeWindowName()), kWaitMs);
    }

    // Tembar replaces all, the user moves its window aside and ends it from the manager: Done
    // takes the replacements back as Tembar's own Done would, Cancel drops them.
    void theManagerTakesBackTembarsReplacements_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Done") << u"Command3"_s << u"ac ac"_s;
        QTest::newRow("Cancel") << u"Command4"_s << u"abc abc"_s;
    }
    void theManagerTakesBackTembarsReplacements()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        shell::frmPlugin *manager = loadPlugin(u"Tembar.sdll"_s, u"abc abc"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        document::frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc);
        // The find box has the keys; the replace box stays empty.
        QVERIFY(Desktop::type(u"b"_s));
        QVERIFY(replaceAll());
        // "2 Items Replaced".
        QVERIFY(answer(u"Return"_s));
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::activeWindow(), m_pluginWindow, kWaitMs);
        QVERIFY(moveAside(*manager));
        const qint64 took = clickTheManagers(manager, button);
        QVERIFY(took >= 0);
        QVERIFY2(took < kEndMs, qPrintable(u"the manager held the user %1 ms"_s.arg(took)));
        QCOMPARE(doc->rtfText()->text().trimmed(), text);
        QTRY_VERIFY_WITH_TIMEOUT(!runs(m_program), kWaitMs);
    }

    // The user went to another program and back into the plug-in's window, so that the window
    // manager's choice once that window goes (the window that had the activation last before it)
    // is the other program: the window manager activated the plug-in's window (a task bar), or
    // the user clicked the greyed frame, which goes over the other program and hides it. The
    // plug-in ends by its own Done while the user is in it: the manager gets the keys back all the
    // same. The user who is in the other program as the plug-in's window closes stays there with
    // the keys.
    void aPluginsEndGivesTheKeysBackOnlyWhereTheUserWasInIt_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<bool>("inPlugin");
        QTest::newRow("in the plug-in, its Done and No to saving") << false << true;
        QTest::newRow("back by a click on the frame, in the plug-in, its Done") << true << true;
        QTest::newRow("in the other program as its window is closed") << false << false;
    }
    void aPluginsEndGivesTheKeysBackOnlyWhereTheUserWasInIt()
    {
        QFETCH(bool, byClick);
        QFETCH(bool, inPlugin);
        const QPointer<shell::frmPlugin> manager = loadPlugin(u"Romakan.sdll"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        const QString pluginWindow = m_pluginWindow;
        QVERIFY(moveAside(*manager));
        OtherProgram other;
        QVERIFY(other.startTakingKeys());
        QVERIFY(platform::wm::moveFrameTo(
            other.window.toUInt(), QPoint(0, 0), platform::wm::Source::User));
        QVERIFY(other.activate());
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), other.window, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!manager->pluginHasActivation(), kWaitMs);
        if (byClick) {
            // The click hands the plug-in's window the activation.
            QWidget *bar = shownWindow(u"frmFloat"_s);
            QVERIFY(bar && placed(bar));
            QVERIFY(clickAt(bareFramePoint(m_main.get(), bar)));
            QTRY_VERIFY_WITH_TIMEOUT(!other.isAbove(m_main.get()), kWaitMs);
        } else {
            QVERIFY(Desktop::xdotool({ u"windowactivate"_s, u"--sync"_s, pluginWindow }));
        }
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), pluginWindow, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->pluginHasActivation(), kWaitMs);
        if (inPlugin) {
            QVERIFY(Desktop::type(u"amma"_s));
            QVERIFY(Desktop::key(u"alt+d"_s));
            // "Do you want to save the converted text ?"
            QVERIFY(answer(u"alt+n"_s));
        } else {
            QVERIFY(other.activate());
            QTRY_VERIFY_WITH_TIMEOUT(!manager->pluginHasActivation(), kWaitMs);
            // As a task bar's close: Romakan, with nothing converted, asks nothing.
            QVERIFY(platform::wm::close(pluginWindow.toUInt(), platform::wm::Source::User));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!stacking().contains(pluginWindow), kWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(
            !runs(m_program), "its window went, its program runs on", kWaitMs);
        const QString keys = inPlugin ? idOf(manager) : other.window;
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), keys, kWaitMs);
        ActivationLog log;
        QVERIFY2(log.onlyOver({ keys }, 1000), qPrintable(log.describe()));
        if (inPlugin) {
            // The manager's Done, by its key.
            QVERIFY(Desktop::key(u"alt+d"_s));
            QTRY_VERIFY_WITH_TIMEOUT(!manager && m_main->isEnabled(), kWaitMs);
            QVERIFY(!other.gotKey(u"d"_s));
        } else {
            QVERIFY(Desktop::key(u"q"_s));
            QTRY_VERIFY_WITH_TIMEOUT(other.gotKey(u"q"_s), kWaitMs);
            QVERIFY(manager && !m_main->isEnabled());
            manager->Command4_Click();
            QTRY_VERIFY_WITH_TIMEOUT(m_main->isEnabled(), kWaitMs);
        }
    }

    // Alt+Tab, while a plug-in's window or its question is up, never makes the greyed float bar
    // active, not even for a moment.
    void altTabNeverActivatesTheGreyedFloatBar_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<bool>("question");
        QTest::newRow("Romakan's window") << u"Romakan.sdll"_s << false;
        QTest::newRow("Tembar's window") << u"Tembar.sdll"_s << false;
        QTest::newRow("Tembar's question") << u"Tembar.sdll"_s << true;
    }
    void altTabNeverActivatesTheGreyedFloatBar()
    {
        QFETCH(QString, plugin);
        QFETCH(bool, question);
        shell::frmPlugin *manager
            = loadPlugin(plugin, plugin == u"Romakan.sdll" ? QString() : u"abc"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        QWidget *bar = shownWindow(u"frmFloat"_s);
        QVERIFY(bar && !bar->isEnabled());
        QVERIFY(placed(bar));
        if (question) {
            QVERIFY(Desktop::type(u"b"_s));
            QVERIFY(replaceAll());
            QTRY_VERIFY_WITH_TIMEOUT(Desktop::activeWindow() != m_pluginWindow, kWaitMs);
            QVERIFY(Desktop::isDialog(Desktop::activeWindow()));
        }
        ActivationLog spy;
        const QString floatBar = QString::number(bar->winId());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(Desktop::key(u"alt+Tab"_s));
            QVERIFY2(spy.neverActivates(floatBar, 1000), "Alt+Tab made the float bar active");
        }
        QVERIFY(bar->isVisible() && !bar->isEnabled());
        manager->Command4_Click();
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isEnabled(), kWaitMs);
    }
};

QTEST_MAIN(tst_PluginEnd)
#include "tst_pluginend.moc"
