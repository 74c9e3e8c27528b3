#include "web/core/htmllinks.h"

#include "web/core/htmltext.h"

#include <algorithm>
#include <string_view>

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
    { "file://", Kind::Scheme },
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
        count = 2;
        break;
    case 'w':
        first = 4;
        count = 1;
        break;
    case 'm':
        first = 5;
        count = 1;
        break;
    case 'u':
        first = 6;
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

template <typename CharT>
void appendLink(std::basic_string<CharT> &out, std::string_view scheme,
    std::basic_string_view<CharT> href, std::basic_string_view<CharT> text)
{
    appendAscii(out, "<a href=");
    appendAscii(out, scheme);
    out.append(href);
    out.push_back(CharT('>'));
    out.append(text);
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
                i = afterAnchor(i);
                continue;
            }
            const Prefix *p = prefixAt(html, i);
            if (!p || (p->kind == Kind::Www && !wordStart(html, i))) {
                ++i;
                continue;
            }
            const std::size_t end = addressEnd(html, i + p->text.size());
            const View t = html.substr(i, end - i);
            if (!qualifies(*p, t)) {
                i = end;
                continue;
            }
            if (p->kind == Kind::Url) {
                // "url:" in front of an address of its own kind only goes; the address follows.
                const std::size_t inner = i + p->text.size();
                const Prefix *q = prefixAt(html, inner);
                if (q && q->kind != Kind::Url && q->kind != Kind::Www
                    && qualifies(*q, html.substr(inner, end - inner))) {
                    cut(i, inner);
                    i = inner;
                    continue;
                }
            }
            std::basic_string<CharT> &out = cut(i, end);
            switch (p->kind) {
            case Kind::Scheme:
                appendLink(out, {}, t, t);
                break;
            case Kind::Www:
                appendLink(out, "http://", t, t);
                break;
            case Kind::MailTo:
                appendLink(out, {}, t, t.substr(p->text.size()));
                break;
            case Kind::Url: {
                static constexpr std::string_view scheme = "://";
                const View r = t.substr(p->text.size());
                const bool hasScheme
                    = std::search(r.begin(), r.end(), scheme.begin(), scheme.end(),
                          [](CharT a, char b) { return unit(a) == static_cast<std::size_t>(b); })
                    != r.end();
                appendLink(out, hasScheme ? "" : "http://", r, r);
                break;
            }
            }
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

    // Past an anchor element that starts at the "<" at, else just past the "<".
    std::size_t afterAnchor(std::size_t at)
    {
        const View html = m_html;
        if (at + 2 >= html.size() || asciiLower(html[at + 1]) != 'a')
            return at + 1;
        switch (unit(html[at + 2])) {
        case ' ':
        case '>':
        case '\t':
        case '\r':
        case '\n':
            break;
        default:
            return at + 1;
        }
        if (m_noMoreCloses)
            return html.size();
        static const std::basic_string<CharT> close = widen<CharT>("</a>");
        const std::size_t end = findText(html, View(close), at, Case::Any);
        if (end == View::npos) {
            // An anchor left open holds the rest of the page.
            m_noMoreCloses = true;
            return html.size();
        }
        return end + close.size();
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

} // namespace pelapad::web
