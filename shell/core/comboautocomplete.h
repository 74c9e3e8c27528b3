#pragma once

// Completion of an editable combo box from its own list while the user types.
// The logic works on a snapshot of the box; comboautocomplete_widget.h applies it to a QComboBox.

#include <QString>
#include <QStringList>

namespace pelapad::shell {

struct ComboState
{
    QString text;
    int selStart = 0;
    int selLength = 0;
    int listIndex = -1;
    bool operator==(const ComboState &) const = default;
};

// keyAscii: the typed character's code (8 = Backspace). Updates state when it completes or
// clears the text, and returns the key code to keep: 0 swallows the key.
int ComboAutoComplete(ComboState &state, const QStringList &items, int keyAscii, bool limitToList);

} // namespace pelapad::shell
