#pragma once

// Text operations that the web-page export shares: matching with or without letter case (the
// Windows-1252 table, as everywhere in the program), replacing every occurrence, and the small
// number formats of the page. On UTF-16 text, or on a page's bytes (the code page's codes, every
// other character a reference). Standard library only.

#include <cstdint>
#include <string>
#include <string_view>

namespace pelapad::web {

enum class Case { Exact, Any };

// Letter case of one character or code by the Windows-1252 table; other characters stay.
char16_t foldCase(char16_t ch);
char foldCase(char code);
std::u16string foldCase(std::u16string_view text);

// Position of needle in hay at or after from, or npos.
std::size_t findText(
    std::u16string_view hay, std::u16string_view needle, std::size_t from, Case how);
std::size_t findText(std::string_view hay, std::string_view needle, std::size_t from, Case how);
bool containsText(std::u16string_view hay, std::u16string_view needle, Case how);
bool containsText(std::string_view hay, std::string_view needle, Case how);

// Replaces every occurrence, scanning left to right; the inserted text is used as given.
// Returns how many were replaced.
std::size_t replaceAll(
    std::u16string &text, std::u16string_view from, std::u16string_view to, Case how);
std::size_t replaceAll(std::string &text, std::string_view from, std::string_view to, Case how);

// The nearest whole number, an exact half going to the even neighbour.
long long roundHalfEven(double value);

// A colour 0x00BBGGRR as the six hexadecimal digits RRGGBB, upper case.
std::u16string colorText(std::int32_t colorRef);

// A point size in its shortest decimal form ("12", "10.5").
std::u16string sizeText(double points);

std::u16string decimal(long long value);
std::u16string ascii(std::string_view text);

// The ASCII letters and digits, as HTML reads names and numbers; no other character is one.
constexpr bool asciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
constexpr bool asciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
constexpr bool asciiLetterOrDigit(char32_t c)
{
    return asciiLetter(c) || asciiDigit(c);
}
constexpr bool asciiHexDigit(char32_t c)
{
    return asciiDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// Whether a "<" followed by c starts a tag or a comment, as a browser reads it.
constexpr bool opensTag(char32_t c)
{
    return asciiLetter(c) || c == U'/' || c == U'!' || c == U'?';
}

// Where the comment that opens with the "<!--" at at ends (just past its end), as a browser
// ends it: at the first "-->" or "--!>", and at once for "<!-->" and "<!--->"; the end of the
// text when it never ends.
std::size_t commentEnd(std::u16string_view html, std::size_t at);
std::size_t commentEnd(std::string_view html, std::size_t at);

// Where the tag that starts at the "<" at ends (just past its ">"), read as a browser reads it:
// a "<" followed by a letter, "/", "!" or "?" starts a tag, a comment ends as commentEnd says, and
// a quoted attribute value may hold a ">". npos when no tag starts there; the end of the text when
// the tag never closes.
std::size_t tagEnd(std::u16string_view html, std::size_t at);
std::size_t tagEnd(std::string_view html, std::size_t at);

// Every tab of the text is followed by four non-breaking spaces in a Tahoma size 2 font
// element; a tab inside a tag stays as it is.
void expandTabs(std::u16string &html);
void expandTabs(std::string &html);

// True when RTF text holds a picture group ("{\pict\").
bool HasRTFPicture(std::string_view rtf);

} // namespace pelapad::web
