// The plug-ins' own programs on a desktop with a window manager: a plug-in's window is owned by
// the main window it was started from, a click on the greyed main window gives it the activation
// and leaves it above, and a plug-in that the user left for another program leaves that program
// active when the plug-in manager goes.

#include "desktop.h"
#include "windowwatch.h"

#include "../../mainwindow/tests/framefixture.h"
#include "platform/process/process.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTest>

using namespace pelapad;
using namespace Qt::StringLiterals;
using namespace pelapad::testing;

namespace {

constexpr int kPluginWaitMs = 30000;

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

// The window's outer rectangle on the screen, as xdotool gives it.
QRect geometryOf(const QString &window)
{
    const auto shell = Desktop::xdotool({ u"getwindowgeometry"_s, u"--shell"_s, window });
    if (!shell)
        return {};
    int values[4] = {};
    for (const QString &line : shell->split(u'\n')) {
        const QString key = line.section(u'=', 0, 0);
        const int value = line.section(u'=', 1).toInt();
        const char16_t *names[] = { u"X", u"Y", u"WIDTH", u"HEIGHT" };
        for (int i = 0; i < 4; ++i)
            if (key == QStringView(names[i]))
                values[i] = value;
    }
    return { values[0], values[1], values[2], values[3] };
}

} // namespace

