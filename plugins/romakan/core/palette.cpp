/*
 * Holds the sixteen palette buttons and applies a button's rule to the input text. Each row's rule
 * decides whether its text is simply appended, or first merges with or reshapes what the text ends
 * with. The form hands over only the last two characters.
 */
#include "plugins/romakan/core/palette.h"

namespace romakan {

using Rule = PaletteButton::Rule;

// Rows are indexed 0 to 15 in this order. Only Merge rows fill `merged`.
const std::array<PaletteButton, PaletteSize> paletteButtons = { {
    { "&", "Y", Rule::Append, {} },
    { "A", "An", Rule::Nasal, {} },
    { "{", "Dha", Rule::Append, {} },
    { "}", "Th", Rule::Append, {} },
    { "M", "ngh", Rule::Append, {} },
    { "[", "ndh", Rule::Merge, "Ndh" },
    { "]", "kSh", Rule::Append, {} },
    { ";", "Sh", Rule::Append, {} },
    { "J ", "J", Rule::Append, {} },
    { "V", "nDh", Rule::Merge, "NDh" },
    { "Z", "nJh", Rule::Merge, "NJh" },
    { "z", "njh", Rule::Merge, "Njh" },
    { "(k)#", "ae", Rule::Append, {} },
    { "(k)$", "aea", Rule::Append, {} },
    { "n~q", "ndH", Rule::Append, {} },
    { "n~d", "nDH", Rule::Append, {} },
} };

std::string pressPaletteButton(std::string_view input, std::size_t index)
{
    std::string text(input);
    // An index outside the table leaves the text as it was.
    if (index >= paletteButtons.size())
        return text;
    const PaletteButton &button = paletteButtons[index];
    switch (button.rule) {
    case Rule::Append:
        text.append(button.text);
        break;
    case Rule::Merge:
        // For example "an" with row 5 gives "aNdh", while "ab" gives "abndh".
        if (text.ends_with('n')) {
            text.pop_back();
            text.append(button.merged);
        } else {
            text.append(button.text);
        }
        break;
    case Rule::Nasal: {
        // For example "si" becomes "sIN", dropping the vowel. Both "ka" and "k" end up as "kAn",
        // since a final "a" is replaced rather than kept.
        static constexpr std::string_view nasalised[] = { "si", "gi", "pi", "li", "di" };
        bool nasal = false;
        for (std::string_view two : nasalised)
            nasal = nasal || text.ends_with(two);
        if (nasal) {
            text.pop_back();
            text.append("IN");
        } else if (text.ends_with('a')) {
            text.pop_back();
            text.append("An");
        } else {
            text.append("An");
        }
        break;
    }
    }
    return text;
}

} // namespace romakan
