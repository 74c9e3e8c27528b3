#include "encodings/core/fonttext.h"

#include "encodings/core/conversiontable.h"
#include "platform/text/codec.h"

#include <array>

namespace pelapad::encodings {
namespace {

constexpr std::string_view kKeptVowelPairs = ",od,oe,oH,|d,|e,|H,";
constexpr std::string_view kKs = "ks";
constexpr std::string_view kKsGlyph = "\xDA";

bool isKeptVowelPair(std::string_view sequence)
{
    std::string probe;
    probe.reserve(sequence.size() + 2);
    probe.push_back(',');
    probe.append(sequence);
    probe.push_back(',');
    return kKeptVowelPairs.find(probe) != std::string_view::npos;
}

// Replace-all passes in row order over one text. Codes that are surely absent let a pass be
// skipped without scanning; the set only grows, so it never skips a pass that could match.
class Replacer {
public:
    explicit Replacer(std::string_view text) : m_text(text)
    {
        for (char c : text)
            m_present[static_cast<unsigned char>(c)] = true;
    }

    void replaceAll(std::string_view from, std::string_view to)
    {
        if (from.empty() || !m_present[static_cast<unsigned char>(from[0])])
            return;
        std::size_t at = m_text.find(from);
        if (at == std::string::npos)
            return;
        std::string out;
        out.reserve(m_text.size());
        std::size_t done = 0;
        while (at != std::string::npos) {
            out.append(m_text, done, at - done);
            out.append(to);
            done = at + from.size();
            at = m_text.find(from, done);
        }
        out.append(m_text, done, std::string::npos);
        m_text.swap(out);
        for (char c : to)
            m_present[static_cast<unsigned char>(c)] = true;
    }

    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
    std::array<bool, 256> m_present{};
};

std::string convertLigatures(bool compose, bool keepVowelPairs, std::string_view faceName, std::string_view text)
{
    const ConversionTables &tables = conversionTables();
    const bool apple = isAppleFont(faceName);
    const ConversionTable &table = apple ? tables.appleLigature : tables.manelLigature;
    Replacer r(text);
    if (compose && apple)
        r.replaceAll(kKs, kKsGlyph);
    if (!compose && !apple)
        r.replaceAll(kKsGlyph, kKs);
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const std::string &code = table.from(row);
        const std::string &sequence = table.to(row);
        if (compose) {
            if (!(keepVowelPairs && isKeptVowelPair(sequence)))
                r.replaceAll(sequence, code);
        } else {
            r.replaceAll(code, sequence);
        }
    }
    return r.take();
}

bool containsIgnoringCase(std::string_view text, std::string_view lowerNeedle)
{
    if (lowerNeedle.size() > text.size())
        return false;
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < lowerNeedle.size()
               && text::toLowerCode(static_cast<std::uint8_t>(text[i + k]))
                      == static_cast<std::uint8_t>(lowerNeedle[k]))
            ++k;
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

} // namespace

bool isAppleFont(std::string_view faceName)
{
    return containsIgnoringCase(faceName, "apple") || containsIgnoringCase(faceName, "menduvaktype");
}

bool comboHasItem(std::string_view text, const std::vector<std::string> &items)
{
    const auto sameIgnoringCase = [text](const std::string &item) {
        if (item.size() != text.size())
            return false;
        const auto upper = [](char c) { return text::toUpperCode(static_cast<std::uint8_t>(c)); };
        for (std::size_t i = 0; i < item.size(); ++i)
            if (upper(item[i]) != upper(text[i]))
                return false;
        return true;
    };
    bool found = false;
    for (const std::string &item : items)
        found = sameIgnoringCase(item) || found;
    return found;
}

std::string convertFontText(bool compose, std::string_view faceName, std::string_view text)
{
    return convertLigatures(compose, true, faceName, text);
}

std::string convertConsoleText(bool toGlyphs, std::string_view faceName, std::string_view text)
{
    return convertLigatures(toGlyphs, false, faceName, text);
}

} // namespace pelapad::encodings
