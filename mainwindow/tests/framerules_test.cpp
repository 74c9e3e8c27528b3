/*
 * Table-driven checks of frame rules that need no window. They cover when emptying the clipboard
 * is asked about, which tags give a built-in text style, and the fixed title and first-run texts.
 */
#include "mainwindow/core/framerules.h"

#include <gtest/gtest.h>

using namespace pelapad::mainwindow;

TEST(FrameRules, ClipboardQuestionThresholds)
{
    struct Row
    {
        ClipboardContents c;
        bool asks;
    };
    // Each limit is inclusive. 1000 characters of RTF or of text and a picture area of 1750000
    // still pass without a question, and one more in any single field is enough to ask.
    const Row rows[] = {
        { { 0, 0, 0 }, false },
        { { 1000, 1000, 1750000 }, false },
        { { 1001, 0, 0 }, true },
        { { 0, 1001, 0 }, true },
        { { 0, 0, 1750001 }, true },
    };
    for (const Row &r : rows)
        EXPECT_EQ(asksToClearClipboard(r.c), r.asks)
            << r.c.rtfLength << ' ' << r.c.textLength << ' ' << r.c.pictureArea;
}

TEST(FrameRules, PredefinedStyles)
{
    auto s0 = predefinedStyle(QStringLiteral("0"));
    ASSERT_TRUE(s0);
    EXPECT_EQ(s0->bold, true);
    EXPECT_EQ(s0->underline, true);
    EXPECT_FALSE(s0->italic);

    auto s1 = predefinedStyle(QStringLiteral("1"));
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(s1->fontSize, 12);
    EXPECT_EQ(s1->bold, false);
    EXPECT_EQ(s1->italic, false);

    EXPECT_EQ(predefinedStyle(QStringLiteral("3"))->color, 0xFF);
    EXPECT_EQ(predefinedStyle(QStringLiteral("4"))->color, 0xFF0000);
    EXPECT_EQ(predefinedStyle(QStringLiteral("4"))->fontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(predefinedStyle(QStringLiteral("5"))->indent, 200);
    // Only the tags "0" to "5" give a style. "6", "7", the empty tag, "00" and "-1" give none, so
    // "00" is not read as tag 0.
    for (const char *tag : { "6", "7", "", "00", "-1" })
        EXPECT_FALSE(predefinedStyle(QString::fromLatin1(tag))) << tag;
}

TEST(FrameRules, Texts)
{
    EXPECT_EQ(newDocumentTitle(3), QStringLiteral("New Sinhala Document 3"));
    // The question must span seven lines joined by six CR LF pairs.
    EXPECT_EQ(firstRunQuestion().count(QStringLiteral("\r\n")), 6);
    EXPECT_TRUE(
        firstRunQuestion().endsWith(QStringLiteral("Do you want to restart Pelapad now ?")));
    // Pelapad restarts, never the machine.
    EXPECT_FALSE(firstRunQuestion().contains(QStringLiteral("computer")));
    EXPECT_FALSE(firstRunQuestion().contains(QStringLiteral("machine")));
}
