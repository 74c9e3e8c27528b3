/*
 * Checks the font-text helpers with table-driven cases: isAppleFont on face names, comboHasItem on
 * a list of faces, and the two compound-glyph converters convertFontText and convertConsoleText.
 * Each conversion case is a FontRow. bytes() turns its hex input into raw bytes, the converter
 * runs with the row's direction and face, and hex() prints the output. Results therefore compare
 * as strings, and a failure shows every code together with the direction, face and input.
 */
#include "encodings/core/fonttext.h"
#include "encodings/tests/hexrows.h"

#include <gtest/gtest.h>

using namespace pelapad::encodings;
using pelapad::encodings::test::bytes;
using pelapad::encodings::test::hex;

namespace {

// One conversion case: compose true joins byte sequences into compound codes and false splits
// them; input and expected are space-separated hex pairs.
struct FontRow
{
    bool compose;
    const char *face;
    const char *input;
    const char *expected;
};

constexpr const char *kApple = "MenduvakApple";
constexpr const char *kManel = "DL-Manel";

} // namespace

// The cases expect a match on "apple" anywhere in the name, as in "xaPPley", or on "menduvaktype",
// in any letter case; "Appl" and the empty name fall short.
TEST(FontText, IsAppleFont)
{
    EXPECT_TRUE(isAppleFont("MenduvakApple"));
    EXPECT_TRUE(isAppleFont("MENDUVAKTYPE"));
    EXPECT_TRUE(isAppleFont("menduvaktype bold"));
    EXPECT_TRUE(isAppleFont("My APPLE Sinhala"));
    EXPECT_TRUE(isAppleFont("xaPPley"));
    EXPECT_FALSE(isAppleFont("DL-Manel"));
    EXPECT_FALSE(isAppleFont("dUderuVud"));
    EXPECT_FALSE(isAppleFont("Appl"));
    EXPECT_FALSE(isAppleFont(""));
}

TEST(FontText, ComboHasItem)
{
    const std::vector<std::string> faces { "dUderuVud", "DL-Manel", "Menduvak\xE0pple" };
    EXPECT_TRUE(comboHasItem("DUDERUVUD", faces));
    EXPECT_TRUE(comboHasItem("dl-manel", faces));
    EXPECT_TRUE(comboHasItem("MENDUVAK\xC0PPLE", faces)); // Windows-1252 letter case
    // A trailing space is enough to miss, so names compare whole and not by prefix.
    EXPECT_FALSE(comboHasItem("DL-Manel ", faces));
    EXPECT_FALSE(comboHasItem("", faces));
    EXPECT_FALSE(comboHasItem("DL-Manel", {}));
}

TEST(FontText, ConvertFontText)
{
    // Each row converts on its own. Bytes no rule touches, such as letters, CR, LF and tab, come
    // out unchanged, and an empty input gives an empty output.
    const FontRow rows[] = {
        { true, kApple, "6B 73 6F 64", "DA 6F 64" }, // "ks" joins; the vowel pair "od" stays
        { true, "menduvaktype", "70 7A 6F 48 64", "83 B6" },
        { true, kApple, "54 7A", "98" }, // repeated sequence: the earlier row
        { true, kApple, "6F 48", "6F 48" },
        { false, kApple, "98 AB DA", "54 7A 54 7A DA" }, // "Ú" is no compound of an Apple face
        { false, kManel, "DA", "6B 73" },
        { true, kManel, "7C 65", "7C 65" }, // a kept pair, though two rows carry it
        { true, kManel, "7C 64 61", "85" }, // ... but not inside a longer sequence
        { true, kManel, "63 73", "84" },
        { true, kManel, "6B 73", "6B 73" }, // no "ks" rule when composing DL-Manel
        { false, kManel, "AC 85", "4A 6F 48 64 7C 64 61" },
        { true, kManel, "41 42 43 0D 0A 09", "41 42 43 0D 0A 09" },
        { false, kApple, "41 42 43", "41 42 43" },
        { true, kApple, "", "" },
    };
    for (const FontRow &r : rows)
        EXPECT_EQ(hex(convertFontText(r.compose, r.face, bytes(r.input))), r.expected)
            << (r.compose ? "compose " : "decompose ") << r.face << " " << r.input;
}

TEST(FontText, ConvertConsoleText)
{
    // Unlike convertFontText, console composing also joins vowel pairs and tries three-key
    // sequences first, and splitting leaves DA as it is under the MenduvakApple face.
    const FontRow rows[] = {
        { true, kApple, "6F 48 64", "B6" }, // three-key sequences before two-key ones
        { true, kManel, "6F 48 64", "B5 64" },
        { true, kApple, "6F 48", "B5" }, // the console joins vowel pairs too
        { true, kApple, "6B 73", "DA" },
        { false, kApple, "DA", "DA" },
        { true, kManel, "74 53", "DA" },
        { false, kManel, "DA", "6B 73" },
        { true, kApple, "54 7A", "98" },
        { false, kApple, "98", "54 7A" },
        { false, kApple, "AB", "54 7A" },
        { true, kApple, "70 7A", "83" },
        { false, kApple, "83", "70 7A" },
        { true, kApple, "31 32 33", "31 32 33" },
        { false, kManel, "31 32 33", "31 32 33" },
    };
    for (const FontRow &r : rows)
        EXPECT_EQ(hex(convertConsoleText(r.compose, r.face, bytes(r.input))), r.expected)
            << (r.compose ? "compose " : "decompose ") << r.face << " " << r.input;
}
