/*
 * Builds each shared table from its stored rows and prepares the whole set once. prepare reorders
 * the two ligature tables so longer column-B sequences come first, since the first matching row
 * wins. It also appends the line-break placeholder row to the three Kandy tables and derives each
 * table's combining characters from the multi-character entries of its column B. conversionTables
 * keeps the result in a function-local static.
 */
#include "encodings/core/conversiontable.h"

#include "encodings/core/tabledata.h"

#include <utility>

namespace pelapad::encodings {

ConversionTable::ConversionTable(std::vector<std::string> from, std::vector<std::string> to)
    : m_from(std::move(from))
    , m_to(std::move(to))
{
    // The columns stay index-aligned.
    m_to.resize(m_from.size());
}

const std::string &ConversionTable::from(std::size_t row) const
{
    // A shared static empty string, so that an out-of-range row can still be returned by
    // reference.
    static const std::string empty;
    return row < m_from.size() ? m_from[row] : empty;
}

const std::string &ConversionTable::to(std::size_t row) const
{
    static const std::string empty;
    return row < m_to.size() ? m_to[row] : empty;
}

void ConversionTable::appendRow(std::string from, std::string to)
{
    m_from.push_back(std::move(from));
    m_to.push_back(std::move(to));
}

void buildConversionLists(std::vector<std::string> &columnA, std::vector<std::string> &columnB)
{
    std::vector<std::string> workA;
    std::vector<std::string> workB;
    for (std::size_t length = 4; length >= 1; --length) {
        for (std::size_t i = 0; i < columnB.size(); ++i) {
            if (columnB[i].size() == length) {
                // A row with no column-A entry takes an empty one.
                workA.push_back(i < columnA.size() ? columnA[i] : std::string());
                workB.push_back(columnB[i]);
            }
        }
    }
    // Write-back stops at column A's size. Example: B {"ab","abcd","","x"} with A {a0,a1,a2,a3}
    // becomes B {"abcd","ab","x",""} and A {a1,a0,a3,""}.
    for (std::size_t i = 0; i < columnA.size(); ++i) {
        columnA[i] = i < workA.size() ? std::move(workA[i]) : std::string();
        if (i < columnB.size())
            columnB[i] = i < workB.size() ? std::move(workB[i]) : std::string();
    }
}

void buildConversionLists(ConversionTable &table)
{
    buildConversionLists(table.fromColumn(), table.toColumn());
}

std::string combiningTails(const std::vector<std::string> &column)
{
    std::string tails;
    for (const std::string &entry : column)
        if (entry.size() >= 2)
            tails.append(entry, 1);
    return tails;
}

CodeSet::CodeSet(std::string_view codes)
{
    for (char c : codes)
        m_in[static_cast<unsigned char>(c)] = true;
}

std::string CodeSet::members() const
{
    std::string out;
    for (std::size_t c = 0; c < m_in.size(); ++c)
        if (m_in[c])
            out.push_back(static_cast<char>(c));
    return out;
}

namespace {

template <std::size_t N> ConversionTable fromRows(const std::array<data::TableRow, N> &rows)
{
    ConversionTable t;
    for (const auto &row : rows)
        t.appendRow(std::string(row.from), std::string(row.to));
    return t;
}

ConversionTable fromTriples(std::string_view data::TripleRow::*target)
{
    ConversionTable t;
    // Column A is always the Kandy code; the member pointer picks which other field fills column
    // B.
    for (const auto &row : data::kKandySlsDumlor)
        t.appendRow(std::string(row.kandy), std::string(row.*target));
    return t;
}

// Signs that always attach, whether or not a table row carries them after a base.
constexpr std::string_view kSlsFixedSigns = "\xCA\xD2\xD3\xD4\xD6\xDC\xCB\xD5\xD7";
constexpr std::string_view kDumlorFixedSigns = "EOQ|RSWY\\";

ConversionTables prepare()
{
    ConversionTables t;
    t.appleLigature = storedTable(TableId::AppleLigature);
    buildConversionLists(t.appleLigature);
    t.manelLigature = storedTable(TableId::ManelLigature);
    buildConversionLists(t.manelLigature);

    const std::string placeholder(1, kLineBreakPlaceholder);
    t.kandyApple = storedTable(TableId::KandyApple);
    // The placeholder row is one character, so it adds nothing to the combining tails taken next.
    t.kandyApple.appendRow(placeholder, placeholder);
    const std::string appleTails = combiningTails(t.kandyApple.toColumn());
    t.appleCombining = appleTails + appleTails;
    t.appleCombiningSet = CodeSet(t.appleCombining);

    t.kandySls = storedTable(TableId::Sls);
    t.kandySls.appendRow(placeholder, placeholder);
    // The fixed signs come before the tails; the Dumlor string below is built the same way.
    t.slsCombining = std::string(kSlsFixedSigns) + combiningTails(t.kandySls.toColumn());

    t.kandyDumlor = storedTable(TableId::Dumlor);
    t.kandyDumlor.appendRow(placeholder, placeholder);
    t.dumlorCombining = std::string(kDumlorFixedSigns) + combiningTails(t.kandyDumlor.toColumn());
    return t;
}

} // namespace

ConversionTable storedTable(TableId id)
{
    switch (id) {
    case TableId::KandyApple:
        return fromRows(data::kKandyApple);
    case TableId::AppleLigature:
        return fromRows(data::kAppleLigature);
    case TableId::ManelLigature:
        return fromRows(data::kManelLigature);
    case TableId::Sls:
        return fromTriples(&data::TripleRow::sls);
    case TableId::Dumlor:
        return fromTriples(&data::TripleRow::dumlor);
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, and
    // gives an empty table.
    return {};
}

const ConversionTables &conversionTables()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // call at once.
    static const ConversionTables tables = prepare();
    return tables;
}

} // namespace pelapad::encodings
