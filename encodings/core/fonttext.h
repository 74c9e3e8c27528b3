#pragma once

// Compound glyphs of the Wijesekara-family faces: composing key sequences into the face's
// compound codes and decomposing them back. Face names and text are 8-bit codes.

#include <string>
#include <string_view>
#include <vector>

namespace pelapad::encodings {

// Apple-type faces (MenduvakApple, MenduvakType, any face with "apple" in its name) use the
// Apple compound table; every other face the DL-Manel one. Case is ignored.
bool isAppleFont(std::string_view faceName);

// compose true: key sequences -> compound codes; false: compound codes -> key sequences.
// Composing leaves the six vowel-sign pairs od oe oH |d |e |H as two characters.
std::string convertFontText(bool compose, std::string_view faceName, std::string_view text);

// The typing console's conversion: like convertFontText, but composing joins every sequence.
std::string convertConsoleText(bool toGlyphs, std::string_view faceName, std::string_view text);

// Whether the list holds the text, letter case ignored (Windows-1252 case of the codes).
bool comboHasItem(std::string_view text, const std::vector<std::string> &items);

} // namespace pelapad::encodings
