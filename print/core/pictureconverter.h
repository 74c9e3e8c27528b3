#pragma once

// The picture converter: turns the bitmap Temp/Sinhala.bmp into Temp/Sinhala.jpg in the user's
// data folder. Callers save the bitmap, convert, use the JPEG, then delete both. One conversion at
// a time; it runs in-process and is finished when the call returns.

#include <QString>

class QImage;

namespace pelapad::print {

// Temp/Sinhala.bmp and Temp/Sinhala.jpg in the user's data folder.
QString converterBitmapPath();
QString converterJpegPath();

// The picture with what is transparent on white, as a page or a bitmap shows it: neither the
// bitmap nor the JPEG keeps transparency.
QImage onWhite(const QImage &image);

// Writes jpegPath as a JPEG of bitmapPath at the quality (clamped to 1..100). Any earlier
// jpegPath is deleted first, so a failed conversion never leaves an old picture standing in for
// the new one. False when the bitmap cannot be read or the JPEG cannot be written.
bool convertToJpeg(const QString &bitmapPath, const QString &jpegPath, int quality);

// convertToJpeg(converterBitmapPath(), converterJpegPath(), quality).
bool convertBitmapToJpeg(int quality);

} // namespace pelapad::print
