#include "web/core/htmltext.h"

#include "platform/text/codec.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace pelapad::web {

namespace {

// The lower-case partner of every character, by the code page's table; built once.
const std::array<char16_t, 0x10000> &foldTable()
{
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t{};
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

} // namespace

char16_t foldCase(char16_t ch)
{
    return foldTable()[ch];
}

std::u16string foldCase(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t &ch : out)
        ch = foldCase(ch);
    return out;
}

std::size_t findText(std::u16string_view hay, std::u16string_view needle, std::size_t from, Case how)
{
    if (how == Case::Exact)
        return hay.find(needle, from);
    if (needle.empty())
        return from <= hay.size() ? from : std::u16string_view::npos;
    if (needle.size() > hay.size())
        return std::u16string_view::npos;
    const auto &fold = foldTable();
    const std::u16string folded = foldCase(needle);
    const char16_t first = folded.front();
    const std::size_t last = hay.size() - needle.size();
    for (std::size_t i = from; i <= last; ++i) {
        if (fold[hay[i]] != first)
            continue;
        std::size_t k = 1;
        while (k < folded.size() && fold[hay[i + k]] == folded[k])
            ++k;
        if (k == folded.size())
            return i;
    }
    return std::u16string_view::npos;
}

bool containsText(std::u16string_view hay, std::u16string_view needle, Case how)
{
    return findText(hay, needle, 0, how) != std::u16string_view::npos;
}

std::size_t replaceAll(std::u16string &text, std::u16string_view from, std::u16string_view to, Case how)
{
    if (from.empty())
        return 0;
    std::size_t at = findText(text, from, 0, how);
    if (at == std::u16string::npos)
        return 0;
    std::u16string out;
    out.reserve(text.size());
    std::size_t done = 0;
    std::size_t count = 0;
    while (at != std::u16string::npos) {
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
        ++count;
        at = findText(text, from, done, how);
    }
    out.append(text, done, std::u16string::npos);
    text.swap(out);
    return count;
}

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
    // BBGGRR read as digits, then reordered.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(colorRef) & 0xFFFFFFu);
    std::string digits(buf);
    digits = digits.substr(digits.size() - 6);
    return ascii(digits.substr(4, 2) + digits.substr(2, 2) + digits.substr(0, 2));
}

std::u16string sizeText(double points)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", points);
    return ascii(buf);
}

std::u16string decimal(long long value)
{
    return ascii(std::to_string(value));
}

std::u16string ascii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

std::u16string nonBreakingSpaces(std::u16string_view html)
{
    static constexpr std::u16string_view nbsp = u"&nbsp;";
    std::u16string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != u' ') {
            const std::size_t next = html.find(u' ', i);
            const std::size_t end = next == std::u16string_view::npos ? html.size() : next;
            out.append(html.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t run = 0;
        while (i + run < html.size() && html[i + run] == u' ')
            ++run;
        i += run;
        // Sixes first, then the one longest run of five to two that is left; a lone space stays.
        for (std::size_t k = 0; k < run / 6 * 6; ++k)
            out.append(nbsp);
        const std::size_t rest = run % 6;
        if (rest == 1)
            out.push_back(u' ');
        else
            for (std::size_t k = 0; k < rest; ++k)
                out.append(nbsp);
    }
    return out;
}

std::u16string expandTabs(std::u16string_view html)
{
    static constexpr std::u16string_view after = u"<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>";
    std::u16string out;
    out.reserve(html.size());
    for (const char16_t ch : html) {
        out.push_back(ch);
        if (ch == u'\t')
            out.append(after);
    }
    return out;
}

bool HasRTFPicture(std::string_view rtf)
{
    return rtf.find("{\\pict\\") != std::string_view::npos;
}

} // namespace pelapad::web
