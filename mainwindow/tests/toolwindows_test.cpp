/*
 * Checks the pure layout arithmetic behind the side panel, the floating toolbar, the toolbar
 * buttons' gating and the zoom lens. Every expected number can be traced from the panel width, the
 * main window width or the screen size given, and none needs a window. The lens alone works in
 * pixels, through PixelRect.
 */
#include "mainwindow/core/toolwindows.h"

#include <QString>

#include <gtest/gtest.h>

using namespace pelapad::mainwindow;

TEST(SidePanel, LayoutFollowsThePanelWidth)
{
    // Traced for 2500: the tab strip is 2500 - 155 = 2345 and the picker 2345 - 90 = 2255. Columns
    // are 2255 / 392 = 5.75, which rounds to 6. The close button sits at 2500 - 360 = 2140 and the
    // line ends at 2500 - 105 = 2395.
    const SidePanelLayout narrow = sidePanelLayout(2500);
    EXPECT_EQ(narrow.tabStripWidth, 2345);
    EXPECT_EQ(narrow.pickerWidth, 2255);
    EXPECT_EQ(narrow.columns, 6); // 5.75
    EXPECT_EQ(narrow.closeLeft, 2140);
    EXPECT_EQ(narrow.lineRight, 2395);
    EXPECT_FALSE(narrow.clipboardShown);
    // A half goes to the even number: 2205 - 155 - 90 = 1960 = 5 x 392.
    EXPECT_EQ(sidePanelLayout(2205 + 196).columns, 6); // 5.5
    // 6.5 giving 6 rules out rounding every half upward.
    EXPECT_EQ(sidePanelLayout(2205 + 588).columns, 6); // 6.5
    // The clipboard part shows only on a wide panel: 4320 still hides it, while 4559 shows it 2119
    // wide, which is 2440 less than the panel.
    EXPECT_FALSE(sidePanelLayout(4320).clipboardShown);
    const SidePanelLayout wide = sidePanelLayout(4559);
    EXPECT_TRUE(wide.clipboardShown);
    EXPECT_EQ(wide.clipboardWidth, 2119);
}

TEST(SidePanel, TitleClickAndSplitterKeepTheWidthInRange)
{
    // A title click toggles between the collapsed width 2206 and the open width 4559. With a 15360
    // main window, any width from 15360 - 11801 = 3559 up counts as open and collapses. A main
    // window of 13006 gives no width at all, while 13007 works.
    EXPECT_EQ(titleClickWidth(2206, 15360), 4559);
    EXPECT_EQ(titleClickWidth(4559, 15360), 2206);
    EXPECT_EQ(titleClickWidth(3559, 15360), 2206); // from main width - 11801 on it collapses
    EXPECT_EQ(titleClickWidth(3558, 15360), 4559);
    EXPECT_EQ(titleClickWidth(2206, 13006), std::nullopt); // too narrow a main window
    EXPECT_EQ(titleClickWidth(2206, 13007), 2206);
    // The splitter clamps its width into 2206..4559. With a main window of 12000 it gives nullopt
    // instead.
    EXPECT_EQ(splitterWidth(-5000, 15360), 2206);
    EXPECT_EQ(splitterWidth(100000, 15360), 4559);
    EXPECT_EQ(splitterWidth(3000, 15360), 3000);
    EXPECT_EQ(splitterWidth(3000, 12000), std::nullopt);
    // Both heights follow the second argument here: 3470 is 10 less than 3480, and 3050 is 430
    // less.
    const PickerHeights h = pickerHeights(7050, 3480);
    EXPECT_EQ(h.tabStrip, 3470);
    EXPECT_EQ(h.picker, 3050);
}

