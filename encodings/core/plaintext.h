#pragma once

// Plain text of the editor through the converters, as the conversion windows run them. A
// character the code page cannot hold (real Unicode pasted among the legacy codes) is not a
// font code of any family: it passes through unconverted, and the caller is told how many did.

#include "encodings/core/textconverter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pelapad::encodings {

struct PlainTextResult
{
    std::u16string text; // every line break as CR LF
    std::size_t kept = 0; // characters left as they were
    bool cancelled = false; // progress said stop; text is then empty
};

// Line breaks in: CR LF, LF, CR, U+2028, U+2029.
PlainTextResult convertPlainText(
    Direction direction, std::u16string_view text, const ProgressFn &progress = {});

// The same conversion on 8-bit codes (no character is kept), for files written as codes.
std::string convertPlainBytes(Direction direction, std::string_view bytes);

} // namespace pelapad::encodings
