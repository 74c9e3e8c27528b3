// The plug-ins' own programs on a desktop with a window manager: a plug-in's windows are owned by
// the Plugin Manager that started it, which the main window owns; however the user comes back from
// another program, by Alt+Tab or a click on the manager or on the greyed main window, the plug-in's
// window takes the activation and stays above both; and a plug-in that the user left for another
// program leaves that program active when the plug-in manager goes.

#include "pluginfixture.h"
#include "windowwatch.h"

#include "document/forms/frmdocument.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace pelapad;
using namespace Qt::StringLiterals;
using namespace pelapad::testing;

namespace {

constexpr int kPluginWaitMs = 30000;
// How long a test watches that nothing else takes the activation once it is where it belongs.
constexpr int kSettleMs = 1000;

// The window that window is transient for, as the window manager reads it.
QString transientFor(const QString &window)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, { u"-id"_s, window, u"WM_TRANSIENT_FOR"_s });
    if (!xprop.waitForFinished(30000))
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const qsizetype at = line.indexOf(u"window id # "_s);
    if (at < 0)
        return {};
    return QString::number(line.mid(at + 12).trimmed().toULongLong(nullptr, 16));
}

// The window's inside and its frame's outer rectangle on the screen, once the window manager has
// framed it (its frame's extents are set) and no longer moves it: the same at three looks in a
// row. Empty when that does not come.
struct Place
{
    QRect inner;
    QRect outer;
};
Place placed(const QString &window)
{
    const auto look = [&window]() -> std::optional<Place> {
        QProcess xprop;
        xprop.start(u"xprop"_s, { u"-id"_s, window, u"_NET_FRAME_EXTENTS"_s });
        if (!xprop.waitForFinished(30000))
            return std::nullopt;
        const QStringList extents = QString::fromLocal8Bit(xprop.readAllStandardOutput())
                                        .section(u'=', 1)
                                        .split(u',', Qt::SkipEmptyParts);
        const auto shell = Desktop::xdotool({ u"getwindowgeometry"_s, u"--shell"_s, window });
        if (extents.size() != 4 || !shell)
            return std::nullopt;
        QHash<QString, int> values;
        for (const QString &line : shell->split(u'\n'))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
        const QRect inner(values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s),
            values.value(u"HEIGHT"_s));
        const QMargins frame(extents.at(0).trimmed().toInt(), extents.at(2).trimmed().toInt(),
            extents.at(1).trimmed().toInt(), extents.at(3).trimmed().toInt());
        return Place { inner, inner.marginsAdded(frame) };
    };
    std::optional<Place> last;
    int same = 0;
    if (!QTest::qWaitFor(
            [&] {
                const std::optional<Place> now = look();
                same = now && last && now->outer == last->outer && now->inner == last->inner
                    ? same + 1
                    : 0;
                last = now;
                return same >= 2;
            },
            kPluginWaitMs))
        return {};
    return *last;
}

// A point of the frame's inside, near a corner, that none of the windows covers.
QPoint uncoveredFramePoint(const QRect &area, const QList<QRect> &windows)
{
    for (const QPoint &p :
        { area.bottomLeft() + QPoint(40, -60), area.bottomRight() + QPoint(-40, -60),
            area.topLeft() + QPoint(40, 120), area.topRight() + QPoint(-40, 120) }) {
        if (std::none_of(windows.begin(), windows.end(),
                [&p](const QRect &w) { return w.adjusted(-10, -10, 10, 10).contains(p); }))
            return p;
    }
    return {};
}

} // namespace

class tst_PluginWindow : public QObject, private testing::PluginFixture
{
    Q_OBJECT

