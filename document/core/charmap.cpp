/*
 * Maps list indexes of the insert-character window to 8-bit codes and text. charMapCode is the one
 * bounds check, turning indexes 0 to 223 into codes 32 to 255 and anything else into -1. The entry
 * and key-code texts build on it, so they are empty outside the map. zoomBoxPosition places the
 * zoom box in twips.
 */
#include "document/core/charmap.h"

#include "platform/text/qtcodec.h"

#include <algorithm>

namespace pelapad::document {

QString charMapDefaultFace()
{
    return QStringLiteral("dUderuVud");
}

int charMapCode(int index)
{
    if (index < 0 || index >= kCharMapEntries)
        return -1;
    return index + kCharMapFirstCode;
}

QString charMapEntry(int index)
{
    const int code = charMapCode(index);
    if (code < 0)
        return {};
    return QString(text::byteToQChar(static_cast<unsigned char>(code)));
}

QStringList charMapEntries()
{
    QStringList entries;
    entries.reserve(kCharMapEntries);
    for (int i = 0; i < kCharMapEntries; ++i)
        entries.append(charMapEntry(i));
    return entries;
}

QString keyCodeText(int index)
{
    const int code = charMapCode(index);
    if (code < 0)
        return {};
    // Index 0 gives "Keycode : Alt + 032": a literal 0 and then the decimal code.
    return QStringLiteral("Keycode : Alt + 0") + QString::number(code);
}

QString keyCodeWithCharacter(int index)
{
    if (charMapCode(index) < 0)
        return {};
    return keyCodeText(index) + QStringLiteral(" And Character: ") + charMapEntry(index);
}

QPoint zoomBoxPosition(QPoint current, double x, double y, QSize area)
{
    constexpr int kGap = 750; // between the pointer and the box, below or above it
    QPoint place = current;
    // When x is below 420 the box keeps its current left; otherwise its left is 400 twips left of
    // the pointer.
    if (x >= 420)
        place.setX(static_cast<int>(x - 400));
    const int below = static_cast<int>(y) + kGap;
    // With area height 3000 and y 1000, 1750 + 900 fits below; with y 2500, 3250 + 900 does not,
    // so the top becomes 2500 - 750 - 900 = 850.
    place.setY(below + kZoomBoxTwips <= area.height() ? below
                                                      : static_cast<int>(y) - kGap - kZoomBoxTwips);
    // Clamping last keeps the box inside the list; max(0, ...) keeps the upper bound valid when
    // the area is smaller than the box.
    place.setX(std::clamp(place.x(), 0, std::max(0, area.width() - kZoomBoxTwips)));
    place.setY(std::clamp(place.y(), 0, std::max(0, area.height() - kZoomBoxTwips)));
    return place;
}

bool zoomBoxOn(const QString &setting)
{
    // The comparison is case-sensitive: "true" or an empty setting leaves the box off.
    return setting == u"True";
}

QString zoomBoxSetting(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace pelapad::document
