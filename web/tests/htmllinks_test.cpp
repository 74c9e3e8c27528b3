/*
 * Table tests for the link and template-tag code. ConvertLinks turns typed addresses in page text
 * into anchors, publishedAddress decides which addresses may become an href at all, and
 * ReplaceTemplateTags fills a template's placeholder tags. Each table row carries a name, which
 * becomes the test's name, along with an input and the expected result. ConvertLinks is checked on
 * UTF-16 text and, for rows that are pure ASCII, on a byte string as well. In both cases it must
 * change its argument in place and also return the result.
 */
#include "web/core/htmllinks.h"
#include "web/core/htmltags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace pelapad::web;

namespace {

// One ConvertLinks row. gtest uses name as the parameter name, so it must be a unique identifier
// of letters, digits and underscores within its suite.
struct LinkCase
{
    const char *name;
    std::u16string in;
    std::u16string out;
};

// Casts each UTF-16 unit to char, so a failed comparison prints as readable text. For example,
// u"a<b" becomes "a<b". It suits the mostly ASCII rows here.
std::string narrow(const std::u16string &s)
{
    return std::string(s.begin(), s.end());
}

} // namespace

// Adds nothing to the base class; it only gives the rows a type to be run through.
class ConvertLinksTable : public ::testing::TestWithParam<LinkCase>
{
};

