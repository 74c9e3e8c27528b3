/*
 * Unit tests for the tip helpers. tipLines turns raw file bytes into lines, and readTips loads a
 * file into an optional list. randomTipNumber maps a fraction in [0, 1) to a tip number, and
 * clockSeededRandom supplies such fractions. tipsSwitchedOn and tipsSettingValue read and write
 * the startup setting. The tests share no state, and each file test makes its own temporary
 * folder.
 */
#include "shell/core/tips.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

// One table row: the bytes handed to tipLines and the lines it must give back, with name becoming
// the test's suffix.
struct LinesCase
{
    const char *name;
    QByteArray bytes;
    QStringList lines;
};

class TipLines : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(TipLines, EveryLineIsATip)
{
    EXPECT_EQ(tipLines(GetParam().bytes), GetParam().lines);
}

// The rows show that CRLF, a lone CR and a lone LF each end a line. A final break adds no empty
// line, while empty lines in between stay. The bytes are read as Windows-1252, as the last row's
// expected string shows.
INSTANTIATE_TEST_SUITE_P(Files, TipLines,
    ::testing::Values(LinesCase { "empty", QByteArray(), {} },
        LinesCase { "crlf", "one\r\ntwo\r\n", { u"one"_s, u"two"_s } },
        LinesCase { "noFinalBreak", "one\r\ntwo", { u"one"_s, u"two"_s } },
        LinesCase {
            "emptyLinesKept", "one\r\n\r\ntwo\r\n\r\n", { u"one"_s, u""_s, u"two"_s, u""_s } },
        LinesCase { "onlyABreak", "\r\n", { u""_s } },
        LinesCase { "loneCrAndLf", "a\rb\nc", { u"a"_s, u"b"_s, u"c"_s } },
        LinesCase { "windows1252", "caf\xe9 \x93quoted\x94 \x81\r\n",
            { u"caf\u00e9 \u201cquoted\u201d \u0081"_s } }),
    [](const auto &p) { return std::string(p.param.name); });

// A null path, an absent file and a folder under the file's name all give an empty optional, not
// an empty list.
TEST(ReadTips, MissingEmptyPathOrFolderGiveNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(readTips(QString()));
    EXPECT_FALSE(readTips(dir.filePath(u"Tips.TXT"_s)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Tips.TXT"_s));
    EXPECT_FALSE(readTips(dir.filePath(u"Tips.TXT"_s)));
}

// An existing zero-byte file gives a present but empty list, which keeps it apart from a missing
// file.
TEST(ReadTips, AnEmptyFileHasNoTips)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"Tips.TXT"_s);
    QFile(path).open(QIODevice::WriteOnly);
    const auto tips = readTips(path);
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->isEmpty());
}

// The expected numbers fit floor(r * count) + 1. For example, 0.3333 * 3 = 0.9999 gives 1 and
// 0.3334 * 3 = 1.0002 gives 2. The largest double below 1 still gives 3, and a count of 0 still
// gives 1.
TEST(RandomTipNumber, CoversOneToCountEvenly)
{
    EXPECT_EQ(randomTipNumber(0.0, 3), 1);
    EXPECT_EQ(randomTipNumber(0.3333, 3), 1);
    EXPECT_EQ(randomTipNumber(0.3334, 3), 2);
    EXPECT_EQ(randomTipNumber(0.6667, 3), 3);
    EXPECT_EQ(randomTipNumber(0.99999999999999989, 3), 3);
    EXPECT_EQ(randomTipNumber(0.5, 1), 1);
    EXPECT_EQ(randomTipNumber(0.5, 0), 1);
}

// Three thousand draws over three tips expect about 1000 each. Requiring more than 800 per tip
// catches a skewed or stuck source while leaving room for chance.
TEST(RandomTipNumber, ClockSeededSourceSpreadsOverThreeTips)
{
    const RandomSource random = clockSeededRandom();
    std::array<int, 3> seen {};
    for (int i = 0; i < 3000; ++i) {
        const double r = random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++seen[static_cast<std::size_t>(randomTipNumber(r, 3) - 1)];
    }
    for (const int n : seen)
        EXPECT_GT(n, 800); // 1000 expected each
}

// Off comes from text with no leading number, or whose number is zero, with spaces allowed. A
// nonzero leading number keeps tips on, even when letters follow, as in 1abc, or when it is a
// fraction such as 0.5. The writer side stores only "1" or "0".
TEST(TipsSetting, OnlyANumberZeroSwitchesTheWindowOff)
{
    for (const QString &off : { u"0"_s, u""_s, u"no"_s, u"0.0"_s, u"-0"_s, u" 0 "_s })
        EXPECT_FALSE(tipsSwitchedOn(off)) << off.toStdString();
    for (const QString &on : { u"1"_s, u"2"_s, u"-1"_s, u" 1"_s, u"1abc"_s, u"0.5"_s })
        EXPECT_TRUE(tipsSwitchedOn(on)) << on.toStdString();
    EXPECT_EQ(tipsSettingValue(true), u"1"_s);
    EXPECT_EQ(tipsSettingValue(false), u"0"_s);
}

// The expected text ends in a space, which callers must not trim.
TEST(TipsNotFound, NamesTheFileAndEndsInABlank)
{
    EXPECT_EQ(tipsNotFoundText(), u"That the Tips.TXT file was not found? "_s);
}

} // namespace
