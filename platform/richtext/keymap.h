#pragma once

// Keys as the forms expect them: Windows virtual-key numbers and the shift mask
// 1 Shift, 2 Ctrl, 4 Alt.

#include <Qt>

class QKeyEvent;

namespace pelapad::richtext {

enum ShiftMask { ShiftMaskShift = 1, ShiftMaskCtrl = 2, ShiftMaskAlt = 4 };

struct VirtualKey
{
    int keyCode = 0; // 0: the key has no virtual-key number
    int shift = 0;
};

// keypad: the key came from the numeric pad (Qt::KeypadModifier).
int virtualKeyCode(int qtKey, bool keypad = false);
int shiftMask(Qt::KeyboardModifiers modifiers);
VirtualKey virtualKey(const QKeyEvent &event);

// What the text control does itself with a key press, the same whatever the platform's key
// scheme (X11's maps Ctrl+D, Ctrl+K ... to deletions): typing, Enter and Tab; the clipboard
// (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert, Shift+Insert, Shift+Delete); its own undo (Ctrl+Z);
// caret and word moves (arrows, Home, End, Page Up and Down, with Shift and Ctrl; Ctrl+A);
// Delete and Backspace and their Ctrl forms. None: not the control's key; with Ctrl or Alt it
// never edits the text.
enum class ControlKey {
    None,
    Own,
    Cut,
    Copy,
    Paste,
    Undo,
    SelectAll,
    DeleteWordBack,
    DeleteWordForward
};
ControlKey controlKey(const QKeyEvent &event);

// The character code a key press gives (KeyPress): the Windows-1252 code of the typed
// character, 8 Backspace, 9 Tab, 13 Enter, 27 Esc, 1-26 Ctrl+letter; 0 when it gives none.
int characterCode(const QKeyEvent &event);

} // namespace pelapad::richtext
