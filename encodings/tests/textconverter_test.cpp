/*
 * Tests convertText, the byte converter, in every direction. Each direction gets hand-written hex
 * rows through expectRows. The three directions into Kandy are also compared with
 * referenceToKandy, a plain row-by-row search of the same conversion tables. That comparison
 * builds every base code followed by every pair of combining signs and converts all keys as one
 * text, going key by key only on a mismatch to name the failing one; it then checks a seeded
 * random text. Other tests cover convertTextByTable, long texts, and the progress callback with
 * cancel.
 */
#include "encodings/core/conversiontable.h"
#include "encodings/core/textconverter.h"
#include "encodings/tests/hexrows.h"

#include <gtest/gtest.h>

#include <random>

using namespace pelapad::encodings;
using pelapad::encodings::test::bytes;
using pelapad::encodings::test::hex;
using pelapad::encodings::test::HexRow;

namespace {

void expectRows(Direction direction, std::initializer_list<HexRow> rows)
{
    for (const HexRow &row : rows)
        EXPECT_EQ(hex(convertText(direction, bytes(row.input))), row.expected)
            << "input " << row.input;
}

// The lookup written out plainly, row by row from the first, to check the precomputed one.
std::string referenceToKandy(Direction d, std::string_view text)
{
    // Directions other than AppleToKandy and SlsToKandy fall to the Dumlor table and signs.
    const ConversionTables &t = conversionTables();
    const ConversionTable &table = d == Direction::AppleToKandy ? t.kandyApple
        : d == Direction::SlsToKandy                            ? t.kandySls
                                                                : t.kandyDumlor;
    const bool dumlor = d == Direction::DumlorToKandy;
    const CodeSet signs(d == Direction::AppleToKandy ? t.appleCombining
            : d == Direction::SlsToKandy             ? t.slsCombining
                                                     : t.dumlorCombining);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The loop never steps past the signs it reads into a key, so those signs arrive here and
        // are skipped, as are a third sign and a sign with no base before it.
        if (signs.contains(c))
            continue;
        // Outside Dumlor, 0x1F and tab are copied before any key forms, so signs after them find
        // no base and are dropped, as the row 78 09 61 92 shows.
        if (!dumlor && (c == '\x1F' || c == '\t')) {
            out.push_back(c);
            continue;
        }
        std::string key(1, c);
        if (i + 1 < text.size() && signs.contains(text[i + 1])) {
            key.push_back(text[i + 1]);
            if (i + 2 < text.size() && signs.contains(text[i + 2]))
                key.push_back(text[i + 2]);
        }
        bool found = false;
        // The first row wins, whether it matches the key exactly or, for a three-code key, with
        // its two signs swapped.
        for (std::size_t row = 0; row < table.rowCount() && !found; ++row) {
            const std::string &e = table.to(row);
            if (e == key) {
                out += table.from(row);
                found = true;
            } else if (key.size() == 3 && e.size() == 3 && key[1] == e[2] && key[2] == e[1]) {
                if (key[0] == e[0]) {
                    out += table.from(row);
                    found = true;
                } else if (dumlor) {
                    // Only Dumlor accepts a swapped-sign row under another base: the key's own
                    // base is written in front of that row's output.
                    out += key.substr(0, 1) + table.from(row);
                    found = true;
                }
            }
        }
        if (found)
            continue;
        // With no row, other directions write '-'. Dumlor keeps the base with its case changed, so
        // a key 62 7C with no row gives 42, and 7A 57 gives 7A 2D.
        if (!dumlor) {
            out += '-';
        } else if (std::string_view("~Q|").find(key.back()) != std::string_view::npos) {
            out += static_cast<char>(key[0] >= 'a' && key[0] <= 'z' ? key[0] - 32 : key[0]);
            if (key.size() == 3)
                out += '-';
        } else {
            out += static_cast<char>(key[0] >= 'A' && key[0] <= 'Z' ? key[0] + 32 : key[0]);
            if (key.size() >= 2)
                out += '-';
        }
    }
    return out;
}

} // namespace

TEST(ConvertTextByTable, KandyToApple)
{
    expectRows(Direction::KandyToApple,
        {
            { "41 42", "78 92" },
            { "", "" },
            { "1F 1F 1F", "1F 1F 1F" },
            { "41 09 42", "78 09 92" }, // a tab is layout: kept
            { "0D 41 0A 00", "78" }, // other controls have no row
            { "81 8D 8F 90 9D", "47 49 61 59 2B 7B 59 61 25" },
            { "2F 96 FF", "59 53 25 59 73 25 3B 53 25" },
        });
    // The bool chooses the direction: true gives the KandyToApple result, and false, used further
    // down, the AppleToKandy one.
    EXPECT_EQ(convertTextByTable(bytes("41 42"), true), bytes("78 92"));
}

TEST(ConvertTextByTable, EveryKandyCodeAloneGivesItsRow)
{
    // Each from-column entry of the stored table, converted alone, must give its own row's
    // to-column entry.
    const ConversionTable stored = storedTable(TableId::KandyApple);
    for (std::size_t row = 0; row < stored.rowCount(); ++row)
        EXPECT_EQ(convertTextByTable(stored.from(row), true), stored.to(row))
            << hex(stored.from(row));
}

