#include "encodings/core/textconverter.h"

#include "encodings/core/conversiontable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace pelapad::encodings {
namespace {

constexpr char kTab = '\t';
// Positions converted between two progress reports.
constexpr std::size_t kProgressBlock = 1 << 16;

// Up to three converted bytes and their count, always copied as one four-byte word.
struct Piece
{
    char bytes[3] = {};
    std::uint8_t length = 0;

    static Piece of(std::string_view s)
    {
        Piece p;
        const std::size_t n = s.size() < 3 ? s.size() : 3;
        std::memcpy(p.bytes, s.data(), n);
        p.length = static_cast<std::uint8_t>(n);
        return p;
    }

    // The same piece with each placeholder written out as CR LF.
    Piece withLineBreaks() const
    {
        std::string s;
        for (std::size_t i = 0; i < length; ++i) {
            if (bytes[i] == kLineBreakPlaceholder)
                s += "\r\n";
            else
                s += bytes[i];
        }
        return of(s);
    }
};
static_assert(sizeof(Piece) == 4);

// Placeholders: the text's line breaks are placeholders already, and stay so.
// LineBreaks: CR LF, LF, CR and the placeholder are each one line break, written out as CR LF.
enum class Output { Placeholders, LineBreaks };

inline bool isPairedCr(const unsigned char *text, std::size_t size, std::size_t i)
{
    return text[i] == '\r' && i + 1 < size && text[i + 1] == '\n';
}

template <typename Container> Container withLineBreaks(const Container &pieces)
{
    Container out = pieces;
    for (Piece &p : out)
        p = p.withLineBreaks();
    return out;
}

template <typename Container> std::size_t longest(const Container &pieces)
{
    std::size_t n = 1;
    for (const Piece &p : pieces)
        n = std::max<std::size_t>(n, p.length);
    return n;
}

class Converter
{
public:
    virtual ~Converter() = default;
    // Most bytes one input position can produce.
    virtual std::size_t maxExpansion(Output output) const = 0;
    // Converts positions [begin, end) of text into out, which has room for maxExpansion bytes a
    // position plus 4; returns the end of what was written.
    virtual char *run(const unsigned char *text, std::size_t size, std::size_t begin,
        std::size_t end, char *out, Output output) const = 0;
};

// Code for code: each code's first row in the source column gives its target sequence.
class CodeMapper : public Converter
{
public:
    explicit CodeMapper(const ConversionTable &table)
    {
        std::array<bool, 256> seen {};
        for (std::size_t row = 0; row < table.rowCount(); ++row) {
            const std::string &from = table.from(row);
            if (from.size() != 1)
                continue;
            const auto c = static_cast<unsigned char>(from[0]);
            if (seen[c])
                continue;
            seen[c] = true;
            m_plain[c] = Piece::of(table.to(row));
        }
        // A tab is the writer's layout, never a glyph.
        m_plain[static_cast<unsigned char>(kTab)] = Piece::of(std::string_view(&kTab, 1));
        m_lines = withLineBreaks(m_plain);
        m_lines['\r'] = m_lines['\n'] = m_lines[static_cast<unsigned char>(kLineBreakPlaceholder)];
    }

    std::size_t maxExpansion(Output output) const override
    {
        return longest(output == Output::LineBreaks ? m_lines : m_plain);
    }

    char *run(const unsigned char *text, std::size_t size, std::size_t begin, std::size_t end,
        char *out, Output output) const override
    {
        if (output == Output::LineBreaks)
            return loop<true>(text, size, begin, end, out, m_lines.data());
        return loop<false>(text, size, begin, end, out, m_plain.data());
    }

private:
    template <bool Lines>
    static char *loop(const unsigned char *text, std::size_t size, std::size_t begin,
        std::size_t end, char *out, const Piece *map)
    {
        for (std::size_t i = begin; i < end; ++i) {
            if (Lines && isPairedCr(text, size, i))
                continue; // the LF writes the line break
            const Piece &p = map[text[i]];
            std::memcpy(out, &p, 4);
            out += p.length;
        }
        return out;
    }

    std::array<Piece, 256> m_plain {};
    std::array<Piece, 256> m_lines {};
};

// A base code with up to two attaching codes after it, looked up in the target column and
// turned back into the Kandy code of the first matching row. Every possible key is resolved
// once, here, so that converting is one table read per position: an attaching code resolves to
// nothing (it went with its base, or has none).
class SequenceParser : public Converter
{
public:
    enum class Rule {
        Plain, // no row: "-"; crossed signs match only under the same base
        Dumlor, // no row: the letter fallback; crossed signs under another base keep that base
    };

