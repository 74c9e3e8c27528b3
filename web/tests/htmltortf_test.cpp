#include "web/core/htmltortf.h"

#include <gtest/gtest.h>

using namespace pelapad::web;

namespace {

const QByteArray kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}"
                         "{\\f1\\fnil\\fcharset0 MS Sans Serif;}";
const QByteArray kColours
    = "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
      "\\red0\\green0\\blue255;";

// The body between "\pard\plain\tx0" and the final "}".
QByteArray body(const QString &html)
{
    const QByteArray rtf = HTMLToRTF(html);
    const qsizetype at = rtf.indexOf("\\pard\\plain\\tx0");
    EXPECT_GE(at, 0);
    EXPECT_TRUE(rtf.endsWith('}'));
    return rtf.mid(at + 15, rtf.size() - at - 16);
}

QByteArray fontTable(const QString &html)
{
    const QByteArray rtf = HTMLToRTF(html);
    return rtf.mid(0, rtf.indexOf("\r\n"));
}

struct BodyCase
{
    const char *html;
    const char *body;
};

void expectBodies(std::initializer_list<BodyCase> cases)
{
    for (const BodyCase &c : cases)
        EXPECT_EQ(body(QString::fromLatin1(c.html)), QByteArray(c.body)) << c.html;
}

} // namespace

TEST(HtmlToRtf, BoldWordInAPage)
{
    EXPECT_EQ(HTMLToRTF(QStringLiteral("<html><body><b>Hi</b></body></html>")),
        kHead + "}\r\n" + kColours + "}\r\n\\pard\\plain\\tx0\\b1\\fs24 Hi\\b0}");
}

TEST(HtmlToRtf, TextOutsideTagsAndEmptyInput)
{
    // Text before the first tag and after the last is text a browser shows.
    EXPECT_EQ(HTMLToRTF(QStringLiteral("no tags at all")),
        kHead + "}\r\n" + kColours + "}\r\n\\pard\\plain\\tx0\\fs24 no tags at all}");
    EXPECT_EQ(body(QStringLiteral("before<b>in</b>after")),
        QByteArray("\\fs24 before\\b1\\fs24 in\\b0\\fs24 after"));
    EXPECT_EQ(body(QString()), QByteArray());
    // A last "<" without ">" ends the scan with what it has.
    EXPECT_EQ(body(QStringLiteral("<b>x<i")), QByteArray("\\b1\\fs24 x"));
}

TEST(HtmlToRtf, TagTable)
{
    expectBodies({
        { "<B>a</B><I>b</I><U>c</U>", "\\b1\\fs24 a\\b0\\i1\\fs24 b\\i0\\ul1\\fs24 c\\ul0" },
        { "<b>a<br>b</p><p>", "\\b1\\fs24 a\r\n\\par\\fs24 b\r\n\\par" },
        { "<strong>x</strong><em>y</em>",
            "\\fs24 x\\fs24 y" }, // lower case: not normalised, dropped
        { "<STRONG>x</STRONG><EM>y</EM>", "\\b1\\fs24 x\\b0\\i1\\fs24 y\\i0" },
        { "<b class=\"k\">x</b><br/>", "\\fs24 x\\b0\r\n\\par" },
        { "<b>{a}\\b</b>", "\\b1\\fs24 \\{a\\}\\\\b\\b0" },
        { "<b>\xe9</b>", "\\b1\\fs24 \xe9\\b0" },
    });
}

// White space between words is one blank wherever it stands, as a browser shows it; none at the
// start or end of a paragraph.
TEST(HtmlToRtf, WhiteSpaceAsABrowserShowsIt)
{
    expectBodies({
        { "<p><b>bold</b>\r\ntext</p>", "\\b1\\fs24 bold\\b0\\fs24  text\r\n\\par" },
        { "<p>one\r\n<i>two</i>\r\n</p>", "\\fs24 one\\i1\\fs24  two\\i0\r\n\\par" },
        { "<b>  two \t\r\n blanks </b>", "\\b1\\fs24 two blanks\\b0" },
        { "<p>a&nbsp;&nbsp;b&nbsp;</p>", "\\fs24 a  b \r\n\\par" },
        { "<p>a<!-- x > y -->b</p>", "\\fs24 a\\fs24 b\r\n\\par" },
        { "<b>a < b</b>", "\\b1\\fs24 a < b\\b0" },
        { "<pre>\r\n  a\tb\r\n\r\nc</pre>d",
            "\\fs24   a\\tab b\r\n\\par \r\n\\par c\r\n\\par\\fs24 d" },
    });
}

