/*
 * Escapes values for a published page and replaces text in a page, on its bytes or on UTF-16 text,
 * so that what was text before each replacement stays text. fill builds a copy match by match. At
 * each match, openMark finds a "<" or "&" left open at the end of the copy, and judged runs a
 * MarkupWatch over what follows it with the old text and with the new. placeholderFill adds
 * PlaceScan, whose place for each match chooses valueText or attributeValue escaping.
 */
#include "web/core/pagemarkup.h"

#include "platform/text/codec.h"
#include "web/core/htmlentities.h"
#include "web/core/htmltemplate.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace pelapad::web {

namespace {

char32_t characterOf(char16_t ch)
{
    return ch;
}

// The cast to uint8_t keeps bytes above 0x7F from turning negative before they are read through
// the code page.
char32_t characterOf(char code)
{
    return text::byteToUnicode(static_cast<std::uint8_t>(code));
}

// What the mark became with the characters of the parts after it, in order.
template <typename CharT>
MarkupWatch::Became judged(CharT mark, std::initializer_list<std::basic_string_view<CharT>> parts)
{
    MarkupWatch watch;
    watch.watch(characterOf(mark));
    for (const std::basic_string_view<CharT> part : parts) {
        for (const CharT c : part) {
            const MarkupWatch::Became became = watch.next(characterOf(c));
            // The parts are read as one run, across their joins; a watch that ended with no
            // verdict settles the mark as text.
            if (became != MarkupWatch::Became::Nothing || !watch.watching())
                return became;
        }
    }
    return MarkupWatch::Became::Nothing;
}

// Where the "<" or "&" stands that the end of text leaves open: a "<" that ends it, or an "&"
// followed only by the start of a reference.
template <typename CharT> std::optional<std::size_t> openMark(std::basic_string_view<CharT> text)
{
    if (text.empty())
        return std::nullopt;
    if (text.back() == CharT('<'))
        return text.size() - 1;
    const std::size_t longest = longestOpenReference();
    // Looks back at most longestOpenReference() characters, and any character other than a letter,
    // digit or "#" ends the search. For "x&am" it meets "m", "a", then "&" at n = 3 and gives 1;
    // for "a b;" it stops at ";" and gives nothing.
    for (std::size_t n = 1; n <= longest && n <= text.size(); ++n) {
        const CharT c = text[text.size() - n];
        if (c == CharT('&'))
            return text.size() - n;
        if (!asciiLetterOrDigit(characterOf(c)) && c != CharT('#'))
            return std::nullopt;
    }
    return std::nullopt;
}

// Replaces every occurrence of from by what to gives for its position in html.
template <typename CharT, typename To>
std::size_t fill(
    std::basic_string<CharT> &html, std::basic_string_view<CharT> from, const To &to, Case how)
{
    using View = std::basic_string_view<CharT>;
    // An empty from would be found again at the same place forever.
    if (from.empty())
        return 0;
    std::size_t at = findText(View(html), from, 0, how);
    if (at == View::npos)
        return 0;
    std::basic_string<CharT> out;
    out.reserve(html.size() + 64);
    std::size_t done = 0;
    std::size_t count = 0;
    // html is not changed until the swap at the end, so every at refers to the page as it was, and
    // each search resumes after the previous match.
    for (; at != View::npos; at = findText(View(html), from, done, how)) {
        out.append(html, done, at - done);
        const View value = to(at);
        if (const auto mark = openMark(View(out))) {
            const View between = View(out).substr(*mark + 1);
            const View rest = View(html).substr(at);
            // before reads on through from and the page after it; after reads value in its place.
            // Both see the rest of the page.
            const MarkupWatch::Became before = judged(out[*mark], { between, rest });
            const MarkupWatch::Became after
                = judged(out[*mark], { between, value, rest.substr(from.size()) });
            // Only text turning into mark-up escapes the mark, and mark-up the text already made
            // stays. E.g. if out ends in "&am" and "X" is replaced by "p;", the watch reads "amX"
            // before and "amp;" after; if it finds a reference only after, "&" becomes "&amp;".
            if (before == MarkupWatch::Became::Nothing && after != MarkupWatch::Became::Nothing) {
                const std::string_view reference = markReference(after);
                out.replace(*mark, 1, std::basic_string<CharT>(reference.begin(), reference.end()));
            }
        }
        out.append(value);
        done = at + from.size();
        ++count;
    }
    out.append(html, done);
    html.swap(out);
    return count;
}

// Where a position of a page stands: in text (a comment's too), in a tag's quoted value, or
// elsewhere in a tag. Asked for positions in order, it reads the page once, as tagEnd reads it.
template <typename CharT> class PlaceScan
{
public:
    enum class Place { Text, QuotedValue, Tag };
    using View = std::basic_string_view<CharT>;

    explicit PlaceScan(View html)
        : m_html(html)
    { }

    // Positions must come in increasing order: m_done only moves forward, past tags that close
    // before the last position asked.
    Place placeOf(std::size_t at)
    {
        for (;;) {
            const std::size_t open = m_html.find(CharT('<'), m_done);
            if (open == View::npos || open >= at)
                return Place::Text;
            const std::size_t end = tagEnd(m_html, open);
            // A "<" that tagEnd does not close is text, and the scan moves one character past it.
            if (end == View::npos) {
                m_done = open + 1;
                continue;
            }
            if (end <= at) {
                m_done = end;
                continue;
            }
            return commentAt(open) ? Place::Text : inTag(open, at);
        }
    }

private:
    bool commentAt(std::size_t open) const
    {
        const View start = m_html.substr(open, 4);
        return start.size() == 4 && start[1] == CharT('!') && start[2] == CharT('-')
            && start[3] == CharT('-');
    }

    static bool blank(CharT c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // As tagEnd reads a tag: a value in quotes runs to its closing quote.
    Place inTag(std::size_t open, std::size_t at) const
    {
        // Only a quote after "=" (blanks allowed) starts a value, and i jumps to its close. In <a
        // href="X"> with at on X, the close lies beyond at, so X is a QuotedValue; in <a title=X>
        // it is Tag.
        for (std::size_t i = open + 1; i < at; ++i) {
            if (m_html[i] != CharT('='))
                continue;
            std::size_t v = i + 1;
            while (v < at && blank(m_html[v]))
                ++v;
            if (v < at && (m_html[v] == CharT('"') || m_html[v] == CharT('\''))) {
                const std::size_t close = m_html.find(m_html[v], v + 1);
                if (close == View::npos || close >= at)
                    return Place::QuotedValue;
                i = close;
            }
        }
        return Place::Tag;
    }

    View m_html;
    std::size_t m_done = 0; // no tag is open here
};

// The first parameter only selects the overload: a page of bytes gets the escaped address through
// pageBytes, and UTF-16 text gets it as it is.
std::string encoded(std::string_view /*bytes*/, const std::u16string &text)
{
    return pageBytes(text);
}

std::u16string encoded(std::u16string_view /*text*/, const std::u16string &text)
{
    return text;
}

template <typename CharT>
std::size_t placeholderFill(std::basic_string<CharT> &html,
    std::basic_string_view<CharT> placeholder, std::u16string_view address, LocalAddress local)
{
    using View = std::basic_string_view<CharT>;
    // With LeftOut, an address that isLocalAddress accepts fills each placeholder with nothing.
    // Both escapes are made once for all matches.
    const bool none = local == LocalAddress::LeftOut && isLocalAddress(address);
    const auto text = encoded(View(), none ? std::u16string() : valueText(address));
    const auto inTag = encoded(View(), none ? std::u16string() : attributeValue(address));
    PlaceScan<CharT> scan { View(html) };
    return fill(
        html, placeholder,
        [&](std::size_t at) {
            // A quoted value takes valueText as text does; fill calls this with increasing
            // positions, as PlaceScan needs.
            return scan.placeOf(at) == PlaceScan<CharT>::Place::Tag ? View(inTag) : View(text);
        },
        Case::Exact);
}

std::u16string escaped(std::u16string_view value, bool inTag)
{
    std::u16string out;
    out.reserve(value.size() + 16);
    for (const char16_t ch : value) {
        // The output holds the published character, not the one given. & < > and " get named
        // references; ' and `, and inside a tag white space, "=" and "/", get decimal ones, so "="
        // becomes "&#61;".
        const char32_t held = publishedCharacter(ch);
        const bool special = held == U'&' || held == U'<' || held == U'>' || held == U'"'
            || held == U'\'' || held == U'`';
        const bool tagSpecial = held == U' ' || held == U'\t' || held == U'\r' || held == U'\n'
            || held == U'\f' || held == U'=' || held == U'/';
        if (held == U'&') {
            out.append(u"&amp;");
        } else if (held == U'<') {
            out.append(u"&lt;");
        } else if (held == U'>') {
            out.append(u"&gt;");
        } else if (held == U'"') {
            out.append(u"&quot;");
        } else if (special || (inTag && tagSpecial)) {
            char buf[16];
            // Only the listed characters, all below 128, reach here, so the reference has at most
            // five characters.
            const int n = std::snprintf(buf, sizeof buf, "&#%d;", int(held));
            out.append(buf, buf + n);
        } else {
            out.push_back(char16_t(held));
        }
    }
    return out;
}

} // namespace

char32_t publishedCharacter(char32_t ch)
{
    return text::byteCharacter(ch);
}

MarkupWatch::Became MarkupWatch::next(char32_t held)
{
    if (m_mark == U'<') {
        m_mark = 0;
        return opensTag(held) ? Became::Tag : Became::Nothing;
    }
    if (m_mark != U'&')
        return Became::Nothing;
    // A character beyond U+FFFF goes into the UTF-16 tail as one U+FFFD.
    m_tail += held <= 0xFFFF ? char16_t(held) : u'\uFFFD';
    if (characterReference(m_tail).length > 0) {
        m_mark = 0;
        return Became::Reference;
    }
    // The watch goes on while referenceMayFollow says the tail can still grow into a reference.
    if (!referenceMayFollow(m_tail))
        m_mark = 0;
    return Became::Nothing;
}

void MarkupWatch::watch(char32_t held)
{
    m_mark = held == U'<' || held == U'&' ? held : 0;
    m_tail.assign(1, u'&');
}

std::string_view markReference(MarkupWatch::Became became)
{
    switch (became) {
    case MarkupWatch::Became::Tag:
        return "&lt;";
    case MarkupWatch::Became::Reference:
        return "&amp;";
    case MarkupWatch::Became::Nothing:
        break;
    }
    return {};
}

std::u16string valueText(std::u16string_view value)
{
    return escaped(value, false);
}

void appendValueText(std::u16string &out, std::u16string_view value)
{
    out.append(escaped(value, false));
}

std::u16string attributeValue(std::u16string_view value)
{
    return escaped(value, true);
}

std::size_t fillPlaceholder(std::string &html, std::string_view placeholder,
    std::u16string_view address, LocalAddress local)
{
    return placeholderFill(html, placeholder, address, local);
}

std::size_t fillPlaceholder(std::u16string &html, std::u16string_view placeholder,
    std::u16string_view address, LocalAddress local)
{
    return placeholderFill(html, placeholder, address, local);
}

std::size_t fillKeepingText(std::string &html, std::string_view from, std::string_view to, Case how)
{
    return fill(
        html, from, [to](std::size_t) { return to; }, how);
}

std::size_t fillKeepingText(
    std::u16string &html, std::u16string_view from, std::u16string_view to, Case how)
{
    return fill(
        html, from, [to](std::size_t) { return to; }, how);
}

} // namespace pelapad::web
