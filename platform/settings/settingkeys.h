#pragma once

// Every key of the settings store, with the default its reader passes. This is the only
// place where a key's spelling or a reader's default is written; windows use these constants.
// Where readers of one key pass different defaults, each default has its own constant.
// A default that the reader computes (from the screen or another window) is marked Computed:
// read it with readSetting(key, computedDefault).

#include <QStringView>

namespace pelapad::platform {

// Which application name a key lives under.
enum class SettingsApp {
    Executable, // the executable's name ("Pelapad 1.0" as delivered)
    Title, // the program's title, "Pelapad 1.0"
    Fixed, // "Pelapad"
};

struct SettingKey
{
    SettingsApp app;
    QStringView section;
    QStringView key;
    QStringView fallback; // the reader's default
    bool computed = false; // the reader computes its default; fallback is empty
};

namespace keys {

using enum SettingsApp;

// clang-format off

// Instance
inline constexpr SettingKey InstanceHWnd{Executable, u"Instance", u"hWnd", u"0"};

// Options
inline constexpr SettingKey ShowTipsAtStartup{Executable, u"Options", u"Show Tips at Startup", u"1"};
inline constexpr SettingKey ShowTipsAtStartupFile{Executable, u"Options", u"Show Tips at Startup File", u"0"};
inline constexpr SettingKey OpenNewWindow{Executable, u"Options", u"Open New Window", u"1"};
// Every opener that compares with "1" directly: the single-instance receiver and the main
// window's open commands (File > Open, the recent menu, text, HTML, Word, SLS and Apple imports).
inline constexpr SettingKey OpenNewWindowSeparate{Executable, u"Options", u"Open New Window Separate", u"1"};
// The deferred open (command-line file, recent-files window, dropped files) and the options window.
inline constexpr SettingKey OpenNewWindowSeparateDeferred{Executable, u"Options", u"Open New Window Separate", u"0"};
inline constexpr SettingKey QuickList{Executable, u"Options", u"Quick List", u"0"};
inline constexpr SettingKey RelatedFontsList{Executable, u"Options", u"Related Fonts List", u"1"};
inline constexpr SettingKey Typing{Executable, u"Options", u"Typing", u"0"};
inline constexpr SettingKey WebTemplate{Executable, u"Options", u"Web Template", u"Default"};
inline constexpr SettingKey WebPic{Executable, u"Options", u"web_pic", u"50"};
inline constexpr SettingKey WebWeft{Executable, u"Options", u"web_weft", u"1"};
inline constexpr SettingKey WebUser{Executable, u"Options", u"web_user", u"1"};
inline constexpr SettingKey FloatBar{Executable, u"Options", u"FloatBar", u"1290"};
// Default: main window width - its side panel's width - the bar's width - 400.
inline constexpr SettingKey FloatBarL{Executable, u"Options", u"FloatBarL", u"", true};
inline constexpr SettingKey FloatBarH{Executable, u"Options", u"FloatBarH", u"2100"};
inline constexpr SettingKey FloatBarT1{Executable, u"Options", u"FloatBarT1", u"True"};

// View
inline constexpr SettingKey SideRuler{Executable, u"View", u"Side_Ruler", u"True"};
inline constexpr SettingKey ViewToolbar{Executable, u"View", u"Toolbar", u"True"};
inline constexpr SettingKey ViewStatusbar{Executable, u"View", u"Statusbar", u"True"};
inline constexpr SettingKey ViewFloatBar{Executable, u"View", u"Float Bar", u"True"};

// Settings, under the title: the main window's placement.
inline constexpr SettingKey MainLeft{Title, u"Settings", u"MainLeft", u"0"};
inline constexpr SettingKey MainTop{Title, u"Settings", u"MainTop", u"0"};
// Default: the screen width.
inline constexpr SettingKey MainWidth{Title, u"Settings", u"MainWidth", u"", true};
// Default: the screen height - 400.
inline constexpr SettingKey MainHeight{Title, u"Settings", u"MainHeight", u"", true};

// Plugins
// The Tools menu's reader: "None" hides the Last Used item.
inline constexpr SettingKey LastPlugin{Executable, u"Plugins", u"LastPlugin", u"None"};
// The plug-in window's re-run reader.
inline constexpr SettingKey LastPluginToRun{Executable, u"Plugins", u"LastPlugin", u""};

// sMail
inline constexpr SettingKey MailEmail{Executable, u"sMail", u"Email", u""};
inline constexpr SettingKey MailName{Executable, u"sMail", u"Name", u""};
// The https address of the form-mail relay that the web-form mail page posts to; no default.
inline constexpr SettingKey MailRelay{Executable, u"sMail", u"Relay", u""};

// Insert Character
inline constexpr SettingKey ZoomBox{Executable, u"Insert Character", u"Zoom Box", u"True"};

// FindText / ReplaceText: "Text 0" .. "Text 9", a blank before the digit.
inline constexpr QStringView kTextKeys[10] = {u"Text 0", u"Text 1", u"Text 2", u"Text 3", u"Text 4",
                                              u"Text 5", u"Text 6", u"Text 7", u"Text 8", u"Text 9"};
constexpr SettingKey findTextKey(int index)
{
    return {Executable, u"FindText", kTextKeys[index], u""};
}
constexpr SettingKey replaceTextKey(int index)
{
    return {Executable, u"ReplaceText", kTextKeys[index], u""};
}

// Image Output
inline constexpr SettingKey ImageSize{Executable, u"Image Output", u"Size", u"1"};
inline constexpr SettingKey ImageCustomSize{Executable, u"Image Output", u"Custom_Size", u"1"};
inline constexpr SettingKey ImageQuality{Executable, u"Image Output", u"Quality", u"50"};

// Console
inline constexpr SettingKey ConsoleFont{Executable, u"Console", u"Font", u"MenduvakApple"};
inline constexpr SettingKey ConsoleSize{Executable, u"Console", u"Size", u"16"};

// Font, under the fixed name: the font of every new document.
inline constexpr SettingKey FontType{Fixed, u"Font", u"Type", u"dUderuVud"};
inline constexpr SettingKey FontSize{Fixed, u"Font", u"Size", u"12"};

// Links: the maker's addresses. Default: the pages shipped in the program folder; a user who
// publishes sets their own site's addresses here.
inline constexpr SettingKey HomePageUrl{Executable, u"Links", u"Home Page", u"", true};
inline constexpr SettingKey FontDownloadUrl{Executable, u"Links", u"Font Download", u"", true};
inline constexpr SettingKey UpdatePageUrl{Executable, u"Links", u"Update Page", u"", true};
inline constexpr SettingKey SupportMail{Executable, u"Links", u"Support Mail", u""};

// clang-format on

} // namespace keys
} // namespace pelapad::platform
