#include "platform/desktop/desktopopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace pelapad::platform {

DesktopOpener::~DesktopOpener() = default;

bool SystemDesktopOpener::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktopOpener::openAddress(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool FakeDesktopOpener::openFile(const QString &path)
{
    opened << path;
    return result;
}

bool FakeDesktopOpener::openAddress(const QString &url)
{
    opened << url;
    return result;
}

} // namespace pelapad::platform
