#pragma once

// The frame's menus as data: every item with its name, caption, short-cut and its state at
// start. Items whose commands are not built yet stay in the menus, disabled.

#include "platform/context/menunames.h"

#include <QString>

#include <vector>

namespace pelapad::mainwindow {

struct MenuItem
{
    int depth; // 0 = top-level menu, 1 = its item, 2 = item of a submenu, ...
    menu::Name name;
    const char16_t *caption; // "-" = separator
    const char16_t *shortcut = u"";
    bool checked = false;
    bool visible = true;
};

const std::vector<MenuItem> &menuItems();

} // namespace pelapad::mainwindow
