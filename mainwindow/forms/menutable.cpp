/*
 * Builds the menu table once from menuitems.inc, each entry expanded into a MenuItem; every later
 * call returns that same vector.
 */
#include "mainwindow/forms/menutable.h"

namespace pelapad::mainwindow {

const std::vector<MenuItem> &menuItems()
{
    static const std::vector<MenuItem> items = {
#define PELAPAD_MENU_ITEM(depth, name, ...) { depth, menu::name, __VA_ARGS__ },
#include "platform/context/menuitems.inc"
#undef PELAPAD_MENU_ITEM
    };
    return items;
}

} // namespace pelapad::mainwindow
