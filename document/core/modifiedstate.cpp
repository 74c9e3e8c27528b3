/*
 * Maps the save state to a one-digit text and back; reading is lenient, so any unknown text comes
 * back as clean.
 */
#include "document/core/modifiedstate.h"

namespace pelapad::document {

QString modifiedStateText(ModifiedState state)
{
    switch (state) {
    case ModifiedState::Loading:
        return QStringLiteral("0");
    case ModifiedState::Clean:
        return QStringLiteral("1");
    case ModifiedState::Modified:
        return QStringLiteral("2");
    }
    // Only a value outside the three enumerators gets here.
    return QStringLiteral("1");
}

ModifiedState modifiedStateFromText(const QString &text)
{
    if (text == u"0")
        return ModifiedState::Loading;
    if (text == u"2")
        return ModifiedState::Modified;
    return ModifiedState::Clean;
}

} // namespace pelapad::document
