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

char32_t characterOf(char code)
{
    return text::byteToUnicode(static_cast<std::uint8_t>(code));
}

template <typename CharT> std::basic_string<CharT> widen(std::string_view ascii)
{
    return std::basic_string<CharT>(ascii.begin(), ascii.end());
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
            if (became != MarkupWatch::Became::Nothing || !watch.watching())
                return became;
        }
    }
    return MarkupWatch::Became::Nothing;
}

// Where the "<" or "&" stands that the end of text leaves open: a "<" that ends it, or an "&"
// followed only by what a reference is made of.
template <typename CharT> std::optional<std::size_t> openMark(std::basic_string_view<CharT> text)
{
    if (text.empty())
        return std::nullopt;
    if (text.back() == CharT('<'))
        return text.size() - 1;
    for (std::size_t n = 1; n <= 12 && n <= text.size(); ++n) {
        const CharT c = text[text.size() - n];
        if (c == CharT('&'))
            return text.size() - n;
        if (!asciiLetterOrDigit(characterOf(c)) && c != CharT('#'))
            return std::nullopt;
    }
    return std::nullopt;
}

template <typename CharT>
std::size_t fill(std::basic_string<CharT> &html, std::basic_string_view<CharT> from,
    std::basic_string_view<CharT> to, Case how)
{
    using View = std::basic_string_view<CharT>;
    if (from.empty())
        return 0;
    std::size_t at = findText(View(html), from, 0, how);
    if (at == View::npos)
        return 0;
    std::basic_string<CharT> out;
    out.reserve(html.size() + 64);
    std::size_t done = 0;
    std::size_t count = 0;
    for (; at != View::npos; at = findText(View(html), from, done, how)) {
        out.append(html, done, at - done);
        if (const auto mark = openMark(View(out))) {
            const View between = View(out).substr(*mark + 1);
            const View rest = View(html).substr(at);
            const MarkupWatch::Became before = judged(out[*mark], { between, rest });
            const MarkupWatch::Became after
                = judged(out[*mark], { between, to, rest.substr(from.size()) });
            if (before == MarkupWatch::Became::Nothing && after != MarkupWatch::Became::Nothing)
                out.replace(
                    *mark, 1, widen<CharT>(after == MarkupWatch::Became::Tag ? "&lt;" : "&amp;"));
        }
        out.append(to);
        done = at + from.size();
        ++count;
    }
    out.append(html, done);
    html.swap(out);
    return count;
}

void appendReference(std::u16string &out, char16_t ch)
{
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "&#%d;", int(ch));
    out.append(buf, buf + n);
}

std::u16string escaped(std::u16string_view value, bool blanks)
{
    std::u16string out;
    out.reserve(value.size() + 16);
    for (const char16_t ch : value) {
        const char32_t held = publishedCharacter(ch);
        const bool special = held == U'&' || held == U'<' || held == U'>' || held == U'"'
            || held == U'\'' || held == U'`';
        const bool blank
            = held == U' ' || held == U'\t' || held == U'\r' || held == U'\n' || held == U'\f';
        if (special || (blanks && blank))
            appendReference(out, char16_t(held));
        else
            out.push_back(ch);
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
    m_tail += held <= 0xFFFF ? char16_t(held) : u'\uFFFD';
    if (characterReference(m_tail).length > 0) {
        m_mark = 0;
        return Became::Reference;
    }
    if ((!asciiLetterOrDigit(held) && held != U'#') || m_tail.size() > 12)
        m_mark = 0;
    return Became::Nothing;
}

void MarkupWatch::watch(char32_t held)
{
    m_mark = held == U'<' || held == U'&' ? held : 0;
    m_tail.assign(1, u'&');
}

std::u16string valueText(std::u16string_view value)
{
    return escaped(value, false);
}

std::u16string addressText(std::u16string_view address)
{
    return escaped(address, true);
}

std::string placeholderBytes(std::u16string_view address)
{
    return isLocalAddress(address) ? std::string() : pageBytes(addressText(address));
}

std::size_t fillKeepingText(std::string &html, std::string_view from, std::string_view to, Case how)
{
    return fill(html, from, to, how);
}

std::size_t fillKeepingText(
    std::u16string &html, std::u16string_view from, std::u16string_view to, Case how)
{
    return fill(html, from, to, how);
}

} // namespace pelapad::web
