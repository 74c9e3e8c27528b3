#pragma once

// The typing console without its window: the text box's text and caret, live linking of key
// sequences into compound glyphs as the user types, the linking switch, the font change and the
// console's own multiple undo. The window forwards its events here and shows text() and caret().

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pelapad::encodings {

class ConsoleEngine
{
public:
    static constexpr std::size_t kHistorySlots = 21;

    explicit ConsoleEngine(std::string faceName = "MenduvakApple");

    const std::string &text() const { return m_text; }
    std::size_t selStart() const { return m_selStart; }
    std::size_t selLength() const { return m_selLength; }
    const std::string &faceName() const { return m_faceName; }
    bool linking() const { return m_linking; }
    bool busy() const { return m_busy; }
    std::size_t historyPos() const { return m_historyPos; }
    const std::string &historySlot(std::size_t i) const { return m_history.at(i); }

    void setSelection(std::size_t start, std::size_t length);

    // Edits as the text box makes them; each one raises the change step.
    void typeText(std::string_view keys); // replaces the selection, caret after the keys
    void backspace(); // the selection, else the character before the caret
    void setText(std::string text); // caret at the start, as a text box does
    // An edit the text box made itself (typing, pasting, cutting): its whole text and caret.
    void boxEdited(std::string text, std::size_t selStart, std::size_t selLength);

    // The live-typing step (the text box's change event); commands may also call it directly.
    void text1Change();

    void mnuImportClick(); // linking On
    void mnuExportClick(); // linking Off
    void changeFont(std::string faceName);

    // Return false where the window beeps: nothing to undo or redo.
    bool mnuUndoClick();
    bool mnuRedoClick();

private:
    void setCaret(std::size_t position);
    void rewrite(bool toGlyphs);
    void switchLinking(bool on);

    std::string m_text;
    std::size_t m_selStart = 0;
    std::size_t m_selLength = 0;
    std::string m_faceName;
    bool m_linking = true;
    bool m_busy = false;
    std::array<std::string, kHistorySlots> m_history;
    std::size_t m_historyPos = 0;
};

} // namespace pelapad::encodings
