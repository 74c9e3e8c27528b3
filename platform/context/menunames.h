#pragma once

// The names of the main window's menu items, made from the one list of the items
// (menuitems.inc) that also builds the menu table: every command that reaches an item by its
// name (to run it, enable it, check it or read its Tag) uses them, and a name without an item
// cannot be written.

#include <QString>

#include <cstddef>

namespace pelapad::menu {

class Name
{
public:
    constexpr Name() = default;
    explicit constexpr Name(const char16_t *text)
        : m_text(text)
    { }
    constexpr const char16_t *text() const { return m_text; }
    constexpr bool isNull() const { return m_text == nullptr; }
    QString str() const { return m_text ? QString::fromUtf16(m_text) : QString(); }
    operator QString() const { return str(); }

private:
    const char16_t *m_text = nullptr;
};

// One name per row of the menu list, spelled as the item's objectName.
#define PELAPAD_MENU_ITEM(depth, name, ...) inline constexpr Name name { u"" #name };
#include "platform/context/menuitems.inc"
#undef PELAPAD_MENU_ITEM

// Control arrays ("name_index"), by index; a gap is a null name.
inline constexpr Name mnu_import_SLS[]
    = { mnu_import_SLS_0, mnu_import_SLS_1, mnu_import_SLS_2, mnu_import_SLS_3, mnu_import_SLS_4 };
inline constexpr Name mnuFileMRU[]
    = { Name(), mnuFileMRU_1, mnuFileMRU_2, mnuFileMRU_3, mnuFileMRU_4, mnuFileMRU_5 };
inline constexpr Name mnu_kandynew[]
    = { Name(), mnu_kandynew_1, mnu_kandynew_2, mnu_kandynew_3, mnu_kandynew_4 };
inline constexpr Name mnu_kandynew2[] = { Name(), mnu_kandynew2_1, mnu_kandynew2_2 };
inline constexpr Name mnu_kandynew3[]
    = { mnu_kandynew3_0, mnu_kandynew3_1, mnu_kandynew3_2, mnu_kandynew3_3, mnu_kandynew3_4 };
inline constexpr Name mnuZoom[] = { mnuZoom_0, mnuZoom_1 };
inline constexpr Name mnuDate[] = { mnuDate_0, mnuDate_1, mnuDate_2 };
inline constexpr Name mnuTime[] = { mnuTime_0, mnuTime_1, mnuTime_2 };
inline constexpr Name mnuConsole[] = { mnuConsole_0, mnuConsole_1 };
inline constexpr Name last_plugin[] = { last_plugin_0, last_plugin_1, last_plugin_2, last_plugin_3,
    last_plugin_4, last_plugin_5, last_plugin_6 };
inline constexpr Name notepad[] = { notepad_0, notepad_1, notepad_2, notepad_3 };

// The item of a control array at an index; a null name outside it.
template <std::size_t N> constexpr Name item(const Name (&family)[N], int index)
{
    return index >= 0 && std::size_t(index) < N ? family[index] : Name();
}

} // namespace pelapad::menu
