/*
 * Checks that ColorRef packs red, green and blue into one integer with red in the low byte, in
 * both directions: fromRgb and of build the value, and to<>() splits it again. It also checks that
 * negative values count as palette entries and that values above 0xFFFFFF are neither RGB nor
 * palette.
 */
#include "platform/color/colorref.h"

#include <gtest/gtest.h>

using pelapad::platform::ColorRef;

namespace {

// Gives of() the red()/green()/blue() accessors and to<Rgb>() the three-int brace construction
// they rely on, plus == so results can be compared.
struct Rgb
{
    int r, g, b;
    constexpr int red() const { return r; }
    constexpr int green() const { return g; }
    constexpr int blue() const { return b; }
    bool operator==(const Rgb &) const = default;
};

} // namespace

TEST(ColorRef, RedSitsInTheLowByte)
{
    struct Row
    {
        int value;
        Rgb rgb;
    };
    // Value and components are listed in opposite byte order: 0x123456 has 0x56 in its low byte,
    // so red is 0x56 and blue 0x12.
    const Row rows[] = {
        { 0x000000, { 0, 0, 0 } },
        { 0x0000FF, { 255, 0, 0 } }, // red, as a document's red text is stored
        { 0xFF0000, { 0, 0, 255 } }, // the blue of links
        { 0x0080FF, { 255, 128, 0 } }, // orange
        { 0x123456, { 0x56, 0x34, 0x12 } },
        { 0xFFFFFF, { 255, 255, 255 } },
    };
    for (const Row &row : rows) {
        EXPECT_EQ(ColorRef::fromRgb(row.rgb.r, row.rgb.g, row.rgb.b).value(), row.value)
            << row.value;
        EXPECT_EQ(ColorRef::of(row.rgb), ColorRef(row.value)) << row.value;
        EXPECT_EQ(ColorRef(row.value).to<Rgb>(), row.rgb) << row.value;
        EXPECT_TRUE(ColorRef(row.value).isRgb());
        EXPECT_FALSE(ColorRef(row.value).isPaletteEntry());
    }
}

TEST(ColorRef, PaletteEntriesAndValuesBeyondTheThreeBytes)
{
    // 0x80000012u has the top bit set, so as an int it is negative; that alone makes it a palette
    // entry, and its low byte 0x12 is the index.
    const ColorRef buttonText(static_cast<int>(0x80000012u));
    EXPECT_TRUE(buttonText.isPaletteEntry());
    EXPECT_FALSE(buttonText.isRgb());
    EXPECT_EQ(buttonText.paletteIndex(), 0x12);

    // Positive but one past 0xFFFFFF, so it is neither plain RGB nor negative enough to be a
    // palette entry.
    const ColorRef tooLarge(0x1000000);
    EXPECT_FALSE(tooLarge.isRgb());
    EXPECT_FALSE(tooLarge.isPaletteEntry());
}
