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

// Follows the characters a document holds, in order, each as the character of its byte, and
// tells when a "<" or "&" of its text that must stay text has become, with what follows it, the
// start of a tag or a character reference where the web export takes the text as mark-up.
class MarkupWatch
{
public:
    enum class Became { Nothing, Tag, Reference };

    // The next character; what the watched "<" or "&" became with it. A character that settles
    // it ends the watch.
    Became next(char32_t held);
    // The character just given is a "<" or "&" to watch; any other ends the watch.
    void watch(char32_t held);

private:
    char32_t m_mark = 0; // the watched character, 0 for none
    std::u16string m_tail; // the "&" and what followed it
};

} // namespace pelapad::web
