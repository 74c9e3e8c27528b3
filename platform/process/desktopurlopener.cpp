/*
 * Hands a valid URL to the desktop's default handler; invalid ones fail at once.
 */
#include "platform/process/desktopurlopener.h"

#include <QDesktopServices>

namespace pelapad::platform {

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace pelapad::platform
