#pragma once

// The insert-character palette: sixteen buttons, each adding a romanised letter group to the
// end of the input text.

#include <array>
#include <string>
#include <string_view>

namespace romakan {

struct PaletteButton
{
    enum class Rule {
        Append, // the text is added
        Merge, // a final "n" becomes `merged`; otherwise the text is added
        Nasal, // "si", "gi", "pi", "li", "di" -> "...IN"; a final "a" -> "An"; otherwise "An" added
    };
    std::string_view caption; // dumlorwriter codes the button shows
    std::string_view text;
    Rule rule;
    std::string_view merged;
};

inline constexpr std::size_t PaletteSize = 16;
extern const std::array<PaletteButton, PaletteSize> paletteButtons;

// The input text after pressing button `index` (0-based).
std::string pressPaletteButton(std::string_view input, std::size_t index);

} // namespace romakan
