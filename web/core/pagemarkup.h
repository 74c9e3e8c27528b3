#pragma once

// What of a published page is mark-up and what stays text. The web export takes the text of a
// Latin face as mark-up, so that an author can type tags; a Sinhala face's text and a symbol
// font's codes are glyphs. What a page showed as text must stay text on every road: the built-in
// import, a page opened through LibreOffice, the export's walk and every pass after it. Each of
// them follows this one rule: a character is judged as the byte the page holds for it, and a
// text "<" or "&" is judged on what follows it in the page as it will be published.
// Standard library only.

#include "web/core/htmltext.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pelapad::web {

// The symbol fonts' private-use codes (U+F020-U+F0FF): glyphs, as a Sinhala font's codes are.
constexpr bool glyphCode(char32_t ch)
{
    return ch >= 0xF020 && ch <= 0xF0FF;
}

// \fcharset2: a symbol font's face, whose codes are glyphs.
inline constexpr int kSymbolCharset = 2;

// Whether the export takes text in a face as mark-up: not a Sinhala face's, nor a symbol
// font's.
constexpr bool markupText(int charset, bool sinhalaFace)
{
    return charset != kSymbolCharset && !sinhalaFace;
}

// Whether the export writes a character of text as a glyph: its "<", ">" and "&" as references
// and its codes above 0x7F as they are. Else it is mark-up, or a letter of the code page.
constexpr bool writtenAsGlyph(char32_t ch, bool markup)
{
    return !markup || glyphCode(ch);
}

// The character that a document's character is published as: that of the byte the page holds
// for it (U+F03C is "<"), the character itself where the code page has none.
char32_t publishedCharacter(char32_t ch);

// Whether a character of text goes out as a "<" or "&" of its own, which what follows it can
// make the start of a tag or a character reference.
constexpr bool opensMarkup(char32_t ch, bool markup)
{
    return markup && (ch == U'<' || ch == U'&');
}

// Follows the characters a page holds, in order, each as its published character, and tells
// when a "<" or "&" of its text that must stay text has become, with what follows it, the start
// of a tag or a character reference.
class MarkupWatch
{
public:
    enum class Became { Nothing, Tag, Reference };

    // The next character; what the watched "<" or "&" became with it. A character that settles
    // it ends the watch.
    Became next(char32_t held);
    // The character just given is a "<" or "&" to watch; any other ends the watch.
    void watch(char32_t held);
    bool watching() const { return m_mark != 0; }

private:
    char32_t m_mark = 0; // the watched character, 0 for none
    std::u16string m_tail; // the "&" and what followed it
};

// The reference that a watched "<" or "&" is published as once it became a tag or a reference
// ("&lt;", "&amp;"); empty for Nothing.
std::string_view markReference(MarkupWatch::Became became);

// A value of the settings, a folder name or the time, where it becomes text or the value of a
// quoted attribute: & < > " ' and ` as character references, so that it shows as it is and
// ends nothing. Each character is judged as the byte the page holds for it.
std::u16string valueText(std::u16string_view value);
void appendValueText(std::u16string &out, std::u16string_view value);
// A value where a tag takes it anywhere (unquoted, or in a tag's or an attribute's name): as
// valueText, and white space, "=" and "/" too, so that it stays one value there and brings no
// attribute of its own.
std::u16string attributeValue(std::u16string_view value);

// Whether a placeholder takes an address of the author's own machine (isLocalAddress) or
// nothing for it.
enum class LocalAddress { Kept, LeftOut };

// Fills every placeholder of html (exact case) with the address, escaped for where it stands: by
// valueText in text and in a quoted attribute's value, by attributeValue elsewhere in a tag. The
// text around keeps what it was, as fillKeepingText keeps it. Returns how many were filled. On a
// page's bytes or on UTF-16 text.
std::size_t fillPlaceholder(std::string &html, std::string_view placeholder,
    std::u16string_view address, LocalAddress local);
std::size_t fillPlaceholder(std::u16string &html, std::u16string_view placeholder,
    std::u16string_view address, LocalAddress local);

// Replaces every occurrence of from by to, left to right, and keeps the text before each what
// it was: a "<" or "&" there that to, with what follows it, makes the start of a tag or a
// reference where from did not becomes "&lt;" or "&amp;". Mark-up that the text already made
// stays mark-up. Returns how many were replaced. On a page's bytes or on UTF-16 text.
std::size_t fillKeepingText(
    std::string &html, std::string_view from, std::string_view to, Case how);
std::size_t fillKeepingText(
    std::u16string &html, std::u16string_view from, std::u16string_view to, Case how);

} // namespace pelapad::web