// Every reference but one for "<" (below) is decoded.
TEST(HtmlToRtf, CharacterReferencesAreDecoded)
{
    expectBodies({
        { "<p>&amp;&gt;&quot;&apos;</p>", "\\fs24 &>\"'\r\n\\par" },
        { "<p>&eacute;&#233;&#xE9;&#XE9&euro;&#150;</p>",
            "\\fs24 \xe9\xe9\xe9\xe9\x80\x96\r\n\\par" },
        { "<p>&copy 2004 &amp x</p>", "\\fs24 \xa9 2004 & x\r\n\\par" },
        { "<p>&bogus; &#0; &#x110000; & x</p>", "\\fs24 &bogus; \\u-3? \\u-3? & x\r\n\\par" },
        { "<p>&#3461;&#128512;&alpha;</p>", "\\fs24 \\u3461?\\u-10179?\\u-8704?\\u945?\r\n\\par" },
        { "<p>&#123;&#92;</p>", "\\fs24 \\{\\\\\r\n\\par" },
        // The names of the HTML standard, the longest a text starts with; two characters for
        // some, and those of Latin-1 and & < > " without their ";" too.
        { "<p>&colon;&NewLine;&rightleftharpoons;&NotEqualTilde;&Afr;&GT &notit; &colonx</p>",
            "\\fs24 : \\u8652?\\u8770?\\u824?\\u-10187?\\u-8956?> \xacit; &colonx\r\n\\par" },
        { "<a href=\"a?b=1&amp;c=2&copy=3\">x</a>",
            "\\ul1\\cf4<a?b%3D1&c%3D2&copy%3D3>\\ul0\\fs24 x\\cf0" },
    });
}

// The document's text in a Latin face is mark-up to the web export: no text of the page reads
// as a tag there. A reference for "<" stays as the page writes it; a "<" of the page's text
// that what follows it in the document would make a tag becomes one.
TEST(HtmlToRtf, PageTextStaysText)
{
    expectBodies({
        { "<code>&lt;script&gt;alert(1)&lt;/script&gt;</code>",
            "\\fs24 &lt;script>alert(1)&lt;/script>" },
        { "<p>&#60;img src=x&#62; &#x3C;b&#X3c &lt</p>",
            "\\fs24 &#60;img src=x> &#x3C;b&#X3c; &lt;\r\n\\par" },
        { "<p>3 < 4 <= 5 <</p><p>a</p>", "\\fs24 3 < 4 <= 5 <\r\n\\par\\fs24 a\r\n\\par" },
        // What a browser shows as "<" and then text that a tag or a comment split from it.
        { "<p><&#115;cript></p>", "\\fs24 &lt;script>\r\n\\par" },
        { "<p><<span></span>b><<!-- -->/b></p>", "\\fs24 &lt;\\fs24 b>&lt;\\fs24 /b>\r\n\\par" },
        { "<table><tr>< <td>script></td></tr></table>", "\\fs24 &lt;\\fs24 script>\r\n\\par" },
        { "<table><tr><td>< </td><td>b></td></tr></table>", "\\fs24 <\\tab\\fs24 b>\r\n\\par" },
        { "<pre>&lt;\tb\n<\nb</pre>", "\\fs24 &lt;\\tab b\r\n\\par <\r\n\\par b\r\n\\par" },
        // Text that shows a reference of any name stays that text.
        { "<p>&amp;colon; &amp;NewLine;&amp;LTb&amp;GT x&amp;rightleftharpoons; &amp;zz;</p>",
            "\\fs24 &amp;colon; &amp;NewLine;&amp;LTb&amp;GT x&amp;rightleftharpoons; "
            "&zz;\r\n\\par" },
    });
}

