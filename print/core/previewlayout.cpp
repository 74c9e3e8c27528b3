#include "print/core/previewlayout.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pelapad::print {

int roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

QStringList zoomList()
{
    QStringList items;
    for (int percent = 200; percent >= 30; percent -= 10)
        items << QStringLiteral("%1%").arg(percent);
    return items;
}

PreviewLayout previewLayout(const PreviewLayoutInput &in)
{
    PreviewLayout out;
    const double z = in.zoom / 100.0;
    // Products of the zoom are 16-bit products divided by 100.
    auto zoomed = [&](int factor) { return double(in.zoom * factor) / 100.0; };

    // The window: toolbar on top, tabs at the foot, the viewport between them.
    out.toolbar = QRectF(80, 40, in.innerWidth - 100, in.toolbarHeight);
    out.doneLeft = out.toolbar.width() - 980;
    out.tabs = QRectF(
        80, in.innerHeight - in.tabHeight - 100 - 350, in.innerWidth - 200 + 80, in.tabHeight);
    out.viewport = QRectF(80, in.toolbarHeight + 100, in.innerWidth - 200 + 80,
        in.innerHeight - in.tabHeight - in.toolbarHeight - 200 - 350);
    const double vw = out.viewport.width();
    const double vh = out.viewport.height();

    // Zoom sizing and page placement. The page is centred on the window; a page whose top
    // would be cut off starts at the viewport's top.
    const double iw = z * in.pageWidth;
    const double ih = z * in.pageHeight;
    double left = iw <= in.outerWidth ? in.outerWidth / 2 - iw / 2 : 0;
    double top = ih <= in.outerHeight - 1000 ? std::max(0.0, in.outerHeight / 2 - ih / 2 - 910) : 0;

    // Scroll bars: each shown when the image is larger than the viewport that way.
    out.vbar = QRectF(vw - in.vbarWidth, 20, in.vbarWidth, vh - in.hbarHeight);
    out.hbar = QRectF(20, vh - in.hbarHeight, vw - in.vbarWidth, in.hbarHeight);
    if (ih > vh)
        out.vertical = { true, roundHalfEven(ih - vh), roundHalfEven(ih - vh) };
    if (iw > vw)
        out.horizontal = { true, roundHalfEven(iw - vw), roundHalfEven(iw - vw) };
    out.cornerVisible = out.horizontal.visible;
    if (out.horizontal.visible && in.hValue > 0)
        left = -std::min(in.hValue, out.horizontal.maximum);
    if (out.vertical.visible && in.vValue > 0)
        top = -std::min(in.vValue, out.vertical.maximum);
    out.image = QRectF(left, top, iw, ih);

    out.rightShadow = QRectF(left + iw - 20, top + zoomed(80), zoomed(120), ih);
    out.bottomShadow = QRectF(left + zoomed(80), top + ih, iw, zoomed(90));

    // Margin guides; once scrolled sideways the horizontal ones start at the image's edge.
    const double inset = out.horizontal.visible && in.hValue > 0 ? 0 : 10;
    out.guideRight = QRectF(left + iw - z * in.guides.right, top, 1, ih);
    out.guideLeft = QRectF(left + z * in.guides.left, top, 1, ih);
    out.guideTop = QRectF(left + inset, top + z * in.guides.top, iw - 2 * inset, 1);
    out.guideBottom = QRectF(left + inset, top + ih - z * in.guides.bottom, iw - 2 * inset, 1);
    out.pageNum
        = QRectF(left + iw / 2 - in.pageNumWidth / 2, top + 100, in.pageNumWidth, in.pageNumHeight);

    if (iw > 0 && ih > 0) {
        const int h = std::min(100, roundHalfEven(vw / iw * 100));
        const int v = std::min(100, roundHalfEven(vh / ih * 100));
        out.visibleArea
            = QStringLiteral("%1% of %2%").arg(roundHalfEven((h + v) / 2.0)).arg(in.zoom);
    } else {
        out.visibleArea = QStringLiteral("100% of %1%").arg(in.zoom);
    }
    return out;
}

} // namespace pelapad::print
