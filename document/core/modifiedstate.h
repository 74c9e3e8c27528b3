#pragma once

// The document's save state. Other windows read and write it as the strings "0", "1" and "2",
// so the text form is kept beside the typed one.

#include <QString>

namespace pelapad::document {

enum class ModifiedState {
    Loading, // "0": an opener is about to load; the next change only makes it clean
    Clean, // "1": just loaded, saved or created
    Modified, // "2": edited since
};

QString modifiedStateText(ModifiedState state);
// Any text other than "0" or "2" reads as clean.
ModifiedState modifiedStateFromText(const QString &text);

} // namespace pelapad::document
