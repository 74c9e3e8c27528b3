#pragma once

#include "shell/core/comboautocomplete.h"

class QComboBox;

namespace pelapad::shell {

// ComboAutoComplete on an editable combo box: call it from the box's key-press handling with
// the typed character's code, and let the key through only when the result is not 0.
int ComboAutoComplete(QComboBox *combo, int keyAscii, bool limitToList);

} // namespace pelapad::shell
