/*
 * Checks the stored conversion tables and the prepared set that conversionTables builds from them:
 * the row counts, the lengths of entries, the rows that share an entry, the order of the compound
 * tables and the sets of codes that attach to the code before them. The helpers turn a table into
 * counts, groups or "from>to" hex pairs, so each expectation compares plain values.
 */
#include "encodings/core/conversiontable.h"
#include "encodings/tests/hexrows.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace pelapad::encodings;
using pelapad::encodings::test::bytes;
using pelapad::encodings::test::hex;

namespace {

// Row count of each entry length, index = length.
std::vector<std::size_t> lengthCounts(const std::vector<std::string> &column)
{
    // There are six slots for lengths 0 to 5; at() throws on an entry of six bytes or more, so
    // such an entry fails the test instead of writing past the vector.
    std::vector<std::size_t> counts(6, 0);
    for (const auto &e : column)
        ++counts.at(e.size());
    return counts;
}

// Each entry that stands in more than one row -> the Kandy codes (hex) of those rows.
std::map<std::string, std::vector<std::string>> repeated(const ConversionTable &t)
{
    std::map<std::string, std::vector<std::string>> rows;
    // Rows are grouped by the hex of their entry, with the Kandy codes in row order; the std::map
    // keeps the groups ordered by that hex.
    for (std::size_t i = 0; i < t.rowCount(); ++i)
        rows[hex(t.to(i))].push_back(hex(t.from(i)));
    // Only entries that come from two or more codes remain.
    std::erase_if(rows, [](const auto &r) { return r.second.size() < 2; });
    return rows;
}

// The first n rows as "from>to" in hex.
std::vector<std::string> firstCodes(const ConversionTable &t, std::size_t n)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(hex(t.from(i)) + ">" + hex(t.to(i)));
    return out;
}

} // namespace

TEST(ConversionTables, StoredRowCountsAndShapes)
{
    const auto ka = storedTable(TableId::KandyApple);
    const auto sls = storedTable(TableId::Sls);
    const auto dumlor = storedTable(TableId::Dumlor);
    ASSERT_EQ(ka.rowCount(), 224u);
    ASSERT_EQ(sls.rowCount(), 224u);
    ASSERT_EQ(dumlor.rowCount(), 224u);
    EXPECT_EQ(storedTable(TableId::AppleLigature).rowCount(), 77u);
    EXPECT_EQ(storedTable(TableId::ManelLigature).rowCount(), 80u);
    // The three 224-row tables hold the one-byte codes 0x20 to 0xFF in order: row 0 is 0x20, row
    // 223 is 0xFF.
    for (std::size_t k = 0; k < 224; ++k) {
        const std::string code(1, static_cast<char>(0x20 + k));
        EXPECT_EQ(ka.from(k), code);
        EXPECT_EQ(sls.from(k), code);
        EXPECT_EQ(dumlor.from(k), code);
    }
    // Each vector sums to its table's rows, for example 127 + 88 + 9 = 224, and 75 + 4 + 1 = 80
    // for the Manel ligatures; no entry is empty or longer than four bytes.
    EXPECT_EQ(lengthCounts(ka.toColumn()), (std::vector<std::size_t> { 0, 127, 88, 9, 0, 0 }));
    EXPECT_EQ(lengthCounts(sls.toColumn()), (std::vector<std::size_t> { 0, 84, 136, 4, 0, 0 }));
    EXPECT_EQ(lengthCounts(dumlor.toColumn()), (std::vector<std::size_t> { 0, 80, 134, 10, 0, 0 }));
    EXPECT_EQ(lengthCounts(storedTable(TableId::AppleLigature).toColumn()),
        (std::vector<std::size_t> { 0, 0, 72, 5, 0, 0 }));
    EXPECT_EQ(lengthCounts(storedTable(TableId::ManelLigature).toColumn()),
        (std::vector<std::size_t> { 0, 0, 75, 4, 1, 0 }));
}

TEST(ConversionTables, RepeatedEntriesAreExactlyTheKnownOnes)
{
    using R = std::map<std::string, std::vector<std::string>>;
    // For the three 224-row tables the groups must match exactly, so a new repeat fails the test;
    // Sls has one entry, 9A DC, that comes from three codes.
    EXPECT_EQ(repeated(storedTable(TableId::KandyApple)),
        (R { { "7E", { "27", "92" } }, { "A6", { "22", "94" } } }));
    EXPECT_EQ(repeated(storedTable(TableId::Sls)),
        (R { { "22", { "22", "94" } }, { "AC", { "27", "92" } }, { "C3", { "3C", "73" } },
            { "B3", { "3E", "8A" } }, { "B4 CA", { "50", "99" } }, { "C1", { "5C", "9C" } },
            { "A9", { "64", "AD" } }, { "AF D2", { "8C", "D8" } }, { "C1 D2", { "96", "A9" } },
            { "B4 D2", { "AE", "D3" } }, { "9A DC", { "C3", "E1", "E6" } } }));
    EXPECT_EQ(repeated(storedTable(TableId::Dumlor)),
        (R { { "22", { "22", "94" } }, { "56", { "27", "92" } }, { "2E", { "2E", "80" } },
            { "50", { "65", "7F" } } }));

    // For the ligature tables only these groups are checked, through at(), which throws when one
    // is missing.
    const auto apple = repeated(storedTable(TableId::AppleLigature));
    EXPECT_EQ(apple.at("54 7A"), (std::vector<std::string> { "98", "AB" }));
    EXPECT_EQ(apple.at("7E 7A"), (std::vector<std::string> { "8C", "EB" }));
    EXPECT_EQ(repeated(storedTable(TableId::ManelLigature)).at("7C 65"),
        (std::vector<std::string> { "83", "B1" }));
}