// The address a link shows, "<" address ">", reads as no more than itself where the export
// takes it as mark-up: no blank, quote or angle bracket in it, no part of it an attribute with
// a value, and no element that would take in the rest of the page.
TEST(HtmlToRtf, ShownAddressesCarryNothingButThemselves)
{
    expectBodies({
        { "<a href=\"https://x.example/ onmouseover=alert(3) x=\">a</a>",
            "\\ul1\\cf4<https:%2F%2Fx.example%2F%20onmouseover%3Dalert(3)%20x%3D>\\ul0\\fs24 "
            "a\\cf0" },
        { "<a href=\"https://x.example/a/onmouseover=alert(4)\">a</a>",
            "\\ul1\\cf4<https:%2F%2Fx.example%2Fa%2Fonmouseover%3Dalert(4)>\\ul0\\fs24 a\\cf0" },
        { "<a href=\"img/src/ONERROR&#61;alert(5)\">a</a>",
            "\\ul1\\cf4<./img%2Fsrc%2Fonerror%3Dalert(5)>\\ul0\\fs24 a\\cf0" },
        { "<a href=\"x/hidden\">a</a><a href=\"y/contenteditable\">b</a>",
            "\\ul1\\cf4<x%2Fhidden>\\ul0\\fs24 a\\cf0\\ul1\\cf4<y%2Fcontenteditable>\\ul0\\fs24 "
            "b\\cf0" },
        { "<a href=\"x/&#79;nclick=y\">a</a>", "\\ul1\\cf4<x%2FOnclick%3Dy>\\ul0\\fs24 a\\cf0" },
        { "<a href=\"&lt;b&gt;'`&#9;&#127;&quot;\">a</a>",
            "\\ul1\\cf4<%3Cb%3E%27%60%09%7F%22>\\ul0\\fs24 a\\cf0" },
        { "<a href=\"Script\">a</a><a href=\"IMAGE/x\">b</a><a href=\"!--x\">c</a>",
            "\\ul1\\cf4<./script>\\ul0\\fs24 a\\cf0\\ul1\\cf4<./image%2Fx>\\ul0\\fs24 "
            "b\\cf0\\ul1\\cf4<./!--x>\\ul0\\fs24 c\\cf0" },
        // Symbol codes are read as the characters the document holds for them.
        { "<a href=\"x/onclick&#xF03D;y&#xF022;&#xF020;&#xF03E;&#xF03C;b&#xF05C;&#xF07B;\">a</a>",
            "\\ul1\\cf4<x%2Fonclick%3Dy%22%20%3E%3Cb\\\\\\{>\\ul0\\fs24 a\\cf0" },
        // No document tag either, in any case or spelling: the page tells nothing of the author's.
        { "<a href=\"path\">P</a><a href=\"KEYWORDS_ON\">K</a><a href=\"&#x70;dz\">Z</a>",
            "\\ul1\\cf4<./path>\\ul0\\fs24 P\\cf0\\ul1\\cf4<./keywords_on>\\ul0\\fs24 "
            "K\\cf0\\ul1\\cf4<./pdz>\\ul0\\fs24 Z\\cf0" },
        { "<a href=\"&#xF06E;oimg\">a</a><a href=\"NoUrl\">b</a><a href=\"filelen\">c</a>"
          "<a href=\"fonts\">d</a><a href=\"date\">e</a><a href=\"path/\">f</a>",
            "\\ul1\\cf4<./noimg>\\ul0\\fs24 a\\cf0\\ul1\\cf4<./nourl>\\ul0\\fs24 "
            "b\\cf0\\ul1\\cf4<./filelen>\\ul0\\fs24 c\\cf0\\ul1\\cf4<./fonts>\\ul0\\fs24 "
            "d\\cf0\\ul1\\cf4<./date>\\ul0\\fs24 e\\cf0\\ul1\\cf4<./path%2F>\\ul0\\fs24 f\\cf0" },
        // Addresses of every day keep their other characters.
        { "<a href=\"scripts/a.php?b=1&amp;c=%20#d\">a</a>",
            "\\ul1\\cf4<scripts%2Fa.php?b%3D1&c%3D%20#d>\\ul0\\fs24 a\\cf0" },
    });
}

