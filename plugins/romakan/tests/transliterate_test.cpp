/*
 * Tests transliterate against a hand-worked table of spellings whose expected output codes are
 * compared as hex strings. It also checks the fold table's size and ends, and runs a search that
 * swaps every pair of fold rows. Whenever a swap changes what some probe spelling folds to, the
 * hand table must convert differently. Progress reporting, stopping on request, and the
 * independence of lines are tested too, the last for a text over 200,000 characters.
 */
#include "plugins/romakan/core/transliterate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using romakan::transliterate;

namespace {

// Renders bytes as space-separated two-digit uppercase hex, so bytes 0D 0A give "0D 0A". buf holds
// a space, two digits and the terminator.
std::string hex(const std::string &bytes)
{
    std::string out;
    char buf[4];
    // unsigned char keeps bytes above 0x7F at two digits instead of sign-extending.
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%s%02X", out.empty() ? "" : " ", b);
        out += buf;
    }
    return out;
}

struct Row
{
    const char *input;
    const char *expected; // codes in hex
};

// Worked out by hand from the rules, one row at a time.
const std::vector<Row> handRows = {
    { "", "20" },
    { "ka", "6B 20" },
    { "ki", "6B 51 20" },
    { "ke", "40 6B 20" },
    { "k", "6B 7E 20" },
    { "kra", "6B 59 20" },
    { "kraa", "6B 59 60 20" },
    { "mra", "6D 7C 72 20" },
    { "kai", "40 40 6B 20" },
    { "akai", "61 6B 79 51 20" },
    { "1kai", "31 40 40 6B 20" },
    { "rk", "72 5C 6B 7E 20" },
    { "kO", "6B 7E 6F 20" },
    { "ndha", "5B 20" },
    { "kSha", "5D 20" },
    { "[", "28 20" },
    { "{", "28 20" },
    { "&", "73 68 20" },
    { "Y", "61 26 7E 20" },
    { "12\r\n3", "31 32 0D 0A 33 20" },
    { "kae", "6B 23 20" },
    { "kaea", "6B 24 20" },
    { "kuu", "6B 53 20" },
    { "tuu", "74 52 20" },
    { "ruu", "72 24 20" },
    { "kri", "6B 51 59 20" },
    { "krie", "6B 59 57 20" },
    { "kaa", "6B 60 20" },
    { "kaae", "6B 24 20" },
    { "kau", "40 6B 5F 20" },
    { "koa", "40 6B 60 7E 20" },
    { "kru", "6B 5E 20" },
    { "lra", "6C 7E 72 20" },
    { "kie", "6B 57 20" },
    { "tea", "40 74 7C 20" },
    { "lei", "40 6C 7E 20" },
    { "rea", "40 72 5C 20" },
    { "ku", "6B 4F 20" },
    { "ru", "72 23 20" },
    { "tu", "74 45 20" },
    { "ko", "40 6B 60 20" },
    { "au", "61 5E 20" },
    { "aa", "61 60 20" },
    { "oo", "6F 7C 20" },
    { "aea", "61 24 20" },
    { "ae", "61 23 20" },
    { "ee", "49 20" },
    { "ei", "40 65 20" },
    { "ai", "65 7E 20" },
    { "I", "49 20" },
    { "E", "65 7E 20" },
    { "An", "61 60 6E 7E 20" },
    { "kAn", "6B 41 20" },
    { "kEn", "6B 41 20" },
    { "kA", "40 40 6B 20" },
    { "sIN", "73 51 41 20" },
    { "IN", "69 41 20" },
    { "th", "77 7E 20" },
    { "Tha", "7D 20" },
    { "ch", "63 7C 20" },
    { "Cha", "43 20" },
    { "Ch", "43 7E 20" },
    { "Dha", "7B 20" },
    { "Dh", "7B 7C 20" },
    { "D", "44 7E 20" },
    { "d", "64 7C 20" },
    { "mbha", "42 20" },
    { "bha", "42 20" },
    { "abha", "61 62 7C 68 20" },
    { "ngha", "4D 20" },
    { "M", "6D 51 20" },
    { "gha", "4D 20" },
    { "x", "4B 7E 20" },
    { "Bha", "78 20" },
    { "dha", "71 20" },
    { "wa", "76 20" },
    { "kha", "6B 20" },
    { "Z", "73 57 20" },
    { "njha", "7A 20" },
    { "nJha", "5A 20" },
    { "Njha", "6E 7E 7A 20" },
    { "X", "6B 7E 73 7E 20" },
    { "sha", "58 20" },
    { "Sha", "3B 20" },
    { "rae", "72 48 20" },
    { "V", "76 51 20" },
    { "nDha", "56 20" },
    { "NDha", "6E 7E 56 20" },
    { "ndHa", "6E 7E 71 20" },
    { "nDHa", "6E 7E 64 20" },
    { "Ndha", "6E 7E 5B 20" },
    { "k!a", "6B 7E 21 61 20" },
    { "\xE9", "E9 20" },
    // Spellings where the order of the fold rows shows.
    { "mbhh", "42 7C 68 7E 20" },
    { "bhh", "42 7C 68 7E 20" },
    { "nDHh", "6E 7E 71 7E 20" },
    { "NJha", "6E 7E 5A 20" },
    { "INJha", "49 6E 7E 5A 20" },
    { "INjha", "49 6E 7E 7A 20" },
    { "dHa", "64 7C 68 20" },
    { "cHa", "63 7C 68 20" },
    { "kHa", "6B 7E 68 20" },
    { "njHa", "6E 7E 6A 7E 68 20" },
    { "NjHa", "4E 7E 6A 7E 68 20" },
    { "sHa", "73 7E 68 20" },
    { "CHa", "43 20" },
    { "qha", "6B 20" },
    { "qSha", "5D 20" },
    { "nDHHa", "6E 7E 64 7C 68 20" },
    { "khSha", "5D 20" },
};

} // namespace

