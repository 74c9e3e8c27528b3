#pragma once

// The one code-page codec: byte 0x00-0xFF <-> the Unicode character Windows-1252 gives it.
// The five bytes Windows-1252 leaves unassigned (0x81 0x8D 0x8F 0x90 0x9D) map to the C1
// control of the same value, so every byte round-trips. Legacy Sinhala fonts put glyphs on
// all 256 codes, so nothing may be lost here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelapad::text {

char16_t byteToUnicode(std::uint8_t byte);

// Accepts exactly the characters byteToUnicode produces, and U+F020-U+F0FF (symbol-font
// private-use codes) as their low byte.
std::optional<std::uint8_t> unicodeToByte(char32_t ch);

// The character of the byte that ch is written as (U+F03C is "<"); ch itself where the code page
// has no byte for it. What is mark-up and what is text is judged on this character.
char32_t byteCharacter(char32_t ch);

std::u16string decode(std::string_view bytes);

// Characters outside the code page become `replacement`; *lossless says whether any did and
// *replaced how many (a surrogate pair is one character).
std::string encode(std::u16string_view text, char replacement = '?', bool *lossless = nullptr,
    std::size_t *replaced = nullptr);

// Letter case by the Windows-1252 table, never by Unicode rules: the codes are glyphs.
std::uint8_t toUpperCode(std::uint8_t code);
std::uint8_t toLowerCode(std::uint8_t code);
bool isUpperCode(std::uint8_t code);
bool isLowerCode(std::uint8_t code);

} // namespace pelapad::text
