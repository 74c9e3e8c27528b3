#pragma once

// The primary screen's logical DPI, the scale between twips and pixels on screen.
// 96 when there is no screen.

namespace pelapad::platform {

double screenLogicalDpiX();
double screenLogicalDpiY();

} // namespace pelapad::platform
