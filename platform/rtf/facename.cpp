#include "platform/rtf/facename.h"

#include "platform/text/codec.h"

#include <cstdint>

namespace pelapad::rtf {

std::string faceNameRtf(std::u16string_view face)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(face.size());
    for (std::size_t i = 0; i < face.size(); ++i) {
        const char16_t ch = face[i];
        const auto byte = text::unicodeToByte(ch);
        // U+F03B would be written as ";": a name keeps the character itself.
        if (!byte || text::byteToUnicode(*byte) != ch) {
            out += "\\u";
            // The signed 16-bit cast writes values above 0x7FFF as negatives; for example, U+F03B
            // becomes -4037.
            out += std::to_string(static_cast<std::int16_t>(ch));
            out += '?';
            continue;
        }
        const std::uint8_t b = *byte;
        // A blank is escaped only when it is first or last; in "A B" the inner blank stays plain.
        const bool edge = i == 0 || i + 1 == face.size();
        if (b < 0x20 || b >= 0x7F || b == '\\' || b == '{' || b == '}' || b == ';'
            || (b == ' ' && edge)) {
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

} // namespace pelapad::rtf
