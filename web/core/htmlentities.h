#pragma once

// Character references of HTML text: "&amp;", "&eacute;", "&#233;", "&#xE9;", "&NotEqualTilde;".

#include <cstddef>
#include <string>
#include <string_view>

namespace pelapad::web {

struct CharacterReference
{
    char32_t character = 0;
    std::size_t length = 0; // of the reference in the text; 0 when there is none
    char32_t second = 0; // the second character of a name that stands for two, else 0
};

enum class Context { Text, Attribute };

// The reference that text starts with ("&" first), as browsers read it. Named references are
// those of the HTML standard, the longest name that the text starts with; the few that browsers
// read without their ";" (the Latin-1 letters, & < > " and a few more) are read so, in an
// attribute not when a letter, digit or "=" follows. Numeric ones may end without ";"; 128 to
// 159 are the Windows-1252 letters that browsers take them for, and a number that names no
// character is U+FFFD.
CharacterReference characterReference(std::u16string_view text, Context context = Context::Text);

// Whether text ("&" first) is the start of a reference that what follows could still make:
// "&", "&#", "&#x", or "&" and the start of a name.
bool referenceMayFollow(std::u16string_view text);

// The longest a reference can be and still be ahead, as referenceMayFollow tells: "&", the
// longest name and its ";".
std::size_t longestOpenReference();

// Text with its character references decoded, as a browser reads it in the context.
std::u16string decodedReferences(std::u16string_view text, Context context);

} // namespace pelapad::web