    SequenceParser(const ConversionTable &table, std::string_view combining, Rule rule,
        std::string_view standalone)
    {
        for (char c : combining) {
            auto &index = m_index[static_cast<unsigned char>(c)];
            if (index == 0)
                index = static_cast<std::uint8_t>(++m_signs);
        }
        m_stride = m_signs + 1;
        m_signCodes.resize(m_stride);
        for (std::size_t c = 0; c < 256; ++c)
            if (m_index[c])
                m_signCodes[m_index[c]] = static_cast<char>(c);

        m_plain.resize(256 * m_stride * m_stride);
        for (std::size_t base = 0; base < 256; ++base) {
            if (m_index[base])
                continue;
            for (std::size_t s1 = 0; s1 < m_stride; ++s1)
                for (std::size_t s2 = 0; s2 < (s1 ? m_stride : 1); ++s2)
                    m_plain[slot(base, s1, s2)] = Piece::of(noRow(rule, keyOf(base, s1, s2)));
        }
        // Rows from the last to the first, so that the lowest matching row is written last.
        for (std::size_t row = table.rowCount(); row-- > 0;) {
            const std::string &entry = table.to(row);
            const std::string &kandy = table.from(row);
            if (auto k = slotOf(entry))
                m_plain[*k] = Piece::of(kandy);
            if (entry.size() != 3)
                continue;
            const std::string crossed { entry[0], entry[2], entry[1] };
            if (rule == Rule::Plain) {
                if (auto k = slotOf(crossed))
                    m_plain[*k] = Piece::of(kandy);
                continue;
            }
            for (std::size_t base = 0; base < 256; ++base) {
                std::string key = crossed;
                key[0] = static_cast<char>(base);
                if (auto k = slotOf(key))
                    m_plain[*k] = Piece::of(key[0] == entry[0] ? kandy : key.substr(0, 1) + kandy);
            }
        }
        for (char c : standalone)
            for (std::size_t s1 = 0; s1 < m_stride; ++s1)
                for (std::size_t s2 = 0; s2 < m_stride; ++s2)
                    m_plain[slot(static_cast<unsigned char>(c), s1, s2)]
                        = Piece::of(std::string(1, c));
        m_lines = withLineBreaks(m_plain);
        // CR and LF read as the placeholder does, with the same signs after them.
        const auto breakCode = static_cast<unsigned char>(kLineBreakPlaceholder);
        for (std::size_t s1 = 0; s1 < m_stride; ++s1)
            for (std::size_t s2 = 0; s2 < m_stride; ++s2)
                m_lines[slot('\r', s1, s2)] = m_lines[slot('\n', s1, s2)]
                    = m_lines[slot(breakCode, s1, s2)];
        // The tables are large and every conversion asks: measured once.
        m_longestPlain = longest(m_plain);
        m_longestLines = longest(m_lines);
    }

    std::size_t maxExpansion(Output output) const override
    {
        return output == Output::LineBreaks ? m_longestLines : m_longestPlain;
    }

    char *run(const unsigned char *text, std::size_t size, std::size_t begin, std::size_t end,
        char *out, Output output) const override
    {
        if (output == Output::LineBreaks)
            return loop<true>(text, size, begin, end, out, m_lines.data());
        return loop<false>(text, size, begin, end, out, m_plain.data());
    }

private:
    template <bool Lines>
    char *loop(const unsigned char *text, std::size_t size, std::size_t begin, std::size_t end,
        char *out, const Piece *results) const
    {
        std::size_t i = begin;
        // Two codes of look-ahead are always there up to size - 2: no bounds tests there.
        const std::size_t unchecked = std::min(end, size >= 2 ? size - 2 : 0);
        for (; i < unchecked; ++i) {
            if (Lines && text[i] == '\r' && text[i + 1] == '\n')
                continue; // the LF is the line break, and the signs after it are its own
            const std::size_t s1 = m_index[text[i + 1]];
            // A second sign counts only after a first; masked, not branched: signs are frequent.
            const std::size_t s2 = m_index[text[i + 2]] & (std::size_t { 0 } - (s1 != 0));
            const Piece &p = results[slot(text[i], s1, s2)];
            std::memcpy(out, &p, 4);
            out += p.length;
        }
        for (; i < end; ++i) {
            if (Lines && isPairedCr(text, size, i))
                continue;
            const std::size_t s1 = i + 1 < size ? m_index[text[i + 1]] : 0;
            const std::size_t s2 = s1 && i + 2 < size ? m_index[text[i + 2]] : 0;
            const Piece &p = results[slot(text[i], s1, s2)];
            std::memcpy(out, &p, 4);
            out += p.length;
        }
        return out;
    }

    // Keys without signs, the most frequent, share the first 256 slots and so the cache.
    std::size_t slot(std::size_t base, std::size_t s1, std::size_t s2) const
    {
        return (s1 * m_stride + s2) * 256 + base;
    }

    std::string keyOf(std::size_t base, std::size_t s1, std::size_t s2) const
    {
        std::string key(1, static_cast<char>(base));
        if (s1)
            key.push_back(m_signCodes[s1]);
        if (s2)
            key.push_back(m_signCodes[s2]);
        return key;
    }

    // The slot of a key that text can form: a base then at most two attaching codes.
    std::optional<std::size_t> slotOf(std::string_view key) const
    {
        if (key.empty() || key.size() > 3 || m_index[static_cast<unsigned char>(key[0])])
            return std::nullopt;
        std::size_t s[2] = { 0, 0 };
        for (std::size_t i = 1; i < key.size(); ++i) {
            s[i - 1] = m_index[static_cast<unsigned char>(key[i])];
            if (!s[i - 1])
                return std::nullopt;
        }
        return slot(static_cast<unsigned char>(key[0]), s[0], s[1]);
    }

