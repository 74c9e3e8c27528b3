/*
 * Draws a ruler strip along one axis: a Base-coloured background, tick marks every eighth of an
 * inch up to the span, inch numbers, and a triangular marker. Span and marker are kept in twips
 * and turned into pixels only while painting, using the logical DPI of the ruler's own axis, so
 * the setters just store a value and schedule a repaint.
 */
#include "platform/ruler/ruler.h"

#include "platform/units/twips.h"

#include <QPainter>
#include <QPolygon>

namespace pelapad::platform {

Ruler::Ruler(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    // The ruler stretches along its axis and keeps its thickness fixed across it.
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void Ruler::setSpanTwips(int twips)
{
    if (twips == m_span)
        return;
    m_span = std::max(0, twips);
    update();
}

void Ruler::setMarkerTwips(int twips)
{
    if (twips == m_marker)
        return;
    m_marker = twips;
    update();
}

QSize Ruler::sizeHint() const
{
    // The thickness leaves room for one line of numbers plus 8 pixels; 200 is the length hint
    // along the axis.
    const int thickness = fontMetrics().height() + 8;
    return m_orientation == Qt::Horizontal ? QSize(200, thickness) : QSize(thickness, 200);
}

int Ruler::pixelsOf(int twips) const
{
    const double dpi = m_orientation == Qt::Horizontal ? logicalDpiX() : logicalDpiY();
    return twipsToPixelsRounded(twips, dpi);
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    const bool across = m_orientation == Qt::Horizontal;
    const int thickness = across ? height() : width();
    const int end = pixelsOf(m_span);
    // Eighths of an inch, longer marks at halves and numbers at whole inches.
    for (int step = 0;; ++step) {
        // 180 twips is an eighth of an inch at 1440 twips per inch, so step 8 falls on inch 1.
        const int twips = step * 180;
        const int at = pixelsOf(twips);
        // Marks stop at the span's end or at the widget's own length, whichever comes first.
        if (at > end || at > (across ? width() : height()))
            break;
        // With a thickness of 24, whole inches get 12 pixels, half inches 8 and the other eighths
        // 4.
        const int tick = step % 8 == 0 ? thickness / 2
            : step % 4 == 0            ? thickness / 3
                                       : thickness / 6;
        if (across)
            p.drawLine(at, thickness - 1, at, thickness - 1 - tick);
        else
            p.drawLine(thickness - 1, at, thickness - 1 - tick, at);
        if (step % 8 == 0 && step > 0) {
            const QString number = QString::number(step / 8);
            if (across)
                p.drawText(at + 2, fontMetrics().ascent() + 1, number);
            else
                p.drawText(2, at - 2, number);
        }
    }
    // The marker is a triangle hanging from the top (or left) edge and pointing into the ruler,
    // with a half-width of at least 3 pixels and twice that in depth.
    const int m = pixelsOf(m_marker);
    const int size = std::max(3, thickness / 4);
    QPolygon marker;
    if (across)
        marker << QPoint(m - size, 0) << QPoint(m + size, 0) << QPoint(m, size * 2);
    else
        marker << QPoint(0, m - size) << QPoint(0, m + size) << QPoint(size * 2, m);
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawPolygon(marker);
}

} // namespace pelapad::platform
