/*
 * Reads the primary screen's logical DPI for each axis. It falls back to 96 when there is no GUI
 * application or no screen, or when the screen reports zero or less.
 */
#include "platform/units/screendpi.h"

#include <QGuiApplication>
#include <QScreen>

namespace pelapad::platform {

namespace {
constexpr double kFallbackDpi = 96.0;

QScreen *primary()
{
    // The primary screen is asked for only when the application object is a QGuiApplication. A
    // core-only application gets null, and so the fallback.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
}
} // namespace

double screenLogicalDpiX()
{
    QScreen *screen = primary();
    return screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX()
                                                       : kFallbackDpi;
}

double screenLogicalDpiY()
{
    QScreen *screen = primary();
    return screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY()
                                                       : kFallbackDpi;
}

} // namespace pelapad::platform
