/*
 * Maps size codes to fixed image dimensions and converts twips to screen pixels.
 */
#include "print/core/imageoutput.h"

#include "print/core/previewlayout.h"

namespace pelapad::print {

std::optional<QSize> imageOutputSize(int size, int custom)
{
    // Codes 1 to 3 give fixed sizes. Code 4 chooses among four by custom, and any other pair gives
    // no size.
    switch (size) {
    case 1:
        return QSize(12000, 15000);
    case 2:
        return QSize(8000, 8000);
    case 3:
        return QSize(12000, 8000);
    case 4:
        switch (custom) {
        case 1:
            return QSize(12000, 20000);
        case 2:
            return QSize(14000, 20000);
        case 3:
            return QSize(16000, 20000);
        case 4:
            return QSize(12000, 24000);
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

int screenPixels(int twips, double twipsPerPixel)
{
    // Example: 1440 twips at 15 twips per pixel gives 96. A zero or negative scale returns 0
    // instead of dividing.
    return twipsPerPixel > 0 ? roundHalfEven(twips / twipsPerPixel) : 0;
}

} // namespace pelapad::print
