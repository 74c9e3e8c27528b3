/*
 * Layout arithmetic for the tool windows, as free functions on plain numbers with no state.
 * panelWidthAccepted is the test that titleClickWidth and splitterWidth both end with.
 * nextFloatShape builds its shapes through floatShapeAt. The gates turn a button's key and state
 * into run, beep or nothing.
 */
#include "mainwindow/core/toolwindows.h"

#include "platform/units/twips.h"

#include <algorithm>

namespace pelapad::mainwindow {

SidePanelLayout sidePanelLayout(int panelWidth)
{
    SidePanelLayout l;
    l.tabStripWidth = panelWidth - 155;
    l.pickerWidth = l.tabStripWidth - 90;
    // E.g. panel 4000: tab strip 3845, picker 3755, and 3755 / 392 = 9.58 rounds to 10 columns.
    l.columns = platform::roundHalfEven(l.pickerWidth / 392.0);
    l.closeLeft = panelWidth - 360;
    l.lineRight = panelWidth - 105;
    // The clipboard box only shows on a panel wider than 4320, e.g. 5000 gives it width 2560.
    l.clipboardShown = panelWidth > 4320;
    l.clipboardWidth = l.clipboardShown ? panelWidth - 2440 : 0;
    return l;
}

bool panelWidthAccepted(int width, int mainWidth)
{
    return width > kPanelDefaultWidth && width < mainWidth - 10800;
}

std::optional<int> titleClickWidth(int panelWidth, int mainWidth)
{
    // E.g. main 15000: from 3199 on the panel collapses to 2206, below that it expands to 4199.
    // 2206 is only accepted when main width is above 13006.
    const int width = panelWidth >= mainWidth - 11801 ? kPanelCollapsedWidth : mainWidth - 10801;
    if (!panelWidthAccepted(width, mainWidth))
        return std::nullopt;
    return width;
}

std::optional<int> splitterWidth(int candidate, int mainWidth)
{
    // E.g. main 15000: candidate 5000 becomes 4199, candidate 2000 becomes the collapsed 2206.
    if (candidate >= mainWidth - 10800)
        candidate = mainWidth - 10801;
    if (candidate <= kPanelDefaultWidth)
        candidate = kPanelCollapsedWidth;
    if (!panelWidthAccepted(candidate, mainWidth))
        return std::nullopt;
    return candidate;
}

PickerHeights pickerHeights(int panelHeight, int tabStripTop)
{
    PickerHeights h;
    // Clamped at zero for short panels, e.g. height 5000 with top 3480 gives a strip of 1420 and
    // pickers of 1000.
    h.tabStrip = std::max(0, panelHeight - tabStripTop - 100);
    h.picker = std::max(0, h.tabStrip - 420);
    return h;
}

FloatShape floatShapeAt(int height, bool toolbar1)
{
    FloatShape s;
    s.height = height;
    s.toolbar1 = toolbar1;
    s.width = toolbar1 ? 4920 : 5240;
    s.picture2Left = toolbar1 ? 4460 : 4780;
    return s;
}

FloatShape nextFloatShape(const FloatShape &shape)
{
    FloatShape s = shape;
    // Height 1290 shortens to 820, keeping the Toolbar1 state. Any other height with Toolbar1 off
    // goes back to 1290 with it on. With Toolbar1 on, it is switched off at the same height.
    if (shape.height == 1290) {
        s.height = 820;
    } else if (!shape.toolbar1) {
        s = floatShapeAt(1290, true);
    } else {
        s = floatShapeAt(shape.height, false);
    }
    return s;
}

int floatBarDefaultLeft(int mainWidth, int panelWidth, int barWidth)
{
    return mainWidth - panelWidth - barWidth - 400;
}

bool floatBarOffScreen(int left, int top, int screenWidth, int screenHeight, double twipsPerPixelX,
    double twipsPerPixelY)
{
    // 100 pixels become twips on each axis, e.g. left 18000 at 15 twips per pixel reaches 19500,
    // past a 19200 screen.
    return left + 100 * twipsPerPixelX > screenWidth || top + 100 * twipsPerPixelY > screenHeight;
}

Gate floatToolbar1Gate(std::u16string_view key, bool mainEnabled, bool hasDocument)
{
    if (!mainEnabled)
        return Gate::Beep;
    // Without a document only the openers run; everything else beeps.
    const bool opener = key == u"Open" || key == u"New" || key == u"Recent";
    if (!hasDocument && !opener)
        return Gate::Beep;
    return Gate::Run;
}

Gate floatToolbar2Gate(
    std::u16string_view key, bool mainEnabled, bool hasDocument, bool itemEnabled)
{
    if (!mainEnabled || !hasDocument)
        return Gate::Beep;
    // A disabled Paste does nothing silently, while disabled Cut, Copy, Redo or Undo beep.
    if (key == u"Paste")
        return itemEnabled ? Gate::Run : Gate::Nothing;
    if (key == u"Cut" || key == u"Copy" || key == u"Redo" || key == u"Undo")
        return itemEnabled ? Gate::Run : Gate::Beep;
    return Gate::Run;
}

PixelRect lensRect(int pointerX, int pointerY, double twipsPerPixelX, double twipsPerPixelY,
    int lensWidthTwips, int lensHeightTwips)
{
    PixelRect r;
    // At least one pixel each way, e.g. 1215 twips at 15 per pixel is 81 pixels, so left is
    // pointerX - 40.
    r.width = std::max(1, platform::twipsToPixelsHalfEven(lensWidthTwips, twipsPerPixelX));
    r.height = std::max(1, platform::twipsToPixelsHalfEven(lensHeightTwips, twipsPerPixelY));
    r.left = pointerX - r.width / 2;
    r.top = pointerY - r.height / 2;
    return r;
}

} // namespace pelapad::mainwindow
