#include "web/core/htmltext.h"

#include <gtest/gtest.h>

using namespace pelapad::web;

TEST(HtmlText, RunsOfSpacesBecomeNonBreakingExceptASingleOne)
{
    const std::u16string n = u"&nbsp;";
    auto times = [&](int k) {
        std::u16string s;
        for (int i = 0; i < k; ++i)
            s += n;
        return s;
    };
    EXPECT_EQ(nonBreakingSpaces(u"a b"), u"a b");
    EXPECT_EQ(nonBreakingSpaces(u"a  b"), u"a" + times(2) + u"b");
    EXPECT_EQ(nonBreakingSpaces(u"a      b"), u"a" + times(6) + u"b");
    EXPECT_EQ(nonBreakingSpaces(u"a       b"), u"a" + times(6) + u" b"); // seven
    EXPECT_EQ(nonBreakingSpaces(u"a        b"), u"a" + times(8) + u"b"); // eight
    EXPECT_EQ(nonBreakingSpaces(u"             "), times(12) + u" ");    // thirteen
    EXPECT_EQ(nonBreakingSpaces(u"   "), times(3));
}

TEST(HtmlText, NearestWholeNumberGoesToTheEvenNeighbourAtHalves)
{
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(7.5), 8);
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    // The font element's size: points * 4 / 18.
    const std::pair<double, long long> sizes[] = {{9, 2}, {12, 3}, {18, 4}, {24, 5}, {36, 8}, {10.5, 2}, {0, 0}};
    for (const auto &[points, size] : sizes)
        EXPECT_EQ(roundHalfEven(points * 4 / 18), size) << points;
}

TEST(HtmlText, ColoursAndSizesAsThePageWritesThem)
{
    EXPECT_EQ(colorText(0x0000FF), u"FF0000"); // red
    EXPECT_EQ(colorText(0xFF0000), u"0000FF"); // blue
    EXPECT_EQ(colorText(0x123456), u"563412");
    EXPECT_EQ(colorText(0), u"000000");
    EXPECT_EQ(sizeText(12), u"12");
    EXPECT_EQ(sizeText(10.5), u"10.5");
}

TEST(HtmlText, AnyCaseFollowsTheCodePageTable)
{
    EXPECT_EQ(findText(u"xx<NoImg>", u"<noimg>", 0, Case::Any), 2u);
    EXPECT_EQ(findText(u"xx<NoImg>", u"<noimg>", 0, Case::Exact), std::u16string::npos);
    EXPECT_EQ(foldCase(u'\u00C0'), u'\u00E0');
    EXPECT_EQ(foldCase(u'\u0160'), u'\u0161'); // 0x8A -> 0x9A
    EXPECT_EQ(foldCase(u'\u00D7'), u'\u00D7'); // the multiplication sign has no case
    std::u16string s = u"aXa xA";
    EXPECT_EQ(replaceAll(s, u"xa", u"[]", Case::Any), 2u);
    EXPECT_EQ(s, u"a[] []");
}

TEST(HtmlText, TabsGetFourSpacesAfterThem)
{
    EXPECT_EQ(expandTabs(u"a\tb"), u"a\t<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>b");
}

TEST(HtmlText, PictureGroupInRtf)
{
    EXPECT_TRUE(HasRTFPicture("{\\rtf1 {\\pict\\pngblip 00}}"));
    EXPECT_FALSE(HasRTFPicture("{\\rtf1 {\\PICT\\pngblip 00}}"));
    EXPECT_FALSE(HasRTFPicture("{\\rtf1 \\pict}"));
}
