/*
 * Tests the character map helpers: the list of codes 32 to 255 as single characters, the mapping
 * between list index and code, decoding through Windows-1252, the Alt key-code lines, where the
 * zoom box goes and how its setting is written. Each helper takes a list index, and index i stands
 * for code 32 + i.
 */
#include "document/core/charmap.h"

#include <QRect>

#include <gtest/gtest.h>

using namespace pelapad::document;

TEST(CharMap, HoldsCodes32To255InOrder)
{
    const QStringList entries = charMapEntries();
    // 256 - 32 = 224 entries, one per code from 32 to 255.
    ASSERT_EQ(entries.size(), 224);
    EXPECT_EQ(entries.first(), QStringLiteral(" "));
    // Index 33 is code 32 + 33 = 65.
    EXPECT_EQ(entries.at(33), QStringLiteral("A"));
    EXPECT_EQ(entries.last(), QString(QChar(0x00FF)));
    for (const QString &entry : entries)
        EXPECT_EQ(entry.size(), 1);
    EXPECT_EQ(charMapCode(0), 32);
    EXPECT_EQ(charMapCode(223), 255);
    // Indexes outside 0 to 223 map to -1.
    EXPECT_EQ(charMapCode(224), -1);
    EXPECT_EQ(charMapCode(-1), -1);
    // An index out of range gives an empty entry; the key-code lines below are empty for it too.
    EXPECT_EQ(charMapEntry(224), QString());
}

TEST(CharMap, CodesReadThroughTheHouseCodec)
{
    // Windows-1252 gives 0x80 the euro sign; an unassigned byte keeps its own control point.
    EXPECT_EQ(charMapEntry(0x80 - 32), QString(QChar(0x20AC)));
    EXPECT_EQ(charMapEntry(0x81 - 32), QString(QChar(0x0081)));
    EXPECT_EQ(charMapEntry(0x9D - 32), QString(QChar(0x009D)));
    EXPECT_EQ(charMapEntry(0xE0 - 32), QString(QChar(0x00E0)));
}

TEST(CharMap, KeyCodeLines)
{
    struct Row
    {
        int index;
        const char16_t *plain;
        const char16_t *withCharacter;
    };
    // Codes 32 and 65 are written with three digits, 200 and 255 with a leading 0 and four; the
    // long form appends the character itself, a blank for code 32.
    const Row rows[] = {
        { 33, u"Keycode : Alt + 065", u"Keycode : Alt + 065 And Character: A" },
        { 0, u"Keycode : Alt + 032", u"Keycode : Alt + 032 And Character:  " },
        { 168, u"Keycode : Alt + 0200", u"Keycode : Alt + 0200 And Character: \u00C8" },
        { 223, u"Keycode : Alt + 0255", u"Keycode : Alt + 0255 And Character: \u00FF" },
        { 224, u"", u"" },
    };
    for (const Row &r : rows) {
        EXPECT_EQ(keyCodeText(r.index), QString::fromUtf16(r.plain));
        EXPECT_EQ(keyCodeWithCharacter(r.index), QString::fromUtf16(r.withCharacter));
    }
}

TEST(CharMap, ZoomBoxFollowsThePointerInsideTheList)
{
    struct Row
    {
        QPoint current;
        double x, y;
        QSize area;
        QPoint expected;
    };
    // Positions and sizes are in twips, and the box is kZoomBoxTwips square.
    const QPoint before(1000, 2000);
    const QSize list(6000, 5000);
    // Traced from the rows: the box goes 400 left of and 750 below the pointer, 1500 to 1100 and
    // 300 to 1050; left of x 420 it keeps the current left; with no room below it goes 1650 above,
    // 3351 to 1701; at the right edge it is pulled back inside the list; when neither fits it goes
    // to the top.
    const Row rows[] = {
        { before, 1500, 300, list, QPoint(1100, 1050) },
        { before, 420, 3350, list, QPoint(20, 4100) }, // the last place with room below
        { before, 419, 300, list, QPoint(1000, 1050) }, // near the left edge: left stays
        { before, 1500, 3351, list, QPoint(1100, 1701) }, // no room below: above the pointer
        { before, 0, 5000, list, QPoint(1000, 3350) }, // the bottom row: above, off the key code
        { before, 5900, 300, list, QPoint(5100, 1050) }, // the right edge: inside the list
        { before, 1500, 1000, QSize(6000, 2000), QPoint(1100, 0) }, // no room either way: top
        { QPoint(-50, -50), 300, 300, list, QPoint(0, 1050) }, // never outside the list
    };
    for (const Row &r : rows) {
        const QPoint place = zoomBoxPosition(r.current, r.x, r.y, r.area);
        EXPECT_EQ(place, r.expected) << r.x << ' ' << r.y;
        const QRect box(place, QSize(kZoomBoxTwips, kZoomBoxTwips));
        // Whatever the row, the whole box must lie within the list.
        EXPECT_TRUE(QRect(QPoint(), r.area).contains(box)) << r.x << ' ' << r.y;
    }
}

TEST(CharMap, OnlyTrueTurnsTheZoomBoxOn)
{
    EXPECT_TRUE(zoomBoxOn(QStringLiteral("True")));
    // Only the exact text True turns it on; other letter case, digits and empty text are off.
    for (const char16_t *text : { u"False", u"true", u"1", u"" })
        EXPECT_FALSE(zoomBoxOn(QString::fromUtf16(text)));
    EXPECT_EQ(zoomBoxSetting(true), QStringLiteral("True"));
    EXPECT_EQ(zoomBoxSetting(false), QStringLiteral("False"));
}
