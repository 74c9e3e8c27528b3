#include "web/core/htmlentities.h"
#include "web/core/htmltags.h"
#include "web/core/htmltemplate.h"
#include "web/core/pagemarkup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string_view>

using namespace pelapad::web;

namespace {

struct FillCase
{
    const char *html;
    const char *to;
    const char *expected;
};

} // namespace

// A placeholder filled next to a text "<" or "&": the "<" or "&" is judged on what follows it
// once filled, and mark-up the text already made stays mark-up.
TEST(PageMarkup, FillingNeverMakesTextMarkup)
{
    const FillCase cases[] = {
        { "<::home::img src=x>", "", "&lt;img src=x>" },
        { "<::home::x onmouseover=y>", "http://e.org/", "&lt;http://e.org/x onmouseover=y>" },
        { "a <::home::/head>", "", "a &lt;/head>" },
        { "<::home::!-- x", "", "&lt;!-- x" },
        { "<::home::::home::img>", "", "&lt;img>" },
        { "&am::home::p; &::home::lt; &#::home::60;", "", "&amp;amp; &amp;lt; &amp;#60;" },
        // What no fill makes mark-up stays as it is.
        { "< (::home::)img", "", "< ()img" },
        { "<::home:: x", "", "< x" },
        { "<::home::1", "http", "&lt;http1" },
        { "&::home:: x", "", "& x" },
        // The author's own tags and the export's references.
        { "<a href=::home::>x</a>", "http://e.org/", "<a href=http://e.org/>x</a>" },
        { "&nbsp;::home::img &lt;::home::b", "", "&nbsp;img &lt;b" },
        { "&amp::home::x", "", "&ampx" },
        // Every name of the HTML standard, however long, and those read without ";".
        { "&colo::home::n; &Counter::home::ClockwiseContourIntegral; &L::home::Tb", "",
            "&amp;colon; &amp;CounterClockwiseContourIntegral; &amp;LTb" },
        { "&colo::home::nx &::home::zz;", "", "&colonx &zz;" },
    };
    for (const auto &[html, to, expected] : cases) {
        std::string page = html;
        fillKeepingText(page, "::home::", to, Case::Exact);
        EXPECT_EQ(page, expected) << html;
        std::u16string text(html, html + std::char_traits<char>::length(html));
        const std::string toText = to;
        fillKeepingText(
            text, u"::home::", std::u16string(toText.begin(), toText.end()), Case::Exact);
        EXPECT_EQ(std::string(text.begin(), text.end()), expected) << html;
    }
}

// Values of the settings are escaped where they go: as text or a quoted value, and anywhere in
// a tag.
TEST(PageMarkup, ValuesAreEscapedWhereTheyGo)
{
    EXPECT_EQ(valueText(u"a&b<i>\"'`x y"), u"a&amp;b&lt;i&gt;&quot;&#39;&#96;x y");
    EXPECT_EQ(attributeValue(u"http://x/\"><img src=x>"),
        u"http:&#47;&#47;x&#47;&quot;&gt;&lt;img&#32;src&#61;x&gt;");
    EXPECT_EQ(attributeValue(u"http://x/\uF022\uF03D"), u"http:&#47;&#47;x&#47;&quot;&#61;");
    EXPECT_EQ(markReference(MarkupWatch::Became::Tag), "&lt;");
    EXPECT_EQ(markReference(MarkupWatch::Became::Reference), "&amp;");
    EXPECT_EQ(markReference(MarkupWatch::Became::Nothing), "");
}

