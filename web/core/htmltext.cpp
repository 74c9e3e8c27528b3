/*
 * Supplies the text primitives of the web export, each for UTF-16 text and for code-page bytes
 * through one shared template. It covers case folding by the code page's lower-case table, search
 * and replace-all in exact or any case, and the ends of HTML tags and comments, which tab
 * expansion uses to leave mark-up alone. It also formats colours, sizes and integers as ASCII text
 * and rounds halves to even. The fold tables are built on first use and shared by every later
 * call.
 */
#include "web/core/htmltext.h"

#include "platform/color/colorref.h"
#include "platform/text/codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace pelapad::web {

namespace {

// The lower-case partner of every character, by the code page's table; built once.
const std::array<char16_t, 0x10000> &foldTable()
{
    // Each character starts as its own partner. Only characters the code page decodes to are then
    // mapped, to the character of their lower-case byte, so a character outside the code page
    // never folds.
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t {};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<char16_t>(i);
        for (int b = 0; b < 256; ++b) {
            const auto code = static_cast<std::uint8_t>(b);
            t[text::byteToUnicode(code)] = text::byteToUnicode(text::toLowerCode(code));
        }
        return t;
    }();
    return table;
}

const std::array<char, 256> &codeFoldTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = static_cast<char>(text::toLowerCode(static_cast<std::uint8_t>(b)));
        return t;
    }();
    return table;
}

std::size_t unit(char16_t ch)
{
    return ch;
}

// Goes through unsigned char, so a byte above 0x7F indexes 128 to 255 instead of going negative.
std::size_t unit(char code)
{
    return static_cast<unsigned char>(code);
}

template <typename CharT>
std::size_t findAnyCase(
    std::basic_string_view<CharT> hay, std::basic_string_view<CharT> needle, std::size_t from)
{
    // An empty needle matches at from itself, or nowhere when from lies past the end.
    if (needle.empty())
        return from <= hay.size() ? from : std::basic_string_view<CharT>::npos;
    if (needle.size() > hay.size())
        return std::basic_string_view<CharT>::npos;
    // Horspool over the folded text: the window moves by how far its last character allows.
    std::basic_string<CharT> folded(needle);
    for (CharT &ch : folded)
        ch = foldCase(ch);
    const std::size_t m = folded.size();
    std::array<std::size_t, 256> shift;
    shift.fill(m);
    // Worked: for abc, a shifts 2, b shifts 1 and every other low byte shifts the full 3. The last
    // character is left out so a match on it never shifts 0.
    for (std::size_t k = 0; k + 1 < m; ++k) {
        std::size_t &s = shift[unit(folded[k])
            & 0xFF]; // characters that share a low byte share the least shift
        s = std::min(s, m - 1 - k);
    }
    const CharT lastOfNeedle = folded[m - 1];
    // Worked: in xxABC, i=0 reads A, folded to a, which is not c, and moves by 2. At i=2 it reads
    // C, which matches c; AB then folds to ab and 2 is returned.
    for (std::size_t i = from; i + m <= hay.size();) {
        const CharT c = foldCase(hay[i + m - 1]);
        if (c == lastOfNeedle) {
            std::size_t k = 0;
            while (k + 1 < m && foldCase(hay[i + k]) == folded[k])
                ++k;
            if (k + 1 == m)
                return i;
        }
        i += shift[unit(c) & 0xFF];
    }
    return std::basic_string_view<CharT>::npos;
}

template <typename CharT>
std::size_t find(std::basic_string_view<CharT> hay, std::basic_string_view<CharT> needle,
    std::size_t from, Case how)
{
    return how == Case::Exact ? hay.find(needle, from) : findAnyCase(hay, needle, from);
}

