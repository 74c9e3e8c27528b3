#pragma once

// What a document shows of its selection: the frame's format buttons and Edit items, the status
// panels, the caret label and the format boxes, worked out from values read once from the text.

#include <QString>
#include <QStringList>

#include <optional>

namespace pelapad::document {

// The frame's controls that follow the selection.
struct FrameSelectionState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool alignLeft = false;
    bool center = false;
    bool alignRight = false;
    // Check marks of bullet and strike1; no value leaves the mark as it is.
    std::optional<bool> bullet;
    std::optional<bool> strikeThru;
    bool canCopy = false; // mnuEditCopy, mnuEditCut, copytext, "Copy", "Cut"
    bool canPaste = false; // mnuEditPaste, "Paste"
    bool canPasteText = false; // pastetext
    bool canUndo = false;
    bool canRedo = false;
};

struct SelectionFormat
{
    std::optional<bool> bold, italic, underline, strikeThru, bullet;
    std::optional<int> alignment; // 0 left, 1 right, 2 centre
};

struct ClipboardHolds
{
    bool rtf = false;
    bool picture = false;
    bool text = false;
};

FrameSelectionState frameSelectionState(const SelectionFormat &format, int selLength,
    ClipboardHolds clipboard, bool canUndo, bool canRedo);

// Status panel 1: the first 20 characters of the caption and the RTF size in KB.
QString activeStatusText(const QString &caption, qsizetype rtfLength);
// Status panel 2.
QString caretStatusText(int line, int column);

// Label1 after a caret move; lastCaretLine is updated. restartTimer3 asks for the character count
// to come back a second later.
struct CaretLabel
{
    QString text;
    bool restartTimer3 = false;
};
CaretLabel caretLabel(int line, int &lastCaretLine, int textLength, int selLength);

// lstFontColor: rows "Black", "Blue", "Red", "Green", "Magenta", "Custom", then colours by number.
constexpr int kCustomColorRow = 5;
QStringList colorBoxRows();
// The row that shows a colour, or -1 when the colour is to be appended as a new row.
int colorRowOf(int colorRef, const QStringList &rows);
// The colour of a row; nothing for "Custom" or a row that is no colour.
std::optional<int> colorOfRow(int row, const QStringList &rows);

// A box text as a number (blanks around it allowed), as the boxes take sizes.
std::optional<double> numberIn(const QString &text);
QString sizeText(double points);

} // namespace pelapad::document
