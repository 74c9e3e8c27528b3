#pragma once

// A bitmap picture as a self-contained RTF text holding one Windows metafile picture group:
// the bitmap goes into the metafile as one stretched device-independent bitmap, and the
// metafile's bytes into the RTF as hexadecimal digits. The result is meant for setSelRTF.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace pelapad::print {

// The screen's twips per pixel (15 at 96 dots per inch).
struct ScreenScale
{
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
};

// Largest bitmap a metafile takes: its coordinates are 16-bit, and the reader of our own
// documents draws no more pixels than this.
inline constexpr int kMaxMetafileSide = 32767;
inline constexpr qint64 kMaxMetafilePixels = 40'000'000;

// The metafile (standard, not placeable) that draws the image at (0, 0) in its own pixels:
// anisotropic mapping, window extent of the image, one DIBSTRETCHBLT of a 24-bit bitmap.
// A null image gives a metafile with no drawing and a zero extent. Transparent pixels are
// drawn over white. Empty when the image is larger than the limits above.
QByteArray bitmapMetafile(const QImage &image);

// Every byte as two upper-case hexadecimal digits, no separators.
QByteArray hexDigits(QByteArrayView bytes);

// The picture's size in hundredths of a millimetre, as the screen shows its pixels.
int himetric(int pixels, double twipsPerPixel);

// "{\rtf1\ansi{\pict\picscalex100\picscaley100\picwW\pichH\picwgoalGW\pichgoalGH\wmetafile8 HEX}}".
// Empty, with *error set to a one-line description, when the image cannot be converted.
QByteArray PictureToRTF(const QImage &image, const ScreenScale &scale, QString *error = nullptr);

} // namespace pelapad::print