TEST(ConversionTables, PreparedSetAddsThePlaceholderRowLast)
{
    // The prepared set adds a 225th row to each of the three tables, mapping the placeholder 1F to
    // itself.
    const ConversionTables &t = conversionTables();
    for (const ConversionTable *table : { &t.kandyApple, &t.kandySls, &t.kandyDumlor }) {
        ASSERT_EQ(table->rowCount(), 225u);
        EXPECT_EQ(table->from(224), "\x1F");
        EXPECT_EQ(table->to(224), "\x1F");
    }
    EXPECT_EQ(&t, &conversionTables()); // prepared once, shared
    // Indices past the end, even far past it, read as empty strings rather than failing.
    EXPECT_EQ(t.kandyApple.from(225), "");
    EXPECT_EQ(t.kandyApple.to(100000), "");
}

TEST(ConversionTables, CompoundTablesAreReorderedLongestFirst)
{
    const ConversionTables &t = conversionTables();
    // The prepared ligature tables open with their longest entries: three bytes in the Apple
    // table, the one four-byte entry in the Manel table, and then the shorter ones.
    EXPECT_EQ(firstCodes(t.appleLigature, 7),
        (std::vector<std::string> { "AA>43 6F 71", "AD>43 6F 51", "AF>6F 2B 3D", "B6>6F 48 64",
            "BE>7C 48 64", "83>70 7A", "84>70 73" }));
    EXPECT_EQ(firstCodes(t.manelLigature, 6),
        (std::vector<std::string> { "AC>4A 6F 48 64", "85>7C 64 61", "99>43 6F 51", "A1>4A 6F 48",
            "E6>7C 48 64", "83>7C 65" }));
    // Within one length the stored order holds: the prepared table is a stable partition.
    for (auto id : { TableId::AppleLigature, TableId::ManelLigature }) {
        const auto stored = storedTable(id);
        const auto &prepared = id == TableId::AppleLigature ? t.appleLigature : t.manelLigature;
        ASSERT_EQ(prepared.rowCount(), stored.rowCount());
        // The expected order is built from the stored rows by length, 4 down to 1, keeping the
        // stored order within each length.
        std::vector<std::string> expected;
        for (std::size_t length = 4; length >= 1; --length)
            for (std::size_t i = 0; i < stored.rowCount(); ++i)
                if (stored.to(i).size() == length)
                    expected.push_back(stored.from(i));
        EXPECT_EQ(prepared.fromColumn(), expected);
    }
}

TEST(ConversionTables, BuildConversionListsDropsRowsItCannotPlace)
{
    std::vector<std::string> a { "1", "2", "3", "4", "5" };
    std::vector<std::string> b { "xy", "", "abcde", "xyz", "q" };
    // Here the empty entry and the five-byte one are dropped, the rest move to the front longest
    // first with their codes paired, and both vectors keep five slots with empty strings at the
    // end.
    buildConversionLists(a, b);
    EXPECT_EQ(a, (std::vector<std::string> { "4", "1", "5", "", "" }));
    EXPECT_EQ(b, (std::vector<std::string> { "xyz", "xy", "q", "", "" }));
}

TEST(ConversionTables, CombiningSets)
{
    const ConversionTables &t = conversionTables();
    // The Kandy-Apple tails string has 106 characters, repeats among them included, and the Apple
    // set is that string twice.
    const std::string tails = combiningTails(storedTable(TableId::KandyApple).toColumn());
    EXPECT_EQ(tails.size(), 106u);
    EXPECT_EQ(tails.substr(0, 6), "S%aaaa");
    EXPECT_EQ(t.appleCombining, tails + tails);
    // members() gives each code once, in ascending order, while the set strings keep their own
    // order, as the Sls and Dumlor prefixes below show.
    EXPECT_EQ(hex(CodeSet(t.appleCombining).members()), "25 2B 3D 41 51 53 61 71 73");
    EXPECT_EQ(hex(CodeSet(t.slsCombining).members()), "CA CB D2 D3 D4 D5 D6 D7 DA DB DC");
    EXPECT_EQ(hex(CodeSet(t.dumlorCombining).members()), "45 46 48 4F 51 52 53 57 59 5C 7C 7E");
    EXPECT_EQ(hex(t.slsCombining.substr(0, 9)), "CA D2 D3 D4 D6 DC CB D5 D7");
    EXPECT_EQ(t.dumlorCombining.substr(0, 9), "EOQ|RSWY\\");
    // No entry begins with a code that attaches.
    const std::pair<const ConversionTable *, const std::string *> sets[]
        = { { &t.kandyApple, &t.appleCombining }, { &t.kandySls, &t.slsCombining },
              { &t.kandyDumlor, &t.dumlorCombining } };
    // entry[0] can be read because no entry is empty, as the length counts and the placeholder row
    // show.
    for (const auto &[table, combining] : sets) {
        const CodeSet set(*combining);
        for (const auto &entry : table->toColumn())
            EXPECT_FALSE(set.contains(entry[0])) << hex(entry);
    }
}
