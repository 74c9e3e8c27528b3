/*
 * Tests the page-template side of the web export: the built-in template's text, reading a template
 * file into CR LF text, filling placeholders, the font-download notice, the charset block, the
 * font-embedding additions, the byte form of a finished page and the removal of local
 * program-folder addresses. Most tests build an AssemblyOptions whose addresses are the example
 * site, set embedFonts, directScript or charsetBlock, and check the assembled page or its
 * messages. The helpers below search and count within UTF-16 pages, and narrow turns ASCII UTF-16
 * text into a string gtest can print.
 */
#include "web/core/htmltemplate.h"
#include "web/core/htmltext.h"

#include <gtest/gtest.h>

using namespace pelapad::web;

namespace {

// Truncates each UTF-16 unit to a char, so it is only meaningful on ASCII text, which is all it is
// given here.
std::string narrow(const std::u16string &s)
{
    return std::string(s.begin(), s.end());
}

bool has(const std::u16string &hay, const std::u16string &needle)
{
    return hay.find(needle) != std::u16string::npos;
}

// Overlapping matches are counted too, since each search restarts one unit after the last hit:
// "aaa" holds "aa" twice.
std::size_t count(const std::u16string &hay, std::u16string_view needle)
{
    std::size_t n = 0;
    for (std::size_t at = hay.find(needle); at != std::u16string::npos;
         at = hay.find(needle, at + 1))
        ++n;
    return n;
}

// By position the home page, then the font download page, which is how the tests read them back as
// homePage and fontDownload; weftStyleSheet keeps its default and is only compared with itself.
const WebAddresses site { u"https://example.org/pelapad/",
    u"https://example.org/pelapad/download.htm" };

// The link the download notice carries, built from the site's font page so that the expected pages
// follow the address.
std::u16string downloadLink()
{
    return u"<a href=\"" + site.fontDownload + u"\" target=\"_blank\">Download Fonts</a>";
}

} // namespace

TEST(WebTemplate, BuiltInTemplateHoldsTheBodyInsideATahomaFontElement)
{
    const std::u16string t = BuiltInTemplate();
    // The lengths are those of "<html>\r\n" (8) and "</html>\r\n" (9).
    EXPECT_EQ(t.substr(0, 8), u"<html>\r\n");
    EXPECT_EQ(t.substr(t.size() - 9), u"</html>\r\n");
    // Counting the line breaks pins the built-in text, so adding or removing any line changes the
    // result.
    EXPECT_EQ(count(t, u"\r\n"), 29u);
    EXPECT_TRUE(has(t, u"<font face=\"Tahoma\" size=\"2\">::Text::</font></td>\r\n"));
    // The line break after "<font " is part of the expected text.
    EXPECT_TRUE(has(t, u"<b><font \r\nface=\"Tahoma\""));
    EXPECT_TRUE(templateLacksPlaceholders(t)); // it has no ::fontface:: and is never tested
}

TEST(WebTemplate, NamedTemplateTextAndItsCheck)
{
    // Each line ending, whether CR LF, LF or a lone CR, becomes CR LF, and a CR LF is put in front
    // of the whole text; a final LF adds no empty last line, so "a\n" gives "\r\na".
    EXPECT_EQ(templateFromFile("a\r\nb\nc\rd"), u"\r\na\r\nb\r\nc\r\nd");
    EXPECT_EQ(templateFromFile("a\n"), u"\r\na");
    // The file's bytes are read through a code page, so 0x95 comes back as U+2022.
    EXPECT_EQ(templateFromFile("\x95"), u"\r\n\u2022");
    // A template counts as having placeholders only when it holds both of them; either one alone
    // still lacks.
    EXPECT_FALSE(templateLacksPlaceholders(u"::text:: ::FONTFACE::"));
    EXPECT_TRUE(templateLacksPlaceholders(u"::Text::"));
    EXPECT_TRUE(templateLacksPlaceholders(u"::fontface::"));
}

