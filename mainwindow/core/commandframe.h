#pragma once

// What every command group asks of the main window and of the documents it holds. The frame
// implements both over its windows; tests implement them over plain text models.

#include "document/core/modifiedstate.h"

#include <QString>

#include <memory>
#include <optional>

namespace pelapad::platform {
class DialogPresenter;
class FormTimer;
}
namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

// One open document. A handle outlives its window: once the window has closed, alive() is
// false and nothing else may be asked of it.
class DocumentHandle
{
public:
    // The document's deferred steps, its numbered timers.
    enum class Step {
        Settle, // Timer7: a load has ended; clean, with a fresh undo history
        RefreshFormat, // Timer8, Tag "1": the format boxes and buttons follow the selection
        ToggleWrap, // Timer8: wrap at the window or at the page width
        RecordChange, // Timer9: a bulk edit becomes one undo step
        RefreshPage, // Timer10: the page width is read again
        SavePicture, // Timer2: "Save Picture"
        Undo, // Timer4
        Redo, // Timer5
        QuickList, // Timer1
        RelatedList, // Timer1, Tag "1"
        Saved, // Label1 says "File Saved..", then Timer3 counts the characters again
    };

    virtual ~DocumentHandle() = default;

    virtual bool alive() const = 0;
    virtual richtext::RichTextModel &text() = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual void setModifiedState(document::ModifiedState state) = 0;
    // Text that no file holds yet: closing asks until it is saved.
    virtual void markFilled() = 0;
    // On while a command changes text or format in bulk; the change recorder waits.
    virtual void setSuppressFlag(bool on) = 0;
    virtual void arm(Step step) = 0;
    virtual void focusText() = 0;
    // The window's painting is held back while the returned token lives.
    virtual std::shared_ptr<void> holdPainting() = 0;
    // Closes the window as its close box does: it asks when there is something to lose.
    virtual void close() = 0;
    // Closes the window without the save question.
    virtual void discard() = 0;
    // The window's key handler, as the frame's F6 and F7 call it.
    virtual void keyDown(int keyCode) = 0;
    // The picture of what the text shows, written to path (a JPEG unless it ends in "bmp").
    virtual void saveScreenShot(const QString &path) = 0;
};

using DocumentRef = std::shared_ptr<DocumentHandle>;

inline bool isOpen(const DocumentRef &doc)
{
    return doc && doc->alive();
}

class CommandFrame
{
public:
    virtual ~CommandFrame() = default;

    virtual platform::DialogPresenter &presenter() = 0;
    // The active document, also while a tool window has the focus; null when none is open.
    virtual DocumentRef activeDocument() = 0;
    // A new, numbered, empty document that becomes the active one; null when the frame went
    // while it loaded.
    virtual DocumentRef newDocument() = 0;
    // The frame's deferred command TimerN (1 to 17); its Tag carries the command's argument.
    virtual platform::FormTimer &timer(int number) = 0;
    // Expires with the frame: a command that let events run checks it before going on, and
    // touches nothing, itself included, once it has expired.
    virtual std::weak_ptr<const void> lifetime() const = 0;
};

// Lets pending events run; false when the frame went meanwhile.
bool letEventsRun(const CommandFrame &frame);

// The file chosen in the Open dialog; nothing when it was cancelled.
std::optional<QString> askOpen(
    CommandFrame &frame, const QString &dialogTitle, const QString &filter);

} // namespace pelapad::mainwindow
