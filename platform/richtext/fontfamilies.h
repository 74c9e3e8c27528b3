#pragma once

// The installed font families as the user and other programs know them. Where several foundries
// ship one family, Qt lists it as "C059 [urw]"; a face name in a list, a setting or a document's
// font table is always the family name alone.

#include <QString>
#include <QStringList>

namespace pelapad::richtext {

// listed without a trailing " [foundry]".
QString familyName(const QString &listed);

// The installed families, each once, in the font database's order.
QStringList installedFamilies();

} // namespace pelapad::richtext
