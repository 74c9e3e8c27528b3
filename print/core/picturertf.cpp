/*
 * Builds, byte by byte and little-endian, a Windows metafile that draws one bitmap, then wraps its
 * hexadecimal digits in an RTF picture group. dib24 flattens the image on white into a 24-bit
 * device-independent bitmap, bitmapMetafile frames it with mapping, save and restore records, and
 * PictureToRTF adds the picture's size in hundredths of a millimetre and in twips. Both public
 * builders refuse images beyond the side and pixel limits.
 */
#include "print/core/picturertf.h"

#include <QPainter>

#include <cmath>

namespace pelapad::print {
namespace {

class Writer
{
public:
    explicit Writer(QByteArray &out)
        : m_out(out)
    { }
    // Low byte first; u32 likewise writes its low word first.
    void u16(int v)
    {
        m_out.append(static_cast<char>(v & 0xFF));
        m_out.append(static_cast<char>((v >> 8) & 0xFF));
    }
    void u32(quint32 v)
    {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    }
    // A record of size words (header included) and its function number.
    void record(quint32 words, int function)
    {
        u32(words);
        u16(function);
    }

private:
    QByteArray &m_out;
};

constexpr int kMetaSetMapMode = 0x0103;
constexpr int kMetaSetWindowOrg = 0x020B;
constexpr int kMetaSetWindowExt = 0x020C;
constexpr int kMetaSaveDC = 0x001E;
constexpr int kMetaRestoreDC = 0x0127;
constexpr int kMetaDibStretchBlt = 0x0B41;
constexpr int kMmAnisotropic = 8;
constexpr quint32 kSrcCopy = 0x00CC0020;

// BITMAPINFOHEADER and bottom-up 24-bit rows, each padded to four bytes.
QByteArray dib24(const QImage &image)
{
    // Painting on white first turns transparency into white and any pixel format into 32-bit RGB.
    QImage rgb(image.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    {
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    const int w = rgb.width(), h = rgb.height();
    // Each row is padded up to a multiple of four bytes: 5 pixels take 15 bytes, stored as 18.
    const qsizetype stride = (qsizetype(w) * 3 + 3) / 4 * 4;
    QByteArray dib;
    dib.reserve(40 + stride * h);
    Writer out(dib);
    out.u32(40);
    out.u32(static_cast<quint32>(w));
    out.u32(static_cast<quint32>(h));
    out.u16(1); // planes
    out.u16(24); // bits per pixel
    out.u32(0); // BI_RGB
    out.u32(static_cast<quint32>(stride * h));
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    QByteArray row(stride, '\0');
    // Rows are written from the bottom up, in blue, green, red order.
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
        dib.append(row);
    }
    return dib;
}

bool tooLarge(const QImage &image)
{
    return image.width() > kMaxMetafileSide || image.height() > kMaxMetafileSide
        || qint64(image.width()) * image.height() > kMaxMetafilePixels;
}

} // namespace

QByteArray bitmapMetafile(const QImage &image)
{
    if (tooLarge(image))
        return {};
    const bool drawn = !image.isNull();
    const int w = drawn ? image.width() : 0;
    const int h = drawn ? image.height() : 0;
    const QByteArray dib = drawn ? dib24(image) : QByteArray();
    // Record header (3 words), raster operation (2), eight coordinates, then the bitmap in words;
    // the bitmap's size is always even, being 40 plus a multiple of four: a 2 x 2 image gives 56
    // bytes, 28 words and 41 in all.
    const quint32 blitWords = 3 + 2 + 8 + static_cast<quint32>(dib.size() / 2);

    // Those six records total 24 words; maxRecord starts at 5, the largest of them, until the blit
    // outgrows it.
    quint32 records = 4 + 5 + 5 + 3 + 4 + 3; // map mode, origin, extent, save, restore, end
    quint32 maxRecord = 5;
    if (drawn) {
        records += blitWords;
        maxRecord = blitWords;
    }
    QByteArray wmf;
    // 18 bytes is the 9-word header.
    wmf.reserve(18 + qsizetype(records) * 2);
    Writer out(wmf);
    out.u16(1); // in memory/on disk alike
    out.u16(9); // header words
    out.u16(0x0300); // Windows 3.0
    // The file size in words includes the header.
    out.u32(9 + records);
    out.u16(0); // objects
    out.u32(maxRecord);
    out.u16(0);

    out.record(4, kMetaSetMapMode);
    out.u16(kMmAnisotropic);
    out.record(5, kMetaSetWindowOrg);
    out.u16(0);
    out.u16(0);
    out.record(5, kMetaSetWindowExt);
    // The extent is written height first, then width.
    out.u16(h);
    out.u16(w);
    out.record(3, kMetaSaveDC);
    if (drawn) {
        out.record(blitWords, kMetaDibStretchBlt);
        out.u32(kSrcCopy);
        for (int v : { h, w, 0, 0, h, w, 0, 0 }) // source height, width, y, x; then the target's
            out.u16(v);
        wmf.append(dib);
    }
    out.record(4, kMetaRestoreDC);
    // -1 restores the state saved just before.
    out.u16(-1);
    // The end record: three words with function 0.
    out.record(3, 0);
    return wmf;
}

QByteArray hexDigits(QByteArrayView bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    QByteArray hex(bytes.size() * 2, '0');
    char *p = hex.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *p++ = digits[b >> 4];
        *p++ = digits[b & 0x0F];
    }
    return hex;
}

int himetric(int pixels, double twipsPerPixel)
{
    // Pixels times twips per pixel give twips, and 2540 / 1440 turns twips into hundredths of a
    // millimetre: 100 pixels at 15 give 1500 twips, rounded to 2646.
    return static_cast<int>(std::lround(pixels * twipsPerPixel * 2540.0 / 1440.0));
}

QByteArray PictureToRTF(const QImage &image, const ScreenScale &scale, QString *error)
{
    // Checked here so that an empty metafile never reaches the RTF text.
    if (tooLarge(image)) {
        if (error)
            *error = QStringLiteral(
                "The picture is too large (at most %1 pixels a side and %2 pixels)")
                         .arg(kMaxMetafileSide)
                         .arg(kMaxMetafilePixels);
        return {};
    }
    const int w = image.isNull() ? 0 : image.width();
    const int h = image.isNull() ? 0 : image.height();
    const QByteArray wmf = bitmapMetafile(image);
    const auto number
        = [](double v) { return QByteArray::number(static_cast<qint64>(std::llround(v))); };

    QByteArray rtf;
    rtf.reserve(160 + wmf.size() * 2);
    rtf.append("{\\rtf1\\ansi{\\pict\\picscalex100\\picscaley100");
    // picw and pich are in hundredths of a millimetre, picwgoal and pichgoal in twips.
    rtf.append("\\picw").append(QByteArray::number(himetric(w, scale.twipsPerPixelX)));
    rtf.append("\\pich").append(QByteArray::number(himetric(h, scale.twipsPerPixelY)));
    rtf.append("\\picwgoal").append(number(w * scale.twipsPerPixelX));
    rtf.append("\\pichgoal").append(number(h * scale.twipsPerPixelY));
    rtf.append("\\wmetafile8 ");
    rtf.append(hexDigits(wmf));
    rtf.append("}}");
    return rtf;
}

} // namespace pelapad::print
