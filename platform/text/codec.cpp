/*
 * Maps each byte to one UTF-16 character and back. Bytes 0x80-0x9F go through a 32-entry table,
 * every other byte is the code point of the same value, and the reverse map also takes
 * U+F020-U+F0FF by their low byte. decode and encode apply these maps one code unit at a time, and
 * byteCharacter runs one map then the other. The case tables are built at compile time: the upper
 * table is written out and the lower table is made by inverting it, so the two always agree.
 */
#include "platform/text/codec.h"

#include <array>

namespace pelapad::text {
namespace {

// Indexed by byte minus 0x80. highByte searches it for the reverse map, so each entry must be
// unique for every byte to round-trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

std::optional<std::uint8_t> highByte(char32_t ch)
{
    // This is a linear search over the 32 entries: index 0 gives byte 0x80 and index 31 gives byte
    // 0x9F.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == ch)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// Upper-case partner of each code (0 where the code has none).
constexpr std::array<std::uint8_t, 256> makeUpperTable()
{
    std::array<std::uint8_t, 256> t {};
    // ASCII a-z map 32 codes down, so 'a' (97) becomes 'A' (65).
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<std::uint8_t>(c - 32);
    // 224-254 map 32 codes down, so 224 becomes 192. 247 gets no partner, which leaves both 215
    // and 247 caseless. 223 lies below the run, so it has no partner either.
    for (int c = 224; c <= 254; ++c)
        if (c != 247)
            t[c] = static_cast<std::uint8_t>(c - 32);
    // These pairs lie outside the arithmetic runs, so each is set by hand. The partner of 255 is
    // 159, inside the 0x80-0x9F block.
    t[154] = 138;
    t[156] = 140;
    t[158] = 142;
    t[255] = 159;
    return t;
}
constexpr auto kUpper = makeUpperTable();

constexpr std::array<std::uint8_t, 256> makeLowerTable()
{
    std::array<std::uint8_t, 256> t {};
    // Each upper code gets its lower partner. If two lower codes shared an upper one, the later
    // would win; kUpper has no such duplicates.
    for (int c = 0; c < 256; ++c)
        if (kUpper[c])
            t[kUpper[c]] = static_cast<std::uint8_t>(c);
    return t;
}
constexpr auto kLower = makeLowerTable();

} // namespace

char16_t byteToUnicode(std::uint8_t byte)
{
    // This block decodes through the table. Any other byte becomes the code point of the same
    // value, so 0xE9 gives U+00E9.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> unicodeToByte(char32_t ch)
{
    // U+0080-U+009F is not taken here, because those bytes decode through the table. Only the
    // table's own characters, found by highByte, map back to them: U+0081 is in the table, U+0080
    // is not.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<std::uint8_t>(ch);
    // A symbol-font code keeps its low byte, so U+F041 gives 0x41.
    if (ch >= 0xF020 && ch <= 0xF0FF)
        return static_cast<std::uint8_t>(ch & 0xFF);
    return highByte(ch);
}

char32_t byteCharacter(char32_t ch)
{
    // U+F03C encodes to 0x3C and decodes back as '<'. U+20AC encodes to 0x80 and decodes back as
    // itself.
    const auto byte = unicodeToByte(ch);
    return byte ? char32_t(byteToUnicode(*byte)) : ch;
}

std::u16string decode(std::string_view bytes)
{
    std::u16string out;
    // There is one char16_t per byte, so the output is exactly as long as the input.
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = byteToUnicode(static_cast<std::uint8_t>(bytes[i]));
    return out;
}

std::string encode(
    std::u16string_view text, char replacement, bool *lossless, std::size_t *replaced)
{
    std::string out;
    out.reserve(text.size());
    std::size_t missing = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        // A surrogate pair is one character outside the code page: one replacement.
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF)
            ++i;
        // A high surrogate left in ch never maps, whether it is paired or alone. So a pair adds
        // one replacement byte and one to missing.
        if (auto b = unicodeToByte(ch)) {
            out.push_back(static_cast<char>(*b));
        } else {
            out.push_back(replacement);
            ++missing;
        }
    }
    // Both out-parameters are optional, and a null one is skipped.
    if (lossless)
        *lossless = missing == 0;
    if (replaced)
        *replaced = missing;
    return out;
}

std::uint8_t toUpperCode(std::uint8_t code)
{
    return kUpper[code] ? kUpper[code] : code;
}
std::uint8_t toLowerCode(std::uint8_t code)
{
    return kLower[code] ? kLower[code] : code;
}
// A code counts as upper exactly when it has a lower partner. 223 and 181 have no partner in
// either direction, so they are neither upper nor lower.
bool isUpperCode(std::uint8_t code)
{
    return kLower[code] != 0;
}
bool isLowerCode(std::uint8_t code)
{
    return kUpper[code] != 0;
}

} // namespace pelapad::text
