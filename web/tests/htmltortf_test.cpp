#include "web/core/htmltortf.h"

#include <gtest/gtest.h>

using namespace pelapad::web;

namespace {

const QByteArray kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}"
                         "{\\f1\\fnil\\fcharset0 MS Sans Serif;}";
const QByteArray kColours = "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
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

} // namespace

TEST(HtmlToRtf, BoldWordInAPage)
{
    EXPECT_EQ(HTMLToRTF(QStringLiteral("<html><body><b>Hi</b></body></html>")),
        kHead + "}\r\n" + kColours + "}\r\n\\pard\\plain\\tx0\\b1\\fs24 Hi\\b0}");
}

TEST(HtmlToRtf, TextOutsideTagsAndEmptyInput)
{
    EXPECT_EQ(HTMLToRTF(QStringLiteral("no tags at all")), kHead + "}\r\n" + kColours + "}\r\n\\pard\\plain\\tx0}");
    EXPECT_EQ(body(QStringLiteral("before<b>in</b>after")), QByteArray("\\b1\\fs24 in\\b0"));
    EXPECT_EQ(body(QString()), QByteArray());
    // A last "<" without ">" ends the scan with what it has.
    EXPECT_EQ(body(QStringLiteral("<b>x<i")), QByteArray("\\b1\\fs24 x"));
}

TEST(HtmlToRtf, TagTable)
{
    struct Case
    {
        const char *html;
        const char *body;
    } cases[] = {
        {"<B>a</B><I>b</I><U>c</U>", "\\b1\\fs24 a\\b0\\i1\\fs24 b\\i0\\ul1\\fs24 c\\ul0"},
        {"<b>a<br>b</p><p>", "\\b1\\fs24 a\r\n\\par\\fs24 b\r\n\\par"},
        {"<strong>x</strong><em>y</em>", "\\fs24 x\\fs24 y"}, // lower case: not normalised, dropped
        {"<STRONG>x</STRONG><EM>y</EM>", "\\b1\\fs24 x\\b0\\i1\\fs24 y\\i0"},
        {"<b class=\"k\">x</b><br/>", "\\fs24 x\\b0"},
        {"<b>&nbsp;&quot;&amp;&lt;</b>", "\\b1\\fs24  \"&amp;&lt;\\b0"},
        {"<b>{a}\\b</b>", "\\b1\\fs24 \\{a\\}\\\\b\\b0"},
        {"<b>  two  blanks </b>", "\\b1\\fs24   two  blanks \\b0"},
        {"<b>\xe9</b>", "\\b1\\fs24 \xe9\\b0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(body(QString::fromLatin1(c.html)), QByteArray(c.body)) << c.html;
}

TEST(HtmlToRtf, FontAttributes)
{
    const QString html = QStringLiteral("<font face=\"Arial\" size=3 color=#ff0000>x</font>y");
    EXPECT_EQ(body(html + QStringLiteral("<end>")), QByteArray("\\f2\\cf5\\fs24 x\\plain\\cf1\\fs24 y"));
    EXPECT_TRUE(fontTable(html).endsWith("{\\f2\\fnil\\fcharset0 ARIAL;}}"));
    EXPECT_TRUE(HTMLToRTF(html).contains("\\red255\\green0\\blue0;}"));

    EXPECT_EQ(body(QStringLiteral("<font size=7>a<end>")), QByteArray("\\fs72 a"));
    EXPECT_EQ(body(QStringLiteral("<font size=+1>a<end>")), QByteArray("\\fs2 a"));
    // An unquoted face runs up to the next attribute's quote.
    EXPECT_TRUE(fontTable(QStringLiteral("<font face=Arial size=\"3\">a")).contains("ARIAL SIZE=;"));
    // A face already listed is not added again.
    EXPECT_EQ(body(QStringLiteral("<font face=\"A\">a</font><font face=\"A\">b<end>")),
        QByteArray("\\f2\\fs24 a\\plain\\cf1\\f2\\fs24 b"));
    // A colour by name: the digit pairs RE, D and nothing.
    EXPECT_TRUE(HTMLToRTF(QStringLiteral("<font color=red>a")).contains("\\red0\\green13\\blue0;}"));
    // After </font>, the first added face comes back only when the last font tag had none.
    EXPECT_EQ(body(QStringLiteral("<font face=\"K\">a</font><font size=2>b</font>c<end>")),
        QByteArray("\\f2\\fs24 a\\plain\\cf1\\fs20 b\\plain\\cf1\\f2\\fs20 c"));
}

TEST(HtmlToRtf, BackgroundsAndLinks)
{
    EXPECT_EQ(body(QStringLiteral("<body bgcolor=#FFFFFF>a<b>")), QByteArray("\\highlight5\\fs24 a\\b1"));
    EXPECT_EQ(body(QStringLiteral("<a href=\"Page.htm\">here</a><b>")), QByteArray("\\ul1\\cf4<page.htm>\\ul0\\fs24 here\\b1"));
    EXPECT_EQ(body(QStringLiteral("<a href=Page.htm>here<b>")), QByteArray("\\fs24 here\\b1"));
}

TEST(HtmlToRtf, HostileNamesCannotBreakTheDocument)
{
    const QByteArray rtf = HTMLToRTF(
        QStringLiteral("<font face=\"Evil;}{\\fonttbl\">a</font><a href=\"x}{\\par{\">b</a><i>"));
    EXPECT_TRUE(rtf.contains("{\\f2\\fnil\\fcharset0 EVIL\\}\\{\\\\FONTTBL;}}"));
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
    EXPECT_EQ(IndexOfEntry({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b")), 1);
    const std::pair<const char *, const char *> sizes[] = {{"1", "15"}, {"2", "20"}, {"3", "24"}, {"4", "27"},
        {"5", "36"}, {"6", "48"}, {"7", "72"}, {"9", "18"}, {"+1", "2"}, {"abc", "0"}, {" 1.25", "2.4"}, {"-2", "-4"}};
    for (const auto &[in, out] : sizes)
        EXPECT_EQ(HTMLSizeToRTF(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(HtmlToRtf, ReadingTheFile)
{
    // Words on two lines keep a blank between them; tags and their line breaks do not gain one.
    EXPECT_EQ(readHtmlFileText("<p>\nHello\nworld</p>\r\n<p>x</p>\n"),
        QStringLiteral("<p>\r\nHello \r\nworld</p>\r\n<p>x</p>\r\n"));
    // The declared character set, else Windows-1252.
    EXPECT_EQ(readHtmlFileText("<meta charset=\"utf-8\">\xc3\xa9"), QStringLiteral("<meta charset=\"utf-8\">\u00e9\r\n"));
    EXPECT_EQ(readHtmlFileText("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\x80"),
        QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\u20ac\r\n"));
    EXPECT_EQ(readHtmlFileText("<p>\x80\xe9"), QStringLiteral("<p>\u20ac\u00e9\r\n"));
}