template <typename CharT>
std::size_t replace(std::basic_string<CharT> &text, std::basic_string_view<CharT> from,
    std::basic_string_view<CharT> to, Case how)
{
    // An empty from would match at every position without moving done, so nothing is replaced.
    if (from.empty())
        return 0;
    const std::basic_string_view<CharT> view(text);
    std::size_t at = find(view, from, 0, how);
    // No match leaves text untouched and uncopied.
    if (at == std::basic_string_view<CharT>::npos)
        return 0;
    std::basic_string<CharT> out;
    // A growing replacement reserves an extra eighth of the text's size.
    out.reserve(text.size() + (to.size() > from.size() ? text.size() / 8 : 0));
    std::size_t done = 0;
    std::size_t count = 0;
    while (at != std::basic_string_view<CharT>::npos) {
        out.append(view.substr(done, at - done));
        out.append(to);
        done = at + from.size();
        ++count;
        // The search runs over the original text, so copies of to that contain from are not
        // replaced again.
        at = find(view, from, done, how);
    }
    out.append(view.substr(done));
    text.swap(out);
    return count;
}

template <typename CharT>
std::size_t endOfComment(std::basic_string_view<CharT> html, std::size_t at)
{
    using View = std::basic_string_view<CharT>;
    // at must point at "<!--". "<!-->" and "<!--->" end at once. Otherwise the comment ends at the
    // first "--" followed by ">" or "!>", and one left open runs to the end of html. Worked: <!--
    // x --> from 0 finds dashes at 7 and 8 and '>' at 9, giving 10.
    const std::size_t body = at + 4;
    if (body < html.size() && html[body] == CharT('>'))
        return body + 1;
    if (body + 1 < html.size() && html[body] == CharT('-') && html[body + 1] == CharT('>'))
        return body + 2;
    for (std::size_t i = html.find(CharT('-'), body); i != View::npos;
         i = html.find(CharT('-'), i + 1)) {
        if (i + 1 >= html.size() || html[i + 1] != CharT('-'))
            continue;
        if (i + 2 < html.size() && html[i + 2] == CharT('>'))
            return i + 3;
        if (i + 3 < html.size() && html[i + 2] == CharT('!') && html[i + 3] == CharT('>'))
            return i + 4;
    }
    return html.size();
}

template <typename CharT> std::size_t endOfTag(std::basic_string_view<CharT> html, std::size_t at)
{
    using View = std::basic_string_view<CharT>;
    // Returns npos when at holds no '<' or opensTag rejects the next character, so a lone '<' in
    // text is not a tag.
    if (at + 1 >= html.size() || html[at] != CharT('<'))
        return View::npos;
    if (!opensTag(char32_t(unit(html[at + 1]))))
        return View::npos;
    static const std::basic_string<CharT> commentOpen
        = { CharT('<'), CharT('!'), CharT('-'), CharT('-') };
    if (html.substr(at, 4) == View(commentOpen))
        return endOfComment(html, at);
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        const std::size_t c = unit(html[i]);
        if (c == '>')
            return i + 1;
        if (c != '=')
            continue;
        // A value in quotes runs to its closing quote, whatever it holds.
        std::size_t v = i + 1;
        while (v < html.size()
            && (unit(html[v]) == ' ' || unit(html[v]) == '\t' || unit(html[v]) == '\r'
                || unit(html[v]) == '\n'))
            ++v;
        // A quoted value jumps to its closing quote: in <a title="x>y"> the inner '>' is skipped.
        // An unquoted value is scanned like the rest, and a quote never closed runs to the end.
        if (v < html.size() && (unit(html[v]) == '"' || unit(html[v]) == '\'')) {
            const std::size_t close = html.find(html[v], v + 1);
            if (close == View::npos)
                return html.size();
            i = close;
        }
    }
    return html.size();
}