// A placeholder takes the address escaped for where it stands: in text and a quoted value as
// text, anywhere else in a tag so that it brings no attribute (a "/" in a tag's name starts
// them); a local address is nothing where the page leaves it out.
TEST(PageMarkup, PlaceholdersAreFilledAsWhereTheyStand)
{
    struct Case
    {
        const char *html;
        const char16_t *address;
        LocalAddress local;
        const char *expected;
    };
    const Case cases[] = {
        { "a ::home:: b", u"http://e.org/x y", LocalAddress::LeftOut, "a http://e.org/x y b" },
        { "<a href=\"::home::s\">t</a>", u"http://e.org/\"x", LocalAddress::LeftOut,
            "<a href=\"http://e.org/&quot;xs\">t</a>" },
        { "<a title='x' href='::home::'>", u"/h/=", LocalAddress::LeftOut,
            "<a title='x' href='/h/='>" },
        { "<a href=::home::>t</a>", u"http://e.org/a=b c", LocalAddress::LeftOut,
            "<a href=http:&#47;&#47;e.org&#47;a&#61;b&#32;c>t</a>" },
        { "<q::home::autofocus>", u"/home/u/site/", LocalAddress::LeftOut,
            "<q&#47;home&#47;u&#47;site&#47;autofocus>" },
        { "<x::home::> <!-- ::home:: --> ::home::", u"http://e.org/o=1", LocalAddress::LeftOut,
            "<xhttp:&#47;&#47;e.org&#47;o&#61;1> <!-- http://e.org/o=1 --> http://e.org/o=1" },
        { "<a href=\"::home::\">(::home::)</a>", u"file:///p/s/", LocalAddress::LeftOut,
            "<a href=\"\">()</a>" },
        { "<a href=\"::home::\">(::home::)</a>", u"file:///p/s/", LocalAddress::Kept,
            "<a href=\"file:///p/s/\">(file:///p/s/)</a>" },
        { "<::home::img> &am::home::p;", u"", LocalAddress::LeftOut, "&lt;img> &amp;amp;" },
    };
    for (const auto &[html, address, local, expected] : cases) {
        std::string page = html;
        fillPlaceholder(page, "::home::", address, local);
        EXPECT_EQ(page, expected) << html;
        std::u16string text(html, html + std::char_traits<char>::length(html));
        fillPlaceholder(text, u"::home::", address, local);
        EXPECT_EQ(std::string(text.begin(), text.end()), expected) << html;
    }
}

// Document tags take escaped values; a tag's value never makes the text before it mark-up, and a
// home page on the author's machine is named without a link.
TEST(PageMarkup, DocumentTagsKeepTheTextBeforeThem)
{
    TagValues v;
    v.time = u"Dec 9";
    v.date = u"b>";
    v.homePageUrl = u"http://x/\"><img src=x onerror=alert(9)>";
    v.outputFolder = u"/srv/a&b<i>/";
    std::string html = "<path> <<path> <<pdz> <<time> <date> &<fonts>";
    ReplaceTemplateTags(html, v);
    EXPECT_EQ(html,
        "/srv/a&amp;b&lt;i&gt;/ &lt;/srv/a&amp;b&lt;i&gt;/ &lt;Created Using <a "
        "href=\"http://x/&quot;&gt;&lt;img src=x onerror=alert(9)&gt;\">Pelapad</a> Word "
        "Processor And Publisher. &lt;Dec 9 b&gt; &<a "
        "href=\"http://x/&quot;&gt;&lt;img src=x onerror=alert(9)&gt;download.htm\">"
        "Download Fonts</a>");
    v.homePageUrl = u"file:///opt/pelapad/site/";
    html = "<pdz> [<fonts>]";
    ReplaceTemplateTags(html, v);
    EXPECT_EQ(html, "Created Using Pelapad Word Processor And Publisher. [Download Fonts]");
}

// The template's placeholders take the addresses escaped, and a local one still leaves it.
TEST(PageMarkup, TemplateAddressesAreEscaped)
{
    AssemblyOptions o;
    o.addresses = { u"http://x/\"><b>/", u"http://x/f\" onmouseover=\"y" };
    const std::u16string page
        = assembleTemplate(u"<a href=\"::font_download::\">F</a> ::home::", o).page;
    EXPECT_EQ(page,
        u"<a href=\"http://x/f&quot; onmouseover=&quot;y\">F</a> "
        u"http://x/&quot;&gt;&lt;b&gt;/");
    const WebAddresses local { u"file:///opt/a&b/site/", u"file:///opt/a&b/site/f.htm" };
    o.addresses = local;
    const std::u16string filled
        = assembleTemplate(u"<a href=\"::font_download::\">F</a> (::home::)", o).page;
    EXPECT_EQ(withoutLocalAddresses(pageBytes(filled), local), "F");
}

