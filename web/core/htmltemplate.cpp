/*
 * Builds the mark-up of an exported page. A template, built in or read from a file, has its
 * placeholders filled and its charset, download-notice and font-embedding blocks added by
 * assembleTemplate. pageBytes turns the result into code-page bytes, and pageWithBody puts the
 * document's body bytes in place of "::Text::". withoutLocalAddresses strips links to addresses on
 * the author's own machine from a filled template's bytes. The embedding blocks work as a set:
 * each script defines createbreak(), which the onload attribute added to <body> calls, and a
 * template that already carries kWeftMarker gets neither a script nor the link block.
 */
#include "web/core/htmltemplate.h"

#include "platform/text/codec.h"
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace pelapad::web {

namespace {

// Joins the parts, each followed by CR LF. With breakAfterLast false the last part has none, so
// {a, b} gives a, CR LF, b.
std::u16string lines(std::initializer_list<std::u16string_view> parts, bool breakAfterLast = true)
{
    std::u16string out;
    std::size_t n = 0;
    for (std::u16string_view part : parts) {
        out.append(part);
        if (++n < parts.size() || breakAfterLast)
            out.append(u"\r\n");
    }
    return out;
}

// Script lines that write a tip about character coding in browsers picked out by their user-agent
// string. The built-in template and CharsetBlock copy them line by line.
constexpr std::u16string_view kNetscapeTip[] = {
    u"<SCRIPT language=javascript>",
    u"if (navigator.userAgent.indexOf(\"MSIE\") == -1) {",
    u"//Use Netscape Navigator",
    u"document.write (\"<font face=tahoma size=2><b>Tip:</b> If you have problems viewing "
    u"characters correctly try changing your Character-Coding to (Western ISO-8859) from the VIEW "
    u"menu.<br></font>\") ;",
    u"}",
    u"</Script>",
};

// assembleTemplate looks for this charset value to decide whether CharsetBlock still has to go in.
constexpr std::u16string_view kCharsetMeta
    = u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=x-user-defined\">";

// The two halves of the download notice, with DownloadFontsLink between them. kNoticeClose closes
// a font element the notice does not open itself: either assembleTemplate's noticeOff wrapper or
// kWeftNotice opens it.
constexpr std::u16string_view kNoticeOpen = u"If you have problems viewing then [";
constexpr std::u16string_view kNoticeClose = u"] and reload the page.</Font><br><br>";
// Starts with its own </head>, so putting it in place of </head> keeps the head closed. It opens a
// font element that either the download notice or an explicit </Font> closes.
constexpr std::u16string_view kWeftNotice
    = u"</head><Font face=Tahoma size=2>The page uses Microsoft WEFT 3.2 technology, so fonts that "
      u"are not present on your system can be temporary installed. (IE 4.0 + Only)";

} // namespace

// Three shapes count as local: a file: scheme (any case) at the very start, a drive letter with a
// colon and either slash (C:/), and a path starting with two backslashes. An empty address is none
// of these.
bool isLocalAddress(std::u16string_view address)
{
    // findText returns the first match, so "file:" later in the address gives a position other
    // than 0 and does not count.
    if (findText(address, u"file:", 0, Case::Any) == 0)
        return true;
    if (address.size() >= 3 && asciiLetter(address[0]) && address[1] == u':'
        && (address[2] == u'\\' || address[2] == u'/'))
        return true;
    return address.substr(0, 2) == u"\\\\";
}

// Works one address form at a time. For each form it cuts the start tag of every anchor whose tag
// text holds it, together with the first </a> after that tag, so the link's text stays. Then it
// removes the address wherever else it still appears.
std::string withoutLocalAddresses(std::string page, const WebAddresses &addresses)
{
    std::vector<std::string> local;
    // Each local address goes in twice, escaped as text and as an attribute value, since the
    // template may hold either. With no non-empty local address the page comes back unchanged.
    for (const std::u16string *address : { &addresses.fontDownload, &addresses.homePage }) {
        // As a placeholder takes it: in text or a quoted value, and elsewhere in a tag.
        if (!address->empty() && isLocalAddress(*address)) {
            local.push_back(pageBytes(valueText(*address)));
            local.push_back(pageBytes(attributeValue(*address)));
        }
    }
    // The longer first: the home folder's address starts the font page's.
    std::sort(local.begin(), local.end(),
        [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    for (const std::string &address : local) {
        // The start and end tags of every link to the address.
        std::vector<std::pair<std::size_t, std::size_t>> cut;
        std::size_t at = 0;
        // Scanning resumes at the tag's '>'. A "<a" with no '>' after it ends the scan for this
        // address form.
        while ((at = findText(page, "<a", at, Case::Any)) != std::string::npos) {
            const std::size_t end = page.find('>', at);
            if (end == std::string::npos)
                break;
            // Only "<a" followed by whitespace is an anchor, so <abbr> or <address> are passed
            // over. A "<a" at the very end reads as '>' and is not an anchor.
            const char next = at + 2 < page.size() ? page[at + 2] : '>';
            const bool anchor = next == ' ' || next == '\t' || next == '\r' || next == '\n';
            if (anchor
                && std::string_view(page).substr(at, end - at).find(address)
                    != std::string_view::npos) {
                cut.emplace_back(at, end + 1);
                // The closing tag taken is the first one after this start tag, whichever anchor it
                // belongs to.
                const std::size_t close = findText(page, "</a>", end, Case::Any);
                if (close != std::string::npos)
                    cut.emplace_back(close, close + 4);
            }
            at = end;
        }
        if (!cut.empty()) {
            // Two matching anchors before one </a> record the same closing range twice. After
            // sorting, the second copy starts before done and is skipped, so no byte is cut twice.
            std::sort(cut.begin(), cut.end());
            std::string out;
            out.reserve(page.size());
            std::size_t done = 0;
            for (const auto &[from, to] : cut) {
                if (from < done)
                    continue;
                out.append(page, done, from - done);
                done = to;
            }
            out.append(page, done, std::string::npos);
            page.swap(out);
        }
        // The bracketed form goes first, so text such as "Home (ADDR)" loses " (ADDR)" whole
        // instead of keeping empty brackets. Both removals match exact case.
        replaceAll(page, " (" + address + ")", "", Case::Exact);
        replaceAll(page, address, "", Case::Exact);
    }
    return page;
}

// Already holds the charset meta, so assembleTemplate adds no CharsetBlock to it.
std::u16string BuiltInTemplate()
{
    return lines({
        u"<html>",
        u"",
        u"<head>",
        kCharsetMeta,
        u"<title>Pelapad Document</title>",
        kNetscapeTip[0],
        kNetscapeTip[1],
        kNetscapeTip[2],
        kNetscapeTip[3],
        kNetscapeTip[4],
        kNetscapeTip[5],
        u"</head>",
        u"",
        u"<body>",
        u"<table border=\"1\" width=\"100%\" cellspacing=\"1\" cellpadding=\"4\">",
        u"  <tr>",
        u"    <td width=\"100%\" bgcolor=\"#000000\"><b><font ",
        u"face=\"Tahoma\" size=\"2\" color=\"#FFFFFF\">Document Created Using Pelapad "
        u"1.0</font></b>",
        u"    </td>",
        u"  </tr>",
        u"  <tr>",
        u"    <td width=\"100%\">",
        u"<font face=\"Tahoma\" size=\"2\">::Text::</font></td>",
        u"    </tr>",
        u"  </table>",
        u"",
        u"</body>",
        u"",
        u"</html>",
    });
}

// The same meta and tip lines followed by a one-space line, for insertion right after a template's
// <head>.
std::u16string CharsetBlock()
{
    return lines({ kCharsetMeta, u"", kNetscapeTip[0], kNetscapeTip[1], kNetscapeTip[2],
        kNetscapeTip[3], kNetscapeTip[4], kNetscapeTip[5], u" " });
}

// The target is the ::font_download:: placeholder, which assembleTemplate fills only after every
// block has gone in.
std::u16string DownloadFontsLink()
{
    return u"<a href=\"::font_download::\" target=\"_blank\">Download Fonts</a>";
}

// Defines createbreak(), which asks the reader in a message box and only on Yes points the page's
// first style sheet at styleSheetUrl. A second script writes a notice in browsers picked out by
// the same user-agent test as the tip.
std::u16string WeftAskScript(std::u16string_view styleSheetUrl)
{
    const std::u16string href
        = u"   document.styleSheets(0).href = \"" + std::u16string(styleSheetUrl) + u"\"";
    return lines({
        u"<SCRIPT LANGUAGE=\"VBScript\">",
        u"Function createbreak() ",
        u"",
        u"  ds2 = MsgBox(\"Now the browser will try to install the fonts needed to view the "
        u"page.\" & _",
        u"  vbCrLf & vbCrLf & \"If you have problems viewing the document please click Yes !\" & _",
        u"  vbCrLf & \"If you can see the page clearly then click No.\" & _",
        u"  vbCrLf & vbCrLf & \"(The file to be downloaded is 100KB Temporary WEFT 3.2 font "
        u"file.)\" _",
        u"  & vbcrlf & vbcrlf & \"Are you sure you want to install the temporary fonts ?\", "
        u"vbYesNo + vbInformation, \"Installing Temporary Fonts..\")",
        u"",
        u"  If ds2 = vbYes Then",
        href,
        u"  End If",
        u"",
        u"End Function",
        u"</SCRIPT>",
        u"",
        u"<SCRIPT language=javascript>",
        u"if (navigator.userAgent.indexOf(\"MSIE\") == -1) {",
        u"//Use Netscape Navigator",
        u"document.write (\"<font face=tahoma size=2><b>Notice:</b> The WEFT 3.2 Font Embedding "
        u"may not support your browser.</font><br>\") ;",
        u"}",
        u"</SCRIPT>",
    });
}

// Also defines createbreak(), but sets the first style sheet's address at once without asking.
// Either script therefore fits the onload call added to <body>.
std::u16string WeftDirectScript(std::u16string_view styleSheetUrl)
{
    return u"<Script Language=VBSCRIPT>\r\nFunction "
           u"createbreak()\r\ndocument.stylesheets(0).href=\""
        + std::u16string(styleSheetUrl) + u"\"\r\nEnd Function</Script>";
}

// Opens with an empty line, then a style-sheet link whose address the scripts set. The comment
// after it carries kWeftMarker and the ::home:: placeholder.
std::u16string WeftLinkBlock()
{
    return lines({
        u"",
        u"<LINK REL=STYLESHEET HREF=null TYPE=\"text/css\">",
        u"<!-- /* $WEFT -- Created by: Pelapad 1.0 (::home::) on 11/8/03 IE 4.0+ Only -- */",
        u"  -->",
        u"</STYLE>",
    });
}

std::u16string WeftQuestion()
{
    return u"Do you want to apply a WEFT 3.2 Style sheet to your WEB PAGE ?\r\n\r\n"
           u"This WILL CONVERT YOUR KANDY TYPE FONT to MenduvakWeb and link it to the server.\r\n"
           u"After doing so you page will take 40 Seconds more to load. (100 KB more.)\r\n\r\n"
           u"IMPORTANT: But even USERS WHO DO NO HAVE THE FONT CAN VIEW IT.\r\n\r\n"
           u"Note: Only the fonts listed below work with this system.\r\n\r\n"
           u"MenduvakWeb, dUderuVud, Dadode (System Works with IE 4.0 + Only)";
}

// Worked: bytes a LF LF b give CR LF a, CR LF, CR LF b. A CR LF pair counts as one break because
// its LF is skipped. A final line break adds nothing, since i then passes the end and the loop
// stops.
std::u16string templateFromFile(std::string_view bytes)
{
    const std::u16string text = text::decode(bytes);
    std::u16string out;
    out.reserve(text.size() + 64);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        out.append(u"\r\n").append(text, i, end - i);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size()
            && text[end + 1] == u'\n')
            ++end;
        i = end + 1;
    }
    return out;
}

bool templateLacksPlaceholders(std::u16string_view text)
{
    return !containsText(text, u"::Text::", Case::Any)
        || !containsText(text, u"::fontface::", Case::Any);
}

// Folding by the code page's table makes dUderuVud, DUDERUVUD and duderuvud all match.
bool isEmbeddableFace(std::u16string_view face)
{
    const std::u16string folded = foldCase(face);
    return folded == u"duderuvud" || folded == u"menduvakweb" || folded == u"dadode";
}

// The steps run in a fixed order that later tests depend on. First the font placeholders are
// filled and the charset block added. Then the embedding or notice mark-up goes in at every
// </head>, <HEAD> and <body (any case). Only after that are ::font_download:: and ::home:: filled,
// since the inserted blocks bring those placeholders in. A missing head or body does not stop the
// build; it adds a message to the result.
AssemblyResult assembleTemplate(std::u16string page, const AssemblyOptions &options)
{
    AssemblyResult result;
    const std::u16string &download = options.addresses.fontDownload;
    // The notice for a page without embedding. The font element it opens is closed by
    // kNoticeClose.
    const std::u16string noticeOff = u"</head><font face=Tahoma size=2>"
        + std::u16string(kNoticeOpen) + DownloadFontsLink() + std::u16string(kNoticeClose);
    // A font page on the author's own machine is no help to a reader: no notice points to it.
    auto noDownloadNotice = [&] {
        // Re-tested on each call because page changes. An empty download address is found at
        // position 0 of any page, so it also suppresses the notice, as does a template that
        // already names the address or holds the placeholder.
        return isLocalAddress(download) || containsText(page, download, Case::Any)
            || containsText(page, u"::font_download::", Case::Any);
    };
    auto hasMarker = [&] { return containsText(page, kWeftMarker, Case::Any); };

    replaceAll(page, u"::fontface::", u"Pelapad_1.0", Case::Any);
    replaceAll(page, u"::fontsize::", u"4", Case::Any);
    // Skipped when the template already declares this charset, so BuiltInTemplate does not get it
    // twice.
    if (options.charsetBlock && !containsText(page, u"charset=x-user-defined", Case::Any))
        replaceAll(page, u"<head>", u"<head>\r\n" + CharsetBlock(), Case::Any);

    if (options.embedFonts) {
        const std::u16string script = options.directScript
            ? WeftDirectScript(options.addresses.weftStyleSheet)
            : WeftAskScript(options.addresses.weftStyleSheet);
        // The download notice goes in after </head> first. The script and kWeftNotice then replace
        // that same </head>, so the page reads: script, </head>, the embedding notice, then the
        // download notice, whose kNoticeClose closes the font element kWeftNotice opened.
        if (!noDownloadNotice()) {
            replaceAll(page, u"</head>",
                u"</head>" + std::u16string(kNoticeOpen) + DownloadFontsLink()
                    + std::u16string(kNoticeClose),
                Case::Any);
            // replaceAll scans only the text as it was, so the </head> inside kWeftNotice is not
            // replaced again.
            if (!hasMarker())
                replaceAll(page, u"</head>",
                    script + u"\r\n" + std::u16string(kWeftNotice) + u"<br>", Case::Any);
        } else if (!hasMarker()) {
            // Without the download notice, kWeftNotice's font element is closed here.
            replaceAll(page, u"</head>",
                script + u"\r\n" + std::u16string(kWeftNotice) + u"</Font><br><br>", Case::Any);
        }
        // A template without a head gets kMsgNoHead instead of the link block, and the body step
        // below still runs.
        if (!hasMarker()) {
            if (containsText(page, u"<HEAD>", Case::Any))
                replaceAll(page, u"<HEAD>", u"<HEAD>\r\n" + WeftLinkBlock(), Case::Any);
            else
                result.messages.emplace_back(kMsgNoHead);
        }
        // onload calls createbreak() from whichever script went in. Without a <body the page has
        // no such call and kMsgNoBody is added.
        if (containsText(page, u"<body", Case::Any))
            replaceAll(page, u"<body", u"<body onload=\"createbreak()\"", Case::Any);
        else
            result.messages.emplace_back(kMsgNoBody);
    } else if (!noDownloadNotice()) {
        replaceAll(page, u"</head>", noticeOff, Case::Any);
    }

    // Filled last, once the notice link and the link block have brought these placeholders in. The
    // template may hold them too.
    fillPlaceholder(page, u"::font_download::", download, LocalAddress::Kept);
    fillPlaceholder(page, u"::home::", options.addresses.homePage, LocalAddress::Kept);
    result.page = std::move(page);
    return result;
}

// ASCII passes as is, a character the code page holds becomes its byte, and anything else becomes
// a decimal &#N; reference. A surrogate pair becomes one reference for its code point.
std::string pageBytes(std::u16string_view page)
{
    std::string out;
    out.reserve(page.size());
    // Bytes gather in a small buffer that goes into out in pieces.
    char buffer[4096];
    std::size_t n = 0;
    auto flush = [&] {
        out.append(buffer, n);
        n = 0;
    };
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Flushes while 16 bytes are still free, enough for the longest reference, &#1114111;, and
        // its terminating NUL, so snprintf never truncates.
        if (n + 16 > sizeof buffer)
            flush();
        const char16_t ch = page[i];
        if (ch < 0x80) {
            buffer[n++] = static_cast<char>(ch);
            continue;
        }
        if (const auto code = text::unicodeToByte(ch); code) {
            // A glyph code (private-use symbol codes included) is its byte.
            buffer[n++] = static_cast<char>(*code);
            continue;
        }
        char32_t cp = ch;
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < page.size() && page[i + 1] >= 0xDC00
            && page[i + 1] <= 0xDFFF) {
            // Worked: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as
            // &#128512;, and the low half is consumed.
            cp = 0x10000 + ((ch - 0xD800) << 10) + (page[i + 1] - 0xDC00);
            ++i;
        }
        // snprintf's count leaves out the NUL, so the next byte overwrites it.
        n += static_cast<std::size_t>(
            std::snprintf(buffer + n, 16, "&#%lu;", static_cast<unsigned long>(cp)));
    }
    flush();
    return out;
}

std::string pageWithBody(std::u16string_view page, std::string body)
{
    const std::string bytes = pageBytes(page);
    return pageWithBody(std::string_view(bytes), std::move(body));
}

std::string pageWithBody(std::string_view page, std::string body)
{
    static constexpr std::string_view placeholder = "::Text::";
    const std::size_t first = page.find(placeholder);
    // Without a placeholder the body is dropped and the template alone, plus CR LF, is the page.
    if (first == std::string_view::npos)
        return std::string(page) + "\r\n";
    const std::size_t after = first + placeholder.size();
    if (page.find(placeholder, after) == std::string_view::npos) {
        // The usual page: the template goes around the body, which is not copied again.
        body.insert(0, page.substr(0, first));
        body.append(page.substr(after)).append("\r\n");
        return body;
    }
    // With several placeholders the body is copied at each one: A::Text::B::Text:: with body x
    // gives AxBx and CR LF. The search runs over page only, so a ::Text:: inside body stays as it
    // is.
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = first; at != std::string_view::npos; at = page.find(placeholder, done)) {
        out.append(page.substr(done, at - done)).append(body);
        done = at + placeholder.size();
    }
    out.append(page.substr(done)).append("\r\n");
    return out;
}

} // namespace pelapad::web
