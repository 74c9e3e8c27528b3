#include "web/core/htmllinks.h"

#include "platform/text/codec.h"
#include "web/core/htmlentities.h"
#include "web/core/htmltemplate.h"
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace pelapad::web {

namespace {

enum class Kind { Scheme, Www, MailTo, Url };

struct Prefix
{
    std::string_view text; // lower case
    Kind kind;
};

// An address is linked only when something follows its prefix. Grouped by first letter.
constexpr Prefix kPrefixes[] = {
    { "http://", Kind::Scheme },
    { "https://", Kind::Scheme },
    { "ftp://", Kind::Scheme },
    { "www.", Kind::Www },
    { "mailto:", Kind::MailTo },
    { "url:", Kind::Url },
};

std::size_t unit(char16_t ch)
{
    return ch;
}

std::size_t unit(char code)
{
    return static_cast<unsigned char>(code);
}

template <typename CharT> std::size_t asciiLower(CharT ch)
{
    const std::size_t u = unit(ch);
    return u >= 'A' && u <= 'Z' ? u + 32 : u;
}

template <typename CharT>
bool startsWithAnyCase(
    std::basic_string_view<CharT> text, std::size_t at, std::string_view lowerAscii)
{
    if (text.size() - at < lowerAscii.size())
        return false;
    for (std::size_t k = 0; k < lowerAscii.size(); ++k) {
        if (asciiLower(text[at + k]) != static_cast<std::size_t>(lowerAscii[k]))
            return false;
    }
    return true;
}

template <typename CharT> bool nbspAt(std::basic_string_view<CharT> text, std::size_t at)
{
    static constexpr std::string_view nbsp = "&nbsp;";
    if (text.size() - at < nbsp.size())
        return false;
    return std::equal(nbsp.begin(), nbsp.end(), text.begin() + std::ptrdiff_t(at),
        [](char a, CharT b) { return unit(b) == static_cast<std::size_t>(a); });
}

template <typename CharT> const Prefix *prefixAt(std::basic_string_view<CharT> html, std::size_t at)
{
    // The prefixes that start with the letter there; most letters start none.
    std::size_t first = 0;
    std::size_t count = 0;
    switch (asciiLower(html[at])) {
    case 'h':
        count = 2;
        break;
    case 'f':
        first = 2;
        count = 1;
        break;
    case 'w':
        first = 3;
        count = 1;
        break;
    case 'm':
        first = 4;
        count = 1;
        break;
    case 'u':
        first = 5;
        count = 1;
        break;
    default:
        return nullptr;
    }
    for (std::size_t k = first; k < first + count; ++k) {
        if (startsWithAnyCase(html, at, kPrefixes[k].text))
            return &kPrefixes[k];
    }
    return nullptr;
}

// An address ends before a blank, a tag, a non-breaking space, a tab or a line break; without
// any of them it runs to the end of the page.
template <typename CharT>
std::size_t addressEnd(std::basic_string_view<CharT> html, std::size_t from)
{
    for (std::size_t i = from; i < html.size(); ++i) {
        switch (unit(html[i])) {
        case ' ':
        case '<':
        case '\t':
        case '\r':
        case '\n':
        case 0xA0:
            return i;
        case '&':
            if (nbspAt(html, i))
                return i;
            break;
        default:
            break;
        }
    }
    return html.size();
}

// The character that a reference at the end of text stands for ("&#8221;", "&quot;"), and the
// reference's length; nothing when text does not end in one.
template <typename CharT>
std::pair<char32_t, std::size_t> referenceAtEnd(std::basic_string_view<CharT> text)
{
    const std::size_t amp = text.rfind(CharT('&'));
    if (amp == std::basic_string_view<CharT>::npos || text.size() - amp > longestOpenReference())
        return { 0, 0 };
    std::u16string tail;
    for (const CharT c : text.substr(amp))
        tail.push_back(static_cast<char16_t>(unit(c)));
    const CharacterReference ref = characterReference(tail);
    if (ref.length != tail.size())
        return { 0, 0 };
    return { ref.character, ref.length };
}

bool closingQuote(char32_t ch)
{
    return ch == U'"' || ch == U'\'' || ch == 0x2019 || ch == 0x201D || ch == 0xBB || ch == 0x203A;
}

// Where an address ends once the sentence's punctuation after it is left out: a trailing
// . , ; : ! ?, a closing quote (also as a reference) or a ")" or "]" that the address does not
// open stays text. The address's own characters run from from, after its prefix, up to end.
template <typename CharT>
std::size_t withoutTrailingPunctuation(
    std::basic_string_view<CharT> html, std::size_t from, std::size_t end)
{
    const auto count = [&](char c) {
        return static_cast<std::size_t>(std::count_if(html.begin() + std::ptrdiff_t(from),
            html.begin() + std::ptrdiff_t(end), [c](CharT x) { return unit(x) == unit(c); }));
    };
    while (end > from) {
        const std::size_t last = unit(html[end - 1]);
        if (last == ';') {
            const auto [ch, length] = referenceAtEnd(html.substr(from, end - from));
            if (length > 0) {
                if (!closingQuote(ch))
                    break;
                end -= length;
                continue;
            }
        }
        switch (last) {
        case '.':
        case ',':
        case ';':
        case ':':
        case '!':
        case '?':
            --end;
            continue;
        case ')':
        case ']':
            // A bracket closed after the address, "(see http://a.org/x)" or
            // "[http://a.org/x]", unless the address opens it too.
            if (count(char(last)) > count(last == ')' ? '(' : '[')) {
                --end;
                continue;
            }
            break;
        default:
            if (closingQuote(char32_t(last))) {
                --end;
                continue;
            }
            break;
        }
        break;
    }
    return end;
}

// A character as the one of the byte the page holds for it (U+F03A is ":").
char16_t held(char16_t ch)
{
    return static_cast<char16_t>(publishedCharacter(ch));
}

// The one rule for what a page links to: each character judged as the byte the page holds for
// it, control characters and the blanks at either end taken off, then a web, ftp or mail
// address, a place on the page or an address relative to the page. Any other scheme is refused,
// and so is a path on the author's machine.
template <typename CharT>
std::optional<std::basic_string<CharT>> published(std::basic_string_view<CharT> address)
{
    std::basic_string<CharT> a;
    a.reserve(address.size());
    for (const CharT ch : address) {
        const CharT c = held(ch);
        if (unit(c) >= 0x20 && unit(c) != 0x7F)
            a.push_back(c);
    }
    const std::size_t first = a.find_first_not_of(CharT(' '));
    if (first == std::basic_string<CharT>::npos)
        return std::nullopt;
    a.erase(a.find_last_not_of(CharT(' ')) + 1);
    a.erase(0, first);
    const std::basic_string_view<CharT> v(a);
    for (const std::string_view scheme : { "http:", "https:", "ftp:", "mailto:" }) {
        if (startsWithAnyCase(v, 0, scheme))
            return a;
    }
    switch (unit(a[0])) {
    case '#':
        return a;
    case '/': // "//host/x" is on the web; "/home/..." on the author's machine
        if (a.size() > 1 && unit(a[1]) == '/')
            return a;
        return std::nullopt;
    case '\\':
        return std::nullopt;
    default:
        break;
    }
    // Relative: no scheme before the path. An "&" there could be a reference that spells one.
    for (const CharT c : a) {
        const std::size_t u = unit(c);
        if (u == '/' || u == '?' || u == '#')
            break;
        if (u == ':' || u == '&')
            return std::nullopt;
    }
    return a;
}

// "www." starts an address at the start of a word: after a blank, a line break or a tag.
template <typename CharT> bool wordStart(std::basic_string_view<CharT> html, std::size_t at)
{
    if (at == 0)
        return true;
    switch (unit(html[at - 1])) {
    case ' ':
    case '>':
    case '\t':
    case '\r':
    case '\n':
    case 0xA0:
        return true;
    default:
        return at >= 6 && nbspAt(html, at - 6);
    }
}

template <typename CharT> bool qualifies(const Prefix &p, std::basic_string_view<CharT> t)
{
    if (t.size() <= p.text.size())
        return false;
    return p.kind != Kind::MailTo || t.find(CharT('@')) != std::basic_string_view<CharT>::npos;
}

template <typename CharT> void appendAscii(std::basic_string<CharT> &out, std::string_view ascii)
{
    out.append(ascii.begin(), ascii.end());
}

template <typename CharT> std::basic_string<CharT> widen(std::string_view ascii)
{
    return std::basic_string<CharT>(ascii.begin(), ascii.end());
}

// The text that a piece of the page shows, its references decoded as a browser reads them.
std::u16string shownText(std::u16string_view html)
{
    return decodedReferences(html, Context::Text);
}

std::u16string shownText(std::string_view bytes)
{
    return decodedReferences(text::decode(bytes), Context::Text);
}

void appendPage(std::u16string &out, std::u16string_view text)
{
    out.append(text);
}

void appendPage(std::string &out, std::u16string_view text)
{
    out.append(pageBytes(text));
}

// A link to the address that the page showed, which shows that text again: both as a browser
// read them, written back escaped, the address as a quoted value.
template <typename CharT>
void appendLink(std::basic_string<CharT> &out, std::u16string_view href, std::u16string_view text)
{
    appendAscii(out, "<a href=\"");
    appendPage(out, valueText(href));
    appendAscii(out, "\">");
    appendPage(out, valueText(text));
    appendAscii(out, "</a>");
}

// One forward scan: every address is linked where it stands, as a whole, once; nothing inside
// an anchor that the page already holds is touched.
template <typename CharT> class LinkScan
{
public:
    using View = std::basic_string_view<CharT>;

    explicit LinkScan(std::basic_string<CharT> &html)
        : m_html(html)
    { }

    void run()
    {
        const View html = m_html;
        std::size_t i = 0;
        while (i < html.size()) {
            if (html[i] == CharT('<')) {
                i = afterTag(i);
                continue;
            }
            const Prefix *p = prefixAt(html, i);
            if (!p || (p->kind == Kind::Www && !wordStart(html, i))) {
                ++i;
                continue;
            }
            const std::size_t from = i + p->text.size();
            const std::size_t end = withoutTrailingPunctuation(html, from, addressEnd(html, from));
            View t = html.substr(i, end - i);
            if (!qualifies(*p, t)) {
                i = end;
                continue;
            }
            if (p->kind == Kind::Url) {
                // "url:" in front of an address of its own kind only goes; the address follows.
                const Prefix *q = prefixAt(html, from);
                if (q && q->kind != Kind::Url && q->kind != Kind::Www
                    && qualifies(*q, html.substr(from, end - from))) {
                    cut(i, from);
                    i = from;
                    continue;
                }
            }
            std::string_view scheme;
            View shown = t;
            switch (p->kind) {
            case Kind::Scheme:
                break;
            case Kind::Www:
                scheme = "http://";
                break;
            case Kind::MailTo:
                shown = t.substr(p->text.size());
                break;
            case Kind::Url: {
                static constexpr std::string_view separator = "://";
                const View r = t.substr(p->text.size());
                const bool hasScheme
                    = std::search(r.begin(), r.end(), separator.begin(), separator.end(),
                          [](CharT a, char b) { return unit(a) == static_cast<std::size_t>(b); })
                    != r.end();
                if (!hasScheme)
                    scheme = "http://";
                shown = r;
                t = r;
                break;
            }
            }
            std::u16string address(scheme.begin(), scheme.end());
            address.append(shownText(t));
            const auto href = published(std::u16string_view(address));
            std::basic_string<CharT> &out = cut(i, end);
            if (href)
                appendLink(out, *href, shownText(shown));
            else
                out.append(shown); // an address no reader should follow keeps its text
            i = end;
        }
        if (m_changed) {
            m_out.append(html.substr(m_done));
            m_html.swap(m_out);
        }
    }

private:
    // The text before from is kept, from to to dropped; the result is ready for what replaces it.
    std::basic_string<CharT> &cut(std::size_t from, std::size_t to)
    {
        if (!m_changed) {
            m_changed = true;
            m_out.reserve(m_html.size() + m_html.size() / 4 + 64);
        }
        m_out.append(View(m_html).substr(m_done, from - m_done));
        m_done = to;
        return m_out;
    }

    // Past an anchor element that starts at the "<" at, or past the tag there: nothing inside a
    // tag is text. Just past a "<" that starts no tag.
    std::size_t afterTag(std::size_t at)
    {
        const View html = m_html;
        const std::size_t end = tagEnd(html, at);
        if (end == View::npos)
            return at + 1;
        if (at + 2 >= html.size() || asciiLower(html[at + 1]) != 'a')
            return end;
        switch (unit(html[at + 2])) {
        case ' ':
        case '>':
        case '\t':
        case '\r':
        case '\n':
            break;
        default:
            return end;
        }
        if (m_noMoreCloses)
            return html.size();
        static const std::basic_string<CharT> close = widen<CharT>("</a>");
        const std::size_t closeAt = findText(html, View(close), at, Case::Any);
        if (closeAt == View::npos) {
            // An anchor left open holds the rest of the page.
            m_noMoreCloses = true;
            return html.size();
        }
        return closeAt + close.size();
    }

    std::basic_string<CharT> &m_html;
    std::basic_string<CharT> m_out;
    std::size_t m_done = 0;
    bool m_changed = false;
    bool m_noMoreCloses = false;
};

template <typename CharT>
std::basic_string<CharT> &convertLinks(std::basic_string<CharT> &html, bool linksOn)
{
    static const std::basic_string<CharT> off = widen<CharT>("<nourl>");
    if (!linksOn
        || containsText(
            std::basic_string_view<CharT>(html), std::basic_string_view<CharT>(off), Case::Any))
        return html;
    LinkScan<CharT>(html).run();
    return html;
}

} // namespace

std::u16string &ConvertLinks(std::u16string &html, bool linksOn)
{
    return convertLinks(html, linksOn);
}

std::string &ConvertLinks(std::string &html, bool linksOn)
{
    return convertLinks(html, linksOn);
}

std::optional<std::u16string> publishedAddress(std::u16string_view address)
{
    return published(address);
}

} // namespace pelapad::web
