#include "platform/color/contrast.h"

#include <gtest/gtest.h>

using pelapad::platform::automaticTextOn;
using pelapad::platform::ColorRef;
using pelapad::platform::contrastRatio;

TEST(Contrast, BlackOnWhiteIsTheMost)
{
    EXPECT_DOUBLE_EQ(contrastRatio(ColorRef(0), ColorRef(0xFFFFFF)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(ColorRef(0xFFFFFF), ColorRef(0)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(ColorRef(0x123456), ColorRef(0x123456)), 1.0);
}

// Automatic text is white on a dark background and black on a light one, and stands out from
// either at least as well as the guidelines ask of body text (4.5).
TEST(Contrast, AutomaticTextIsReadableOnWhatIsBehindIt)
{
    struct Row
    {
        ColorRef behind;
        ColorRef text;
    };
    const ColorRef white(0xFFFFFF);
    const ColorRef black(0);
    const Row rows[] = {
        { ColorRef::fromRgb(0, 0, 0), white },
        { ColorRef::fromRgb(0, 0, 128), white }, // navy
        { ColorRef::fromRgb(0x20, 0x20, 0x20), white },
        { ColorRef::fromRgb(0x1c, 0x1c, 0x5c), white },
        { ColorRef::fromRgb(0x1f, 0x4e, 0x9a), white },
        { ColorRef::fromRgb(0x80, 0, 0), white }, // maroon
        { ColorRef::fromRgb(0x80, 0x80, 0x80), black }, // middle grey
        { ColorRef::fromRgb(0xff, 0xff, 0), black }, // yellow
        { ColorRef::fromRgb(0xff, 0xff, 0x99), black },
        { ColorRef::fromRgb(0, 0xff, 0xff), black }, // cyan
        { ColorRef::fromRgb(0xff, 0xff, 0xff), black },
    };
    for (const Row &row : rows) {
        EXPECT_EQ(automaticTextOn(row.behind), row.text) << std::hex << row.behind.value();
        EXPECT_GE(contrastRatio(automaticTextOn(row.behind), row.behind), 4.5)
            << std::hex << row.behind.value();
    }
}
