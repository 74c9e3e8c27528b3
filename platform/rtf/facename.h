#pragma once

// A face's name as a font table holds it. The reader takes back every character written here as
// it was, so a save never turns one face into another: a Latin "x;" never becomes a Sinhala "x".

#include <string>
#include <string_view>

namespace pelapad::rtf {

// The name for "{\fN ...name;}", without its ";": a character of the code page as its byte,
// written \'hh where RTF gives the byte a meaning (\ { } ; and control bytes), from 0x7F up, and
// for a blank at either end (a reader trims those); any other character, a symbol font's
// private-use code too, as \uN?.
std::string faceNameRtf(std::u16string_view face);

} // namespace pelapad::rtf
