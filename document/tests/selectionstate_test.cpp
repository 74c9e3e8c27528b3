/*
 * Tests the status bar texts, the caret label with its timer flag, the mapping between colour
 * values and colour box rows, the toolbar state built from a selection's format, and the parsing
 * of size text.
 */
#include "document/core/selectionstate.h"

#include <gtest/gtest.h>

using namespace pelapad::document;

TEST(SelectionState, StatusPanelOneCutsTheCaptionAndGivesKilobytes)
{
    struct Row
    {
        const char16_t *caption;
        qsizetype rtfLength;
        const char16_t *expected;
    };
    // The size is the RTF length in KB rounded to two places: 12636 / 1024 = 12.339 gives 12.34,
    // 1023 gives 1, and 512 gives 0.5.
    const Row rows[] = {
        { u"New Sinhala Document 12", 2048,
            u"Status : New Sinhala Document.. Now Active. ( 2 KB )" },
        { u"a.rtf", 512, u"Status : a.rtf.. Now Active. ( 0.5 KB )" },
        { u"/home/user/letters/x.rtf", 12636,
            u"Status : /home/user/letters/x.. Now Active. ( 12.34 KB )" },
        { u"", 0, u"Status : .. Now Active. ( 0 KB )" },
        { u"b", 1023, u"Status : b.. Now Active. ( 1 KB )" },
    };
    for (const Row &r : rows)
        EXPECT_EQ(activeStatusText(QString::fromUtf16(r.caption), r.rtfLength),
            QString::fromUtf16(r.expected));
}

TEST(SelectionState, StatusPanelTwoHasThreeBlanksBeforeCol)
{
    EXPECT_EQ(caretStatusText(1, 1), QStringLiteral("Line : 1   Col : 1"));
    EXPECT_EQ(caretStatusText(12, 40), QStringLiteral("Line : 12   Col : 40"));
}

TEST(SelectionState, CaretLabel)
{
    struct Row
    {
        int line, lastBefore, textLength, selLength;
        const char16_t *text;
        bool restart;
        int lastAfter;
    };
    // A line change shows the line and restarts the timer; within a line the character count
    // shows; more than ten selected characters show the selection count and restart the timer.
    const Row rows[] = {
        { 2, 1, 50, 0, u"Line : 2", true, 2 }, // to another line
        { 2, 2, 50, 0, u"Characters : 50", false, 2 }, // within the line
        { 2, 2, 50, 10, u"Characters : 50", false, 2 }, // ten selected: not yet counted
        { 2, 2, 50, 11, u"Selected : 11", true, 2 },
        { 3, 2, 50, 11, u"Selected : 11", true, 3 },
    };
    for (const Row &r : rows) {
        // caretLabel updates last to the caret's line through the reference; each row gives its
        // value before and after.
        int last = r.lastBefore;
        const CaretLabel label = caretLabel(r.line, last, r.textLength, r.selLength);
        EXPECT_EQ(label.text, QString::fromUtf16(r.text));
        EXPECT_EQ(label.restartTimer3, r.restart);
        EXPECT_EQ(last, r.lastAfter);
    }
}

TEST(SelectionState, ColorRows)
{
    // colorBoxRows gives six rows, so a value appended to the list becomes row 6, and colorRowOf
    // finds nothing, -1, until then.
    QStringList rows = colorBoxRows();
    EXPECT_EQ(colorRowOf(0x000000, rows), 0);
    EXPECT_EQ(colorRowOf(0xFF0000, rows), 1);
    EXPECT_EQ(colorRowOf(0x0000FF, rows), 2);
    EXPECT_EQ(colorRowOf(0x00FF00, rows), 3);
    EXPECT_EQ(colorRowOf(0xFF00FF, rows), 4);
    EXPECT_EQ(colorRowOf(12345, rows), -1);
    rows << QStringLiteral("12345");
    EXPECT_EQ(colorRowOf(12345, rows), 6);
    EXPECT_EQ(colorOfRow(2, rows), 255);
    EXPECT_EQ(colorOfRow(6, rows), 12345);
    // The row kCustomColorRow, rows past the end and -1 give no colour.
    EXPECT_EQ(colorOfRow(kCustomColorRow, rows), std::nullopt);
    EXPECT_EQ(colorOfRow(7, rows), std::nullopt);
    EXPECT_EQ(colorOfRow(-1, rows), std::nullopt);
}

TEST(SelectionState, FrameState)
{
    SelectionFormat mixed; // every value mixed
    // With every value mixed and nothing selected or on the clipboard, every flag is off and
    // bullet and strikethrough have no value.
    auto state = frameSelectionState(mixed, 0, {}, false, false);
    EXPECT_FALSE(state.bold || state.italic || state.underline);
    EXPECT_FALSE(state.alignLeft || state.center || state.alignRight);
    EXPECT_FALSE(state.bullet.has_value() || state.strikeThru.has_value());
    EXPECT_FALSE(state.canCopy || state.canPaste || state.canPasteText);

    SelectionFormat format { true, false, true, false, true, 1 };
    // Traced from the rows: alignment 1 gives right and 2 centre; a second argument of 3 enables
    // copying where 0 does not; the second clipboard flag alone enables paste but not paste-text,
    // the third enables paste-text; the last two arguments set undo and redo.
    state = frameSelectionState(format, 3, { false, true, false }, true, true);
    EXPECT_TRUE(state.bold && state.underline && !state.italic);
    EXPECT_TRUE(state.alignRight && !state.alignLeft && !state.center);
    EXPECT_EQ(state.bullet, true);
    EXPECT_EQ(state.strikeThru, false);
    EXPECT_TRUE(state.canCopy);
    EXPECT_TRUE(state.canPaste); // a picture alone
    EXPECT_FALSE(state.canPasteText);
    EXPECT_TRUE(state.canUndo && state.canRedo);

    format.alignment = 2;
    EXPECT_TRUE(frameSelectionState(format, 0, { true, false, false }, false, false).center);
    EXPECT_TRUE(frameSelectionState(format, 0, { false, false, true }, false, false).canPasteText);
}

TEST(SelectionState, Numbers)
{
    // Blanks around the number are allowed; an empty text or one with a unit gives nullopt.
    EXPECT_EQ(numberIn(QStringLiteral("12")), 12.0);
    EXPECT_EQ(numberIn(QStringLiteral(" 10.5 ")), 10.5);
    EXPECT_EQ(numberIn(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(numberIn(QStringLiteral("12pt")), std::nullopt);
    EXPECT_EQ(sizeText(12), QStringLiteral("12"));
    // Whole sizes are written without a decimal point.
    EXPECT_EQ(sizeText(10.5), QStringLiteral("10.5"));
}
