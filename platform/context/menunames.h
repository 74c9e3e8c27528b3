#pragma once

// The names of the main window's menu items, each written once: the menu table is built from
// them, and every command that reaches an item by its name (to run it, enable it, check it or
// read its Tag) uses them. A name that matches no item is a fault the frame reports.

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

inline constexpr Name mnuFile { u"mnuFile" };
inline constexpr Name mnuFileNew { u"mnuFileNew" };
inline constexpr Name mnuFileOpen { u"mnuFileOpen" };
inline constexpr Name recent { u"recent" };
inline constexpr Name mnuFileSave { u"mnuFileSave" };
inline constexpr Name mnuFileSaveAs { u"mnuFileSaveAs" };
inline constexpr Name mnuFileSaveAll { u"mnuFileSaveAll" };
inline constexpr Name save_image { u"save_image" };
inline constexpr Name shtml { u"shtml" };
inline constexpr Name previewhtml { u"previewhtml" };
inline constexpr Name mnuFileBar1 { u"mnuFileBar1" };
inline constexpr Name mnuExportImport { u"mnuExportImport" };
inline constexpr Name open_text { u"open_text" };
inline constexpr Name openhtml { u"openhtml" };
inline constexpr Name mnuExportImportBar1 { u"mnuExportImportBar1" };
inline constexpr Name openword { u"openword" };
inline constexpr Name open_msword { u"open_msword" };
inline constexpr Name saveWord { u"saveWord" };
inline constexpr Name mnuExportImportBar2 { u"mnuExportImportBar2" };
inline constexpr Name appletext { u"appletext" };
inline constexpr Name wordapple { u"wordapple" };
inline constexpr Name mnu_import_SLS_0 { u"mnu_import_SLS_0" };
inline constexpr Name mnu_import_SLS_1 { u"mnu_import_SLS_1" };
inline constexpr Name mnu_import_SLS_2 { u"mnu_import_SLS_2" };
inline constexpr Name mnu_import_SLS_3 { u"mnu_import_SLS_3" };
inline constexpr Name mnu_import_SLS_4 { u"mnu_import_SLS_4" };
inline constexpr Name mnuFileBar2 { u"mnuFileBar2" };
inline constexpr Name pagesetup { u"pagesetup" };
inline constexpr Name mnuFilePageSetup { u"mnuFilePageSetup" };
inline constexpr Name mnuFilePrint { u"mnuFilePrint" };
inline constexpr Name mnuSend { u"mnuSend" };
inline constexpr Name mnuMail2 { u"mnuMail2" };
inline constexpr Name mnuMail1 { u"mnuMail1" };
inline constexpr Name mnuMail4 { u"mnuMail4" };
inline constexpr Name mnuFileBar3 { u"mnuFileBar3" };
inline constexpr Name mnuFileMRU_1 { u"mnuFileMRU_1" };
inline constexpr Name mnuFileMRU_2 { u"mnuFileMRU_2" };
inline constexpr Name mnuFileMRU_3 { u"mnuFileMRU_3" };
inline constexpr Name mnuFileMRU_4 { u"mnuFileMRU_4" };
inline constexpr Name mnuFileMRU_5 { u"mnuFileMRU_5" };
inline constexpr Name mnuFileBar5 { u"mnuFileBar5" };
inline constexpr Name mnuFileExit { u"mnuFileExit" };
inline constexpr Name mnuEdit { u"mnuEdit" };
inline constexpr Name undo1 { u"undo1" };
inline constexpr Name mnuEditUndo { u"mnuEditUndo" };
inline constexpr Name mnuRedo { u"mnuRedo" };
inline constexpr Name mnuEditSep1 { u"mnuEditSep1" };
inline constexpr Name select_all { u"select_all" };
inline constexpr Name mnuEditBar0 { u"mnuEditBar0" };
inline constexpr Name mnuEditCut { u"mnuEditCut" };
inline constexpr Name mnuEditCopy { u"mnuEditCopy" };
inline constexpr Name mnuEditPaste { u"mnuEditPaste" };
inline constexpr Name mnuFileBar8 { u"mnuFileBar8" };
inline constexpr Name copytext { u"copytext" };
inline constexpr Name pastetext { u"pastetext" };
inline constexpr Name mnuFileBar9 { u"mnuFileBar9" };
inline constexpr Name mnuindent { u"mnuindent" };
inline constexpr Name right1 { u"right1" };
inline constexpr Name left1 { u"left1" };
inline constexpr Name offset { u"offset" };
inline constexpr Name moveup { u"moveup" };
inline constexpr Name movedown { u"movedown" };
inline constexpr Name normal { u"normal" };
inline constexpr Name bullet { u"bullet" };
inline constexpr Name strike1 { u"strike1" };
inline constexpr Name mnuFileBar13 { u"mnuFileBar13" };
inline constexpr Name mnu_fonttype { u"mnu_fonttype" };
inline constexpr Name mnu_kandynew_1 { u"mnu_kandynew_1" };
inline constexpr Name mnu_kandynew_2 { u"mnu_kandynew_2" };
inline constexpr Name mnu_kandynew_3 { u"mnu_kandynew_3" };
inline constexpr Name mnu_kandynew_4 { u"mnu_kandynew_4" };
inline constexpr Name mnu_kandynew2_1 { u"mnu_kandynew2_1" };
inline constexpr Name mnu_kandynew2_2 { u"mnu_kandynew2_2" };
inline constexpr Name mnu_kandynew3_0 { u"mnu_kandynew3_0" };
inline constexpr Name mnu_kandynew3_1 { u"mnu_kandynew3_1" };
inline constexpr Name mnu_kandynew3_2 { u"mnu_kandynew3_2" };
inline constexpr Name mnu_kandynew3_3 { u"mnu_kandynew3_3" };
inline constexpr Name mnu_kandynew3_4 { u"mnu_kandynew3_4" };
inline constexpr Name fonttype { u"fonttype" };
inline constexpr Name fontcolor { u"fontcolor" };
inline constexpr Name font { u"font" };
inline constexpr Name bigger { u"bigger" };
inline constexpr Name smaller { u"smaller" };
inline constexpr Name mnuView { u"mnuView" };
inline constexpr Name mnuViewToolbar { u"mnuViewToolbar" };
inline constexpr Name mnuRuler { u"mnuRuler" };
inline constexpr Name mnuViewStatusBar { u"mnuViewStatusBar" };
inline constexpr Name mnuFlotbar { u"mnuFlotbar" };
inline constexpr Name navigatiobar { u"navigatiobar" };
inline constexpr Name wordwrap { u"wordwrap" };
inline constexpr Name mnuZoom_0 { u"mnuZoom_0" };
inline constexpr Name mnuZoom_1 { u"mnuZoom_1" };
inline constexpr Name mnuViewRefresh { u"mnuViewRefresh" };
inline constexpr Name mnuInsert { u"mnuInsert" };
inline constexpr Name files { u"files" };
inline constexpr Name astext { u"astext" };
inline constexpr Name asrtf { u"asrtf" };
inline constexpr Name mnuobject { u"mnuobject" };
inline constexpr Name picfile { u"picfile" };
inline constexpr Name clipart { u"clipart" };
inline constexpr Name picture { u"picture" };
inline constexpr Name insertpic { u"insertpic" };
inline constexpr Name web_link { u"web_link" };
inline constexpr Name mnu_web_link { u"mnu_web_link" };
inline constexpr Name email_link { u"email_link" };
inline constexpr Name mnu_keywords { u"mnu_keywords" };
inline constexpr Name datetimes { u"datetimes" };
inline constexpr Name date1 { u"date1" };
inline constexpr Name mnuDate_0 { u"mnuDate_0" };
inline constexpr Name mnuDate_1 { u"mnuDate_1" };
inline constexpr Name mnuDate_2 { u"mnuDate_2" };
inline constexpr Name time1 { u"time1" };
inline constexpr Name mnuTime_0 { u"mnuTime_0" };
inline constexpr Name mnuTime_1 { u"mnuTime_1" };
inline constexpr Name mnuTime_2 { u"mnuTime_2" };
inline constexpr Name datetime { u"datetime" };
inline constexpr Name styles { u"styles" };
inline constexpr Name mnuInsertBar1 { u"mnuInsertBar1" };
inline constexpr Name rainbow { u"rainbow" };
inline constexpr Name gradiant { u"gradiant" };
inline constexpr Name tools { u"tools" };
inline constexpr Name find { u"find" };
inline constexpr Name findnext { u"findnext" };
inline constexpr Name toolsBar1 { u"toolsBar1" };
inline constexpr Name insc { u"insc" };
inline constexpr Name bookmark { u"bookmark" };
inline constexpr Name mnu_tools_quick_lists { u"mnu_tools_quick_lists" };
inline constexpr Name mnu_tools_bookmarked { u"mnu_tools_bookmarked" };
inline constexpr Name mnu_CompanionFonts { u"mnu_CompanionFonts" };
inline constexpr Name mnuConvertFonts { u"mnuConvertFonts" };
inline constexpr Name convert { u"convert" };
inline constexpr Name convertrtf { u"convertrtf" };
inline constexpr Name SinhalaFonts { u"SinhalaFonts" };
inline constexpr Name fonttable { u"fonttable" };
inline constexpr Name mnuConsole_0 { u"mnuConsole_0" };
inline constexpr Name mnuConsole_1 { u"mnuConsole_1" };
inline constexpr Name toolsBar2 { u"toolsBar2" };
inline constexpr Name webc { u"webc" };
inline constexpr Name MnuPlugins { u"MnuPlugins" };
inline constexpr Name last_plugin_0 { u"last_plugin_0" };
inline constexpr Name last_plugin_1 { u"last_plugin_1" };
inline constexpr Name last_plugin_2 { u"last_plugin_2" };
inline constexpr Name last_plugin_3 { u"last_plugin_3" };
inline constexpr Name last_plugin_4 { u"last_plugin_4" };
inline constexpr Name last_plugin_5 { u"last_plugin_5" };
inline constexpr Name last_plugin_6 { u"last_plugin_6" };
inline constexpr Name plugin_manager { u"plugin_manager" };
inline constexpr Name toolsBar3 { u"toolsBar3" };
inline constexpr Name pref { u"pref" };
inline constexpr Name mnuWindow { u"mnuWindow" };
inline constexpr Name mnuWindowNewWindow { u"mnuWindowNewWindow" };
inline constexpr Name mnuWindowCascade { u"mnuWindowCascade" };
inline constexpr Name mnuWindowTileHorizontal { u"mnuWindowTileHorizontal" };
inline constexpr Name mnuWindowTileVertical { u"mnuWindowTileVertical" };
inline constexpr Name mnuWindowArrangeIcons { u"mnuWindowArrangeIcons" };
inline constexpr Name mnuHelp { u"mnuHelp" };
inline constexpr Name overview { u"overview" };
inline constexpr Name typinglesson { u"typinglesson" };
inline constexpr Name ShortcutKeys { u"ShortcutKeys" };
inline constexpr Name faq { u"faq" };
inline constexpr Name Concept { u"Concept" };
inline constexpr Name using_keywords { u"using_keywords" };
inline constexpr Name mnuFileSend1 { u"mnuFileSend1" };
inline constexpr Name mnuHelpBar1 { u"mnuHelpBar1" };
inline constexpr Name links { u"links" };
inline constexpr Name rundsds { u"rundsds" };
inline constexpr Name notepad_0 { u"notepad_0" };
inline constexpr Name notepad_1 { u"notepad_1" };
inline constexpr Name notepad_2 { u"notepad_2" };
inline constexpr Name notepad_3 { u"notepad_3" };
inline constexpr Name downloadfonts { u"downloadfonts" };
inline constexpr Name check_update { u"check_update" };
inline constexpr Name rbug { u"rbug" };
inline constexpr Name mnuHelpBar2 { u"mnuHelpBar2" };
inline constexpr Name mnuHelpAbout { u"mnuHelpAbout" };
inline constexpr Name bookmarks { u"bookmarks" };
inline constexpr Name quick { u"quick" };
inline constexpr Name advanced { u"advanced" };
inline constexpr Name aslist { u"aslist" };
inline constexpr Name character_scroll { u"character_scroll" };
inline constexpr Name fonts { u"fonts" };
inline constexpr Name tsfdsafds { u"tsfdsafds" };
inline constexpr Name fdsfdsfdsfds { u"fdsfdsfdsfds" };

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