TEST(WebTemplate, PlaceholdersAndTheDownloadNoticeWithoutEmbedding)
{
    AssemblyOptions o;
    o.addresses = site;
    const AssemblyResult r
        = assembleTemplate(u"<head>::FontFace:: ::fontsize::</head><body>::home:: ::HOME::", o);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(narrow(r.page),
        narrow(u"<head>Pelapad_1.0 4</head><font face=Tahoma size=2>If you have problems viewing "
               u"then ["
            + downloadLink() + u"] and reload the page.</Font><br><br><body>" + site.homePage
            + u" ::HOME::"));
}

TEST(WebTemplate, ADownloadLinkAlreadyThereGetsNoNotice)
{
    AssemblyOptions o;
    o.addresses = site;
    // No notice is added when the template already links the font page, through ::font_download::
    // or the address itself; the placeholder becomes the bare address.
    EXPECT_EQ(assembleTemplate(u"<head></head>::font_download::", o).page,
        u"<head></head>" + site.fontDownload);
    EXPECT_EQ(assembleTemplate(u"<head></head>" + site.fontDownload, o).page,
        u"<head></head>" + site.fontDownload);
}

TEST(WebTemplate, CharsetBlockOnlyWhereTheTemplateLacksIt)
{
    AssemblyOptions o;
    o.addresses = site;
    o.charsetBlock = true;
    // Both the lower-case and the upper-case head opener get a copy of the block, after a CR LF;
    // the built-in template already declares the charset and ends up with only one.
    const std::u16string page = assembleTemplate(u"<head>a</head>::font_download::<HEAD>", o).page;
    EXPECT_EQ(count(page, CharsetBlock()), 2u);
    EXPECT_TRUE(has(page, u"<head>\r\n" + CharsetBlock() + u"a"));
    EXPECT_EQ(count(assembleTemplate(BuiltInTemplate(), o).page, u"charset=x-user-defined"), 1u);
    o.charsetBlock = false;
    // With charsetBlock off, no charset text is added at all.
    EXPECT_FALSE(has(assembleTemplate(u"<head>a</head>::font_download::", o).page, u"charset"));
}

TEST(WebTemplate, EmbeddingWithoutDownloadLinkOrMarker)
{
    AssemblyOptions o;
    o.addresses = site;
    o.embedFonts = true;
    // Neither a download link nor the marker is present, so the ask script, the embedding notice
    // with its download sentence, the link block and the body onload hook are all added; head and
    // body both exist, so no message is given.
    const AssemblyResult r = assembleTemplate(u"<head>\r\n</head>\r\n<body>x", o);
    EXPECT_TRUE(r.messages.empty());
    const std::u16string expectedNotices = WeftAskScript(site.weftStyleSheet) + u"\r\n"
        + u"</head><Font face=Tahoma size=2>The page uses Microsoft WEFT 3.2 technology, so fonts "
          u"that are not present "
          u"on your system can be temporary installed. (IE 4.0 + Only)<br>If you have problems "
          u"viewing then ["
        + downloadLink() + u"] and reload the page.</Font><br><br>";
    EXPECT_TRUE(has(r.page, expectedNotices));
    // The link block comes after "<HEAD>" as the block writes it, its ::home:: filled.
    EXPECT_EQ(r.page.substr(0, 8), u"<HEAD>\r\n");
    // The link block's comment carries the home page in brackets.
    EXPECT_TRUE(has(r.page, u"(" + site.homePage + u") on 11/8/03"));
    EXPECT_TRUE(has(r.page, u"<body onload=\"createbreak()\">x"));
    // The script points the first style sheet at the site's weftStyleSheet address.
    EXPECT_TRUE(has(r.page, u"document.styleSheets(0).href = \"" + site.weftStyleSheet + u"\""));
}

