#pragma once

// A Supplement face is the companion of a legacy face that holds its further glyphs, named
// after it with "Supplement" or " Supplement" appended.

#include <QString>
#include <QStringList>

#include <optional>

namespace pelapad::document {

// "Supplement" anywhere in the name, in any letter case.
bool isSupplementFace(const QString &face);

// The name less its last ten characters, trailing blanks removed; not looked up.
QString supplementBaseFace(const QString &face);

// The first of installed whose name, blanks removed and in capitals, is face in capitals
// followed by "SUPPLEMENT"; spelled as installed lists it.
std::optional<QString> companionFace(const QString &face, const QStringList &installed);

// What Ctrl+/ turns face into: a Supplement face its base, another face its companion.
std::optional<QString> switchedFace(const QString &face, const QStringList &installed);

// The list font of the tab "s1": the list's own font less a Supplement ending (as the tab
// strip keeps it, in capitals), or the caret's face less its Supplement ending.
QString normalListFace(const QString &caretFace);

// A tool tip's "Shift" read as "Shift + Alt" on the Supplement tab, and back.
QString supplementToolTip(const QString &tip);
QString normalToolTip(const QString &tip);

} // namespace pelapad::document
