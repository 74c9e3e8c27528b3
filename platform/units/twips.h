#pragma once

// Twips: 1440 per inch, the unit of indents, margins, offsets and window placement.
// Pixels come from the logical DPI, which the caller passes in.

namespace pelapad::platform {

inline constexpr double kTwipsPerInch = 1440.0;

constexpr double twipsToPixels(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

constexpr double pixelsToTwips(double pixels, double dpi)
{
    return pixels * kTwipsPerInch / dpi;
}

// Rounded half away from zero, as a pixel position needs.
constexpr int twipsToPixelsRounded(double twips, double dpi)
{
    const double px = twipsToPixels(twips, dpi);
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

} // namespace pelapad::platform
