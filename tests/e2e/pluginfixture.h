#pragma once

// The frame of a desktop test with the plug-ins' own programs: loaded through the Plugin Manager
// as a user loads them, each test with a data folder of its own.

#include "activation.h"
#include "desktop.h"

#include "../../mainwindow/tests/framefixture.h"
#include "platform/process/process.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace pelapad::testing {

class PluginFixture : protected FrameFixture<>
{
protected:
    platform::QProcessService m_processes;
    // The running plug-in's program and its window, once loadPlugin() found it active.
    QString m_program;
    QString m_pluginWindow;

    void setUpPlugins()
    {
        m_dataHome = qgetenv("XDG_DATA_HOME");
        setUpFrame();
    }
    void tearDownPlugins()
    {
        tearDownFrame();
        platform::setDataFolderForTesting({});
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    // The frame maximised with the float bar up, a document open and the plug-in loaded through
    // the manager, its window (or the question it asks first about the document's text) up and
    // active. Romakan asks nothing about an empty document before its window shows.
    shell::frmPlugin *loadPlugin(const QString &plugin, const QString &text = QString())
    {
        const QString folder = m_dir->filePath(QStringLiteral("Plugins"));
        if (!QDir().mkpath(folder))
            return nullptr;
        const bool tembar = plugin == QLatin1String("Tembar.sdll");
        m_program = folder + u'/' + plugin;
        if (!QFile::copy(
                tembar ? QStringLiteral(TEMBAR_EXE) : QStringLiteral(ROMAKAN_EXE), m_program))
            return nullptr;
        // The plug-ins find the exchange file in the data folder their environment names.
        const QString dataHome = m_dir->filePath(QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        platform::setDataFolderForTesting(dataHome + QStringLiteral("/Pelapad"));
        m_services.processes = &m_processes;
        mainwindow::frmMain &main = start();
        main.showMaximized();
        main.showFloatBar(true);
        newDocument(text, QStringLiteral("Tahoma"), 12);
        main.action(QStringLiteral("plugin_manager"))->trigger();
        shell::frmPlugin *manager = main.frmPluginForm();
        if (!manager
            || !QTest::qWaitFor([&] { return activeOnServer() == idOf(manager); }, kWaitMs))
            return nullptr;
        QList<QListWidgetItem *> found;
        if (!QTest::qWaitFor(
                [&] {
                    found = manager->File1()->findItems(plugin, Qt::MatchExactly);
                    return !found.isEmpty();
                },
                kWaitMs))
            return nullptr;
        manager->File1()->setCurrentItem(found.first());
        manager->Command1_Click();
        const QString title = tembar ? QStringLiteral("Tembar")
            : text.isEmpty()         ? QStringLiteral("Romakan Plugin For Pelapad 1.0")
                                     : QStringLiteral("Romakan");
        if (!QTest::qWaitFor(
                [&] {
                    m_pluginWindow = Desktop::activeWindow();
                    return Desktop::xdotool({ QStringLiteral("getwindowname"), m_pluginWindow })
                        .value_or(QString())
                        .startsWith(title);
                },
                kWaitMs))
            return nullptr;
        return manager;
    }

private:
    QByteArray m_dataHome;
};

} // namespace pelapad::testing
