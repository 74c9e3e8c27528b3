/*
 * Strips Qt's foundry suffix from listed family names and lists each installed family once.
 */
#include "platform/richtext/fontfamilies.h"

#include <QFontDatabase>
#include <QSet>

namespace pelapad::richtext {

// Only a name ending in ']' is cut, and only at a " [" after its first character, so "C059 [urw]"
// gives "C059".
QString familyName(const QString &listed)
{
    if (!listed.endsWith(u']'))
        return listed;
    const qsizetype open = listed.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? listed.left(open) : listed;
}

QStringList installedFamilies()
{
    QStringList families;
    // Foundries of one family collapse to the first name seen.
    QSet<QString> seen;
    for (const QString &listed : QFontDatabase::families()) {
        const QString name = familyName(listed);
        if (!seen.contains(name)) {
            seen.insert(name);
            families << name;
        }
    }
    return families;
}

} // namespace pelapad::richtext
