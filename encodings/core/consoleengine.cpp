/*
 * Keeps the console's text and selection; each edit changes them and calls text1Change, which
 * records the text as the edit left it and then rewrites the whole text, linked or unlinked,
 * through convertConsoleText. Commands that rewrite the text themselves set m_busy, so a
 * text1Change reached meanwhile records and converts nothing. m_historyPos is the slot the next
 * snapshot fills; undo and redo move it over the stored snapshots, and an empty slot ends redo.
 */
#include "encodings/core/consoleengine.h"

#include "encodings/core/fonttext.h"

#include <algorithm>
#include <utility>

namespace pelapad::encodings {
namespace {

// Replaces each non-overlapping match from left to right, resuming the search after the match in
// the original text, so inserted text is never searched again: "abab" with "ab" -> "x" gives "xx".
void replaceEvery(std::string &text, const std::string &from, const std::string &to)
{
    if (from.empty() || from == to)
        return;
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
    }
    if (done == 0)
        return;
    out.append(text, done, std::string::npos);
    text.swap(out);
}

} // namespace

ConsoleEngine::ConsoleEngine(std::string faceName)
    : m_faceName(std::move(faceName))
{ }

void ConsoleEngine::setSelection(std::size_t start, std::size_t length)
{
    m_selStart = std::min(start, m_text.size());
    m_selLength = std::min(length, m_text.size() - m_selStart);
}

void ConsoleEngine::setCaret(std::size_t position)
{
    setSelection(position, 0);
}

void ConsoleEngine::typeText(std::string_view keys)
{
    if (keys.empty() && m_selLength == 0)
        return; // nothing changes, so the text box raises no change
    m_text.replace(m_selStart, m_selLength, keys);
    setCaret(m_selStart + keys.size());
    text1Change();
}

void ConsoleEngine::backspace()
{
    // With no selection, the character before the caret is selected and then erased; at position 0
    // nothing changes and no change is raised.
    if (m_selLength == 0) {
        if (m_selStart == 0)
            return;
        setSelection(m_selStart - 1, 1);
    }
    m_text.erase(m_selStart, m_selLength);
    setCaret(m_selStart);
    text1Change();
}

void ConsoleEngine::setText(std::string text)
{
    if (text == m_text)
        return; // a text box raises no change for the same text
    m_text = std::move(text);
    setCaret(0);
    text1Change();
}

void ConsoleEngine::boxEdited(std::string text, std::size_t selStart, std::size_t selLength)
{
    m_text = std::move(text);
    setSelection(selStart, selLength);
    text1Change();
}

void ConsoleEngine::text1Change()
{
    // Set while the engine itself rewrites the text, so that those writes are not recorded or
    // linked again.
    if (m_busy)
        return;
    // Text equal to the snapshot just before m_historyPos adds no new slot.
    if (m_historyPos >= 1 && m_text == m_history[m_historyPos - 1])
        return;

    // Snapshot of the text as the user left it, before any linking. A full history drops its
    // oldest snapshot, but only once the last slot holds one: shifting an empty last slot down
    // would leave a hole that hides the newest snapshot from redo.
    if (m_historyPos == kHistorySlots - 1 && !m_history[m_historyPos].empty())
        for (std::size_t i = 0; i + 1 < kHistorySlots; ++i)
            m_history[i] = std::move(m_history[i + 1]);
    m_history[m_historyPos] = m_text;
    for (std::size_t i = m_historyPos + 1; i < kHistorySlots; ++i)
        m_history[i].clear();
    // At the last slot m_historyPos stays put, so every later snapshot goes through the shift
    // above.
    if (m_historyPos < kHistorySlots - 1)
        ++m_historyPos;

    m_busy = true;
    // The caret goes back to the end of the old selection, clamped by setSelection to the length
    // of the converted text.
    const std::size_t caret = m_selStart + m_selLength;
    if (m_linking) {
        // Open up a compound glyph just before the caret so that the new key can join it.
        if (m_selStart >= 3) {
            // The three characters before the selection are unlinked wherever they occur in the
            // text, not only at the caret.
            const std::string before = m_text.substr(m_selStart - 3, 3);
            replaceEvery(m_text, before, convertConsoleText(false, m_faceName, before));
        }
        m_text = convertConsoleText(true, m_faceName, m_text);
    } else {
        m_text = convertConsoleText(false, m_faceName, m_text);
    }
    setCaret(caret);
    m_busy = false;
}

void ConsoleEngine::rewrite(bool toGlyphs)
{
    m_busy = true;
    m_text = convertConsoleText(toGlyphs, m_faceName, m_text);
    m_busy = false;
}

void ConsoleEngine::switchLinking(bool on)
{
    m_linking = on;
    const std::size_t caret = m_selStart + m_selLength;
    rewrite(on);
    setCaret(caret);
}

void ConsoleEngine::mnuImportClick()
{
    switchLinking(true);
}

void ConsoleEngine::mnuExportClick()
{
    switchLinking(false);
}

void ConsoleEngine::changeFont(std::string faceName)
{
    const std::size_t caret = m_selStart + m_selLength;
    const bool wasLinking = m_linking;
    // The text is unlinked with the old face before the face changes, then rewritten unlinked with
    // the new face, and linked again only if linking was on.
    mnuExportClick();
    m_faceName = std::move(faceName);
    rewrite(false);
    if (wasLinking)
        mnuImportClick();
    setCaret(caret);
}

bool ConsoleEngine::mnuUndoClick()
{
    const std::size_t start = m_selStart;
    bool moved = false;
    // m_historyPos first steps back, then that slot's snapshot, the text as recorded before
    // linking, replaces the text; at 0 nothing moves and false is returned.
    if (m_historyPos >= 1) {
        --m_historyPos;
        m_busy = true;
        m_text = m_history[m_historyPos];
        m_busy = false;
        moved = true;
    }
    setCaret(start);
    return moved;
}

bool ConsoleEngine::mnuRedoClick()
{
    const std::size_t start = m_selStart;
    bool moved = false;
    if (m_historyPos <= kHistorySlots - 2 && !m_history[m_historyPos + 1].empty()) {
        ++m_historyPos;
        m_busy = true;
        m_text = m_history[m_historyPos];
        m_busy = false;
        moved = true;
    }
    setCaret(start);
    return moved;
}

} // namespace pelapad::encodings
