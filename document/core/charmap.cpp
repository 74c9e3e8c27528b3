#include "document/core/charmap.h"

#include "platform/text/qtcodec.h"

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
    return QStringLiteral("Keycode : Alt + 0") + QString::number(code);
}

QString keyCodeWithCharacter(int index)
{
    if (charMapCode(index) < 0)
        return {};
    return keyCodeText(index) + QStringLiteral(" And Character: ") + charMapEntry(index);
}

QPoint zoomBoxPosition(QPoint current, double x, double y)
{
    QPoint place = current;
    if (x >= 420)
        place.setX(static_cast<int>(x - 400));
    if (y <= 4600)
        place.setY(static_cast<int>(y + 750));
    return place;
}

bool zoomBoxOn(const QString &setting)
{
    return setting == u"True";
}

QString zoomBoxSetting(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace pelapad::document
