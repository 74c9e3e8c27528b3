#pragma once

// The colours of a gradient over a text: character i of n lies i/n of the way from the From
// colour to the To colour. Colours are 0x00BBGGRR.

#include <vector>

namespace pelapad::print {

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb &) const = default;
};

Rgb SplitRGB(int value);

// One colour per character, components floored and kept within 0..255.
std::vector<int> fadeColors(int from, int to, int count);

} // namespace pelapad::print