    // The user leaves the plug-in's window by Alt+Tab, goes to another program and comes back to
    // the program: by the window manager's activation of the manager (as a task bar does), by a
    // click on the manager's title bar and by two clicks on the greyed frame. Each time the
    // plug-in's window takes the activation and stays above the manager, which stays above the
    // frame.
    void thePluginsWindowStaysAbove(shell::frmPlugin &manager, const QString &window)
    {
        mainwindow::frmMain &main = *m_main;
        const QString frame = QString::number(main.winId());
        const QString host = QString::number(manager.winId());
        QCOMPARE(transientFor(window), host);
        QCOMPARE(transientFor(host), frame);
        const Place managerPlace = placed(host);
        const Place pluginPlace = placed(window);
        QVERIFY(managerPlace.outer.isValid() && pluginPlace.outer.isValid());
        QTRY_VERIFY_WITH_TIMEOUT(above(window, host) && above(host, frame), kPluginWaitMs);

        {
            ActivationLog log;
            QVERIFY(Desktop::key(u"alt+Tab"_s));
            roundTrip();
            // Whatever the window manager chose, the plug-in's window ends with the activation,
            // and nothing of ours takes it meanwhile.
            QVERIFY2(log.comesToOnly(window, {}, kSettleMs), qPrintable(log.describe()));
            QVERIFY2(above(window, host), "Alt+Tab brought the manager over the plug-in's window");
            QVERIFY(above(host, frame));
        }
        OtherProgram other;
        QVERIFY(other.start());

        QList<QRect> covering { pluginPlace.outer, managerPlace.outer, placed(other.window).outer };
        if (const QWidget *floatBar = shownWindow(u"frmFloat"_s))
            covering << placed(QString::number(floatBar->winId())).outer;
        const QPoint bare = uncoveredFramePoint(placed(frame).inner, covering);
        QVERIFY2(!bare.isNull(), "the windows cover the frame");
        const QPoint title(managerPlace.outer.center().x(),
            (managerPlace.outer.top() + managerPlace.inner.top()) / 2);
        const std::pair<const char *, std::function<bool()>> ways[] = {
            { "the manager activated",
                [&] {
                    return Desktop::xdotool({ u"windowactivate"_s, host }).has_value();
                } },
            { "a click on the manager's title bar", [&] { return clickAt(title); } },
            { "a click on the frame", [&] { return clickAt(bare); } },
            { "a second click on the frame", [&] { return clickAt(bare); } },
        };
        for (const auto &[way, comeBack] : ways) {
            QVERIFY(other.activate());
            QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), other.window, kPluginWaitMs);
            ActivationLog log;
            QVERIFY(comeBack());
            roundTrip();
            // From the other program straight to the plug-in's window: no window of ours, the
            // greyed frame or the manager, has the activation on the way or after.
            QVERIFY2(log.comesToOnly(window, { other.window }, kSettleMs),
                qPrintable(u"%1: %2"_s.arg(QLatin1String(way), log.describe())));
            QTRY_VERIFY2_WITH_TIMEOUT(
                above(window, host) && above(host, frame), way, kPluginWaitMs);
        }
        QVERIFY(main.isVisible() && manager.isVisible() && !main.isEnabled());
    }

