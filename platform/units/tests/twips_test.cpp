/*
 * Tests the twips conversions at several DPIs, the round trip of whole pixels, and rounding of
 * halves to the even neighbour.
 */
#include "platform/units/twips.h"

#include <gtest/gtest.h>

using namespace pelapad::platform;

TEST(Twips, OneInchIs1440TwipsAtAnyDpi)
{
    struct Row
    {
        double dpi, inchPixels;
    };
    for (const Row &r : { Row { 96, 96 }, Row { 120, 120 }, Row { 144, 144 }, Row { 72, 72 } }) {
        EXPECT_DOUBLE_EQ(twipsToPixels(1440, r.dpi), r.inchPixels);
        EXPECT_DOUBLE_EQ(pixelsToTwips(r.inchPixels, r.dpi), 1440);
    }
    EXPECT_DOUBLE_EQ(pixelsToTwips(1, 96), 15); // the classic 15 twips per pixel
    EXPECT_DOUBLE_EQ(twipsPerPixel(96), kTwipsPerPixelAt96Dpi);
    EXPECT_DOUBLE_EQ(twipsPerPixel(144), 10);
}

TEST(Twips, RoundTripAndRounding)
{
    for (int px = -50; px <= 2000; ++px)
        EXPECT_EQ(twipsToPixelsRounded(pixelsToTwips(px, 96), 96), px);
    EXPECT_EQ(twipsToPixelsRounded(12240, 96), 816); // a Letter page width
    // 7 twips is 0.467 px, which rounds to 0. 8 twips is 0.533 px, which rounds to 1, and -8
    // rounds away from zero to -1.
    EXPECT_EQ(twipsToPixelsRounded(7, 96), 0);
    EXPECT_EQ(twipsToPixelsRounded(8, 96), 1);
    EXPECT_EQ(twipsToPixelsRounded(-8, 96), -1);
}

TEST(Twips, HalvesRoundToTheEvenNeighbour)
{
    using pelapad::platform::roundHalfEven;
    EXPECT_EQ(roundHalfEven(5.75), 6);
    // For -2.5 the base is -3 with a fraction of 0.5. -3 is odd, so the result is -2; 2.5 likewise
    // goes to the even 2.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(-2.6), -3);
    // 1215 / 15 is exactly 81, and 975 / 15 is exactly 65, so no rounding applies.
    EXPECT_EQ(pelapad::platform::twipsToPixelsHalfEven(1215, 15), 81);
    EXPECT_EQ(pelapad::platform::twipsToPixelsHalfEven(975, 15), 65);
}
