#pragma once

// Toolbar pictures: the desktop theme's standard icon for a button's action, or a small icon of
// our own where the theme has none.

#include <QIcon>
#include <QString>

namespace pelapad::mainwindow {

// The freedesktop icon name for a button key of the main toolbar or the floating toolbar.
QString themeIconName(const QString &key);
QIcon toolbarIcon(const QString &key);

} // namespace pelapad::mainwindow
