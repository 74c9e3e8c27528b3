#pragma once

// Where everything of the print preview goes, as a pure function of the window's size, the
// page's size, the zoom and the scroll bars: the toolbar, the page tabs, the viewport, the zoom
// image of the page, its shadows, the four margin guides, the visible-area indicator and the
// scroll bars. All lengths are twips.

#include <QRectF>
#include <QString>

namespace pelapad::print {

// The margin guides' distances from the page's edges at 100 %.
struct GuideDistances
{
    int left = 320;
    int right = 560;
    int top = 440;
    int bottom = 600;
};

struct PreviewLayoutInput
{
    double innerWidth = 0; // the window's client area
    double innerHeight = 0;
    double outerWidth = 0; // with its frame
    double outerHeight = 0;
    double toolbarHeight = 0;
    double tabHeight = 0;
    double pageWidth = 0; // the page picture
    double pageHeight = 0;
    int zoom = 100; // percent
    double vbarWidth = 0;
    double hbarHeight = 0;
    double pageNumWidth = 0;
    double pageNumHeight = 0;
    int hValue = 0; // scroll bar values
    int vValue = 0;
    GuideDistances guides;
};

struct ScrollBarSetup
{
    bool visible = false;
    int maximum = 0;
    int largeChange = 0;
    bool operator==(const ScrollBarSetup &) const = default;
};

struct PreviewLayout
{
    QRectF toolbar;
    double doneLeft = 0; // the "&Done" button, inside the toolbar
    QRectF tabs;
    QRectF viewport;
    // Inside the viewport:
    QRectF image;
    QRectF rightShadow;
    QRectF bottomShadow;
    QRectF guideRight;
    QRectF guideLeft;
    QRectF guideTop;
    QRectF guideBottom;
    QRectF pageNum;
    QRectF vbar;
    QRectF hbar;
    ScrollBarSetup vertical;
    ScrollBarSetup horizontal;
    bool cornerVisible = false;
    QString visibleArea; // "100% of 100%"
};

// Whole-number rounding with halves to the even neighbour.
int roundHalfEven(double value);

PreviewLayout previewLayout(const PreviewLayoutInput &in);

// The zoom list: "200%" down to "30%" in steps of ten.
QStringList zoomList();

} // namespace pelapad::print
