/*
 * Keeps a capped character history per document: once the list holds 39 entries, each new pick
 * shifts the others down one place and takes the last slot.
 */
#include "shell/core/charhistory.h"

namespace pelapad::shell {

void AddToCharHistory(QStringList *list3, bool charPanelOn, const QString &text)
{
    if (!list3 || !charPanelOn)
        return;
    QStringList &list = *list3;
    if (list.size() >= kCharHistoryLimit) {
        // Shifts entries 1 to 38 into 0 to 37, which drops the oldest entry.
        for (int i = 0; i <= kCharHistoryLimit - 2; ++i)
            list[i] = list.at(i + 1);
        list[kCharHistoryLimit - 1] = text.left(1);
        return;
    }
    if (!list.contains(text))
        list.append(text);
}

} // namespace pelapad::shell
