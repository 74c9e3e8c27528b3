#include "print/core/pictureconverter.h"

#include "platform/program/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QPainter>

#include <algorithm>

namespace pelapad::print {

QString converterBitmapPath()
{
    return platform::dataFile(u"Temp/Sinhala.bmp");
}

QString converterJpegPath()
{
    return platform::dataFile(u"Temp/Sinhala.jpg");
}

bool convertToJpeg(const QString &bitmapPath, const QString &jpegPath, int quality)
{
    if (QFileInfo::exists(jpegPath) && !QFile::remove(jpegPath))
        return false;
    QImageReader reader(bitmapPath);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(jpegPath).absolutePath());
    QSaveFile out(jpegPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, QByteArrayLiteral("jpeg"));
    writer.setQuality(std::clamp(quality, 1, 100));
    // JPEG has no alpha: flatten onto white as a bitmap would show it.
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    if (!writer.write(opaque)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool convertBitmapToJpeg(int quality)
{
    return convertToJpeg(converterBitmapPath(), converterJpegPath(), quality);
}

} // namespace pelapad::print
