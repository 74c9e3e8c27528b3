/*
 * Splits 0x00BBGGRR colours into components and builds a per-character gradient. Step i of count
 * lies i/count of the way from the From colour toward the To colour, so the list never holds From
 * itself and ends exactly on To. Example: red from 255 to 0 over 2 steps gives 127 (255 - 127.5,
 * floored) and then 0.
 */
#include "print/core/fade.h"

#include "platform/color/colorref.h"

#include <algorithm>
#include <cmath>

namespace pelapad::print {

Rgb SplitRGB(int value)
{
    // Red is the lowest byte, green the next and blue the third.
    return { value % 256, (value / 256) % 256, value / 65536 };
}

std::vector<int> fadeColors(int from, int to, int count)
{
    std::vector<int> colors;
    // Zero or negative count gives an empty list.
    if (count <= 0)
        return colors;
    const Rgb a = SplitRGB(from);
    const Rgb b = SplitRGB(to);
    const int dr = a.red - b.red;
    const int dg = a.green - b.green;
    const int db = a.blue - b.blue;
    const double n = count;
    // The floor of an inexact quotient may land one below 0 on a long text.
    auto step = [&](int start, int delta, int i) {
        return std::clamp(int(std::floor(start - (delta / n) * i)), 0, 255);
    };
    colors.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i)
        colors.push_back(platform::ColorRef::fromRgb(
            step(a.red, dr, i), step(a.green, dg, i), step(a.blue, db, i))
                             .value());
    return colors;
}

} // namespace pelapad::print
