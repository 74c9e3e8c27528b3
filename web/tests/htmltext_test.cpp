/*
 * Tests the text helpers of the web export: half-even rounding for font sizes, colour and size
 * text, case folding by the code page and any-case search, tab expansion outside mark-up, the RTF
 * picture check, where comments and tags end, and escaping of attribute values. Several helpers
 * have a UTF-16 and a byte form, and tests run both on the same input to check that they agree.
 */
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace pelapad::web;

namespace {

// expandTabs works in place, so this takes its argument by value and returns the changed copy.
std::u16string tabbed(std::u16string html)
{
    expandTabs(html);
    return html;
}

} // namespace

TEST(HtmlText, NearestWholeNumberGoesToTheEvenNeighbourAtHalves)
{
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(7.5), 8);
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    // The font element's size: points * 4 / 18.
    const std::pair<double, long long> sizes[]
        = { { 9, 2 }, { 12, 3 }, { 18, 4 }, { 24, 5 }, { 36, 8 }, { 10.5, 2 }, { 0, 0 } };
    // Worked: 36 points gives 36*4/18 = 8 exactly, 10.5 gives 2.33 and rounds to 2, and 9 gives
    // exactly 2.
    for (const auto &[points, size] : sizes)
        EXPECT_EQ(roundHalfEven(points * 4 / 18), size) << points;
}

TEST(HtmlText, ColoursAndSizesAsThePageWritesThem)
{
    // The value is read as 0xBBGGRR and written as RRGGBB, so the byte order flips: 0x123456 gives
    // "563412".
    EXPECT_EQ(colorText(0x0000FF), u"FF0000"); // red
    EXPECT_EQ(colorText(0xFF0000), u"0000FF"); // blue
    EXPECT_EQ(colorText(0x123456), u"563412");
    EXPECT_EQ(colorText(0), u"000000");
    EXPECT_EQ(sizeText(12), u"12");
    // Sizes print without a trailing ".0" and show a fraction only when there is one.
    EXPECT_EQ(sizeText(10.5), u"10.5");
}

TEST(HtmlText, AnyCaseFollowsTheCodePageTable)
{
    EXPECT_EQ(findText(u"xx<NoImg>", u"<noimg>", 0, Case::Any), 2u);
    EXPECT_EQ(findText(u"xx<NoImg>", u"<noimg>", 0, Case::Exact), std::u16string::npos);
    // Folding follows the page's single-byte code page, so letters outside ASCII fold too, and
    // characters without a case partner come back unchanged.
    EXPECT_EQ(foldCase(u'\u00C0'), u'\u00E0');
    EXPECT_EQ(foldCase(u'\u0160'), u'\u0161'); // 0x8A -> 0x9A
    EXPECT_EQ(foldCase(u'\u00D7'), u'\u00D7'); // the multiplication sign has no case
    std::u16string s = u"aXa xA";
    // replaceAll rewrites the string in place and returns the count; "aX" is no match, only "Xa"
    // and "xA".
    EXPECT_EQ(replaceAll(s, u"xa", u"[]", Case::Any), 2u);
    EXPECT_EQ(s, u"a[] []");
}

// Any-case search against the plain folded search, over texts of a few letters that share low
// bytes (a, U+0161) and case partners (A, a, U+0160, U+0161).
TEST(HtmlText, AnyCaseSearchFindsWhatAPlainSearchFinds)
{
    const char16_t letters[] = { u'a', u'A', u'b', u'\u0160', u'\u0161', u'<' };
    // The fixed seed makes the 2000 rounds the same on every run, so a failing round number can be
    // replayed.
    std::mt19937 random(26);
    auto text = [&](std::size_t length) {
        std::u16string s;
        for (std::size_t i = 0; i < length; ++i)
            s += letters[random() % std::size(letters)];
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::u16string hay = text(random() % 40);
        const std::u16string needle = text(1 + random() % 5);
        // The start can lie past the end of a short text; the plain find then gives npos, and
        // findText must too.
        const std::size_t from = random() % 8;
        const std::u16string foldedHay = foldCase(hay);
        const std::size_t expected = foldedHay.find(foldCase(needle), from);
        ASSERT_EQ(findText(hay, needle, from, Case::Any), expected) << round;
        // The same text as a page's bytes (U+0160 and U+0161 are the codes 0x8A and 0x9A).
        auto bytes = [](const std::u16string &units) {
            std::string out;
            for (const char16_t ch : units)
                out += ch == u'\u0160' ? '\x8a' : ch == u'\u0161' ? '\x9a' : static_cast<char>(ch);
            return out;
        };
        // Each unit maps to exactly one byte, so the byte form must report the same index.
        ASSERT_EQ(findText(bytes(hay), bytes(needle), from, Case::Any), expected) << round;
    }
}