TEST(Transliterate, HandWorkedTable)
{
    // Guards against the table being cut down until the swap test proves little.
    ASSERT_GE(handRows.size(), 40u);
    for (const Row &row : handRows)
        EXPECT_EQ(hex(transliterate(row.input)), row.expected) << "input: " << row.input;
}

TEST(Transliterate, FoldTableHasAllItsSteps)
{
    EXPECT_EQ(romakan::foldTable.size(), 52u);
    EXPECT_EQ(romakan::foldTable.front().find, "[");
    EXPECT_EQ(romakan::foldTable.back().replace, "raHa");
}

namespace {

using Table = std::array<romakan::Replacement, romakan::FoldStepCount>;

// Applies each row in table order, replacing every non-overlapping occurrence from left to right.
// The search resumes after the matched text, so a row never rescans its own replacement; row "aa"
// to "b" turns "aaa" into "ba".
std::string fold(std::string s, const Table &table)
{
    for (const auto &r : table) {
        std::string out;
        std::size_t from = 0;
        for (std::size_t at; (at = s.find(r.find, from)) != std::string::npos;
             from = at + r.find.size())
            out.append(s, from, at - from).append(r.replace);
        // Appends whatever follows the last match.
        s = out.append(s, from);
    }
    return s;
}

// Spellings in which two rows can meet: each row's find and replace text, alone, side by side
// and overlapping, at a word start and inside a word; and the spellings from which any row
// makes the start of one of the two.
std::vector<std::string> probesFor(const Table &table, std::size_t j, std::size_t k)
{
    const romakan::Replacement &a = table[j], &b = table[k];
    std::vector<std::string> parts = { std::string(a.find), std::string(b.find),
        std::string(a.replace), std::string(b.replace) };
    std::vector<std::string> probes;
    // Feeder probes: when a row's replacement ends with a prefix of either target's find text,
    // that row's find text plus the rest of the target makes the target appear only after folding.
    // For replacement "xy" and target "yz", o = 1 matches "y" and the probe is the feeder's find
    // plus "z".
    for (const auto &feeder : table) {
        for (std::string_view target : { a.find, b.find }) {
            const std::string_view made = feeder.replace;
            for (std::size_t o = 1; o <= std::min(made.size(), target.size()); ++o)
                if (made.substr(made.size() - o) == target.substr(0, o))
                    probes.push_back(std::string(feeder.find) + std::string(target.substr(o)));
        }
    }
    // Each pair of parts is joined side by side and, where a suffix of x equals a prefix of y,
    // overlapped; o < x.size() keeps x from being swallowed whole.
    for (const auto &x : parts) {
        for (const auto &y : parts) {
            probes.push_back(x + y);
            for (std::size_t o = 1; o < x.size() && o <= y.size(); ++o)
                if (x.compare(x.size() - o, o, y, 0, o) == 0)
                    probes.push_back(x + y.substr(o));
        }
    }
    // n is fixed first, so only the original probes get an "a...a" copy, to try them inside a
    // word, and a copy with a trailing "h".
    const std::size_t n = probes.size();
    for (std::size_t i = 0; i < n; ++i) {
        probes.push_back("a" + probes[i] + "a");
        probes.push_back(probes[i] + "h");
    }
    return probes;
}

} // namespace

