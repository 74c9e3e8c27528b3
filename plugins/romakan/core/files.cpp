/*
 * Builds the bytes of the plain-text and HTML exports, with CR LF line breaks throughout. It also
 * checks the command line against the plug-in token and holds the example text. Everything works
 * on byte strings; the caller encodes before and after.
 */
#include "plugins/romakan/core/files.h"

#include <algorithm>

namespace romakan {

namespace {

constexpr std::string_view LineBreak = "\r\n";

char asciiLower(char c)
{
    // Only ASCII capitals change, so bytes above 127 compare as they stand.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Line breaks become "<br>" and a line break; the text's own markup characters are escaped,
// so that a typed "<" cannot open a tag.
std::string htmlLines(std::string_view text)
{
    std::string out;
    // The extra quarter leaves room for escapes and "<br>" without regrowing in the common case.
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only a whole CR LF pair becomes a break; its LF is skipped by the extra step. A lone CR
        // or LF is copied unchanged. For example "a\r\n<b" becomes "a<br>\r\n&lt;b".
        if (text.substr(i, 2) == LineBreak) {
            out.append("<br>").append(LineBreak);
            ++i;
        } else if (c == '&') {
            out.append("&amp;");
        } else if (c == '<') {
            out.append("&lt;");
        } else if (c == '>') {
            out.append("&gt;");
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

bool isPluginToken(std::string_view commandLine)
{
    // std::ranges::equal also compares the lengths, so a command line that only begins with the
    // token, or has more arguments joined after it, does not match.
    return std::ranges::equal(
        commandLine, PluginToken, [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

std::string romanisedTextFile(std::string_view input)
{
    // Even empty input gives one CR LF, so the file is never empty.
    return std::string(input).append(LineBreak);
}

std::string sinhalaTextFile(std::string_view output)
{
    // Two header lines and a blank line come before the converted text, which ends with one CR LF.
    std::string out = "Below Is the Sinhala Text:";
    out.append(LineBreak).append("Font Used: Dumlorwriter").append(LineBreak).append(LineBreak);
    return out.append(output).append(LineBreak);
}

std::string htmlPage(std::string_view output, std::string_view input)
{
    // The converted text sits under the Sinhala face and the romanised input under the romanised
    // face. Each is escaped by htmlLines before it goes in.
    std::string page = "<HTML><HEAD><Title>Romakan HTML</Title></Head><Body><Blockquote><br>"
                       "<Font Face=Tahoma Size=2>Here is the Sinhala Text:<hr></Font>"
                       "<Font Face=dumlorwriter Size=4>";
    page.append(LineBreak).append(htmlLines(output));
    page.append("</Font><br><br><Font Face=Tahoma Size=2>Here is the Romakan Text:<hr>");
    page.append(LineBreak).append(htmlLines(input));
    page.append("<br><br>This page was made with Romakan, the phonetic Sinhala typing plug-in.");
    page.append("</Font><Blockquote></Body></HTML>").append(LineBreak);
    return page;
}

std::string_view exampleText()
{
    // The form loads this into a hidden box at start and copies it into the input box when the
    // user asks for the example.
    return "mama romakan paavichchi karala sinhalen liyanavaa.\r\n"
           "meka hari lesiyi, kisi amaaruvak naee.\r\n"
           "\r\n"
           "obata oona dheyak ingriisi akurenma tayip karanna.\r\n"
           "vachanaya kiyavena vidhihatama liyanna.\r\n"
           "\r\n"
           "udhaaharaNa kiipayak:\r\n"
           "amma gedhara innavaa.\r\n"
           "thaaththaa vaedata giyaa.\r\n"
           "malli paasal yanavaa.\r\n"
           "\r\n"
           "nagaraya, gama, kandha, muhudha,\r\n"
           "ganga, vaeva, kumbura, kaelaeva.\r\n"
           "\r\n"
           "dhaen oba patan ganna, suba dhavasak!";
}

} // namespace romakan