// Each row checks three things: the returned string, the argument itself after the call, and the
// std::string overload when the row is pure ASCII.
TEST_P(ConvertLinksTable, MarksUpTypedAddresses)
{
    std::u16string html = GetParam().in;
    EXPECT_EQ(narrow(ConvertLinks(html, true)), narrow(GetParam().out));
    EXPECT_EQ(html, GetParam().out) << "changed in place";
    // The page's bytes go the same way.
    const std::u16string &in = GetParam().in;
    // Rows with any unit at or above 0x80, such as the curly-quote row, are skipped here, because
    // narrowing them would not give the bytes a page would hold.
    if (std::all_of(in.begin(), in.end(), [](char16_t c) { return c < 0x80; })) {
        std::string bytes = narrow(in);
        // The byte overload gets the same text and must return exactly the narrowed expected
        // result.
        EXPECT_EQ(ConvertLinks(bytes, true), narrow(GetParam().out)) << "as bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertLinksTable,
    ::testing::Values(LinkCase { "endsAtBlank", u"see http://a.com/x now",
                          u"see <a href=\"http://a.com/x\">http://a.com/x</a> now" },
        LinkCase {
            "endsAtTag", u"http://a.com<br>", u"<a href=\"http://a.com\">http://a.com</a><br>" },
        LinkCase {
            "upToTheEnd", u"x http://a.com", u"x <a href=\"http://a.com\">http://a.com</a>" },
        LinkCase { "threeTimesOneListing", u"http://a.b x http://a.b y http://a.b",
            u"<a href=\"http://a.b\">http://a.b</a> x <a href=\"http://a.b\">http://a.b</a> y <a "
            u"href=\"http://a.b\">http://a.b</a>" },
        // Each address whole, where it stands: a shorter one never cuts into a longer one.
        LinkCase { "shorterOneFirst", u"http://x.org/p1 and http://x.org/p10",
            u"<a href=\"http://x.org/p1\">http://x.org/p1</a> and <a "
            u"href=\"http://x.org/p10\">http://x.org/p10</a>" },
        LinkCase { "longerOneFirst", u"http://a.b/c/d and http://a.b/c",
            u"<a href=\"http://a.b/c/d\">http://a.b/c/d</a> and <a "
            u"href=\"http://a.b/c\">http://a.b/c</a>" },
        LinkCase { "homeThenItsFontPage", u"http://h.org/ http://h.org/fonts.htm",
            u"<a href=\"http://h.org/\">http://h.org/</a> <a "
            u"href=\"http://h.org/fonts.htm\">http://h.org/fonts.htm</a>" },
        // No page links into the author's machine.
        LinkCase { "typedFileAddress", u"file:///home/writer/notes.rtf<br>",
            u"file:///home/writer/notes.rtf<br>" },
        LinkCase { "prefixAlone", u"http:// x ftp://<br>", u"http:// x ftp://<br>" },
        LinkCase { "ftp", u"ftp://f.org/a", u"<a href=\"ftp://f.org/a\">ftp://f.org/a</a>" },
        LinkCase { "https", u"Https://x.org", u"<a href=\"Https://x.org\">Https://x.org</a>" },
        LinkCase { "caseKept", u"HTTP://X.ORG", u"<a href=\"HTTP://X.ORG\">HTTP://X.ORG</a>" },
        LinkCase { "mailWithoutAt", u"mailto:someone x", u"mailto:someone x" },
        LinkCase {
            "mail", u"write MailTo:a@b.c now", u"write <a href=\"MailTo:a@b.c\">a@b.c</a> now" },
        LinkCase {
            "urlWithoutScheme", u"url:www.x.org", u"<a href=\"http://www.x.org\">www.x.org</a>" },
        // A scheme that is not a web, ftp or mail one keeps its text without a link.
        LinkCase { "urlOwnScheme", u"URL:gopher://x.org", u"gopher://x.org" },
        LinkCase { "urlFile", u"url:file:///home/writer/x.rtf", u"file:///home/writer/x.rtf" },
        LinkCase { "urlScript", u"url:JaVaScRiPt:alert(1)//://x", u"JaVaScRiPt:alert(1)//://x" },
        LinkCase { "urlScriptByReference", u"url:jav&#x61;script:alert(1)//://x",
            u"jav&#x61;script:alert(1)//://x" },
        LinkCase { "urlScriptByNamedColon", u"url:javascript&colon;alert(1)//://x",
            u"javascript&colon;alert(1)//://x" },
        LinkCase { "urlData", u"url:data:text/html;base64,PHNjcmlwdD4=://",
            u"data:text/html;base64,PHNjcmlwdD4=://" },
        LinkCase {
            "urlBeforeLinked", u"url:http://x.org", u"<a href=\"http://x.org\">http://x.org</a>" },
        LinkCase { "urlInProseStays", u"my url: is here", u"my url: is here" },
        LinkCase { "wwwAfterBlank", u"go www.x.org now",
            u"go <a href=\"http://www.x.org\">www.x.org</a> now" },
        LinkCase { "wwwAtLineStart", u"a<br>\r\nwww.x.org",
            u"a<br>\r\n<a href=\"http://www.x.org\">www.x.org</a>" },
        LinkCase { "wwwAfterNonBreakingSpace", u"a&nbsp;www.x.org",
            u"a&nbsp;<a href=\"http://www.x.org\">www.x.org</a>" },
        LinkCase { "wwwInsideAWord", u"awww.x.org", u"awww.x.org" },
        LinkCase { "wwwAfterTag", u"<b>www.x.org</b>",
            u"<b><a href=\"http://www.x.org\">www.x.org</a></b>" },
        LinkCase { "endsAtNonBreakingSpace", u"http://x.org&nbsp;&nbsp;y",
            u"<a href=\"http://x.org\">http://x.org</a>&nbsp;&nbsp;y" },
        LinkCase {
            "endsAtTab", u"http://x.org\ty", u"<a href=\"http://x.org\">http://x.org</a>\ty" },
        LinkCase { "endsAtLineBreak", u"http://x.org<br>\r\n\r\nz",
            u"<a href=\"http://x.org\">http://x.org</a><br>\r\n\r\nz" },
        LinkCase {
            "endsAtCr", u"http://x.org\r\nz", u"<a href=\"http://x.org\">http://x.org</a>\r\nz" },
        LinkCase { "urlBeforeMail", u"url:mailto:a@b.c", u"<a href=\"mailto:a@b.c\">a@b.c</a>" },
        LinkCase { "anchorAlreadyThere",
            u"<a href=\"http://x.org\">http://x.org</a> www.y.org <A>ftp://z</A>",
            u"<a href=\"http://x.org\">http://x.org</a> <a href=\"http://www.y.org\">www.y.org</a> "
            u"<A>ftp://z</A>" },
        LinkCase { "anchorLeftOpen", u"http://x.org <a name=q>http://y.org http://z.org",
            u"<a href=\"http://x.org\">http://x.org</a> <a name=q>http://y.org http://z.org" },
        LinkCase { "notAnAnchor", u"<abbr>http://x.org</abbr>",
            u"<abbr><a href=\"http://x.org\">http://x.org</a></abbr>" },
        // As before the forward scan, but for the one link where "www." after a blank gave two
        // nested ones.
        LinkCase { "oneOfEachKind",
            u"<font>http://a.org/x ftp://b.org/y www.c.org >www.d.org MailTo:e@f.org url:g.org "
            u"URL:http://h.org<br>",
            u"<font><a href=\"http://a.org/x\">http://a.org/x</a> <a "
            u"href=\"ftp://b.org/y\">ftp://b.org/y</a> "
            u"<a href=\"http://www.c.org\">www.c.org</a> ><a "
            u"href=\"http://www.d.org\">www.d.org</a> "
            u"<a href=\"MailTo:e@f.org\">e@f.org</a> <a href=\"http://g.org\">g.org</a> <a "
            u"href=\"http://h.org\">http://h.org</a><br>" },
        LinkCase { "noUrlTag", u"<NOURL> http://x.org url:y", u"<NOURL> http://x.org url:y" },
        // Nothing inside a tag is text: an attribute keeps what it holds.
        LinkCase { "inAFaceName", u"<font face=\"Tahoma www.evil.example/x\" size=3>a</font>",
            u"<font face=\"Tahoma www.evil.example/x\" size=3>a</font>" },
        LinkCase { "inAQuotedValueWithGreaterThan",
            u"<font face=\"a>b http://evil.example/x\">c</font> http://y.org",
            u"<font face=\"a>b http://evil.example/x\">c</font> <a "
            u"href=\"http://y.org\">http://y.org</a>" },
        LinkCase { "inASingleQuotedValue", u"<img alt='url:evil.example'>",
            u"<img alt='url:evil.example'>" },
        LinkCase { "inAComment", u"<!-- http://x.org > www.y.org -->z",
            u"<!-- http://x.org > www.y.org -->z" },
        LinkCase { "lessThanThatIsText", u"a < b www.x.org",
            u"a < b <a href=\"http://www.x.org\">www.x.org</a>" }),
    [](const ::testing::TestParamInfo<LinkCase> &c) { return std::string(c.param.name); });

// The sentence's punctuation after a typed address stays text.
INSTANTIATE_TEST_SUITE_P(Punctuation, ConvertLinksTable,
    ::testing::Values(
        LinkCase { "fullStop", u"see https://example.org/guide. Next",
            u"see <a href=\"https://example.org/guide\">https://example.org/guide</a>. "
            u"Next" },
        LinkCase { "eachMark", u"http://a.org/x, ftp://b.org/y; www.c.org! http://d.org:",
            u"<a href=\"http://a.org/x\">http://a.org/x</a>, <a "
            u"href=\"ftp://b.org/y\">ftp://b.org/y</a>; "
            u"<a href=\"http://www.c.org\">www.c.org</a>! <a "
            u"href=\"http://d.org\">http://d.org</a>:" },
        LinkCase { "questionAtTheEnd", u"Is it http://x.org/faq?",
            u"Is it <a href=\"http://x.org/faq\">http://x.org/faq</a>?" },
        LinkCase { "queryKept", u"http://x.org/?q=1 ok",
            u"<a href=\"http://x.org/?q=1\">http://x.org/?q=1</a> ok" },
        LinkCase { "closingParenthesis", u"(see http://x.org/faq)",
            u"(see <a href=\"http://x.org/faq\">http://x.org/faq</a>)" },
        LinkCase { "ownParentheses", u"http://en.wikipedia.org/wiki/Kandy_(city)",
            u"<a href=\"http://en.wikipedia.org/wiki/Kandy_(city)\">"
            u"http://en.wikipedia.org/wiki/Kandy_(city)</a>" },
        LinkCase { "ownParenthesesInParentheses", u"(http://x.org/a_(b)).",
            u"(<a href=\"http://x.org/a_(b)\">http://x.org/a_(b)</a>)." },
        LinkCase { "closingBracket", u"[https://example.org/x]",
            u"[<a href=\"https://example.org/x\">https://example.org/x</a>]" },
        LinkCase { "closingBracketThenStop", u"see [ftp://x.org/a]. Next",
            u"see [<a href=\"ftp://x.org/a\">ftp://x.org/a</a>]. Next" },
        LinkCase { "ownBrackets", u"[http://x.org/a[1]]",
            u"[<a href=\"http://x.org/a[1]\">http://x.org/a[1]</a>]" },
        LinkCase { "quoteThenComma", u"\"http://x.org/q\", he said",
            u"\"<a href=\"http://x.org/q\">http://x.org/q</a>\", he said" },
        LinkCase { "singleQuote", u"'http://x.org/q' said",
            u"'<a href=\"http://x.org/q\">http://x.org/q</a>' said" },
        LinkCase { "singleQuoteAfterTag", u"<b>www.x.org/q'</b>",
            u"<b><a href=\"http://www.x.org/q\">www.x.org/q</a>'</b>" },
        LinkCase { "curlyQuoteAsReference", u"&#8220;http://x.org/q&#8221;,",
            u"&#8220;<a href=\"http://x.org/q\">http://x.org/q</a>&#8221;," },
        LinkCase { "quoteAsReference", u"&quot;http://x.org/q&quot;.",
            u"&quot;<a href=\"http://x.org/q\">http://x.org/q</a>&quot;." },
        LinkCase { "curlyQuote", u"\u201chttp://x.org/q\u201d.",
            u"\u201c<a href=\"http://x.org/q\">http://x.org/q</a>\u201d." },
        LinkCase { "ampersandKept", u"http://x.org/a?b=1&amp; x",
            u"<a href=\"http://x.org/a?b=1&amp;\">http://x.org/a?b=1&amp;</a> x" },
        LinkCase { "mailComma", u"mailto:a@example.org, or",
            u"<a href=\"mailto:a@example.org\">a@example.org</a>, or" },
        LinkCase { "urlInParentheses", u"(url:x.org).", u"(<a href=\"http://x.org\">x.org</a>)." },
        LinkCase { "onlyPunctuation", u"http://.,; x", u"http://.,; x" },
        // The address and its text as the page showed them, quoted and escaped: nothing of
        // them ends the value or the element early.
        LinkCase { "inAngleBrackets", u"&lt;http://x.example/> z",
            u"&lt;<a href=\"http://x.example/&gt;\">http://x.example/&gt;</a> z" },
        LinkCase { "quotesInTheAddress", u"http://x/\"onmouseover=alert(1)\"'`",
            u"<a href=\"http://x/&quot;onmouseover=alert(1)&quot;&#39;&#96;\">"
            u"http://x/&quot;onmouseover=alert(1)&quot;&#39;&#96;</a>" },
        LinkCase { "referencesAsShown", u"http://x/&#106;s&amp;q&LTb&GT",
            u"<a href=\"http://x/js&amp;q&lt;b&gt;\">http://x/js&amp;q&lt;b&gt;</a>" },
        LinkCase { "beforeATag", u"http://x.org/a.<br>",
            u"<a href=\"http://x.org/a\">http://x.org/a</a>.<br>" }),
    [](const ::testing::TestParamInfo<LinkCase> &c) { return std::string(c.param.name); });

// published holds the href expected from the address, or nullopt when the address must not become
// a link at all.
struct AddressCase
{
    const char *name;
    std::u16string address;
    std::optional<std::u16string> published;
};

// Adds nothing to the base class; it only carries the AddressCase rows.
class PublishedAddressTable : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(PublishedAddressTable, OnlySafeKindsAreLinked)
{
    const auto got = publishedAddress(GetParam().address);
    // This is ASSERT rather than EXPECT, so a wrong verdict ends the test before the dereference
    // below could reach an empty optional.
    ASSERT_EQ(got.has_value(), GetParam().published.has_value());
    if (got) {
        EXPECT_EQ(narrow(*got), narrow(*GetParam().published));
    }
}

// Allowed: http, https, ftp and mailto in any case, places on the page, relative paths and
// addresses starting with //. Blanks at the ends are trimmed and control characters inside are
// removed. Refused: script, data, file and other schemes, root paths, drive letters, network
// shares, and empty or blank text. The same refusals hold when the scheme is hidden by blanks,
// controls, a character reference or symbol-font codes. Those codes count as their low byte:
// U+F02F U+F02F host/x comes out as //host/x.
INSTANTIATE_TEST_SUITE_P(Cases, PublishedAddressTable,
    ::testing::Values(AddressCase { "web", u"https://example.org/a", u"https://example.org/a" },
        AddressCase { "webAnyCase", u"HTTP://X.ORG", u"HTTP://X.ORG" },
        AddressCase { "ftp", u"ftp://f.org/a", u"ftp://f.org/a" },
        AddressCase { "mail", u"MailTo:a@b.c", u"MailTo:a@b.c" },
        AddressCase { "place", u"#top", u"#top" },
        AddressCase { "relative", u"../doc/page.htm?a=1:2", u"../doc/page.htm?a=1:2" },
        AddressCase { "webWithoutScheme", u"//host/x", u"//host/x" },
        AddressCase { "blanksAtTheEnds", u"  http://x.org/a b  ", u"http://x.org/a b" },
        AddressCase { "controlsTakenOff", u"http://x.org/\ta\r\nb\x7f\x01", u"http://x.org/ab" },
        AddressCase { "script", u"javascript:alert(1)", std::nullopt },
        AddressCase { "scriptAnyCase", u"JaVaScRiPt:alert(1)", std::nullopt },
        AddressCase { "scriptAfterABlank", u" javascript:alert(1)", std::nullopt },
        AddressCase { "scriptWithATab", u"java\tscript:alert(1)", std::nullopt },
        AddressCase { "scriptAfterAControl", u"\x01\x1fjavascript:alert(1)", std::nullopt },
        AddressCase { "scriptByReference", u"jav&#x61;script:alert(1)", std::nullopt },
        AddressCase { "vbscript", u"vbscript:msgbox(1)", std::nullopt },
        AddressCase { "data", u"data:text/html,<script>alert(1)</script>", std::nullopt },
        AddressCase { "file", u"file:///etc/passwd", std::nullopt },
        AddressCase { "fileAfterABlank", u" file:///home/writer/notes.rtf", std::nullopt },
        AddressCase { "otherScheme", u"gopher://x.org", std::nullopt },
        AddressCase { "rootPath", u"/home/writer/notes.rtf", std::nullopt },
        AddressCase { "drive", u"C:\\notes.rtf", std::nullopt },
        AddressCase { "driveSlash", u"d:/notes.rtf", std::nullopt },
        AddressCase { "networkShare", u"\\\\server\\share", std::nullopt },
        AddressCase { "empty", u"", std::nullopt },
        AddressCase { "blanksOnly", u" \t ", std::nullopt },
        // A symbol font's code is judged as the byte the page holds for it.
        AddressCase { "scriptWithSymbolColon", u"javascript\uF03Aalert(1)", std::nullopt },
        AddressCase { "scriptWithSymbolLetter", u"\uF06Aavascript:alert(1)", std::nullopt },
        AddressCase { "dataWithSymbolColon", u"data\uF03Atext/html,x", std::nullopt },
        AddressCase { "driveWithSymbolColon", u"C\uF03A\uF05Cnotes.rtf", std::nullopt },
        AddressCase { "symbolSlashes", u"\uF02F\uF02Fhost/x", u"//host/x" },
        AddressCase { "symbolQuotes", u"http://x/\uF022onmouseover=alert(1)\uF022",
            u"http://x/\"onmouseover=alert(1)\"" }),
    [](const ::testing::TestParamInfo<AddressCase> &c) { return std::string(c.param.name); });

// With linking off, even the url: prefix stays in the text, whereas with linking on it is dropped
// or turned into a link.
TEST(ConvertLinks, OffLeavesEveryPrefix)
{
    std::u16string html = u"http://x.org url:y";
    EXPECT_EQ(ConvertLinks(html, false), u"http://x.org url:y");
}

// Tag names match in any case. <Pdz> and <fonts> build their links from homePageUrl, <path> takes
// outputFolder, and <noimg> and <NoUrl> become the <Images_OFF> and <URLs_OFF> markers. An
// unrecognised tag such as <keywords_on> stays as written, and the date is passed through as
// given.
TEST(ReplaceTemplateTags, EachTagTakesItsValueInAnyCase)
{
    TagValues v;
    v.time = u"9:05 PM";
    v.date = u"1,2,2026";
    v.homePageUrl = u"http://h.org/";
    v.outputFolder = u"/tmp/out/";
    std::u16string html = u"<TIME>|<date>|<Pdz>|<fonts>|<path>|<noimg>|<NoUrl>|<keywords_on>";
    ReplaceTemplateTags(html, v);
    EXPECT_EQ(narrow(html),
        narrow(
            u"9:05 PM|1,2,2026|Created Using <a href=\"http://h.org/\">Pelapad</a> Word Processor "
            u"And Publisher.|<a href=\"http://h.org/download.htm\">Download Fonts</a>|/tmp/out/|"
            u"<Images_OFF>|<URLs_OFF>|<keywords_on>"));
}

// <filelen> counts the text before any tag is replaced. "<time><filelen>" is 6 plus 9, that is 15
// units, so it reports 15 bytes even though the time text made the result much longer.
TEST(ReplaceTemplateTags, FileLengthCountsTheBodyAsItComesIn)
{
    TagValues v;
    v.time = u"a much longer time text";
    std::u16string html = u"<time><filelen>";
    EXPECT_EQ(ReplaceTemplateTags(html, v), u"a much longer time text15 bytes.");
}