TEST(ConvertTextByTable, AppleToKandy)
{
    expectRows(Direction::AppleToKandy,
        {
            { "74 61", "45" },
            { "59 53 25", "2F" },
            { "59 25 53", "2F" }, // two signs in either order
            { "59 53 25 25", "2F" }, // a third sign is dropped
            { "53 78", "41" }, // a sign with no base
            { "7E A6", "27 22" }, // repeated entries: first row
            { "0D", "2D" },
            { "F0 61", "2D" },
            { "1F", "1F" },
            { "1F 1F", "1F 1F" },
            { "09", "09" },
            { "78 09 61 92", "41 09 42" }, // signs after a tab lost their base
            { "78 1F 53 25 92", "41 1F 42" },
            { "47 49 61 59 2B 7B 59 61 25", "81 8D 8F 90 9D" },
        });
    EXPECT_EQ(convertTextByTable(bytes("74 61"), false), bytes("45"));
}

TEST(SlsConversion, Rows)
{
    expectRows(Direction::SlsToKandy,
        {
            { "30", "30" },
            { "C1", "5C" },
            { "9A DC", "C3" },
            { "C1 DC D3", "2F" },
            { "C1 D3 D2", "2D" },
            { "D2 30", "30" },
            { "C1 D3 DC D2", "2F" },
            { "0D", "2D" },
            { "30 1F CA 30", "30 1F 30" },
            { "09 CA 30", "09 30" },
        });
    // CR LF gives nothing in this direction, while 0x1F and tab pass through.
    expectRows(Direction::KandyToSls,
        {
            { "2F", "C1 D3 DC" },
            { "41 09 42", "82 09 B6 CB" },
            { "0D 0A", "" },
            { "30 1F 30", "30 1F 30" },
        });
}

TEST(DumlorConversion, Rows)
{
    expectRows(Direction::KandyToDumlor,
        { { "4E", "6E 7E" }, { "2F 09 1F", "58 59 57 09 1F" }, { "0A", "" } });
    expectRows(Direction::DumlorToKandy,
        {
            { "62 7C", "42" },
            { "43", "63" },
            { "7A 7C", "5A" },
            { "7A 57 7C", "5A 2D" },
            { "7A 57", "7A 2D" },
            { "70 51 59", "AE" },
            // crossed signs under another base keep that base
            { "7A 57 59", "7A 2F" },
            // ... and the lowest crossed row wins over the base's own
            { "6B 57 59", "6B 2F" },
            { "56 2E 50", "27 2E 65" },
            { "E9 7C", "E9" }, // only ASCII letters change case
            { "0D", "0D" },
            { "1F 57", "1F 2D" },
            { "1F 7C", "1F" },
            { "09", "09" },
        });
}

TEST(TextConversion, PrecomputedLookupMatchesRowByRowSearch)
{
    const ConversionTables &t = conversionTables();
    const std::pair<Direction, const std::string *> directions[]
        = { { Direction::AppleToKandy, &t.appleCombining },
              { Direction::SlsToKandy, &t.slsCombining },
              { Direction::DumlorToKandy, &t.dumlorCombining } };
    for (const auto &[d, combining] : directions) {
        // The extra "x" stands for no sign, so the keys also include one sign or none.
        const std::string signs = CodeSet(*combining).members() + "x"; // "x": no sign
        // Every code that begins an entry, and a few that begin none (letters change case).
        std::string bases = std::string("\x00\t\n\r\x1F AZaz\x80\xE9\xFF", 13);
        const ConversionTable &table = d == Direction::AppleToKandy ? t.kandyApple
            : d == Direction::SlsToKandy                            ? t.kandySls
                                                                    : t.kandyDumlor;
        // Every first code of a multi-code entry is a base whose sign pairs must be tried.
        for (const auto &entry : table.toColumn())
            if (entry.size() > 1)
                bases += entry[0];
        // Every key once, each closed by a code that is no sign; one text, one call each way.
        std::vector<std::string> keys;
        std::string all;
        for (char base : CodeSet(bases).members())
            for (char s1 : signs)
                for (char s2 : signs) {
                    keys.push_back({ base, s1, s2 });
                    all += keys.back() + '0';
                }
        // One call over the whole text keeps the usual path quick; the per-key loop runs only to
        // name the first key that differs.
        if (convertText(d, all) != referenceToKandy(d, all)) {
            for (const std::string &key : keys) {
                ASSERT_EQ(hex(convertText(d, key)), hex(referenceToKandy(d, key))) << hex(key);
            }
        }
        // Seed 7 keeps the text the same on every run. About two codes in three are signs, so long
        // sign runs and signs without a base both occur.
        std::mt19937 random(7);
        std::string text;
        for (int i = 0; i < 20000; ++i)
            text.push_back(
                static_cast<char>(random() % 3 ? signs[random() % signs.size()] : random() % 256));
        EXPECT_EQ(convertText(d, text), referenceToKandy(d, text));
    }
}

TEST(TextConversion, LongTextsConvertWhole)
{
    const std::string kandy(100000, 'A');
    // Each 41 becomes 78, so any lost tail would show as a shorter result.
    EXPECT_EQ(convertText(Direction::KandyToApple, kandy), std::string(100000, 'x'));
    EXPECT_EQ(convertText(Direction::AppleToKandy, std::string(100000, 'x')), kandy);
}

TEST(TextConversion, ProgressReportsAndCancels)
{
    const std::string text(200000, 'A');
    std::size_t last = 0;
    int calls = 0;
    // With a callback, convertText returns an optional. Positions must rise strictly, end at the
    // text size and come in more than one call, and a callback returning false gives no value.
    const auto done
        = convertText(Direction::KandyToSls, text, [&](std::size_t at, std::size_t total) {
              EXPECT_EQ(total, text.size());
              EXPECT_GT(at, last);
              last = at;
              ++calls;
              return true;
          });
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, convertText(Direction::KandyToSls, text));
    EXPECT_EQ(last, text.size());
    EXPECT_GT(calls, 1);
    EXPECT_FALSE(
        convertText(Direction::SlsToKandy, text, [](std::size_t, std::size_t) { return false; }));
}
