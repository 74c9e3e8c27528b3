#pragma once

// Text operations that the web-page export shares: matching with or without letter case (the
// Windows-1252 table, as everywhere in the program), replacing every occurrence, and the small
// number formats of the page. UTF-16 text, standard library only.

#include <cstdint>
#include <string>
#include <string_view>

namespace pelapad::web {

enum class Case { Exact, Any };

// Letter case of one character by the Windows-1252 table; other characters stay.
char16_t foldCase(char16_t ch);
std::u16string foldCase(std::u16string_view text);

// Position of needle in hay at or after from, or npos.
std::size_t findText(std::u16string_view hay, std::u16string_view needle, std::size_t from, Case how);
bool containsText(std::u16string_view hay, std::u16string_view needle, Case how);

// Replaces every occurrence, scanning left to right; the inserted text is used as given.
// Returns how many were replaced.
std::size_t replaceAll(std::u16string &text, std::u16string_view from, std::u16string_view to, Case how);

// The nearest whole number, an exact half going to the even neighbour.
long long roundHalfEven(double value);

// A colour 0x00BBGGRR as the six hexadecimal digits RRGGBB, upper case.
std::u16string colorText(std::int32_t colorRef);

// A point size in its shortest decimal form ("12", "10.5").
std::u16string sizeText(double points);

std::u16string decimal(long long value);
std::u16string ascii(std::string_view text);

// Runs of spaces: each run of six becomes six "&nbsp;", then runs of five, four, three and two
// the same; single spaces stay.
std::u16string nonBreakingSpaces(std::u16string_view html);

// Every tab is followed by four non-breaking spaces in a Tahoma size 2 font element.
std::u16string expandTabs(std::u16string_view html);

// True when RTF text holds a picture group ("{\pict\").
bool HasRTFPicture(std::string_view rtf);

} // namespace pelapad::web