// Every tab outside tags and comments stays in place and gets four non-breaking spaces in a small
// font element after it. Tabs inside a tag, even in a quoted value, are left as they are.
template <typename CharT> void tabs(std::basic_string<CharT> &html)
{
    static constexpr std::string_view after
        = "<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>";
    using View = std::basic_string_view<CharT>;
    if (html.find(CharT('\t')) == std::basic_string<CharT>::npos)
        return;
    const View view(html);
    std::basic_string<CharT> out;
    std::size_t done = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (view[i] == CharT('<')) {
            const std::size_t end = endOfTag(view, i);
            // A '<' that opens no tag is ordinary text, and scanning goes on right after it.
            if (end != View::npos)
                i = end - 1;
            continue;
        }
        if (view[i] != CharT('\t'))
            continue;
        // The copy starts only at the first tab to expand. With none, html is returned as it was.
        if (done == 0)
            out.reserve(html.size() + after.size() * 16);
        out.append(view.substr(done, i + 1 - done));
        out.append(after.begin(), after.end());
        done = i + 1;
    }
    if (done == 0)
        return;
    out.append(view.substr(done));
    html.swap(out);
}

} // namespace

char16_t foldCase(char16_t ch)
{
    return foldTable()[ch];
}

char foldCase(char code)
{
    return codeFoldTable()[static_cast<unsigned char>(code)];
}

std::u16string foldCase(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t &ch : out)
        ch = foldCase(ch);
    return out;
}

std::size_t findText(
    std::u16string_view hay, std::u16string_view needle, std::size_t from, Case how)
{
    return find(hay, needle, from, how);
}

std::size_t findText(std::string_view hay, std::string_view needle, std::size_t from, Case how)
{
    return find(hay, needle, from, how);
}

bool containsText(std::u16string_view hay, std::u16string_view needle, Case how)
{
    return find(hay, needle, 0, how) != std::u16string_view::npos;
}

bool containsText(std::string_view hay, std::string_view needle, Case how)
{
    return find(hay, needle, 0, how) != std::string_view::npos;
}

std::size_t replaceAll(
    std::u16string &text, std::u16string_view from, std::u16string_view to, Case how)
{
    return replace(text, from, to, how);
}

std::size_t replaceAll(std::string &text, std::string_view from, std::string_view to, Case how)
{
    return replace(text, from, to, how);
}

// Worked: 2.5 gives 2, 3.5 gives 4, 2.6 gives 3, and -2.5, whose floor -3 is odd, gives -2.
long long roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    long long n = static_cast<long long>(down);
    if (diff > 0.5 || (diff == 0.5 && (n % 2 != 0)))
        ++n;
    return n;
}

std::u16string colorText(std::int32_t colorRef)
{
    const platform::ColorRef color(colorRef);
    char buf[8];
    // Red, green and blue as two upper-case hex digits each: 255, 128, 0 give FF8000.
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", color.red(), color.green(), color.blue());
    return ascii(buf);
}

std::u16string sizeText(double points)
{
    char buf[32];
    // Up to 15 significant digits with no trailing zeros: 12 gives 12 and 10.5 gives 10.5.
    std::snprintf(buf, sizeof buf, "%.15g", points);
    return ascii(buf);
}

std::u16string decimal(long long value)
{
    return ascii(std::to_string(value));
}

// Each byte widens to one UTF-16 unit.
std::u16string ascii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

std::size_t commentEnd(std::u16string_view html, std::size_t at)
{
    return endOfComment(html, at);
}

std::size_t commentEnd(std::string_view html, std::size_t at)
{
    return endOfComment(html, at);
}

std::size_t tagEnd(std::u16string_view html, std::size_t at)
{
    return endOfTag(html, at);
}

std::size_t tagEnd(std::string_view html, std::size_t at)
{
    return endOfTag(html, at);
}

void expandTabs(std::u16string &html)
{
    tabs(html);
}

void expandTabs(std::string &html)
{
    tabs(html);
}

bool HasRTFPicture(std::string_view rtf)
{
    return rtf.find("{\\pict\\") != std::string_view::npos;
}

} // namespace pelapad::web
