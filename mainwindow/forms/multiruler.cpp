/*
 * Draws the side ruler as a fixed-width strip. It puts a tick at every eighth of an inch, measured
 * by the widget's logical vertical DPI, and the inch number beside every full-inch tick after the
 * first.
 */
#include "mainwindow/forms/multiruler.h"

#include <QPainter>

namespace pelapad::mainwindow {

MultiRuler::MultiRuler(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MultiRuler1"));
    setFixedWidth(sizeHint().width());
}

QSize MultiRuler::sizeHint() const
{
    return {22, 200};
}

void MultiRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    const double perInch = logicalDpiY();
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int eighth = 0; eighth * perInch / 8 < height(); ++eighth) {
        const int y = static_cast<int>(eighth * perInch / 8);
        // At 96 dpi, eighth 12 lies at y 144. It is a multiple of 4 but not of 8, so its tick is
        // half the width: 11 of 22 pixels.
        const int length = eighth % 8 == 0 ? width() : eighth % 4 == 0 ? width() / 2 : width() / 4;
        painter.drawLine(width() - length, y, width(), y);
        if (eighth % 8 == 0 && eighth > 0)
            painter.drawText(QRect(0, y + 1, width() - 4, 12), Qt::AlignLeft, QString::number(eighth / 8));
    }
    painter.drawLine(width() - 1, 0, width() - 1, height());
}

} // namespace pelapad::mainwindow