// Blocks end paragraphs (blocks in a row make no empty ones), table cells are separated by a
// tab, and nothing of the head, of scripts or of style sheets becomes text.
TEST(HtmlToRtf, BlocksCellsAndHiddenElements)
{
    expectBodies({
        { "<div>a</div><div><div>b</div></div>c", "\\fs24 a\r\n\\par\\fs24 b\r\n\\par\\fs24 c" },
        { "<h1>T</h1><ul><li>one<li>two</ul><dl><dt>k<dd>v</dl>x<hr>y",
            "\\fs24 T\r\n\\par\\fs24 one\r\n\\par\\fs24 two\r\n\\par\\fs24 k\r\n\\par\\fs24 "
            "v\r\n\\par\\fs24 x\r\n\\par\\fs24 y" },
        { "<table><tr><td>a</td> <td> b "
          "</td></tr>\r\n<tr><th>c</th><td></td><td>d</td></tr></table>e",
            "\\fs24 a\\tab\\fs24 b\r\n\\par\\fs24 c\\tab\\tab\\fs24 d\r\n\\par\\fs24 e" },
        { "<blockquote>q</blockquote><section>s</section><nav>n</nav>",
            "\\fs24 q\r\n\\par\\fs24 s\r\n\\par\\fs24 n\r\n\\par" },
        { "<br><br>a", "\r\n\\par\r\n\\par\\fs24 a" },
        { "<html><head><title>T</title><link "
          "href=\"s.css\"><style>p{x:1}</style></head><body>a</body>",
            "\\fs24 a" },
        { "<head><title>T</title><meta charset=\"x\"><p>a", "\\fs24 a" },
        { "<p>a<script>if (a<b) x(\"</p>\");</SCRIPT >b</p>", "\\fs24 a\\fs24 b\r\n\\par" },
        { "<p>a<style>p { }<!-- </style>b", "\\fs24 a\\fs24 b" },
    });
}

TEST(HtmlToRtf, FontAttributes)
{
    const QString html = QStringLiteral("<font face=\"Arial\" size=3 color=#ff0000>x</font>y");
    EXPECT_EQ(
        body(html + QStringLiteral("<end>")), QByteArray("\\f2\\cf5\\fs24 x\\plain\\cf1\\fs24 y"));
    EXPECT_TRUE(fontTable(html).endsWith("{\\f2\\fnil\\fcharset0 ARIAL;}}"));
    EXPECT_TRUE(HTMLToRTF(html).contains("\\red255\\green0\\blue0;}"));

    EXPECT_EQ(body(QStringLiteral("<font size=7>a<end>")), QByteArray("\\fs72 a"));
    EXPECT_EQ(body(QStringLiteral("<font size=+1>a<end>")), QByteArray("\\fs2 a"));
    // An unquoted face runs up to the next attribute's quote.
    EXPECT_TRUE(
        fontTable(QStringLiteral("<font face=Arial size=\"3\">a")).contains("ARIAL SIZE=;"));
    // A face already listed is not added again.
    EXPECT_EQ(body(QStringLiteral("<font face=\"A\">a</font><font face=\"A\">b<end>")),
        QByteArray("\\f2\\fs24 a\\plain\\cf1\\f2\\fs24 b"));
    // After </font>, the first added face comes back only when the last font tag had none.
    EXPECT_EQ(body(QStringLiteral("<font face=\"K\">a</font><font size=2>b</font>c<end>")),
        QByteArray("\\f2\\fs24 a\\plain\\cf1\\fs20 b\\plain\\cf1\\f2\\fs20 c"));
}

