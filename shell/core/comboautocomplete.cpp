/*
 * Autocompletes combo box text as keys arrive. The search string comes from the typed key or a
 * backspace, the first item beginning with it, ignoring case, becomes the text, and the untyped
 * remainder is selected.
 */
#include "shell/core/comboautocomplete.h"

#include "platform/text/qtcodec.h"

namespace pelapad::shell {

namespace {

// The first item that begins with prefix, ignoring case.
int findPrefix(const QStringList &items, const QString &prefix)
{
    const QString upperPrefix = text::upperCodes(prefix);
    for (int i = 0; i < items.size(); ++i) {
        if (text::upperCodes(items.at(i)).startsWith(upperPrefix))
            return i;
    }
    return -1;
}

} // namespace

int ComboAutoComplete(ComboState &state, const QStringList &items, int keyAscii, bool limitToList)
{
    QString search;
    const bool selection = state.selLength > 0;
    if (keyAscii == 8) {
        // Backspace with the caret at position 1 or before resets the whole state.
        if (state.selStart <= 1) {
            state = ComboState {};
            return 0;
        }
        // With "Apple" selected from position 3, backspace searches "Ap"; without a selection it
        // drops the last character.
        search = selection ? state.text.left(state.selStart - 1)
                           : state.text.chopped(qMin<qsizetype>(1, state.text.size()));
    } else if (keyAscii < 32 || keyAscii > 127) {
        return 0;
    } else {
        const QChar typed = text::byteToQChar(static_cast<unsigned char>(keyAscii));
        search = (selection ? state.text.left(state.selStart) : state.text) + typed;
    }

    const int found = findPrefix(items, search);
    if (found < 0)
        return limitToList ? 0 : keyAscii;
    state.listIndex = found;
    state.text = items.at(found);
    state.selStart = static_cast<int>(search.size());
    // Typing "p" after "a" finds "Apple": selStart becomes 2 and selLength 3, and 0 is returned in
    // place of the key code.
    state.selLength = static_cast<int>(state.text.size()) - state.selStart;
    return 0;
}

} // namespace pelapad::shell
