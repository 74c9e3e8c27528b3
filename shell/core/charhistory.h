#pragma once

#include <QString>
#include <QStringList>

namespace pelapad::shell {

inline constexpr int kCharHistoryLimit = 39;

// Records a picked character string in the active document's character history (list3, oldest
// first; null when there is no active document), only while the main window's character panel
// is on. Below the limit a string not yet in the list is appended whole; at the limit the
// oldest entry goes and the first character of text takes the last place, without a
// duplicate test.
void AddToCharHistory(QStringList *list3, bool charPanelOn, const QString &text);

} // namespace pelapad::shell
