/*
 * Tests pressPaletteButton, which takes the current input and a zero-based button index and
 * returns the new input. It also checks that each single-glyph button's caption appears in what
 * transliterate makes of its text.
 */
#include "plugins/romakan/core/palette.h"
#include "plugins/romakan/core/transliterate.h"

#include <gtest/gtest.h>

using romakan::pressPaletteButton;

TEST(Palette, EachButtonOnAnEmptyInputInsertsItsText)
{
    const char *texts[] = { "Y", "An", "Dha", "Th", "ngh", "ndh", "kSh", "Sh", "J", "nDh", "nJh",
        "njh", "ae", "aea", "ndH", "nDH" };
    // Sixteen buttons. Indices are zero-based, while failure messages print one-based numbers.
    ASSERT_EQ(romakan::paletteButtons.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(pressPaletteButton("", i), texts[i]) << "button " << i + 1;
        EXPECT_EQ(pressPaletteButton("ma ", i), std::string("ma ") + texts[i])
            << "button " << i + 1;
    }
}

TEST(Palette, MergeButtonsJoinAFinalN)
{
    struct
    {
        std::size_t button;
        const char *expected;
    } cases[] = { { 5, "kaNdh" }, { 9, "kaNDh" }, { 10, "kaNJh" }, { 11, "kaNjh" } };
    for (const auto &c : cases)
        EXPECT_EQ(pressPaletteButton("kan", c.button), c.expected);
    // Only a lower-case n merges.
    EXPECT_EQ(pressPaletteButton("kaN", 5), "kaNndh");
    // "Ndh" reads as a hal n before the consonant of "ndh".
    EXPECT_EQ(romakan::transliterate(pressPaletteButton("kan", 5) + "a"), "kn~[ ");
}

TEST(Palette, NasalButtonFollowsTheVowelBeforeIt)
{
    // After s, g, p, l or d followed by "i", the "i" becomes "IN". After a final "a", the "a"
    // becomes "An". Otherwise "An" is appended.
    const std::size_t nasal = 1;
    EXPECT_EQ(pressPaletteButton("si", nasal), "sIN");
    for (const char *two : { "gi", "pi", "li", "di" })
        EXPECT_EQ(pressPaletteButton(two, nasal), std::string(1, two[0]) + "IN");
    EXPECT_EQ(pressPaletteButton("ki", nasal), "kiAn");
    EXPECT_EQ(pressPaletteButton("ka", nasal), "kAn");
    EXPECT_EQ(pressPaletteButton("i", nasal), "iAn");
    EXPECT_EQ(pressPaletteButton("Si", nasal), "SiAn");
}

TEST(Palette, CaptionsShowWhatTheEngineMakesOfTheirText)
{
    // The single-glyph buttons show exactly the consonant their text converts to.
    for (std::size_t i : { 0u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u }) {
        const auto &b = romakan::paletteButtons[i];
        std::string text(b.text);
        if (i == 0)
            text = "Y"; // "a" then the consonant
        // The added "a" gives each consonant a vowel, so its caption can be looked for in the
        // output.
        const std::string out = romakan::transliterate(text + "a");
        EXPECT_NE(out.find(b.caption), std::string::npos) << "button " << i + 1 << ": " << out;
    }
}