// Colours as a browser reads them: names, "#rgb", "rgb()" and hexadecimal digits; a value that
// names no colour changes nothing. The fifth colour is the first the page adds.
TEST(HtmlToRtf, ColoursByNameShortFormAndRgb)
{
    struct Case
    {
        const char *html;
        const char *body; // "" when the colour is ignored
        const char *entry; // the added colour-table entry
    };
    const Case cases[] = {
        { "<font color=red>", "\\cf5", "\\red255\\green0\\blue0;" },
        { "<font color=\"RED\">", "\\cf5", "\\red255\\green0\\blue0;" },
        { "<font color=\"Navy\" size=3>", "\\cf5", "\\red0\\green0\\blue128;" },
        { "<font color=\"#f80\">", "\\cf5", "\\red255\\green136\\blue0;" },
        { "<font color=\"#ff8001\">", "\\cf5", "\\red255\\green128\\blue1;" },
        { "<font color=\"rgb(255, 128, 1)\">", "\\cf5", "\\red255\\green128\\blue1;" },
        { "<font color=\"rgb(100%,50%,0%)\">", "\\cf5", "\\red255\\green128\\blue0;" },
        { "<font color=\"rgb(300, -4, 7.6)\">", "\\cf5", "\\red255\\green0\\blue8;" },
        { "<font color=\"rgba(1 2 3 / 50%)\">", "\\cf5", "\\red1\\green2\\blue3;" },
        // Hexadecimal digits keep their reading in pairs, "#" or not.
        { "<font color=ff8001>", "\\cf5", "\\red255\\green128\\blue1;" },
        { "<font color=\"#FFF0\">", "\\cf5", "\\red255\\green240\\blue0;" },
        { "<font color=\"fff\">", "\\cf5", "\\red255\\green15\\blue0;" },
        { "<body bgcolor=\"white\">", "\\highlight5", "\\red255\\green255\\blue255;" },
        { "<body bgcolor=#FFFFFF>", "\\highlight5", "\\red255\\green255\\blue255;" },
        { "<td bgcolor=silver/>", "\\highlight5", "\\red192\\green192\\blue192;" },
        { "<td style=\"background-color: #fff\">", "\\highlight5", "\\red255\\green255\\blue255;" },
        { "<td style=\"background-color:rgb(0, 0, 128); color: red\">", "\\highlight5",
            "\\red0\\green0\\blue128;" },
        { "<td back='lime'>", "\\highlight5", "\\red0\\green255\\blue0;" },
        // No colour at all: no colour change, no highlight, no entry.
        { "<font color=\"bogus\">", "", "" },
        { "<font color=\"#ggg\">", "", "" },
        { "<font color=\"#12-34\">", "", "" },
        { "<font color=\"rgb(1, 2)\">", "", "" },
        { "<font color=\"\">", "", "" },
        { "<body bgcolor=\"transparent\">", "", "" },
        { "<td style=\"background-color: inherit\">", "", "" },
    };
    for (const Case &c : cases) {
        const QString html = QString::fromLatin1(c.html) + QStringLiteral("a<end>");
        EXPECT_EQ(body(html), QByteArray(c.body) + "\\fs24 a") << c.html;
        EXPECT_TRUE(HTMLToRTF(html).contains(kColours + c.entry + "}")) << c.html;
    }
    // A name and its digits share one entry.
    EXPECT_EQ(body(QStringLiteral("<font color=white>a<font color=#ffffff>b<end>")),
        QByteArray("\\cf5\\fs24 a\\cf5\\fs24 b"));
}

TEST(HtmlToRtf, BackgroundsAndLinks)
{
    EXPECT_EQ(
        body(QStringLiteral("<body bgcolor=#FFFFFF>a<b>")), QByteArray("\\highlight5\\fs24 a\\b1"));
    EXPECT_EQ(body(QStringLiteral("<a href=\"Page.htm\">here</a><b>")),
        QByteArray("\\ul1\\cf4<page.htm>\\ul0\\fs24 here\\cf0\\b1"));
    EXPECT_EQ(body(QStringLiteral("<a href=Page.htm>here<b>")), QByteArray("\\fs24 here\\b1"));
    // The link colour ends with the link: the text takes back the colour it had before, the
    // font's or after "</font>" the plain one.
    EXPECT_EQ(body(QStringLiteral(
                  "<font color=#00FF00>a<a href=\"p\">l</a>b</font>c<a href=\"q\">m</A>n")),
        QByteArray("\\cf5\\fs24 a\\ul1\\cf4<./p>\\ul0\\fs24 l\\cf5\\fs24 b\\plain\\cf1\\f0\\fs24 "
                   "c\\ul1\\cf4<./q>\\ul0\\f0\\fs24 m\\cf1\\f0\\fs24 n"));
    // A colour set inside the link is the text's colour after it.
    EXPECT_EQ(body(QStringLiteral("<a href=\"p\">l<font color=red>r</a>s")),
        QByteArray("\\ul1\\cf4<./p>\\ul0\\fs24 l\\cf5\\fs24 r\\cf5\\fs24 s"));
    // An address on a tag other than a link ends its colour at once; an anchor without an
    // address changes no colour.
    EXPECT_EQ(body(QStringLiteral("<area href=\"p\">b<a name=x>c</a>d")),
        QByteArray("\\ul1\\cf4<./p>\\ul0\\cf0\\fs24 b\\fs24 c\\fs24 d"));
    // Line breaks and blanks in a tag are read as a browser reads them.
    EXPECT_EQ(
        body(QStringLiteral("<a\r\nhref =\r\n\"Page\r\n.htm\">here</a><font\tface = \"K\">x<b>")),
        QByteArray("\\ul1\\cf4<page.htm>\\ul0\\fs24 here\\cf0\\f2\\fs24 x\\b1"));
}

