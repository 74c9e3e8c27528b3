#pragma once

// Twips: 1440 per inch, the unit of indents, margins, offsets and window placement.
// Pixels come from the logical DPI, which the caller passes in.

namespace pelapad::platform {

inline constexpr double kTwipsPerInch = 1440.0;
// RTF pictures and indents, metafiles and web pages count pixels of a 96-per-inch screen.
inline constexpr int kTwipsPerPixelAt96Dpi = 15;

constexpr double twipsPerPixel(double dpi)
{
    return kTwipsPerInch / dpi;
}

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

// Rounded to the nearest whole number, a half to the even neighbour (as the classic integer
// conversion of twips and of column counts rounds).
constexpr int roundHalfEven(double value)
{
    const long long truncated = static_cast<long long>(value);
    const long long base
        = value < 0 && static_cast<double>(truncated) != value ? truncated - 1 : truncated;
    const double fraction = value - static_cast<double>(base);
    if (fraction > 0.5)
        return static_cast<int>(base + 1);
    if (fraction < 0.5)
        return static_cast<int>(base);
    return static_cast<int>(base % 2 == 0 ? base : base + 1);
}

// Twips to pixels by the screen's twips per pixel, rounded half to even.
constexpr int twipsToPixelsHalfEven(double twips, double twipsPerPixel)
{
    return roundHalfEven(twips / twipsPerPixel);
}

} // namespace pelapad::platform
