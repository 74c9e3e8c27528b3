#pragma once

// The Edit menu's undo and clipboard commands on a document's rich text. Cut, copy and paste
// carry RTF and plain text; "Copy Text" and "Paste Text" carry plain text only.

#include "mainwindow/core/commandframe.h"

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

class EditCommands
{
public:
    explicit EditCommands(CommandFrame &frame)
        : m_frame(frame)
    { }

    // On the active document; nothing without one.
    // Multiple Undo and Redo: the document's own history, one step, deferred.
    void undo();
    void redo();
    // The control's single-level undo (Ctrl+Z).
    void undoOnce();
    void cut();
    void copy();
    void paste();
    void copyText();
    void pasteText();

    // Whatever the cut did, the selection's text is gone afterwards.
    static void cut(richtext::RichTextModel &box);
    static void copy(richtext::RichTextModel &box);
    static void paste(richtext::RichTextModel &box);
    static void copyText(richtext::RichTextModel &box);
    // An empty clipboard deletes the selection.
    static void pasteText(richtext::RichTextModel &box);
    static void selectAll(richtext::RichTextModel &box);

    // Key preview of the side panel's text box (virtual-key code, shift mask 1 Shift, 2 Ctrl,
    // 4 Alt): with Ctrl alone, C copies, X cuts and Z undoes, and the key is swallowed, so no
    // other Ctrl key (not even Ctrl+V) reaches the box; Delete removes the selection here.
    static void sidePanelKeyDown(richtext::RichTextModel &box, int &keyCode, int shift);

private:
    CommandFrame &m_frame;
};

} // namespace pelapad::mainwindow
