#pragma once

// What a document window asks of the frame that holds it. The frame implements it; the
// document never links the frame's code.

#include "document/core/selectionstate.h"
#include "platform/context/menunames.h"

#include <QPoint>
#include <QString>

#include <optional>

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

    // Character assistance: the Tag and enabled state of a frame menu item by its name
    // (mnu_tools_bookmarked and mnu_CompanionFonts carry "1" while a list request is pending).
    virtual QString menuItemTag(menu::Name name) const = 0;
    virtual void setMenuItemTag(menu::Name name, const QString &tag) = 0;
    virtual bool menuItemEnabled(menu::Name name) const = 0;
    // Runs a frame command as choosing its menu item would; nothing while the item is disabled.
    virtual void runMenuCommand(menu::Name name) = 0;
    // The Edit menu as the text's context menu at a screen position, the Font Type item of
    // face checked; returns once it has closed, with the menu as it was.
    virtual void popupEditMenu(const QPoint &globalPos, const std::optional<QString> &face) = 0;
    // MultiRuler1, the side ruler: its marker at a vertical position in twips.
    virtual void setSideRulerMarker(int twips) = 0;
    virtual void beep() = 0;
    // The face of the selection, for the side panel's character picker.
    virtual void showPickerFace(const QString &face) { Q_UNUSED(face); }
    // The image output options for saving the pages as pictures at path.
    virtual void showImageOutput(const QString &path) { (void)path; }
    // The e-mail composer, shown with the message text given.
    virtual void showMailComposer(const QString &text) = 0;
};

} // namespace pelapad::document
