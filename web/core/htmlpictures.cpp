#include "web/core/htmlpictures.h"

#include "platform/program/wholefile.h"
#include "platform/units/twips.h"
#include "print/core/pictureconverter.h"
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace pelapad::web {

PictureSize pagePictureSize(const rtf::PictureInfo &picture)
{
    // \picw and \pich are pixels of a PNG or JPEG but HIMETRIC of a metafile: the size the
    // document shows is its goal in twips, scaled.
    const auto pixels = [](int twips, int scale) {
        return platform::twipsToPixelsHalfEven(
            static_cast<double>(twips) * scale / 100, platform::kTwipsPerPixelAt96Dpi);
    };
    return { pixels(picture.goalWidth, picture.scaleX),
        pixels(picture.goalHeight, picture.scaleY) };
}

QString pictureFileName(const QString &pageName, int number)
{
    return pageName + QStringLiteral("_object_%1.jpg").arg(number);
}

QString pictureElement(const QString &fileName, qint64 bytes, PictureSize size)
{
    // A page's name may hold any character: the source is an address, the name in the text a
    // quoted value, and neither ends early.
    QString name;
    const std::u16string escaped = valueText(fileName.toStdU16String());
    for (const char32_t c : QString::fromStdU16String(escaped).toUcs4()) {
        if (c > 0x7E)
            name += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
        else
            name += QChar(c);
    }
    QString alt = QStringLiteral("\"Name: %1 and Size: %2 bytes.\"").arg(name).arg(bytes);
    if (size.width > 0 && size.height > 0)
        alt += QStringLiteral(" width=%1 height=%2").arg(size.width).arg(size.height);
    return QStringLiteral("<img alt=%1 src=%2>")
        .arg(alt, QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
}

bool writePictureJpeg(const rtf::PictureInfo &picture, const QString &path, int quality)
{
    const QString bmp = print::converterBitmapPath();
    const QString jpg = print::converterJpegPath();
    QDir().mkpath(QFileInfo(bmp).absolutePath());
    QFile::remove(bmp);
    bool ok = print::onWhite(rtf::renderPicture(picture)).save(bmp, "BMP")
        && print::convertBitmapToJpeg(quality);
    if (ok) {
        QFile in(jpg);
        ok = in.open(QIODevice::ReadOnly) && platform::writeWholeFile(path, in.readAll());
    }
    QFile::remove(bmp);
    QFile::remove(jpg);
    return ok;
}

int webPicQuality(const QString &setting)
{
    const QString head = setting.left(2).trimmed();
    int value = 0;
    for (const QChar ch : head) {
        if (!ch.isDigit())
            break;
        value = value * 10 + ch.digitValue();
    }
    return value;
}

} // namespace pelapad::web
