/*
 * Converts the twip-based PageLayout to a QPageLayout in points, and back through millimetres
 * rounded to whole twips. On the way out, the size is given upright and Qt turns it by the
 * orientation. On the way back, the full rect already lies as oriented.
 */
#include "platform/units/qpagelayout.h"

#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace pelapad::platform {
namespace {

constexpr double kTwipsPerPoint = 20.0;
// This is about 56.69 twips per millimetre.
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

// Millimetres, in which Qt holds the standard papers exactly (A4 is no whole number of points).
int twips(double millimetres)
{
    // lround rounds halves away from zero: 210 mm is about 11905.5 twips, which becomes 11906.
    return int(std::lround(millimetres * kTwipsPerMillimetre));
}

} // namespace

QPageLayout toQPageLayout(const PageLayout &layout)
{
    const PageMetrics &page = layout.page;
    // Qt names the size upright and turns it by the orientation.
    const QSizeF upright(std::min(page.width, page.height) / kTwipsPerPoint,
        std::max(page.width, page.height) / kTwipsPerPoint);
    const PageMargins &m = layout.margins;
    // FuzzyOrientationMatch lets a size close to a standard paper in either orientation be taken
    // as that paper. Any orientation other than 2 counts as portrait.
    return QPageLayout(
        QPageSize(upright, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch),
        page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(m.left / kTwipsPerPoint, m.top / kTwipsPerPoint, m.right / kTwipsPerPoint,
            m.bottom / kTwipsPerPoint),
        QPageLayout::Point);
}

PageLayout fromQPageLayout(const QPageLayout &layout)
{
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    return PageLayout { { twips(full.width()), twips(full.height()),
                            layout.orientation() == QPageLayout::Landscape ? 2 : 1 },
        { twips(margins.left()), twips(margins.top()), twips(margins.right()),
            twips(margins.bottom()) } };
}

} // namespace pelapad::platform