TEST(HtmlText, TabsGetFourSpacesAfterThem)
{
    EXPECT_EQ(tabbed(u"a\tb"), u"a\t<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>b");
    // Only a tab of the text: one inside a tag, a quoted value or a comment stays as it is.
    const std::u16string four = u"\t<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>";
    // An unclosed quoted value runs to the end of the text, so its tab is left alone.
    const std::pair<std::u16string, std::u16string> cases[] = {
        { u"<a href=\"http://x.org/a\tb\">c\td</a>",
            u"<a href=\"http://x.org/a\tb\">c" + four + u"d</a>" },
        { u"<font face='a>b\tc'>\t", u"<font face='a>b\tc'>" + four },
        { u"<!-- a\t> b -->\t", u"<!-- a\t> b -->" + four },
        { u"<a\thref=x>", u"<a\thref=x>" },
        // A "<" that starts no tag is text.
        { u"1 < 2\t3", u"1 < 2" + four + u"3" },
        { u"<b href=\"\tx", u"<b href=\"\tx" },
    };
    // The inputs are ASCII, so the byte copy holds the same text and both forms must expand alike.
    for (const auto &[html, expected] : cases) {
        EXPECT_EQ(tabbed(html), expected);
        std::string bytes(html.begin(), html.end());
        expandTabs(bytes);
        EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
    }
}

TEST(HtmlText, PictureGroupInRtf)
{
    // Only a lower-case \pict that opens its own group counts; \PICT, or a \pict not straight
    // after "{", does not.
    EXPECT_TRUE(HasRTFPicture("{\\rtf1 {\\pict\\pngblip 00}}"));
    EXPECT_FALSE(HasRTFPicture("{\\rtf1 {\\PICT\\pngblip 00}}"));
    EXPECT_FALSE(HasRTFPicture("{\\rtf1 \\pict}"));
}

TEST(HtmlText, CommentsEndWhereABrowserEndsThem)
{
    // Each end is the index just past the closing mark. "--" followed by other text does not
    // close, so "<!-- x -- > y -->" runs to 17, and an unclosed comment ends at the text's length.
    const std::pair<std::u16string, std::size_t> cases[] = {
        { u"<!-->a", 5 },
        { u"<!--->a", 6 },
        { u"<!---->a", 7 },
        { u"<!-- x -->a", 10 },
        { u"<!-- x --!>a", 11 },
        { u"<!-- x -- > y -->a", 17 },
        { u"<!-- x --!a -->b", 15 },
        { u"<!-- x", 6 },
        { u"<!--", 4 },
    };
    for (const auto &[html, end] : cases) {
        EXPECT_EQ(commentEnd(html, 0), end) << std::string(html.begin(), html.end());
        // tagEnd on a comment start gives the same end as commentEnd.
        EXPECT_EQ(tagEnd(html, 0), end);
        const std::string bytes(html.begin(), html.end());
        EXPECT_EQ(commentEnd(bytes, 0), end);
    }
}

TEST(HtmlText, AttributeTextAndTagOpeners)
{
    // Each of the five characters with meaning in mark-up becomes a reference; other characters,
    // such as U+0DC3, are kept.
    EXPECT_EQ(valueText(u"a&b<c>d\"e'f\u0DC3"), u"a&amp;b&lt;c&gt;d&quot;e&#39;f\u0DC3");
    // Symbol fonts' codes as the bytes the page holds for them.
    EXPECT_EQ(valueText(u"\uF026\uF03C\uF03E\uF022\uF041\uF0E9"), u"&amp;&lt;&gt;&quot;A\u00E9");
    std::u16string opens;
    // Every BMP value is tried; only ASCII letters, "!", "/" and "?" after a "<" open a tag.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (opensTag(c))
            opens.push_back(char16_t(c));
    }
    EXPECT_EQ(opens, u"!/?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}
