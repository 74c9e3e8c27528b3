#include "web/core/htmltags.h"
#include "web/core/htmltemplate.h"
#include "web/core/pagemarkup.h"

#include <gtest/gtest.h>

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

// Values of the settings are escaped where they go; a local address fills nothing.
TEST(PageMarkup, ValuesAreEscapedWhereTheyGo)
{
    EXPECT_EQ(valueText(u"a&b<i>\"'`x y"), u"a&#38;b&#60;i&#62;&#34;&#39;&#96;x y");
    EXPECT_EQ(
        addressText(u"http://x/\"><img src=x>"), u"http://x/&#34;&#62;&#60;img&#32;src=x&#62;");
    EXPECT_EQ(addressText(u"http://x/\uF022"), u"http://x/&#34;");
    EXPECT_EQ(placeholderBytes(u"file:///opt/pelapad/site/"), "");
    EXPECT_EQ(placeholderBytes(u"C:\\Pelapad\\site\\"), "");
    EXPECT_EQ(placeholderBytes(u"https://example.org/p/"), "https://example.org/p/");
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
        "/srv/a&#38;b&#60;i&#62;/ &lt;/srv/a&#38;b&#60;i&#62;/ &lt;Created Using <a "
        "href=\"http://x/&#34;&#62;&#60;img&#32;src=x&#32;onerror=alert(9)&#62;\">Pelapad</a> Word "
        "Processor And Publisher. &lt;Dec 9 b&#62; &<a "
        "href=\"http://x/&#34;&#62;&#60;img&#32;src=x&#32;onerror=alert(9)&#62;download.htm\">"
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
        u"<a href=\"http://x/f&#34;&#32;onmouseover=&#34;y\">F</a> "
        u"http://x/&#34;&#62;&#60;b&#62;/");
    const WebAddresses local { u"file:///opt/a&b/site/", u"file:///opt/a&b/site/f.htm" };
    o.addresses = local;
    const std::u16string filled
        = assembleTemplate(u"<a href=\"::font_download::\">F</a> (::home::)", o).page;
    EXPECT_EQ(withoutLocalAddresses(pageBytes(filled), local), "F");
}
