/*
 * Tests ScaleFontSizesUp and ScaleFontSizesDown, which add or subtract four from each RTF \fsN
 * size in a string and also store the result in the argument. The table shows which tokens count:
 * lower-case \fs after an unescaped backslash, a whole number without a leading zero, ended by a
 * backslash or a space. Up leaves sizes above 144 alone and down leaves sizes below 8 alone.
 */
#include "shell/core/fontsizes.h"

#include <gtest/gtest.h>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

// Takes the text by value so the call cannot change the table rows it is given.
QString up(QString rtf)
{
    return ScaleFontSizesUp(rtf);
}

QString down(QString rtf)
{
    return ScaleFontSizesDown(rtf);
}

} // namespace

TEST(ScaleFontSizes, OnlyWholeSizeTokensFollowedByBackslashOrBlank)
{
    struct Row
    {
        QString in, up, down;
    };
    // In the \bin row the six characters after \bin6 and its space, the first \fs24 and its blank,
    // are skipped as data, so only the second token changes.
    const Row rows[] = {
        { u"\\fs24\\"_s, u"\\fs28\\"_s, u"\\fs20\\"_s },
        { u"\\fs24 "_s, u"\\fs28 "_s, u"\\fs20 "_s },
        { u"\\fs146 "_s, u"\\fs146 "_s, u"\\fs142 "_s },
        { u"\\fs148 "_s, u"\\fs148 "_s, u"\\fs144 "_s },
        { u"\\fs150 "_s, u"\\fs150 "_s, u"\\fs150 "_s },
        { u"\\fs24}"_s, u"\\fs24}"_s, u"\\fs24}"_s },
        { u"\\fs24"_s, u"\\fs24"_s, u"\\fs24"_s },
        { u"\\fs24\r\n"_s, u"\\fs24\r\n"_s, u"\\fs24\r\n"_s },
        { u"\\fs8\\b"_s, u"\\fs12\\b"_s, u"\\fs4\\b"_s },
        { u"\\fs6 "_s, u"\\fs10 "_s, u"\\fs6 "_s },
        { u"\\fs0 "_s, u"\\fs4 "_s, u"\\fs0 "_s },
        { u"\\fs024 "_s, u"\\fs024 "_s, u"\\fs024 "_s },
        { u"\\fs-4 "_s, u"\\fs-4 "_s, u"\\fs-4 "_s },
        { u"\\FS24 "_s, u"\\FS24 "_s, u"\\FS24 "_s },
        { u"\\fsx24 "_s, u"\\fsx24 "_s, u"\\fsx24 "_s },
        { u"\\ffs24 "_s, u"\\ffs24 "_s, u"\\ffs24 "_s },
        { u"fs24 "_s, u"fs24 "_s, u"fs24 "_s },
        // escaped text is not a size
        { u"\\\\fs24 "_s, u"\\\\fs24 "_s, u"\\\\fs24 "_s },
        { u"\\\\\\fs24 "_s, u"\\\\\\fs28 "_s, u"\\\\\\fs20 "_s },
        { u"\\'5cfs24 "_s, u"\\'5cfs24 "_s, u"\\'5cfs24 "_s },
        // neighbours sharing a backslash both change
        { u"\\fs24\\fs24\\fs10 x"_s, u"\\fs28\\fs28\\fs14 x"_s, u"\\fs20\\fs20\\fs6 x"_s },
        { u"{\\rtf1{\\f0\\fs20 a}\\par\\pard\\fs36 b\\fs20\\'e4}"_s,
            u"{\\rtf1{\\f0\\fs24 a}\\par\\pard\\fs40 b\\fs24\\'e4}"_s,
            u"{\\rtf1{\\f0\\fs16 a}\\par\\pard\\fs32 b\\fs16\\'e4}"_s },
        // raw binary data is skipped whole
        { u"\\bin6 \\fs24 \\fs24 "_s, u"\\bin6 \\fs24 \\fs28 "_s, u"\\bin6 \\fs24 \\fs20 "_s },
        { u"\\"_s, u"\\"_s, u"\\"_s },
        { QString(), QString(), QString() },
    };
    for (const Row &r : rows) {
        EXPECT_EQ(up(r.in), r.up) << r.in.toStdString();
        EXPECT_EQ(down(r.in), r.down) << r.in.toStdString();
    }
}

TEST(ScaleFontSizes, ResultIsAlsoLeftInTheArgument)
{
    QString rtf = u"\\fs24 x"_s;
    EXPECT_EQ(ScaleFontSizesUp(rtf), u"\\fs28 x"_s);
    EXPECT_EQ(rtf, u"\\fs28 x"_s);
    EXPECT_EQ(ScaleFontSizesDown(rtf), u"\\fs24 x"_s);
    EXPECT_EQ(rtf, u"\\fs24 x"_s);
}

TEST(ScaleFontSizes, UpThenDownRestoresSizes4To144)
{
    for (int size = 0; size <= 144; ++size) {
        const QString token = u"\\fs"_s + QString::number(size);
        const QString rtf = token + u"\\b x"_s + token + u" y"_s;
        // Sizes 0 to 3 go up by four, but down does not lower 4 to 7, so they come back four
        // larger.
        const int expected = size < 4 ? size + 4 : size;
        const QString back = down(up(rtf));
        const QString want = u"\\fs"_s + QString::number(expected) + u"\\b x\\fs"_s
            + QString::number(expected) + u" y"_s;
        EXPECT_EQ(back, want) << size;
    }
}
