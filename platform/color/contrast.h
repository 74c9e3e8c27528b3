#pragma once

// How text stands out from what is behind it, and the colour of automatic text.

#include "platform/color/colorref.h"

#include <algorithm>
#include <cmath>

namespace pelapad::platform {

// How light a colour of the sRGB screen looks, 0 (black) to 1 (white).
inline double relativeLuminance(ColorRef colour)
{
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green())
        + 0.0722 * linear(colour.blue());
}

// How well one colour stands out from the other: 1 (the same lightness) to 21 (black and
// white), as the web's accessibility guidelines count it.
inline double contrastRatio(ColorRef a, ColorRef b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of automatic text (text without a colour of its own) on this background: white
// on a dark one, black on a light one, whichever stands out more. Drawn, printed and published
// so, and saved as automatic still, so that other programs choose the same.
inline ColorRef automaticTextOn(ColorRef behind)
{
    const ColorRef black(0);
    const ColorRef white(0xFFFFFF);
    return contrastRatio(white, behind) > contrastRatio(black, behind) ? white : black;
}

} // namespace pelapad::platform
