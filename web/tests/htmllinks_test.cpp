#include "web/core/htmllinks.h"
#include "web/core/htmltags.h"

#include <gtest/gtest.h>

using namespace pelapad::web;

namespace {

struct LinkCase
{
    const char *name;
    std::u16string in;
    std::u16string out;
};

std::string narrow(const std::u16string &s)
{
    return std::string(s.begin(), s.end());
}

} // namespace

class ConvertLinksTable : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(ConvertLinksTable, MarksUpTypedAddresses)
{
    std::u16string html = GetParam().in;
    EXPECT_EQ(narrow(ConvertLinks(html, true)), narrow(GetParam().out));
    EXPECT_EQ(html, GetParam().out) << "changed in place";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertLinksTable,
    ::testing::Values(LinkCase { "endsAtBlank", u"see http://a.com/x now",
                          u"see <a href=http://a.com/x>http://a.com/x</a> now" },
        LinkCase { "endsAtTag", u"http://a.com<br>", u"<a href=http://a.com>http://a.com</a><br>" },
        LinkCase { "upToTheEnd", u"x http://a.com", u"x <a href=http://a.com>http://a.com</a>" },
        LinkCase { "threeTimesOneListing", u"http://a.b x http://a.b y http://a.b",
            u"<a href=http://a.b>http://a.b</a> x <a href=http://a.b>http://a.b</a> y <a "
            u"href=http://a.b>http://a.b</a>" },
        // Each address whole, where it stands: a shorter one never cuts into a longer one.
        LinkCase { "shorterOneFirst", u"http://x.org/p1 and http://x.org/p10",
            u"<a href=http://x.org/p1>http://x.org/p1</a> and <a "
            u"href=http://x.org/p10>http://x.org/p10</a>" },
        LinkCase { "longerOneFirst", u"http://a.b/c/d and http://a.b/c",
            u"<a href=http://a.b/c/d>http://a.b/c/d</a> and <a "
            u"href=http://a.b/c>http://a.b/c</a>" },
        LinkCase { "homeThenItsFontPage", u"http://h.org/ http://h.org/fonts.htm",
            u"<a href=http://h.org/>http://h.org/</a> <a "
            u"href=http://h.org/fonts.htm>http://h.org/fonts.htm</a>" },
        LinkCase { "shippedPages", u"file:///usr/share/pelapad/site/<br>",
            u"<a href=file:///usr/share/pelapad/site/>file:///usr/share/pelapad/site/</a><br>" },
        LinkCase { "prefixAlone", u"http:// x ftp://<br>", u"http:// x ftp://<br>" },
        LinkCase { "ftp", u"ftp://f.org/a", u"<a href=ftp://f.org/a>ftp://f.org/a</a>" },
        LinkCase { "https", u"Https://x.org", u"<a href=Https://x.org>Https://x.org</a>" },
        LinkCase { "caseKept", u"HTTP://X.ORG", u"<a href=HTTP://X.ORG>HTTP://X.ORG</a>" },
        LinkCase { "mailWithoutAt", u"mailto:someone x", u"mailto:someone x" },
        LinkCase { "mail", u"write MailTo:a@b.c now", u"write <a href=MailTo:a@b.c>a@b.c</a> now" },
        LinkCase {
            "urlWithoutScheme", u"url:www.x.org", u"<a href=http://www.x.org>www.x.org</a>" },
        LinkCase {
            "urlOwnScheme", u"URL:gopher://x.org", u"<a href=gopher://x.org>gopher://x.org</a>" },
        LinkCase {
            "urlBeforeLinked", u"url:http://x.org", u"<a href=http://x.org>http://x.org</a>" },
        LinkCase { "urlInProseStays", u"my url: is here", u"my url: is here" },
        LinkCase { "wwwAfterBlank", u"go www.x.org now",
            u"go <a href=http://www.x.org>www.x.org</a> now" },
        LinkCase { "wwwAtLineStart", u"a<br>\r\nwww.x.org",
            u"a<br>\r\n<a href=http://www.x.org>www.x.org</a>" },
        LinkCase { "wwwAfterNonBreakingSpace", u"a&nbsp;www.x.org",
            u"a&nbsp;<a href=http://www.x.org>www.x.org</a>" },
        LinkCase { "wwwInsideAWord", u"awww.x.org", u"awww.x.org" },
        LinkCase {
            "wwwAfterTag", u"<b>www.x.org</b>", u"<b><a href=http://www.x.org>www.x.org</a></b>" },
        LinkCase { "endsAtNonBreakingSpace", u"http://x.org&nbsp;&nbsp;y",
            u"<a href=http://x.org>http://x.org</a>&nbsp;&nbsp;y" },
        LinkCase { "endsAtTab", u"http://x.org\ty", u"<a href=http://x.org>http://x.org</a>\ty" },
        LinkCase { "endsAtLineBreak", u"http://x.org<br>\r\n\r\nz",
            u"<a href=http://x.org>http://x.org</a><br>\r\n\r\nz" },
        LinkCase {
            "endsAtCr", u"http://x.org\r\nz", u"<a href=http://x.org>http://x.org</a>\r\nz" },
        LinkCase { "urlBeforeMail", u"url:mailto:a@b.c", u"<a href=mailto:a@b.c>a@b.c</a>" },
        LinkCase { "anchorAlreadyThere",
            u"<a href=http://x.org>http://x.org</a> www.y.org <A>ftp://z</A>",
            u"<a href=http://x.org>http://x.org</a> <a href=http://www.y.org>www.y.org</a> "
            u"<A>ftp://z</A>" },
        LinkCase { "anchorLeftOpen", u"http://x.org <a name=q>http://y.org http://z.org",
            u"<a href=http://x.org>http://x.org</a> <a name=q>http://y.org http://z.org" },
        LinkCase { "notAnAnchor", u"<abbr>http://x.org</abbr>",
            u"<abbr><a href=http://x.org>http://x.org</a></abbr>" },
        // As before the forward scan, but for the one link where "www." after a blank gave two
        // nested ones.
        LinkCase { "oneOfEachKind",
            u"<font>http://a.org/x ftp://b.org/y www.c.org >www.d.org MailTo:e@f.org url:g.org "
            u"URL:http://h.org<br>",
            u"<font><a href=http://a.org/x>http://a.org/x</a> <a "
            u"href=ftp://b.org/y>ftp://b.org/y</a> "
            u"<a href=http://www.c.org>www.c.org</a> ><a href=http://www.d.org>www.d.org</a> "
            u"<a href=MailTo:e@f.org>e@f.org</a> <a href=http://g.org>g.org</a> <a "
            u"href=http://h.org>http://h.org</a><br>" },
        LinkCase { "noUrlTag", u"<NOURL> http://x.org url:y", u"<NOURL> http://x.org url:y" }),
    [](const ::testing::TestParamInfo<LinkCase> &c) { return std::string(c.param.name); });

TEST(ConvertLinks, OffLeavesEveryPrefix)
{
    std::u16string html = u"http://x.org url:y";
    EXPECT_EQ(ConvertLinks(html, false), u"http://x.org url:y");
}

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
            u"9:05 PM|1,2,2026|Created Using <a href=http://h.org/>Pelapad</a> Word Processor And "
            u"Publisher.|<a href=http://h.org/download.htm>Download Fonts</a>|/tmp/out/|"
            u"<Images_OFF>|<URLs_OFF>|<keywords_on>"));
}

TEST(ReplaceTemplateTags, FileLengthCountsTheBodyAsItComesIn)
{
    TagValues v;
    v.time = u"a much longer time text";
    std::u16string html = u"<time><filelen>";
    EXPECT_EQ(ReplaceTemplateTags(html, v), u"a much longer time text15 bytes.");
}
