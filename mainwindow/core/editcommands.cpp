/*
 * Runs the Edit menu commands on the active document's rich text, and each one does nothing
 * without an active document. The clipboard commands pass the document's RichTextModel to static
 * helpers, which work on any box given to them. Paste and Paste Text hold the document's painting
 * while the text changes. Undo and Redo arm deferred steps on the document, while undoOnce calls
 * the control's own undo.
 */
#include "mainwindow/core/editcommands.h"

#include "platform/richtext/richtextmodel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pelapad::mainwindow {

void EditCommands::undo()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        doc->arm(DocumentHandle::Step::Undo);
}

void EditCommands::redo()
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        doc->arm(DocumentHandle::Step::Redo);
        // Only Redo gives focus back to the text; Undo does not.
        doc->focusText();
    }
}

void EditCommands::undoOnce()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        doc->text().undo();
}

void EditCommands::cut()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        cut(doc->text());
}

void EditCommands::copy()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        copy(doc->text());
}

void EditCommands::paste()
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        const auto hold = doc->holdPainting();
        paste(doc->text());
    }
}

void EditCommands::copyText()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        copyText(doc->text());
}

void EditCommands::pasteText()
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        const auto hold = doc->holdPainting();
        pasteText(doc->text());
    }
}

void EditCommands::cut(richtext::RichTextModel &box)
{
    box.cut();
    // After cut has copied the selection, the empty setSelText removes whatever selected text is
    // still there.
    box.setSelText(QString());
}

void EditCommands::copy(richtext::RichTextModel &box)
{
    box.copy();
}

void EditCommands::paste(richtext::RichTextModel &box)
{
    box.paste();
}

void EditCommands::copyText(richtext::RichTextModel &box)
{
    // Only plain text goes to the clipboard; an empty selection puts an empty string there.
    QGuiApplication::clipboard()->setText(box.selText());
}

void EditCommands::pasteText(richtext::RichTextModel &box)
{
    box.setSelText(QGuiApplication::clipboard()->text());
}

void EditCommands::selectAll(richtext::RichTextModel &box)
{
    box.select(0, box.textLength());
}

void EditCommands::sidePanelKeyDown(richtext::RichTextModel &box, int &keyCode, int shift)
{
    // The mask is compared exactly, so Ctrl+Shift (3) does not count as Ctrl alone.
    constexpr int ctrl = 2;
    constexpr int keyC = 0x43, keyX = 0x58, keyZ = 0x5A, keyDelete = 0x2E;
    if (shift == ctrl) {
        if (keyCode == keyC)
            box.copy();
        else if (keyCode == keyX)
            box.cut();
        else if (keyCode == keyZ)
            box.undo();
        // Every key pressed with Ctrl alone is swallowed, including keys with no action here.
        keyCode = 0;
    }
    // Shift+Delete removes the selection. Ctrl+Delete does nothing, because keyCode is already 0
    // by this point.
    if (keyCode == keyDelete) {
        box.setSelText(QString());
        keyCode = 0;
    }
}

} // namespace pelapad::mainwindow
