/*
 * Turns a block's horizontal alignment into the paragraph numbers 0 left, 1 right, 2 centre, 3
 * justified, and back again.
 */
#include "platform/rtf/rtf.h"

namespace pelapad::rtf {

int alignmentNumber(const QTextBlockFormat &format)
{
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested first, so a mask with both centre and right bits gives 2.
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}

Qt::Alignment alignmentOfNumber(int number)
{
    switch (number) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace pelapad::rtf