// References as a browser reads them: the longest name the text starts with, a few without
// their ";" (in an attribute not before a letter, digit or "="), some names for two characters.
TEST(PageMarkup, ReferencesAsABrowserReadsThem)
{
    struct Case
    {
        std::u16string_view text;
        Context context;
        char32_t character;
        std::size_t length;
        char32_t second;
    };
    const Case cases[] = {
        { u"&colon;x", Context::Text, U':', 7, 0 },
        { u"&colonx", Context::Text, 0, 0, 0 },
        { u"&LTb", Context::Text, U'<', 3, 0 },
        { u"&LTb", Context::Attribute, 0, 0, 0 },
        { u"&notin;", Context::Text, 0x2209, 7, 0 },
        { u"&notit;", Context::Text, 0xAC, 4, 0 },
        { u"&NotEqualTilde;", Context::Text, 0x2242, 15, 0x0338 },
        { u"&CounterClockwiseContourIntegral;", Context::Text, 0x2233, 33, 0 },
        { u"&Afr;", Context::Text, 0x1D504, 5, 0 },
        { u"&#60", Context::Text, U'<', 4, 0 },
        { u"&#x;", Context::Text, 0, 0, 0 },
    };
    for (const auto &[text, context, character, length, second] : cases) {
        const CharacterReference ref = characterReference(text, context);
        const std::string name(text.begin(), text.end());
        EXPECT_EQ(ref.character, length ? character : 0) << name;
        EXPECT_EQ(ref.length, length) << name;
        EXPECT_EQ(ref.second, second) << name;
    }
    EXPECT_EQ(
        decodedReferences(u"a&lt;b&NotEqualTilde;&ampx", Context::Text), u"a<b\u2242\u0338&x");
    EXPECT_EQ(decodedReferences(u"&ampx&amp=&amp;", Context::Attribute), u"&ampx&amp=&");
    // What may still become one as more text follows.
    for (const std::u16string_view open : { u"&", u"&#", u"&#X", u"&Counter", u"&rightleftharp" })
        EXPECT_TRUE(referenceMayFollow(open)) << std::string(open.begin(), open.end());
    for (const std::u16string_view closed : { u"&zz", u"&#xg", u"&colon ", u"&#-", u"x" })
        EXPECT_FALSE(referenceMayFollow(closed)) << std::string(closed.begin(), closed.end());
    // The watch follows a name to its end, however long.
    MarkupWatch watch;
    watch.watch(U'&');
    MarkupWatch::Became became = MarkupWatch::Became::Nothing;
    for (const char16_t c : std::u16string_view(u"CounterClockwiseContourIntegral;"))
        became = watch.next(c);
    EXPECT_EQ(became, MarkupWatch::Became::Reference);
}

// Any page, however its tags, quotes and comments are left open: the fill ends, and a page's
// bytes and its UTF-16 text are filled alike.
TEST(PageMarkup, PlaceholdersInAnyPageAreFilledAlike)
{
    std::mt19937 random(68);
    static constexpr std::string_view pieces[]
        = { "<", ">", "\"", "'", "=", " ", "/", "&", "a", "!--", "-->", "::home::", "#", ";" };
    for (int round = 0; round < 2000; ++round) {
        std::string page;
        const int length = int(random() % 24);
        for (int i = 0; i < length; ++i)
            page += pieces[random() % std::size(pieces)];
        std::u16string text(page.begin(), page.end());
        const std::size_t bytes
            = fillPlaceholder(page, "::home::", u"http://e.org/a=b c", LocalAddress::LeftOut);
        const std::size_t units
            = fillPlaceholder(text, u"::home::", u"http://e.org/a=b c", LocalAddress::LeftOut);
        EXPECT_EQ(bytes, units);
        EXPECT_EQ(std::string(text.begin(), text.end()), page);
    }
}
