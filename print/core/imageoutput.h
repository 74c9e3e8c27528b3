#pragma once

// The picture sizes of the image output options, in twips.

#include <QSize>

#include <optional>

namespace pelapad::print {

// size: "Size" 1 Normal Page, 2 Small Page, 3 Half Page, 4 Custom Size; custom: the slider, 1-4.
std::optional<QSize> imageOutputSize(int size, int custom);

// Twips as whole pixels of a screen of twipsPerPixel, halves to the even neighbour.
int screenPixels(int twips, double twipsPerPixel);

} // namespace pelapad::print
