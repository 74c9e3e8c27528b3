#pragma once

// What a document window asks of the frame that holds it. The frame implements it; the
// document never links the frame's code.

#include "document/core/selectionstate.h"

#include <QString>

namespace pelapad::platform {
class DialogPresenter;
}

namespace pelapad::document {

class frmDocument;

class FrameServices
{
public:
    virtual ~FrameServices() = default;

    virtual platform::DialogPresenter &presenter() = 0;
    // sbStatusBar panel 1-5.
    virtual void setStatusPanel(int index, const QString &text) = 0;
    // The toolbar's "undo" button and mnuEditUndo follow canUndo, mnuRedo canRedo.
    virtual void setUndoState(bool canUndo, bool canRedo) = 0;
    // A document closed: status panels, clipboard buttons and Edit items back to "no document".
    virtual void documentClosed() = 0;
    virtual void setWordWrapChecked(bool checked) = 0;
    // The printer page's width in twips; read from the printer once, and again after printing.
    virtual int refreshPageWidth() = 0;
    virtual bool frameMinimized() const = 0;
    // The frame's deferred commands: Timer2 (Save As), Timer4 (bookmark bar), Timer8 (font type).
    virtual void armSaveAs() = 0;
    virtual void armBookmarkBar() = 0;
    virtual void armFontType() = 0;
    // Save As for this document, whichever is active, now: true once its file holds it.
    virtual bool saveDocumentAs(frmDocument &doc) = 0;
    // Timer10: the colour dialog for the active document's selection.
    virtual void armFontColor() = 0;
    // The format buttons, clipboard and undo items of the frame, from the selection refresh.
    virtual void showSelectionState(const FrameSelectionState &state) = 0;
    virtual bool charPanelOn() const = 0;
};

} // namespace pelapad::document