TEST(HtmlToRtf, HostileNamesCannotBreakTheDocument)
{
    const QByteArray rtf = HTMLToRTF(
        QStringLiteral("<font face=\"Evil;}{\\fonttbl\">a</font><a href=\"x}{\\par{\">b</a><i>"));
    EXPECT_TRUE(rtf.contains("{\\f2\\fnil\\fcharset0 EVIL\\'3b\\'7d\\'7b\\'5cFONTTBL;}}"));
    EXPECT_TRUE(rtf.contains("<x\\}\\{\\\\par\\{>"));
    // Braces balance: every group opened is closed.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(HtmlToRtf, Helpers)
{
    EXPECT_EQ(HexRed(QStringLiteral("FF8001")), 255);
    EXPECT_EQ(HexGreen(QStringLiteral("FF8001")), 128);
    EXPECT_EQ(HexBlue(QStringLiteral("FF8001")), 1);
    EXPECT_EQ(HexBlue(QStringLiteral("FF80")), 0);
    EXPECT_EQ(HexRed(QStringLiteral("ZZ")), 0);
    EXPECT_EQ(IndexOfEntry({}, QStringLiteral("a")), 0);
    EXPECT_EQ(IndexOfEntry({ QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("b")), 1);
    const std::pair<const char *, const char *> sizes[] = { { "1", "15" }, { "2", "20" },
        { "3", "24" }, { "4", "27" }, { "5", "36" }, { "6", "48" }, { "7", "72" }, { "9", "18" },
        { "+1", "2" }, { "abc", "0" }, { " 1.25", "2.4" }, { "-2", "-4" } };
    for (const auto &[in, out] : sizes)
        EXPECT_EQ(HTMLSizeToRTF(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(HtmlToRtf, ReadingTheFile)
{
    // Every line followed by CR LF, whatever ended it.
    EXPECT_EQ(readHtmlFileText("<p>\nHello\rworld</p>\r\n<p>x</p>\n"),
        QStringLiteral("<p>\r\nHello\r\nworld</p>\r\n<p>x</p>\r\n"));
    // The declared character set, else Windows-1252.
    EXPECT_EQ(readHtmlFileText("<meta charset=\"utf-8\">\xc3\xa9"),
        QStringLiteral("<meta charset=\"utf-8\">\u00e9\r\n"));
    EXPECT_EQ(readHtmlFileText(
                  "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\x80"),
        QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; "
                       "charset=windows-1252\">\u20ac\r\n"));
    EXPECT_EQ(readHtmlFileText("<p>\x80\xe9"), QStringLiteral("<p>\u20ac\u00e9\r\n"));
    // x-user-defined pages hold the font's codes, which the code page gives as they are.
    EXPECT_EQ(readHtmlFileText("<meta charset=x-user-defined>\x80\x9d\xe9"),
        QStringLiteral("<meta charset=x-user-defined>\u20ac\u009d\u00e9\r\n"));
    // A byte order mark before any meta.
    EXPECT_EQ(readHtmlFileText(QByteArray("\xff\xfe<\0p\0>\0\xac\x20", 10)),
        QStringLiteral("<p>\u20ac\r\n"));
}
