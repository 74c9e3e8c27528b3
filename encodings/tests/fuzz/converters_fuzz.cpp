// Any bytes through every conversion direction, the compound-glyph routines and the console.
// The first byte chooses the direction and the face.

#include "encodings/core/consoleengine.h"
#include "encodings/core/editorboundary.h"
#include "encodings/core/fonttext.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace pelapad::encodings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto direction = static_cast<Direction>(data[0] % 6);
    const std::string_view face = data[0] & 0x80 ? "MenduvakApple" : "DL-Manel";
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    // One pass must give what the three steps give.
    if (convertLines(direction, text)
        != placeholdersToLines(convertText(direction, linesToPlaceholders(text))))
        std::abort();
    (void)convertFontText(true, face, text);
    (void)convertFontText(false, face, text);

    ConsoleEngine console { std::string(face) };
    for (std::size_t i = 0; i < text.size() && i < 64; ++i) {
        const char key = text[i];
        if (key == '\b')
            console.backspace();
        else if (key == '\x01')
            console.mnuUndoClick();
        else if (key == '\x02')
            console.mnuRedoClick();
        else if (key == '\x03')
            console.setSelection(
                i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) % 8 : 0, 2);
        else
            console.typeText(std::string_view(&key, 1));
    }
    return 0;
}