TEST(WebTemplate, EmbeddingWithADownloadLinkAndTheDirectScript)
{
    AssemblyOptions o;
    o.addresses = site;
    o.embedFonts = true;
    o.directScript = true;
    // directScript swaps the ask script for WeftDirectScript, and with ::font_download:: present
    // the embedding notice closes without the download sentence; the upper-case <BODY> is still
    // found and written back in lower case with the hook.
    const AssemblyResult r = assembleTemplate(u"<head></head>::font_download::<BODY>", o);
    EXPECT_TRUE(has(r.page,
        WeftDirectScript(site.weftStyleSheet) + u"\r\n</head><Font face=Tahoma size=2>The page"));
    EXPECT_TRUE(has(r.page, u"(IE 4.0 + Only)</Font><br><br>"));
    EXPECT_FALSE(has(r.page, u"If you have problems viewing"));
    EXPECT_TRUE(has(r.page, u"<body onload=\"createbreak()\">"));
}

TEST(WebTemplate, MarkerPresentStillHooksTheBody)
{
    AssemblyOptions o;
    o.addresses = site;
    o.embedFonts = true;
    // The "$WEFT" comment marks the template as already embedded: no notice and no link block are
    // added, yet the body still gets the onload hook.
    const std::u16string t = u"<head><!-- /* $WEFT -- x */--></head>::font_download::<body>";
    const AssemblyResult r = assembleTemplate(t, o);
    EXPECT_FALSE(has(r.page, u"The page uses Microsoft WEFT"));
    EXPECT_FALSE(has(r.page, u"<LINK REL=STYLESHEET"));
    EXPECT_TRUE(has(r.page, u"<body onload=\"createbreak()\">"));
}

TEST(WebTemplate, EmbeddingReportsAMissingHeadAndBody)
{
    AssemblyOptions o;
    o.addresses = site;
    o.embedFonts = true;
    // A template with neither head nor body can take none of the additions; both problems are
    // reported, the head first.
    const AssemblyResult r = assembleTemplate(u"::Text::", o);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0], kMsgNoHead);
    EXPECT_EQ(r.messages[1], kMsgNoBody);
}

TEST(WebTemplate, BodyGoesInExactCaseOnlyAndACrLfEndsThePage)
{
    // Only the exact "::Text::" is replaced, and the body text is not expanded again even when it
    // holds the placeholder; a CR LF is added at the end even when there is no placeholder.
    EXPECT_EQ(pageWithBody(u"a::Text::b::text::", "::Text::"), "a::Text::b::text::\r\n");
    // The template is turned into page bytes, so U+2022 becomes 0x95, and the body bytes go in at
    // every placeholder as they are.
    EXPECT_EQ(pageWithBody(u"\u2022::Text::|::Text::", "\xe9"), "\x95\xe9|\xe9\r\n");
    EXPECT_EQ(pageWithBody(u"no body", "x"), "no body\r\n");
}

TEST(WebTemplate, PageBytesKeepGlyphCodesAndReferOtherCharacters)
{
    // Characters with a single-byte code go out as that byte (U+2022 as 0x95, U+00FF as itself).
    // Others become decimal references, with a surrogate pair joined into one: U+1F600 is
    // &#128512;. U+F041, a symbol font's code, goes out as its low byte, "A".
    EXPECT_EQ(pageBytes(u"a\u2022b\u00FF"),
        std::string("a\x95"
                    "b\xFF"));
    EXPECT_EQ(pageBytes(u"\u0D85\U0001F600"), std::string("&#3461;&#128512;"));
    EXPECT_EQ(pageBytes(u"\uF041"), std::string("A"));
}

TEST(WebTemplate, EmbeddableFaces)
{
    EXPECT_TRUE(isEmbeddableFace(u"dUderuVud"));
    EXPECT_TRUE(isEmbeddableFace(u"MENDUVAKWEB"));
    EXPECT_TRUE(isEmbeddableFace(u"Dadode"));
    EXPECT_FALSE(isEmbeddableFace(u"DL-Manel"));
}

