#pragma once

// The look of the program's icons on any Linux desktop. Many window managers and plain X
// sessions name no icon theme, and toolbars then show drawn letters and windows the toolkit's
// logo: icons come from Adwaita there, and every window carries the program's own icon.

#include <QIcon>

namespace pelapad::platform {

// The icon theme the program uses when the platform names none (or only the bare "hicolor").
inline constexpr char16_t kFallbackIconTheme[] = u"Adwaita";

// Call once, after the application object exists and before the first window.
void useDesktopIcons();

QIcon programIcon();

} // namespace pelapad::platform
