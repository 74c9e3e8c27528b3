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

// A converted piece, padded so that it can always be copied as four bytes.
struct Piece {
    char bytes[4] = {};
    std::uint8_t length = 0;

    static Piece of(std::string_view s)
    {
        Piece p;
        const std::size_t n = s.size() < 4 ? s.size() : 4;
        std::memcpy(p.bytes, s.data(), n);
        p.length = static_cast<std::uint8_t>(n);
        return p;
    }
};

class Converter {
public:
    virtual ~Converter() = default;
    // Most bytes one input position can produce.
    virtual std::size_t maxExpansion() const = 0;
    // Converts positions [begin, end) of text into out; returns the end of what was written.
    virtual char *run(const unsigned char *text, std::size_t size, std::size_t begin, std::size_t end,
                      char *out) const = 0;
};

// Code for code: each code's first row in the source column gives its target sequence.
class CodeMapper : public Converter {
public:
    explicit CodeMapper(const ConversionTable &table)
    {
        std::array<bool, 256> seen{};
        for (std::size_t row = 0; row < table.rowCount(); ++row) {
            const std::string &from = table.from(row);
            if (from.size() != 1)
                continue;
            const auto c = static_cast<unsigned char>(from[0]);
            if (seen[c])
                continue;
            seen[c] = true;
            m_map[c] = Piece::of(table.to(row));
            if (m_map[c].length > m_max)
                m_max = m_map[c].length;
        }
        // A tab is the writer's layout, never a glyph.
        m_map[static_cast<unsigned char>(kTab)] = Piece::of(std::string_view(&kTab, 1));
    }

    std::size_t maxExpansion() const override { return m_max; }

    char *run(const unsigned char *text, std::size_t, std::size_t begin, std::size_t end,
              char *out) const override
    {
        for (std::size_t i = begin; i < end; ++i) {
            const Piece &p = m_map[text[i]];
            std::memcpy(out, p.bytes, 4);
            out += p.length;
        }
        return out;
    }

private:
    std::array<Piece, 256> m_map{};
    std::size_t m_max = 1;
};

// A base code with up to two attaching codes after it, looked up in the target column and
// turned back into the Kandy code of the first matching row. Every possible key is resolved
// once, here, so that converting is one table read per base.
class SequenceParser : public Converter {
public:
    enum class Rule {
        Plain,  // no row: "-"; crossed signs match only under the same base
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
        for (char c : standalone)
            m_standalone[static_cast<unsigned char>(c)] = true;
        m_signCodes.resize(m_stride);
        for (std::size_t c = 0; c < 256; ++c)
            if (m_index[c])
                m_signCodes[m_index[c]] = static_cast<char>(c);

        m_results.resize(256 * m_stride * m_stride);
        for (std::size_t base = 0; base < 256; ++base) {
            if (m_index[base])
                continue;
            for (std::size_t s1 = 0; s1 < m_stride; ++s1)
                for (std::size_t s2 = 0; s2 < (s1 ? m_stride : 1); ++s2)
                    m_results[slot(base, s1, s2)] = Piece::of(noRow(rule, keyOf(base, s1, s2)));
        }
        // Rows from the last to the first, so that the lowest matching row is written last.
        for (std::size_t row = table.rowCount(); row-- > 0;) {
            const std::string &entry = table.to(row);
            const std::string &kandy = table.from(row);
            if (auto k = slotOf(entry))
                m_results[*k] = Piece::of(kandy);
            if (entry.size() != 3)
                continue;
            const std::string crossed{entry[0], entry[2], entry[1]};
            if (rule == Rule::Plain) {
                if (auto k = slotOf(crossed))
                    m_results[*k] = Piece::of(kandy);
                continue;
            }
            for (std::size_t base = 0; base < 256; ++base) {
                std::string key = crossed;
                key[0] = static_cast<char>(base);
                if (auto k = slotOf(key))
                    m_results[*k] = Piece::of(key[0] == entry[0] ? kandy : key.substr(0, 1) + kandy);
            }
        }
        for (const Piece &p : m_results)
            if (p.length > m_max)
                m_max = p.length;
    }

