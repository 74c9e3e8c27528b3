#pragma once

// The Tools menu's commands on the active document: find and replace with the F3 job, Insert
// Character, the bookmarked characters and the quick lists, and the plug-in rows.

#include "mainwindow/core/commandframe.h"
#include "platform/context/menunames.h"

#include <QString>

#include <optional>

namespace pelapad::mainwindow {

class ToolsCommands
{
public:
    class Frame : public CommandFrame
    {
    public:
        virtual void showFindWindow(const QString &findText) = 0;
        // The one Insert Character window (Form2).
        virtual void showCharacterWindow() = 0;
        virtual void showBookmarkWindow() = 0;
        // The Tag of a frame menu item (the quick lists' items carry "1" while a request is
        // pending).
        virtual void setMenuItemTag(menu::Name name, const QString &tag) = 0;
    };

    explicit ToolsCommands(Frame &frame)
        : m_frame(frame)
    { }

    // Find & Replace: the window with the selection, else the last find text, else the
    // clipboard's text; a document is made when none is open.
    void find();
    // F3: the selection becomes the find text when there is none yet; Timer6 runs the job.
    void findNext();
    // Timer6: the next hit of the find text, or the message that the document is finished.
    void findNextJob();
    // Insert Character: the selection's face rides in Timer12's Tag to the window.
    void insertCharacter();
    // Command3: the window, on a new document when none is open.
    void characterWindow();
    void bookmarks();
    // Timer3, in two ticks: the bookmarked entry in its Tag goes into the text, then the
    // bookmark window comes back. Label1 is the phase, "0" or "1".
    void bookmarkTick();
    QString Label1 = QStringLiteral("0");
    void quickList();
    void relatedList();
    // The Quick Lists items F6 and F7: the request is marked on the item, then the document's
    // own key handler builds the list.
    void bookmarkedList();
    void companionFonts();

    // The Tools menu's "Last Used" row for the LastPlugin setting ("Name_Of_Plugin.sdll"); nothing
    // for "None".
    static std::optional<QString> lastPluginCaption(const QString &setting);
    // The LastPlugin setting for a plug-in row's caption ("&Name Of Plugin").
    static QString lastPluginSetting(const QString &caption);

private:
    void listRequest(menu::Name item, int keyCode);

    Frame &m_frame;
};

} // namespace pelapad::mainwindow
