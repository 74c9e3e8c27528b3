#pragma once

// The colours that HTML and CSS know by name ("white", "navy", "rebeccapurple"): the one table
// of them in the program.

#include "platform/color/colorref.h"

#include <optional>
#include <string_view>

namespace pelapad::platform {

// The colour a name stands for, its letters in any case; nothing for a name of no colour
// ("transparent" and "currentcolor" are no colour of their own either).
std::optional<ColorRef> namedColor(std::u16string_view name);

} // namespace pelapad::platform