    static char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
    static char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

    static std::string noRow(Rule rule, const std::string &key)
    {
        if (rule == Rule::Plain)
            return "-";
        const std::string_view strongSigns = "~Q|";
        std::string out;
        if (strongSigns.find(key.back()) != std::string_view::npos) {
            out.push_back(asciiUpper(key[0]));
            if (key.size() == 3)
                out.push_back('-');
        } else {
            out.push_back(asciiLower(key[0]));
            if (key.size() >= 2)
                out.push_back('-');
        }
        return out;
    }

    std::array<std::uint8_t, 256> m_index {};
    std::size_t m_signs = 0;
    std::size_t m_stride = 1;
    std::vector<char> m_signCodes;
    std::vector<Piece> m_plain;
    std::vector<Piece> m_lines;
    std::size_t m_longestPlain = 1;
    std::size_t m_longestLines = 1;
};

struct Converters
{
    Converters()
    {
        const ConversionTables &t = conversionTables();
        // A line break and a tab stand alone: signs after them have lost their base.
        const std::string standalone { kLineBreakPlaceholder, kTab };
        kandyApple = std::make_unique<CodeMapper>(t.kandyApple);
        appleKandy = std::make_unique<SequenceParser>(
            t.kandyApple, t.appleCombining, SequenceParser::Rule::Plain, standalone);
        kandySls = std::make_unique<CodeMapper>(t.kandySls);
        slsKandy = std::make_unique<SequenceParser>(
            t.kandySls, t.slsCombining, SequenceParser::Rule::Plain, standalone);
        kandyDumlor = std::make_unique<CodeMapper>(t.kandyDumlor);
        // The letter fallback keeps a line break or a tab by itself.
        dumlorKandy = std::make_unique<SequenceParser>(
            t.kandyDumlor, t.dumlorCombining, SequenceParser::Rule::Dumlor, std::string_view());
    }

    const Converter &get(Direction d) const
    {
        switch (d) {
        case Direction::KandyToApple:
            return *kandyApple;
        case Direction::AppleToKandy:
            return *appleKandy;
        case Direction::KandyToSls:
            return *kandySls;
        case Direction::SlsToKandy:
            return *slsKandy;
        case Direction::KandyToDumlor:
            return *kandyDumlor;
        case Direction::DumlorToKandy:
            break;
        }
        return *dumlorKandy;
    }

    std::unique_ptr<Converter> kandyApple, appleKandy, kandySls, slsKandy, kandyDumlor, dumlorKandy;
};

const Converters &converters()
{
    static const Converters c;
    return c;
}

// Converts in blocks through a small buffer, handing each block to the sink; false when
// progress cancelled.
bool convertBlocks(Direction direction, std::string_view text, Output output, const Sink &sink,
    const ProgressFn *progress)
{
    const Converter &conv = converters().get(direction);
    if (text.empty())
        return true;
    const std::size_t block = std::min(text.size(), kProgressBlock);
    // Room for the widest result, plus the padding of the last four-byte copy.
    std::unique_ptr<char[]> buffer(new char[block * conv.maxExpansion(output) + 4]);
    const auto *in = reinterpret_cast<const unsigned char *>(text.data());
    for (std::size_t begin = 0; begin < text.size(); begin += block) {
        const std::size_t stop = std::min(text.size(), begin + block);
        const char *end = conv.run(in, text.size(), begin, stop, buffer.get(), output);
        sink(std::string_view(buffer.get(), static_cast<std::size_t>(end - buffer.get())));
        if (progress && !(*progress)(stop, text.size()))
            return false;
    }
    return true;
}

std::optional<std::string> convertToString(
    Direction direction, std::string_view text, Output output, const ProgressFn *progress)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    if (!convertBlocks(
            direction, text, output, [&out](std::string_view piece) { out.append(piece); },
            progress))
        return std::nullopt;
    return out;
}

} // namespace

std::string convertTextByTable(std::string_view text, bool kandyToApple)
{
    return convertText(kandyToApple ? Direction::KandyToApple : Direction::AppleToKandy, text);
}

std::string convertText(Direction direction, std::string_view text)
{
    return *convertToString(direction, text, Output::Placeholders, nullptr);
}

std::optional<std::string> convertText(
    Direction direction, std::string_view text, const ProgressFn &progress)
{
    return convertToString(direction, text, Output::Placeholders, progress ? &progress : nullptr);
}

std::string convertLines(Direction direction, std::string_view text)
{
    return *convertToString(direction, text, Output::LineBreaks, nullptr);
}

bool convertLines(
    Direction direction, std::string_view text, const Sink &sink, const ProgressFn &progress)
{
    return convertBlocks(direction, text, Output::LineBreaks, sink, progress ? &progress : nullptr);
}

} // namespace pelapad::encodings