// Whenever swapping two rows of the fold table changes what some spelling folds to, the hand
// table must notice: some row of it then converts differently.
TEST(Transliterate, HandTableCatchesEverySwapOfDependentRows)
{
    const Table &table = romakan::foldTable;
    int dependent = 0;
    for (std::size_t j = 0; j < table.size(); ++j) {
        for (std::size_t k = j + 1; k < table.size(); ++k) {
            Table swapped = table;
            std::swap(swapped[j], swapped[k]);
            bool matters = false;
            const auto probes = probesFor(table, j, k);
            for (const auto &p : probes)
                matters = matters || fold(" " + p + " ", table) != fold(" " + p + " ", swapped);
            if (!matters)
                continue;
            ++dependent;
            bool caught = false;
            for (const Row &row : handRows)
                caught = caught || hex(transliterate(row.input, swapped)) != row.expected;
            // The first differing probe, kept only for the failure message.
            std::string witness;
            for (const auto &p : probes)
                if (witness.empty() && fold(" " + p + " ", table) != fold(" " + p + " ", swapped))
                    witness = p;
            EXPECT_TRUE(caught) << "steps " << j + 1 << " and " << k + 1 << " swapped, e.g. '"
                                << witness << "'";
        }
    }
    // More than 100 dependent pairs shows that the probe search is not vacuous.
    EXPECT_GT(dependent, 100);
}

TEST(Transliterate, ReportsRoundedProgressWhenItChanges)
{
    // " kkkkkk " is 8 long; after each step the position is 2..9, so 12.5 % per step, halves
    // to even, and the overshoot past 100 is not reported.
    std::vector<int> seen;
    transliterate("kkkkkk", [&](int p) {
        seen.push_back(p);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<int> { 25, 38, 50, 62, 75, 88, 100 }));

    // A step that eats several characters jumps ahead.
    seen.clear();
    transliterate("kaaekaa", [&](int p) {
        seen.push_back(p);
        return true;
    });
    // Padded to 9 characters, 22 and 67 are positions 2 and 6 of 9; the step that eats several
    // characters skips the values in between.
    EXPECT_EQ(seen, (std::vector<int> { 22, 67, 100 }));
}

TEST(Transliterate, StopsWhenProgressSaysSo)
{
    int calls = 0;
    // Progress returns false on its third call, and the conversion must not ask again after that.
    transliterate("kakakakakakakakaka", [&](int) { return ++calls < 3; });
    EXPECT_EQ(calls, 3);
}

TEST(Transliterate, LinesConvertOnTheirOwn)
{
    // Live conversion converts only the last line; that is only right if no rule reaches
    // across a line break.
    const std::string a = "kaae sIN ndha", b = "rae kSha Y";
    const std::string whole = transliterate(a + "\r\n" + b);
    const std::string first = transliterate(a), last = transliterate("\n" + b);
    // The whole equals the first line without its end pad, a '\r', then the last line converted
    // with its leading '\n'.
    EXPECT_EQ(whole, first.substr(0, first.size() - 1) + "\r" + last);
}

TEST(Transliterate, LongTextsConvertAsTheirLines)
{
    // Long texts are worked in pieces; the result must still be that of the whole text, which
    // (no rule crossing a line feed) is each line's conversion in turn.
    const std::vector<std::string> words = { "kaae", "sIN", "ndha", "rae", "kSha", "Y", "bhaa",
        "mama", "gedhara", "& [x]", "nDHa", "au", "kai", "1kai", "rk", "E" };
    std::string text;
    std::string expected;
    std::size_t w = 0;
    // 12000 lines of 1 to 9 words each. Lines where line % 5 is 0 end in a bare "\n", the rest in
    // CRLF.
    for (int line = 0; line < 12000; ++line) {
        std::string l;
        for (int k = 0; k < 1 + line % 9; ++k)
            l += words[(w++ * 7) % words.size()] + (k % 3 ? " " : "");
        const std::string lineBreak = line % 5 ? "\r\n" : "\n";
        // Each line after the first converts with its leading line feed, and the '\r' of a CRLF is
        // added to the expected text separately.
        const std::string converted = transliterate((line ? "\n" : "") + l);
        expected += converted.substr(0, converted.size() - 1); // without the end pad
        text += l;
        if (line + 1 < 12000) {
            text += lineBreak;
            if (lineBreak.size() == 2)
                expected += '\r';
        }
    }
    // A single end pad closes the whole text.
    expected += ' ';
    ASSERT_GT(text.size(), 200000u);
    EXPECT_EQ(transliterate(text), expected);

    std::vector<int> seen;
    EXPECT_EQ(transliterate(text,
                  [&](int p) {
                      seen.push_back(p);
                      return true;
                  }),
        expected);
    ASSERT_FALSE(seen.empty());
    // Progress over a long text stays sorted, has no repeated value and ends at 100.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}