    std::size_t maxExpansion() const override { return m_max; }

    char *run(const unsigned char *text, std::size_t size, std::size_t begin, std::size_t end,
              char *out) const override
    {
        for (std::size_t i = begin; i < end; ++i) {
            const unsigned char c = text[i];
            // An attaching code went with its base, or has none.
            if (m_index[c])
                continue;
            if (m_standalone[c]) {
                *out++ = static_cast<char>(c);
                continue;
            }
            std::size_t s1 = i + 1 < size ? m_index[text[i + 1]] : 0;
            std::size_t s2 = s1 && i + 2 < size ? m_index[text[i + 2]] : 0;
            const Piece &p = m_results[slot(c, s1, s2)];
            std::memcpy(out, p.bytes, 4);
            out += p.length;
        }
        return out;
    }

private:
    std::size_t slot(std::size_t base, std::size_t s1, std::size_t s2) const
    {
        return (base * m_stride + s1) * m_stride + s2;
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
        std::size_t s[2] = {0, 0};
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

    std::array<std::uint8_t, 256> m_index{};
    std::array<bool, 256> m_standalone{};
    std::size_t m_signs = 0;
    std::size_t m_stride = 1;
    std::vector<char> m_signCodes;
    std::vector<Piece> m_results;
    std::size_t m_max = 1;
};

struct Converters {
    Converters()
    {
        const ConversionTables &t = conversionTables();
        // A line break and a tab stand alone: signs after them have lost their base.
        const std::string standalone{kLineBreakPlaceholder, kTab};
        kandyApple = std::make_unique<CodeMapper>(t.kandyApple);
        appleKandy = std::make_unique<SequenceParser>(t.kandyApple, t.appleCombining,
                                                      SequenceParser::Rule::Plain, standalone);
        kandySls = std::make_unique<CodeMapper>(t.kandySls);
        slsKandy = std::make_unique<SequenceParser>(t.kandySls, t.slsCombining,
                                                    SequenceParser::Rule::Plain, standalone);
        kandyDumlor = std::make_unique<CodeMapper>(t.kandyDumlor);
        // The letter fallback keeps a line break or a tab by itself.
        dumlorKandy = std::make_unique<SequenceParser>(t.kandyDumlor, t.dumlorCombining,
                                                       SequenceParser::Rule::Dumlor, std::string_view());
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

std::optional<std::string> run(Direction direction, std::string_view text, const ProgressFn *progress)
{
    const Converter &conv = converters().get(direction);
    std::string out;
    if (text.empty())
        return out;
    // Room for the widest result, plus the padding of the last four-byte copy.
    out.resize(text.size() * conv.maxExpansion() + 4);
    const auto *in = reinterpret_cast<const unsigned char *>(text.data());
    char *const start = out.data();
    char *end = start;
    if (!progress) {
        end = conv.run(in, text.size(), 0, text.size(), end);
    } else {
        for (std::size_t begin = 0; begin < text.size(); begin += kProgressBlock) {
            const std::size_t stop = std::min(text.size(), begin + kProgressBlock);
            end = conv.run(in, text.size(), begin, stop, end);
            if (!(*progress)(stop, text.size()))
                return std::nullopt;
        }
    }
    out.resize(static_cast<std::size_t>(end - start));
    return out;
}

} // namespace

std::string convertTextByTable(std::string_view text, bool kandyToApple)
{
    return convertText(kandyToApple ? Direction::KandyToApple : Direction::AppleToKandy, text);
}

std::string convertText(Direction direction, std::string_view text)
{
    return *run(direction, text, nullptr);
}

std::optional<std::string> convertText(Direction direction, std::string_view text, const ProgressFn &progress)
{
    return run(direction, text, progress ? &progress : nullptr);
}

} // namespace pelapad::encodings
