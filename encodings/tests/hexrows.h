/*
 * Lets test rows spell bytes as hex pairs: bytes() parses "41 42" into raw bytes, and hex() prints
 * raw bytes back in the same upper-case spaced form, so results compare as strings.
 */
#pragma once

// Test rows are written as hex byte pairs, "41 42", so that every code is visible.

#include <string>
#include <string_view>

namespace pelapad::encodings::test {

inline std::string bytes(std::string_view hex)
{
    std::string out;
    unsigned value = 0;
    int digits = 0;
    for (char c : hex) {
        if (c == ' ')
            continue;
        // (c | 0x20) lowers A-F, so either letter case parses. The input may hold only hex digits
        // and spaces, and an odd last digit is dropped.
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        if (++digits == 2) {
            out.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
        }
    }
    return out;
}

inline std::string hex(std::string_view data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : data) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

struct HexRow
{
    const char *input;
    const char *expected;
};

} // namespace pelapad::encodings::test
