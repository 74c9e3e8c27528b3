#pragma once

// Character references of HTML text: "&amp;", "&eacute;", "&#233;", "&#xE9;".

#include <cstddef>
#include <string>
#include <string_view>

namespace pelapad::web {

struct CharacterReference
{
    char32_t character = 0;
    std::size_t length = 0; // of the reference in the text; 0 when there is none
};

enum class Context { Text, Attribute };

// The reference that text starts with ("&" first), as browsers read it. Named references are
// the HTML 4 set and "apos"; those of the Latin-1 letters and of & < > " are read without their
// ";" too. Numeric ones may end without it; 128 to 159 are the Windows-1252 letters that browsers
// take them for, and a number that names no character is U+FFFD.
CharacterReference characterReference(std::u16string_view text, Context context = Context::Text);

} // namespace pelapad::web
