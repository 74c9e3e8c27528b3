#include "mainwindow/forms/frmmain.h"

#include "platform/process/process.h"
#include "platform/settings/settings.h"
#include "platform/timer/formtimer.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QMenu>

namespace pelapad::mainwindow {

void frmMain::connectPluginCommands()
{
    connect(m_menus.value(QStringLiteral("tools")), &QMenu::aboutToShow, this, &frmMain::tools_Click);
    for (int index : {0, 2, 3, 4, 5}) {
        QAction *row = m_actions.value(QStringLiteral("last_plugin_") + QString::number(index));
        row->setEnabled(true);
        connect(row, &QAction::triggered, this, [this, index] { last_plugin_Click(index); });
    }
    QAction *manager = m_actions.value(QStringLiteral("plugin_manager"));
    manager->setEnabled(true);
    connect(manager, &QAction::triggered, this, &frmMain::plugin_manager_Click);
}

shell::frmPlugin *frmMain::frmPluginForm() const
{
    return m_frmPlugin;
}

void frmMain::tools_Click()
{
    const QString last = platform::readSetting(platform::keys::LastPlugin);
    const bool shown = last != u"None";
    if (shown) {
        QString name = last.left(last.size() - 5);
        name.replace(QLatin1Char('_'), QLatin1Char(' '));
        m_actions.value(QStringLiteral("last_plugin_0"))->setText(QStringLiteral("&Last Used: ") + name);
    }
    m_actions.value(QStringLiteral("last_plugin_0"))->setVisible(shown);
    m_actions.value(QStringLiteral("last_plugin_1"))->setVisible(shown);
}

void frmMain::last_plugin_Click(int index)
{
    if (index != 0) {
        QString name = m_actions.value(QStringLiteral("last_plugin_") + QString::number(index))->text();
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        platform::writeSetting(platform::keys::LastPlugin, name.mid(1) + QStringLiteral(".sdll"));
    }
    showPluginManager()->Timer1()->setEnabled(true);
}

void frmMain::plugin_manager_Click()
{
    showPluginManager();
}

shell::frmPlugin *frmMain::showPluginManager()
{
    if (!m_frmPlugin) {
        shell::frmPlugin::Frame frame{
            [this] { return ActiveForm(); },
            [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); },
        };
        m_frmPlugin = new shell::frmPlugin(std::move(frame), *m_presenter, processService());
        m_frmPlugin->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_frmPlugin->show();
    m_frmPlugin->raise();
    m_frmPlugin->activateWindow();
    return m_frmPlugin;
}

} // namespace pelapad::mainwindow