TEST(FloatBar, SizeButtonCyclesThreeShapes)
{
    // The size button cycles through three shapes and back to full. Full is 1290 high and 4920
    // wide. Short is 820 high. Narrow is 5240 wide with the flag false. In every shape the last
    // field is 460 less than the width.
    const FloatShape full = floatShapeAt(1290, true);
    EXPECT_EQ(full, (FloatShape { 1290, 4920, true, 4460 }));
    const FloatShape shortShape = nextFloatShape(full);
    EXPECT_EQ(shortShape, (FloatShape { 820, 4920, true, 4460 }));
    const FloatShape narrow = nextFloatShape(shortShape);
    EXPECT_EQ(narrow, (FloatShape { 820, 5240, false, 4780 }));
    EXPECT_EQ(nextFloatShape(narrow), full);
    // A narrow bar keeps whatever height it had.
    EXPECT_EQ(nextFloatShape(floatShapeAt(1000, true)), (FloatShape { 1000, 5240, false, 4780 }));
    EXPECT_EQ(floatBarDefaultLeft(15360, 2205, 4920), 7835);
    // A left of 13860 is the last position still on screen, 1500 short of the 15360 edge. A top of
    // 10100 is off screen. Large negative positions are expected to count as on screen.
    EXPECT_TRUE(floatBarOffScreen(100000, 2100, 15360, 11520, 15, 15));
    EXPECT_FALSE(floatBarOffScreen(13860, 2100, 15360, 11520, 15, 15));
    EXPECT_TRUE(floatBarOffScreen(13861, 2100, 15360, 11520, 15, 15));
    EXPECT_TRUE(floatBarOffScreen(0, 10100, 15360, 11520, 15, 15));
    EXPECT_FALSE(floatBarOffScreen(-50000, -50000, 15360, 11520, 15, 15));
}

TEST(FloatBar, Gating)
{
    struct Case
    {
        const char16_t *key;
        bool toolbar2, enabled, document, item;
        Gate gate;
    };
    // Open, New and Recent run from the first bar with no document, while Save needs one. A
    // disabled bar beeps for every key. On the second bar, a missing item beeps for Cut and Undo,
    // does nothing for Paste and still runs Find. Paste with no document beeps.
    const Case cases[] = {
        { u"Open", false, true, false, true, Gate::Run },
        { u"New", false, true, false, true, Gate::Run },
        { u"Recent", false, true, false, true, Gate::Run },
        { u"Save", false, true, false, true, Gate::Beep },
        { u"Save", false, true, true, true, Gate::Run },
        { u"Open", false, false, false, true, Gate::Beep },
        { u"Open", false, false, true, true, Gate::Beep },
        { u"Print", false, false, true, true, Gate::Beep },
        { u"Cut", true, true, true, false, Gate::Beep },
        { u"Cut", true, true, true, true, Gate::Run },
        { u"Paste", true, true, true, false, Gate::Nothing },
        { u"Paste", true, true, false, true, Gate::Beep },
        { u"Undo", true, true, true, false, Gate::Beep },
        { u"Find", true, true, true, false, Gate::Run },
        { u"Find", true, false, true, true, Gate::Beep },
    };
    for (const Case &c : cases) {
        const Gate got = c.toolbar2 ? floatToolbar2Gate(c.key, c.enabled, c.document, c.item)
                                    : floatToolbar1Gate(c.key, c.enabled, c.document);
        EXPECT_EQ(got, c.gate) << QString::fromUtf16(c.key).toStdString();
    }
}

TEST(Zoom, LensIsCentredOnThePointer)
{
    // The lens size is taken from the two scale arguments, and its corner sits half that size,
    // rounded down, left of and above the pointer: 81 / 2 gives 40 and 65 / 2 gives 32.
    EXPECT_EQ(lensRect(500, 400, 15, 15), (PixelRect { 500 - 40, 400 - 32, 81, 65 }));
    // 1215 / 10 = 121.5 goes to 122, 975 / 10 = 97.5 to 98.
    EXPECT_EQ(lensRect(0, 0, 10, 10), (PixelRect { -61, -49, 122, 98 }));
}
