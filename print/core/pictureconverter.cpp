/*
 * Converts a bitmap file into a JPEG in-process through Qt's image reader and writer, at fixed
 * data-folder paths. The old JPEG goes first, then the bitmap is decoded, laid on white, encoded
 * in memory and written whole.
 */
#include "print/core/pictureconverter.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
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

QImage onWhite(const QImage &image)
{
    // Opaque images come back unchanged; others are painted onto a white canvas of the same size.
    if (!image.hasAlphaChannel())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}

bool convertToJpeg(const QString &bitmapPath, const QString &jpegPath, int quality)
{
    // An old JPEG that cannot be deleted fails the call before the bitmap is read.
    if (QFileInfo::exists(jpegPath) && !QFile::remove(jpegPath))
        return false;
    QImageReader reader(bitmapPath);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(jpegPath).absolutePath());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    // 0 becomes 1 and 150 becomes 100.
    writer.setQuality(std::clamp(quality, 1, 100));
    return writer.write(onWhite(image)) && platform::writeWholeFile(jpegPath, bytes);
}

bool convertBitmapToJpeg(int quality)
{
    return convertToJpeg(converterBitmapPath(), converterJpegPath(), quality);
}

} // namespace pelapad::print
