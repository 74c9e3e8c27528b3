#pragma once

// The program's opener: the desktop's own choice of browser or mail program (xdg-open).

#include "platform/process/urlopener.h"

namespace pelapad::platform {

class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace pelapad::platform