TEST(WebTemplate, LocalAddresses)
{
    const std::pair<std::u16string_view, bool> cases[] = {
        { u"file:///usr/lib/pelapad/site/", true },
        { u"FILE://host/site/download.htm", true },
        { u"C:\\Program Files\\Pelapad\\site\\", true },
        { u"d:/site/", true },
        { u"\\\\server\\share\\site\\", true },
        { u"https://example.org/pelapad/", false },
        { u"http://example.org/file://", false },
        { u"download.htm", false },
        { u"/pelapad/download.htm", false },
        { u"", false },
    };
    for (const auto &[address, local] : cases)
        EXPECT_EQ(isLocalAddress(address), local) << narrow(std::u16string(address));
}

// The shipped addresses are files of the program folder: the links to them keep their text
// only, and the addresses go from comments and text.
TEST(WebTemplate, LocalAddressesLeaveThePage)
{
    const WebAddresses shipped { u"file:///opt/pelapad/site/",
        u"file:///opt/pelapad/site/download.htm" };
    // A link to a local address is replaced by its inner text whatever the tag's quoting or line
    // breaks; a bracketed local address loses the blank before it; a bare one leaves the blanks
    // around it, giving "see  here".
    const std::pair<const char *, const char *> cases[] = {
        { "[<a href=\"file:///opt/pelapad/site/download.htm\" target=\"_blank\">Download "
          "Fonts</a>]",
            "[Download Fonts]" },
        { "Created Using <a href=file:///opt/pelapad/site/>Pelapad</a> Word",
            "Created Using Pelapad Word" },
        { "<a href=file:///opt/pelapad/site/download.htm>Download Fonts</a>", "Download Fonts" },
        { "<A\r\nHREF=\"file:///opt/pelapad/site/\">Pelapad</A>.", "Pelapad." },
        { "<!-- /* $WEFT -- Created by: Pelapad 1.0 (file:///opt/pelapad/site/) on 11/8/03",
            "<!-- /* $WEFT -- Created by: Pelapad 1.0 on 11/8/03" },
        { "see file:///opt/pelapad/site/ here", "see  here" },
        // Other links and tags stay.
        { "<a href=\"https://example.org/\">x</a> <abbr>y</abbr>",
            "<a href=\"https://example.org/\">x</a> <abbr>y</abbr>" },
        { "<b><a href=\"file:///opt/pelapad/site/\">a</a></b><a href=x>b</a>",
            "<b>a</b><a href=x>b</a>" },
    };
    for (const auto &[page, expected] : cases)
        EXPECT_EQ(withoutLocalAddresses(page, shipped), expected) << page;
    // A site's own addresses stay as they are.
    const std::string published = "<a href=\"" + pageBytes(site.fontDownload) + "\">F</a> ("
        + pageBytes(site.homePage) + ")";
    // Addresses that are not local pass through untouched, even inside links.
    EXPECT_EQ(withoutLocalAddresses(published, site), published);
}

// With the shipped font page there is no notice to point to it; embedding still says what it
// does and closes its font element.
TEST(WebTemplate, NoDownloadNoticeForALocalFontPage)
{
    AssemblyOptions o;
    o.addresses = { u"file:///opt/pelapad/site/", u"file:///opt/pelapad/site/download.htm" };
    // Without embedding, a local font page leaves the template exactly as it was.
    EXPECT_EQ(assembleTemplate(u"<head></head>", o).page, u"<head></head>");
    o.embedFonts = true;
    // An upper-case <HEAD> with a lower-case </head> still takes the embedding additions.
    const std::u16string page = assembleTemplate(u"<HEAD></head><body>", o).page;
    EXPECT_FALSE(has(page, u"Download Fonts"));
    EXPECT_TRUE(has(page, u"(IE 4.0 + Only)</Font><br><br>"));
}
