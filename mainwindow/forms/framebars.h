#pragma once

// The frame's menu bar, toolbar and status bar, built from their tables. Every item, button
// and panel carries its name as its objectName and goes into the table the frame reaches it by.

#include <QHash>
#include <QString>

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;

namespace pelapad::mainwindow {

// The menus of menuItems(): submenus into menus, every item into actions. Items wait disabled
// for their commands.
void buildMenuBar(
    QMainWindow &window, QHash<QString, QMenu *> &menus, QHash<QString, QAction *> &actions);
// tbToolBar: its buttons keyed by their key, the drop-down items of Open and Save keyed "a1" to
// "a9" on their menus.
QToolBar *buildToolBar(QMainWindow &window, QHash<QString, QAction *> &buttons);
// sbStatusBar's five panels.
std::array<QLabel *, 5> buildStatusBar(QMainWindow &window);

} // namespace pelapad::mainwindow
