#pragma once

// The arithmetic of the main window's tool windows, in twips unless said: the side panel's
// widths and layout, the floating toolbar's shapes, place and button gating, and the zoom
// window's lens.

#include <optional>
#include <string_view>

namespace pelapad::mainwindow {

// --- side panel ------------------------------------------------------------------------------
inline constexpr int kPanelDefaultWidth = 2205;
inline constexpr int kPanelCollapsedWidth = 2206;

struct SidePanelLayout
{
    int tabStripWidth = 0;
    int pickerWidth = 0;
    int columns = 0;
    int closeLeft = 0; // Image2 and Label5
    int lineRight = 0; // Line1's X2
    bool clipboardShown = false; // RichTextBox2 and Label8
    int clipboardWidth = 0;
};

SidePanelLayout sidePanelLayout(int panelWidth);
// 2205 < width < main width - 10800.
bool panelWidthAccepted(int width, int mainWidth);
// The title click: collapse from main width - 11801 on, else expand; nothing when the result
// is not accepted (a main window narrower than 13007).
std::optional<int> titleClickWidth(int panelWidth, int mainWidth);
// The splitter released with its candidate width, clamped into the accepted range.
std::optional<int> splitterWidth(int candidate, int mainWidth);
// The tab strip's and the pickers' heights for the panel's height (tab strip top 3480).
struct PickerHeights
{
    int tabStrip = 0;
    int picker = 0;
};
PickerHeights pickerHeights(int panelHeight, int tabStripTop);

// --- floating toolbar --------------------------------------------------------------------------
struct FloatShape
{
    int height = 1290;
    int width = 4920;
    bool toolbar1 = true;
    int picture2Left = 4460;
    bool operator==(const FloatShape &) const = default;
};

// The shape a load gives a stored height and Toolbar1 state.
FloatShape floatShapeAt(int height, bool toolbar1);
// The size button: full -> short -> narrow -> full.
FloatShape nextFloatShape(const FloatShape &shape);
int floatBarDefaultLeft(int mainWidth, int panelWidth, int barWidth);
// A stored place 100 pixels or less from beyond the right or bottom edge goes back to the default.
bool floatBarOffScreen(int left, int top, int screenWidth, int screenHeight, double twipsPerPixelX,
    double twipsPerPixelY);

enum class Gate { Run, Beep, Nothing };
// Toolbar1 (file commands): a locked main window means no new work at all; without a
// document only "Open", "New" and "Recent" run.
Gate floatToolbar1Gate(std::u16string_view key, bool mainEnabled, bool hasDocument);
// Toolbar2 (editing commands), with the state of the Edit item the button follows.
Gate floatToolbar2Gate(
    std::u16string_view key, bool mainEnabled, bool hasDocument, bool itemEnabled);

// --- zoom window ---------------------------------------------------------------------------------
struct PixelRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect &) const = default;
};

// The lens, 1215 x 975 twips unless told otherwise, centred on the pointer, in screen pixels.
PixelRect lensRect(int pointerX, int pointerY, double twipsPerPixelX, double twipsPerPixelY,
    int lensWidthTwips = 1215, int lensHeightTwips = 975);

} // namespace pelapad::mainwindow
