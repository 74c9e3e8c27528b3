/*
 * Picks the window a file loads into: a new one when no document is active or "separate" is "1",
 * else a new one only when the active text isn't empty.
 */
#include "mainwindow/core/opensequence.h"

namespace pelapad::mainwindow {

QString separateWindowDefault(Opener opener)
{
    return opener == Opener::DeferredOpen ? QStringLiteral("0") : QStringLiteral("1");
}

bool opensInNewWindow(const OpenTarget &target, const QString &separateDefault)
{
    if (!target.hasActiveDocument)
        return true;
    if (target.separateSetting.value_or(separateDefault) == u"1")
        return true;
    return !target.activeTextEmpty;
}

} // namespace pelapad::mainwindow
