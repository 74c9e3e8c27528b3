/*
 * Converts Wijesekara-family text between key sequences and compound codes by replace-all passes
 * in the row order of the Apple or DL-Manel ligature table, picked from the face name. Pass lists
 * for all eight combinations of direction, vowel-pair keeping and table are built once and reused,
 * and each conversion runs its list through one Replacer.
 */
#include "encodings/core/fonttext.h"

#include "encodings/core/conversiontable.h"
#include "platform/text/codec.h"

#include <array>
#include <string>
#include <vector>

namespace pelapad::encodings {
namespace {

// Comma-delimited so that isKeptVowelPair, which wraps its probe in commas, matches whole entries
// only: "od" finds ",od," but "o" finds nothing.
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
class Replacer
{
public:
    explicit Replacer(std::string_view text)
        : m_text(text)
    {
        for (char c : text)
            m_present[static_cast<unsigned char>(c)] = true;
    }

    void replaceAll(std::string_view from, std::string_view to)
    {
        // A pattern whose first or last byte is unmarked cannot match. An empty pattern is
        // skipped, since find would keep matching it at the same position without advancing.
        if (from.empty() || !m_present[static_cast<unsigned char>(from.front())]
            || !m_present[static_cast<unsigned char>(from.back())])
            return;
        std::size_t at = m_text.find(from);
        if (at == std::string::npos)
            return;
        std::string out;
        out.reserve(m_text.size());
        std::size_t done = 0;
        // Matches are taken left to right without overlap, in the text as it stood before this
        // pass, so one pass never rescans its own output: "aa" in "aaa" is replaced once.
        while (at != std::string::npos) {
            out.append(m_text, done, at - done);
            out.append(to);
            done = at + from.size();
            at = m_text.find(from, done);
        }
        out.append(m_text, done, std::string::npos);
        m_text.swap(out);
        // Bytes of from that vanished stay marked; adding the bytes of to keeps the set a superset
        // of the text's bytes.
        for (char c : to)
            m_present[static_cast<unsigned char>(c)] = true;
    }

    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
    std::array<bool, 256> m_present {};
};

struct Pass
{
    std::string from;
    std::string to;
};

// The replacements of one table in one direction, in row order; prepared once because every
// run of a converted document goes through them.
std::vector<Pass> preparePasses(bool compose, bool keepVowelPairs, bool apple)
{
    const ConversionTables &tables = conversionTables();
    const ConversionTable &table = apple ? tables.appleLigature : tables.manelLigature;
    std::vector<Pass> passes;
    // Before any table row, composing with the Apple table joins ks into its single glyph, and
    // decomposing with the DL-Manel table splits it back.
    if (compose && apple)
        passes.push_back({ std::string(kKs), std::string(kKsGlyph) });
    if (!compose && !apple)
        passes.push_back({ std::string(kKsGlyph), std::string(kKs) });
    // Row order is kept: an earlier row replaces first and can consume text that a later row would
    // have matched.
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const std::string &code = table.from(row);
        const std::string &sequence = table.to(row);
        if (compose) {
            if (!(keepVowelPairs && isKeptVowelPair(sequence)))
                passes.push_back({ sequence, code });
        } else {
            passes.push_back({ code, sequence });
        }
    }
    return passes;
}

const std::vector<Pass> &passes(bool compose, bool keepVowelPairs, bool apple)
{
    // Index: compose in bit 0, keepVowelPairs in bit 1, apple in bit 2, so composing for an Apple
    // face with pairs kept is slot 7. Decomposing ignores keepVowelPairs, so slots 0 and 2 hold
    // equal lists, as do slots 4 and 6.
    static const std::array<std::vector<Pass>, 8> all = [] {
        std::array<std::vector<Pass>, 8> a;
        for (int i = 0; i < 8; ++i)
            a[std::size_t(i)] = preparePasses(i & 1, i & 2, i & 4);
        return a;
    }();
    return all[std::size_t((compose ? 1 : 0) | (keepVowelPairs ? 2 : 0) | (apple ? 4 : 0))];
}

std::string convertLigatures(
    bool compose, bool keepVowelPairs, std::string_view faceName, std::string_view text)
{
    Replacer r(text);
    for (const Pass &pass : passes(compose, keepVowelPairs, isAppleFont(faceName)))
        r.replaceAll(pass.from, pass.to);
    return r.take();
}

// lowerNeedle must already be lower case; only the text's bytes are lowered before comparing.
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
    return containsIgnoringCase(faceName, "apple")
        || containsIgnoringCase(faceName, "menduvaktype");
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
    // Every item is compared; the result is true when any of them matched.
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