class tst_PluginWindow : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

    platform::QProcessService m_processes;

    // The frame maximised, a document open and the plug-in loaded through the manager, its window
    // (or the question it asks first about the document's text) up and active.
    shell::frmPlugin *loadPlugin(const QString &plugin, const QString &text = QString())
    {
        const QString folder = m_dir->filePath(u"Plugins"_s);
        if (!QDir().mkpath(folder))
            return nullptr;
        const QString program
            = plugin == u"Romakan.sdll" ? QStringLiteral(ROMAKAN_EXE) : QStringLiteral(TEMBAR_EXE);
        if (!QFile::copy(program, folder + u'/' + plugin))
            return nullptr;
        // The plug-ins find the exchange file in the data folder their environment names.
        const QString dataHome = m_dir->filePath(u"data"_s);
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        platform::setDataFolderForTesting(dataHome + u"/Pelapad"_s);
        m_services.processes = &m_processes;
        mainwindow::frmMain &main = start();
        main.showMaximized();
        main.showFloatBar(true);
        // No text: Romakan asks nothing before its window shows.
        newDocument(text, u"Tahoma"_s, 12);
        main.action(u"plugin_manager"_s)->trigger();
        shell::frmPlugin *manager = main.frmPluginForm();
        if (!manager
            || !QTest::qWaitFor(
                [&] { return QApplication::activeWindow() == manager; }, kPluginWaitMs))
            return nullptr;
        const auto found = manager->File1()->findItems(plugin, Qt::MatchExactly);
        if (found.isEmpty())
            return nullptr;
        manager->File1()->setCurrentItem(found.first());
        manager->Command1_Click();
        const QString title = plugin == u"Tembar.sdll" ? u"Tembar"_s
            : text.isEmpty()                           ? u"Romakan Plugin For Pelapad 1.0"_s
                                                       : u"Romakan"_s;
        if (!QTest::qWaitFor(
                [&] {
                    m_pluginWindow = Desktop::activeWindow();
                    return Desktop::xdotool({ u"getwindowname"_s, m_pluginWindow })
                        .value_or(QString())
                        .startsWith(title);
                },
                kPluginWaitMs))
            return nullptr;
        return manager;
    }
    // The plug-in's window, once loadPlugin() found it active.
    QString m_pluginWindow;
    QByteArray m_dataHome;

    // Clicks twice a point of the greyed frame that neither the plug-in's window nor the manager
    // covers, the user having been in the manager last: each time the plug-in's window takes
    // the activation and stays above the frame.
    void clickTheLockedFrameTwice(shell::frmPlugin &manager, const QString &window)
    {
        mainwindow::frmMain &main = *m_main;
        const QString frame = QString::number(main.winId());
        const QRect pluginArea = geometryOf(window).adjusted(-10, -40, 10, 10);
        const QRect area = main.geometry();
        QPoint bare;
        for (const QPoint &p :
            { area.bottomLeft() + QPoint(40, -60), area.bottomRight() + QPoint(-40, -60),
                area.topLeft() + QPoint(40, 120), area.topRight() + QPoint(-40, 120) }) {
            if (!pluginArea.contains(p) && !manager.frameGeometry().contains(p)) {
                bare = p;
                break;
            }
        }
        QVERIFY2(!bare.isNull(), "the plug-in's window covers the frame");
        for (int click = 0; click < 2; ++click) {
            QVERIFY(Desktop::xdotool(
                { u"windowactivate"_s, u"--sync"_s, QString::number(manager.winId()) }));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &manager, kPluginWaitMs);
            QVERIFY(clickAt(bare));
            QTRY_VERIFY2_WITH_TIMEOUT(Desktop::activeWindow() == window,
                qPrintable(
                    u"click %1: %2 active"_s.arg(click + 1).arg(Desktop::activeWindowName())),
                kPluginWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(above(window, frame), kPluginWaitMs);
            QVERIFY(main.isVisible() && manager.isVisible());
        }
        QVERIFY(!main.isEnabled());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(Desktop::available() && Desktop::hasWindowManager(),
            "runs under tests/xcb/run-xcb.sh, with xdotool");
    }
    void init()
    {
        m_dataHome = qgetenv("XDG_DATA_HOME");
        setUpFrame();
    }
    void cleanup()
    {
        closeOtherWindows();
        tearDownFrame();
        platform::setDataFolderForTesting({});
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    void aClickOnTheLockedFrameGivesThePluginsWindowTheActivation_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::newRow("Romakan") << u"Romakan.sdll"_s;
        QTest::newRow("Tembar") << u"Tembar.sdll"_s;
    }
    void aClickOnTheLockedFrameGivesThePluginsWindowTheActivation()
    {
        QFETCH(QString, plugin);
        shell::frmPlugin *manager = loadPlugin(plugin);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        const QString window = m_pluginWindow;
        const QString frame = QString::number(main.winId());
        QCOMPARE(transientFor(window), frame);
        QTRY_VERIFY_WITH_TIMEOUT(above(window, frame), kPluginWaitMs);

        clickTheLockedFrameTwice(*manager, window);
        if (QTest::currentTestFailed())
            return;
        manager->Command4_Click();
        QTRY_VERIFY_WITH_TIMEOUT(main.isEnabled(), kPluginWaitMs);
    }

    // Romakan asks about the document's text before its window shows: the question is the host's
    // too, above the frame. Once the plug-in's window goes, the manager takes the keys back, not
    // the locked frame.
    void aPluginsFirstQuestionIsOwnedAndItsEndHandsTheManagerTheKeys()
    {
        shell::frmPlugin *manager = loadPlugin(u"Romakan.sdll"_s, u"amma"_s);
        QVERIFY2(manager, qPrintable(Desktop::activeWindowName()));
        mainwindow::frmMain &main = *m_main;
        const QString question = m_pluginWindow;
        const QString frame = QString::number(main.winId());
        QCOMPARE(transientFor(question), frame);
        QTRY_VERIFY_WITH_TIMEOUT(above(question, frame), kPluginWaitMs);
        clickTheLockedFrameTwice(*manager, question);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Desktop::xdotool({ u"key"_s, u"n"_s }));
        QTRY_VERIFY_WITH_TIMEOUT(
            Desktop::activeWindowName().startsWith(u"Romakan Plugin"_s), kPluginWaitMs);
        QVERIFY(Desktop::xdotool({ u"key"_s, u"alt+F4"_s }));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == manager, kPluginWaitMs);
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
        manager->Command4_Click();
        QVERIFY(main.isEnabled());
        if (!elsewhere) {
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &main, kPluginWaitMs);
            return;
        }
        // Nothing of ours may come up; the wait ends early only when something does.
        QVERIFY(!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 3000));
        QCOMPARE(Desktop::activeWindow(), other.window);
    }
};

QTEST_MAIN(tst_PluginWindow)
#include "tst_pluginwindow.moc"