private:
    // One row for each plug-in that brings a window of its own.
    static void bothPlugins()
    {
        QTest::addColumn<QString>("plugin");
        QTest::newRow("Romakan") << u"Romakan.sdll"_s;
        QTest::newRow("Tembar") << u"Tembar.sdll"_s;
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

    void aPluginsWindowStaysAboveTheManagerAndTakesTheClicks_data() { bothPlugins(); }
    void aPluginsWindowStaysAboveTheManagerAndTakesTheClicks()
    {
        QFETCH(QString, plugin);
        shell::frmPlugin *manager = loadPlugin(plugin);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        thePluginsWindowStaysAbove(*manager, m_pluginWindow);
        if (QTest::currentTestFailed())
            return;

        // Moved aside, the plug-in's window leaves the manager's buttons bare: they take a click
        // while the plug-in's window has the activation, and Cancel ends the plug-in.
        const QRect managerArea = placed(QString::number(manager->winId())).outer;
        {
            ActivationLog log;
            QVERIFY(Desktop::xdotool({ u"windowmove"_s, u"--sync"_s, m_pluginWindow,
                QString::number(managerArea.right() + 20), QString::number(managerArea.top()) }));
            QVERIFY(placed(m_pluginWindow).outer.left() > managerArea.right());
            // Moved, it keeps the activation.
            QVERIFY2(log.onlyOver({ m_pluginWindow }, kSettleMs), qPrintable(log.describe()));
        }
        // After the move, a click on the greyed frame leaves the activation with the plug-in.
        {
            const QRect frameArea = placed(QString::number(main.winId())).inner;
            QList<QRect> covering { placed(m_pluginWindow).outer, managerArea };
            if (const QWidget *floatBar = shownWindow(u"frmFloat"_s))
                covering << placed(QString::number(floatBar->winId())).outer;
            const QPoint bare = uncoveredFramePoint(frameArea, covering);
            QVERIFY2(!bare.isNull(), "the windows cover the frame");
            Presses presses(&main);
            ActivationLog log;
            QVERIFY(clickAt(bare));
            QTRY_VERIFY_WITH_TIMEOUT(presses.count > 0, kPluginWaitMs);
            QVERIFY2(log.onlyOver({ m_pluginWindow }, kSettleMs), qPrintable(log.describe()));
        }
        const auto *cancel = manager->findChild<QPushButton *>(u"Command4"_s);
        QVERIFY(cancel && clickAt(cancel->mapToGlobal(cancel->rect().center())));
        const QPointer<shell::frmPlugin> going(manager);
        QTRY_VERIFY_WITH_TIMEOUT(!going && main.isEnabled(), kPluginWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!stacking().contains(m_pluginWindow), kPluginWaitMs);
    }

    // The user types in Romakan and ends it by a click on the manager's Done, which the plug-in's
    // window leaves bare once moved aside: the typing comes back into the document, which takes
    // the keys.
    void theManagersDoneTakesBackWhatWasTypedInThePlugin()
    {
        shell::frmPlugin *manager = loadPlugin(u"Romakan.sdll"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        document::frmDocument *doc = main.ActiveForm();
        QVERIFY(doc);
        QVERIFY(Desktop::type(u"amma"_s));
        const QRect managerArea = placed(QString::number(manager->winId())).outer;
        QVERIFY(Desktop::xdotool({ u"windowmove"_s, u"--sync"_s, m_pluginWindow,
            QString::number(managerArea.right() + 20), QString::number(managerArea.top()) }));
        QVERIFY(placed(m_pluginWindow).outer.left() > managerArea.right());
        const auto *done = manager->findChild<QPushButton *>(u"Command3"_s);
        QVERIFY(done && clickAt(done->mapToGlobal(done->rect().center())));
        const QPointer<shell::frmPlugin> going(manager);
        QTRY_VERIFY_WITH_TIMEOUT(!going && main.isEnabled(), kPluginWaitMs);
        QCOMPARE(doc->rtfText()->text().trimmed(), u"am|m"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, kPluginWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(Desktop::activeWindow() == QString::number(main.winId()),
            qPrintable(Desktop::activeWindowName()), kPluginWaitMs);
        QVERIFY(Desktop::type(u"Z"_s));
        QTRY_VERIFY2_WITH_TIMEOUT(doc->rtfText()->text().contains(u'Z'),
            qPrintable(u"%1, focus on %2"_s.arg(Desktop::activeWindowName(),
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : u"nothing"_s)),
            kPluginWaitMs);
    }

    // Alt+Tab while a plug-in's window is up, also a second time, the manager activated (as a task
    // bar does) and a click on the greyed frame: the plug-in keeps the activation, and nothing of
    // ours stands above its window where they overlap, the greyed float bar, moved over it,
    // neither. Once the plug-in has ended, the bar is on top again.
    void nothingOfOursCoversAPluginsWindow_data() { bothPlugins(); }
    void nothingOfOursCoversAPluginsWindow()
    {
        QFETCH(QString, plugin);
        shell::frmPlugin *manager = loadPlugin(plugin);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        QWidget *bar = shownWindow(u"frmFloat"_s);
        QVERIFY(bar && !bar->isEnabled());
        const Place pluginPlace = placed(m_pluginWindow);
        const Place managerPlace = placed(idOf(manager));
        QVERIFY(pluginPlace.outer.isValid() && managerPlace.outer.isValid());
        // Over the right end of the plug-in's title bar.
        bar->move(pluginPlace.outer.right() - bar->frameGeometry().width() / 2,
            pluginPlace.outer.top() + 4);
        QTRY_VERIFY_WITH_TIMEOUT(
            placed(idOf(bar)).outer.intersects(pluginPlace.outer), kPluginWaitMs);
        const QPoint bare = uncoveredFramePoint(placed(idOf(&main)).inner,
            { pluginPlace.outer, managerPlace.outer, placed(idOf(bar)).outer });
        QVERIFY2(!bare.isNull(), "the windows cover the frame");
        const std::pair<const char *, std::function<bool()>> ways[] = {
            { "Alt+Tab", [] { return Desktop::key(u"alt+Tab"_s); } },
            { "Alt+Tab again", [] { return Desktop::key(u"alt+Tab"_s); } },
            { "the manager activated",
                [&] {
                    return Desktop::xdotool({ u"windowactivate"_s, idOf(manager) }).has_value();
                } },
            { "a click on the frame", [&] { return clickAt(bare); } },
        };
        for (const auto &[way, act] : ways) {
            ActivationLog log;
            QVERIFY(act());
            roundTrip();
            QVERIFY2(log.comesToOnly(m_pluginWindow, {}, kSettleMs),
                qPrintable(u"%1: %2"_s.arg(QLatin1String(way), log.describe())));
            const QRect pluginArea = placed(m_pluginWindow).outer;
            for (const QWidget *window : QList<const QWidget *> { &main, manager, bar }) {
                const Place place = placed(idOf(window));
                QVERIFY(place.outer.isValid());
                if (place.outer.intersects(pluginArea))
                    QVERIFY2(above(m_pluginWindow, idOf(window)),
                        qPrintable(u"%1: %2 over the plug-in's window"_s.arg(
                            QLatin1String(way), window->objectName())));
            }
        }
        manager->Command4_Click();
        QTRY_VERIFY_WITH_TIMEOUT(main.isEnabled() && bar->isEnabled(), kPluginWaitMs);
        QVERIFY(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_VERIFY_WITH_TIMEOUT(above(bar, &main), kPluginWaitMs);
    }

    // Romakan asks about the document's text before its window shows: the question is the
    // manager's too, above it. Once the plug-in's window goes, the manager takes the keys back,
    // not the locked frame.
    void aPluginsFirstQuestionIsOwnedAndItsEndHandsTheManagerTheKeys()
    {
        shell::frmPlugin *manager = loadPlugin(u"Romakan.sdll"_s, u"amma"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        thePluginsWindowStaysAbove(*manager, m_pluginWindow);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Desktop::xdotool({ u"key"_s, u"n"_s }));
        QTRY_VERIFY_WITH_TIMEOUT(
            Desktop::activeWindowName().startsWith(u"Romakan Plugin"_s), kPluginWaitMs);
        QCOMPARE(transientFor(Desktop::activeWindow()), QString::number(manager->winId()));
        QVERIFY(Desktop::xdotool({ u"key"_s, u"alt+F4"_s }));
        QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), idOf(manager), kPluginWaitMs);
        QVERIFY(!main.isEnabled());
        manager->Command4_Click();
        QTRY_VERIFY_WITH_TIMEOUT(main.isEnabled(), kPluginWaitMs);
    }

    // The user went from the plug-in to another program, and the manager goes meanwhile: the
    // other program keeps the activation. Still in the plug-in, the frame takes it back.
    void thePluginManagerGoingLeavesTheActivationWhereTheUserIs_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("Romakan, in another program") << u"Romakan.sdll"_s << true;
        QTest::newRow("Tembar, in another program") << u"Tembar.sdll"_s << true;
        QTest::newRow("Tembar, in the plug-in") << u"Tembar.sdll"_s << false;
    }
    void thePluginManagerGoingLeavesTheActivationWhereTheUserIs()
    {
        QFETCH(QString, plugin);
        QFETCH(bool, elsewhere);
        shell::frmPlugin *manager = loadPlugin(plugin);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        QTRY_VERIFY_WITH_TIMEOUT(manager->pluginHasActivation(), kPluginWaitMs);
        OtherProgram other;
        if (elsewhere) {
            QVERIFY(other.start());
            // The plug-in tells the host as its window lets the activation go.
            QTRY_VERIFY_WITH_TIMEOUT(!manager->pluginHasActivation(), kPluginWaitMs);
        }
        ActivationLog log;
        // Gone to another program, the user stays there: the plug-in takes nothing back.
        if (elsewhere)
            QVERIFY2(log.onlyOver({ other.window }, kSettleMs), qPrintable(log.describe()));
        manager->Command4_Click();
        QVERIFY(main.isEnabled());
        if (!elsewhere) {
            QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(), idOf(&main), kPluginWaitMs);
            return;
        }
        // Nothing of ours, nor the plug-in, may take the activation back.
        QVERIFY2(log.onlyOver({ other.window }, 3000), qPrintable(log.describe()));
    }
};

QTEST_MAIN(tst_PluginWindow)
#include "tst_pluginwindow.moc"
