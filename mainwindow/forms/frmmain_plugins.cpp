// frmMain's plug-in rows of the Tools menu and the plug-in manager.

#include "mainwindow/forms/frmmain.h"

#include "platform/settings/settings.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/ownership.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QMenu>

namespace pelapad::mainwindow {

void frmMain::connectPluginCommands()
{
    // The last-plugin captions are refreshed each time the Tools menu opens.
    connect(&menuOf(menu::tools), &QMenu::aboutToShow, this, &frmMain::tools_Click);
    // Index 1 is not connected; tools_Click only shows or hides it together with index 0.
    for (int index : { 0, 2, 3, 4, 5 })
        connectIndexed(menu::item(menu::last_plugin, index), index, &frmMain::last_plugin_Click);
    connectItems({ { menu::plugin_manager, &frmMain::plugin_manager_Click } });
}

shell::frmPlugin *frmMain::frmPluginForm() const
{
    return m_frmPlugin;
}

void frmMain::tools_Click()
{
    // An empty caption hides both last_plugin_0 and last_plugin_1.
    const auto caption
        = ToolsCommands::lastPluginCaption(platform::readSetting(platform::keys::LastPlugin));
    if (caption)
        actionOf(menu::last_plugin_0).setText(*caption);
    actionOf(menu::last_plugin_0).setVisible(caption.has_value());
    actionOf(menu::last_plugin_1).setVisible(caption.has_value());
}

void frmMain::last_plugin_Click(int index)
{
    // Index 0 is the saved last plugin itself, so the setting stays as it is. Any other item
    // stores its caption as the new last plugin before the manager's Timer1 is started.
    if (index != 0) {
        const QString caption = actionOf(menu::item(menu::last_plugin, index)).text();
        platform::writeSetting(
            platform::keys::LastPlugin, ToolsCommands::lastPluginSetting(caption));
    }
    showPluginManager()->Timer1()->setEnabled(true);
}

void frmMain::plugin_manager_Click()
{
    showPluginManager();
}

shell::frmPlugin *frmMain::showPluginManager()
{
    // The manager is created only while m_frmPlugin is null, and it is deleted when closed because
    // WA_DeleteOnClose is set.
    if (!m_frmPlugin) {
        shell::frmPlugin::Frame frame {
            [this] { return ActiveForm(); },
            lockSetter(),
        };
        m_frmPlugin = new shell::frmPlugin(std::move(frame), *m_presenter, processService());
        m_frmPlugin->setAttribute(Qt::WA_DeleteOnClose);
    }
    platform::openWindow(m_frmPlugin, this);
    return m_frmPlugin;
}

} // namespace pelapad::mainwindow
