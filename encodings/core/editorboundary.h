#pragma once

// The one crossing between the editor's text and the converters' bytes. Going in, every line
// break ("\r\n", "\n", "\r", U+2028, U+2029) becomes one placeholder 0x1F and every character
// its Windows-1252 code; coming back, each placeholder is a CR LF again.

#include "encodings/core/textconverter.h"

#include <string>
#include <string_view>

namespace pelapad::encodings {

// Bytes with CR LF, LF or CR line breaks -> bytes with placeholders.
std::string linesToPlaceholders(std::string_view bytes);
// Placeholders -> CR LF.
std::string placeholdersToLines(std::string_view bytes);

// Editor text -> converter bytes. Characters outside the code page become '?'; *lossless says
// whether any did.
std::string toConverterBytes(std::u16string_view editorText, bool *lossless = nullptr);
// Converter bytes -> editor text, every line break as CR LF.
std::u16string fromConverterBytes(std::string_view bytes);

// Editor text converted as the conversion windows run it, line breaks in and out.
std::u16string convertEditorText(Direction direction, std::u16string_view editorText);

} // namespace pelapad::encodings
