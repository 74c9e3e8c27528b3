/*
 * Turns a Qt key event into the values the rich text control works with: a key code with a mask of
 * Shift, Ctrl and Alt, a class that marks a key as Own, None or one edit command, and the
 * character code it types. virtualKey joins virtualKeyCode and shiftMask for one event, while
 * controlKey and characterCode each read the event on their own.
 */
#include "platform/richtext/keymap.h"

#include "platform/text/codec.h"

#include <QKeyEvent>

namespace pelapad::richtext {

// Keypad keys are tried first because the keypad's digits and operators share Qt keys with the
// main keyboard: keypad 3 gives 96 + 3 = 99, the main 3 gives 51. A keypad key not in that table,
// such as Enter, falls through to the main mapping.
int virtualKeyCode(int key, bool keypad)
{
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    // Qt's values for these letters and digits equal their ASCII codes, which are the codes
    // wanted.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65-90
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // 48-57
    // F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // The symbol keys of a US keyboard, shifted or not, by the key that carries them.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    // Shifted digits give the digit key.
    case Qt::Key_Exclam:
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    // Reached off the keypad only, since the keypad's asterisk, plus, minus, comma, period and
    // slash were answered before this switch.
    case Qt::Key_Asterisk:
        return 56;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_ParenRight:
        return 48;
    // Any other key gives 0.
    default:
        return 0;
    }
}

// Meta and the keypad flag add nothing; Shift with Ctrl gives ShiftMaskShift | ShiftMaskCtrl.
int shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMaskShift;
    if (modifiers & Qt::ControlModifier)
        mask |= ShiftMaskCtrl;
    if (modifiers & Qt::AltModifier)
        mask |= ShiftMaskAlt;
    return mask;
}

VirtualKey virtualKey(const QKeyEvent &event)
{
    return { virtualKeyCode(event.key(), event.modifiers() & Qt::KeypadModifier),
        shiftMask(event.modifiers()) };
}

// Alt or Meta makes any key None first, so Ctrl+Alt+C is not Copy. Arrows, Home, End and the page
// keys are Own under any Ctrl or Shift.
ControlKey controlKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return ControlKey::None;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return ControlKey::Own;
    case Qt::Key_Delete:
        if (ctrl)
            return ControlKey::DeleteWordForward;
        return shift ? ControlKey::Cut : ControlKey::Own;
    case Qt::Key_Backspace:
        return ctrl ? ControlKey::DeleteWordBack : ControlKey::Own;
    case Qt::Key_Insert:
        // Exactly one of Ctrl and Shift: Ctrl+Insert copies, Shift+Insert pastes, both or neither
        // gives None.
        if (ctrl != shift)
            return ctrl ? ControlKey::Copy : ControlKey::Paste;
        return ControlKey::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return ctrl ? ControlKey::None : ControlKey::Own;
    default:
        break;
    }
    // With Shift added every remaining Ctrl key is None, so Ctrl+Shift+Z is not Undo.
    if (ctrl) {
        if (shift)
            return ControlKey::None;
        switch (event.key()) {
        case Qt::Key_C:
            return ControlKey::Copy;
        case Qt::Key_X:
            return ControlKey::Cut;
        case Qt::Key_V:
            return ControlKey::Paste;
        case Qt::Key_Z:
            return ControlKey::Undo;
        case Qt::Key_A:
            return ControlKey::SelectAll;
        default:
            return ControlKey::None;
        }
    }
    // Without Ctrl a key is Own only when it types a printable character; empty text, a control
    // character or DEL gives None.
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0) != QChar(0x7F)
        ? ControlKey::Own
        : ControlKey::None;
}

// These four keys give fixed codes before the modifiers are looked at, so Ctrl+Return still gives
// 13.
int characterCode(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl without Alt yields letter control codes, Ctrl+C giving 3, and 0 for any other key; Ctrl
    // with Alt goes on to the typed text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return event.key() - Qt::Key_A + 1;
        return 0;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0) == QChar(0x7F))
        return 0;
    // Only the first UTF-16 unit counts: when unicodeToByte gives a code that code is returned,
    // otherwise the unit's own value.
    const char32_t ch = text.at(0).unicode();
    if (const auto code = pelapad::text::unicodeToByte(ch))
        return *code;
    return int(ch);
}

} // namespace pelapad::richtext
