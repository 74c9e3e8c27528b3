/*
 * Connects a QComboBox to the snapshot-based ComboAutoComplete. It copies the edit's text, its
 * selection or caret, the current index and every item text into a ComboState, runs the logic, and
 * writes back to the box only when the state changed.
 */
#include "shell/core/comboautocomplete_widget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace pelapad::shell {

int ComboAutoComplete(QComboBox *combo, int keyAscii, bool limitToList)
{
    QLineEdit *edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return keyAscii;
    ComboState state;
    state.text = edit->text();
    // With no selection, the caret stands as selStart with length 0, so the core sees one shape
    // either way.
    state.selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    state.selLength = static_cast<int>(edit->selectedText().size());
    state.listIndex = combo->currentIndex();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);

    const ComboState before = state;
    const int key = ComboAutoComplete(state, items, keyAscii, limitToList);
    if (state == before)
        return key;
    // The index is set before the text because setCurrentIndex replaces the edit's text with the
    // item's; setText then puts the completed text back.
    if (state.listIndex >= 0)
        combo->setCurrentIndex(state.listIndex);
    edit->setText(state.text);
    if (state.selLength > 0)
        edit->setSelection(state.selStart, state.selLength);
    else
        edit->setCursorPosition(state.selStart);
    return key;
}

} // namespace pelapad::shell
