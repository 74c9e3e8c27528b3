/*
 * Turns RTF picture groups, each a run of control words plus raw bytes, into sizes and images for
 * a QTextDocument. pictureInfo reads the type, picw/pich, the scales and the goal sizes from the
 * header, and when a goal is missing it falls back to the picture's own size in twips; displaySize
 * turns that into screen pixels. Rendering decodes PNG and JPEG with QImageReader, DIBs by putting
 * a BMP file header in front, the bitmap records of a WMF, and raw wbitmap rows, and draws a
 * gray-framed white box when nothing decodes. pictureFormat names each picture by an MD5 of its
 * header and data and records it in a per-document store. That store is held by a resource
 * provider installed on the document, which renders images at the shown size times the scale and
 * device pixel ratio and caches them in a shared LRU with a byte budget.
 */
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/units/twips.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

namespace pelapad::rtf {
namespace {

// Returns the number after the first \word that has digits, an optional '-' first, and no
// lowercase letter after them. So "\picw" skips "\picwgoal2000" (no digits follow the key) and
// finds "\picw1200" further on. A bare "-" or an out-of-range number gives the fallback.
int wordValue(const QByteArray &header, const char *word, int fallback)
{
    // The header is a run of \wordN with nothing else in it.
    const QByteArray key = '\\' + QByteArray(word);
    qsizetype at = 0;
    while ((at = header.indexOf(key, at)) >= 0) {
        qsizetype p = at + key.size();
        qsizetype q = p;
        if (q < header.size() && header[q] == '-')
            ++q;
        while (q < header.size() && header[q] >= '0' && header[q] <= '9')
            ++q;
        const bool nextIsLetter = q < header.size() && ((header[q] >= 'a' && header[q] <= 'z'));
        if (!nextIsLetter && q > p) {
            bool ok = false;
            const int v = header.mid(p, q - p).toInt(&ok);
            return ok ? v : fallback;
        }
        // Resume the search after this key so the same match is not found again.
        at = p;
    }
    return fallback;
}

// Little-endian unsigned read; out-of-range offsets give 0, so truncated data reads as zeros, not
// past the end.
quint32 u32(QByteArrayView d, qsizetype at)
{
    if (at < 0 || at + 4 > d.size())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(d.data() + at);
    // The top byte is widened first, because shifting a byte promoted to int left by 24 could
    // overflow into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}

// Little-endian signed 16-bit read, 0 when out of range.
int s16(QByteArrayView d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(d.data() + at);
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

// The placeholder for a picture that cannot be decoded: white, with a one-pixel gray border, at
// least 1×1.
QImage framedBox(QSize size)
{
    // Drawn scaled to its place, so a large box needs no large image.
    size = size.boundedTo(QSize(1024, 1024));
    QImage img(
        std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    return img;
}

// Pixel-count cap for the DIB and wbitmap decoders.
constexpr qint64 kMaxPixels = 40'000'000;

} // namespace

// A format counts as a picture by the presence of the header property alone.
bool isPicture(const QTextFormat &format)
{
    return format.hasProperty(PictureHeaderProperty);
}

PictureInfo pictureInfo(const QTextFormat &format)
{
    return pictureInfo(format.property(PictureHeaderProperty).toByteArray(),
        format.property(PictureDataProperty).toByteArray());
}

PictureInfo pictureInfo(const QByteArray &header, const QByteArray &data)
{
    PictureInfo pi;
    pi.header = header;
    pi.data = data;
    // The type comes from the leading control word only. A metafile keeps its mapping mode, so
    // "\wmetafile8" gives "wmetafile8", with 8 when no number is given.
    if (header.startsWith("\\wmetafile"))
        pi.type = "wmetafile" + QByteArray::number(wordValue(header, "wmetafile", 8));
    else if (header.startsWith("\\pngblip"))
        pi.type = "png";
    else if (header.startsWith("\\jpegblip"))
        pi.type = "jpeg";
    else if (header.startsWith("\\dibitmap"))
        pi.type = "dib";
    else if (header.startsWith("\\emfblip"))
        pi.type = "emf";
    else if (header.startsWith("\\wbitmap"))
        pi.type = "wbitmap";
    pi.width = wordValue(header, "picw", 0);
    pi.height = wordValue(header, "pich", 0);
    pi.scaleX = wordValue(header, "picscalex", 100);
    pi.scaleY = wordValue(header, "picscaley", 100);
    // Scales outside 1..10000 percent are reset to 100.
    if (pi.scaleX <= 0 || pi.scaleX > 10000)
        pi.scaleX = 100;
    if (pi.scaleY <= 0 || pi.scaleY > 10000)
        pi.scaleY = 100;
    pi.goalWidth = wordValue(header, "picwgoal", 0);
    pi.goalHeight = wordValue(header, "pichgoal", 0);
    // With either goal size missing, use the picture's natural size: for PNG/JPEG the size the
    // reader reports, for a DIB the absolute width and height at offsets 4 and 8 (a negative
    // height marks a top-down bitmap), otherwise picw/pich.
    if (pi.goalWidth <= 0 || pi.goalHeight <= 0) {
        // Metafile and EMF picw/pich are in hundredths of a millimetre, so 2540 (one inch) becomes
        // 1440 twips. Other types are pixels, multiplied by the twips-per-pixel constant.
        const bool himetric = pi.type.startsWith("wmetafile") || pi.type == "emf";
        int w = pi.width, h = pi.height;
        if (pi.type == "png" || pi.type == "jpeg") {
            QBuffer buffer;
            buffer.setData(data);
            const QSize size = QImageReader(&buffer).size();
            if (size.isValid()) {
                w = size.width();
                h = size.height();
            }
        } else if (pi.type == "dib") {
            w = std::abs(static_cast<int>(u32(data, 4)));
            h = std::abs(static_cast<int>(u32(data, 8)));
        }
        const auto toTwips = [himetric](int v) {
            const qint64 t
                = himetric ? qint64(v) * 1440 / 2540 : qint64(v) * platform::kTwipsPerPixelAt96Dpi;
            // Capped at 316800 twips, that is 220 inches, so the later int arithmetic stays small.
            return static_cast<int>(std::clamp<qint64>(t, 0, 31680 * 10));
        };
        if (pi.goalWidth <= 0)
            pi.goalWidth = toTwips(w);
        if (pi.goalHeight <= 0)
            pi.goalHeight = toTwips(h);
    }
    return pi;
}

QSize displaySize(const PictureInfo &pi)
{
    // Pixels = twips × scale / 100 / twips-per-pixel, clamped to 1..8000. For example, goal 2000
    // at scale 150 gives 3000 twips before the division.
    const auto px = [](qint64 twips, int scale) {
        return static_cast<int>(
            std::clamp<qint64>(twips * scale / 100 / platform::kTwipsPerPixelAt96Dpi, 1, 8000));
    };
    // A zero goal can remain when the natural size was zero; such a picture gets a 16×16 box.
    if (pi.goalWidth <= 0 || pi.goalHeight <= 0)
        return QSize(16, 16);
    return QSize(px(pi.goalWidth, pi.scaleX), px(pi.goalHeight, pi.scaleY));
}

// Wraps a bare DIB in a 14-byte BMP file header ("BM", file size, reserved, offset to pixels) and
// lets Qt's BMP reader decode it. The checks below reject any header whose pixel rows would run
// past the data.
QImage decodeDib(QByteArrayView dib)
{
    const quint32 headerSize = u32(dib, 0);
    // The first field is the info header's own size, which must be at least 12 and fit in the
    // data.
    if (dib.size() < 12 || headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    int width = 0, height = 0, bits = 0;
    quint32 compression = 0, colorsUsed = 0;
    int paletteEntry = 4;
    // A 12-byte header has 16-bit width, height and bit count and 3-byte palette entries. Larger
    // headers have 32-bit sizes, a compression field and a used-colour count.
    if (headerSize == 12) {
        width = s16(dib, 4);
        height = s16(dib, 6);
        bits = s16(dib, 10);
        paletteEntry = 3;
    } else {
        width = static_cast<int>(u32(dib, 4));
        height = static_cast<int>(u32(dib, 8));
        bits = s16(dib, 14);
        compression = u32(dib, 16);
        colorsUsed = u32(dib, 32);
    }
    // Height may be negative (top-down rows), so only zero is rejected.
    if (width <= 0 || height == 0 || qint64(width) * std::abs(qint64(height)) > kMaxPixels)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return {};
    // Only uncompressed (0) and bitfields (3) data are accepted.
    if (compression != 0 && compression != 3)
        return {};
    qint64 palette = 0;
    // The palette has colorsUsed entries when that is nonzero and below 2^bits, else the full
    // 2^bits. An 8-bit DIB with colorsUsed 0 therefore carries 256 × 4 = 1024 bytes.
    if (bits <= 8)
        palette = qint64(colorsUsed && colorsUsed < (1u << bits) ? colorsUsed : (1u << bits))
            * paletteEntry;
    // With bitfields and a 40-byte header, three 4-byte colour masks follow the header.
    if (compression == 3 && headerSize == 40)
        palette += 12;
    // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 × 4 = 32 bytes.
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    const qint64 offBits = 14 + headerSize + palette;
    if (headerSize + palette + stride * std::abs(height) > dib.size())
        return {};
    QByteArray bmp;
    bmp.reserve(14 + dib.size());
    bmp.append("BM");
    const quint32 fileSize = static_cast<quint32>(14 + dib.size());
    // Writes file size, the two 16-bit reserved fields as one zero, and the pixel offset, each
    // little-endian.
    for (quint32 v : { fileSize, 0u, static_cast<quint32>(offBits) })
        for (int i = 0; i < 4; ++i)
            bmp.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    bmp.append(dib.data(), dib.size());
    return QImage::fromData(bmp, "BMP");
}

// Walks the WMF records and keeps only the ones that draw a DIB, then composites those bitmaps
// onto a white canvas. Vector drawing is ignored, so a metafile with no bitmap records yields a
// null image.
QImage decodeMetafileBitmap(QByteArrayView wmf)
{
    qsizetype pos = 0;
    QRect bounds;
    // A placeable-metafile key at offset 0 brings a bounding box (left, top, right, bottom) and a
    // 22-byte header to skip.
    if (u32(wmf, 0) == 0x9AC6CDD7u) {
        bounds
            = QRect(QPoint(s16(wmf, 6), s16(wmf, 8)), QPoint(s16(wmf, 10) - 1, s16(wmf, 12) - 1));
        pos = 22;
    }
    // The header size is in 16-bit words at offset 2 and must be at least 9 words (18 bytes).
    const int headerWords = s16(wmf, pos + 2);
    if (pos + 18 > wmf.size() || headerWords < 9)
        return {};
    pos += headerWords * 2;

    struct Blit
    {
        QImage image;
        QRectF source;
        QRectF target;
    };
    std::vector<Blit> blits;
    QPoint org(0, 0);
    QSize ext(0, 0);
    int records = 0;
    // Each record is a 32-bit size in words, a 16-bit function, then parameters. The record count
    // caps the loop.
    while (pos + 6 <= wmf.size() && ++records < 1'000'000) {
        const qint64 words = u32(wmf, pos);
        const int function = s16(wmf, pos + 4) & 0xFFFF;
        // A record of fewer than 3 words, or function 0 (end of file), stops the walk.
        if (words < 3 || function == 0)
            break;
        // The record end is clipped to the data, so a declared size that is too large cannot read
        // past it.
        const qint64 end = std::min<qint64>(pos + words * 2, wmf.size());
        const qsizetype p = pos + 6;
        const auto dibAt
            = [&](qsizetype at) { return at < end ? wmf.sliced(at, end - at) : QByteArrayView(); };
        // A source without area means the whole decoded bitmap. Targets are normalized, so
        // negative extents still give a drawable rectangle.
        const auto add = [&](QByteArrayView dib, QRectF src, QRectF dst) {
            QImage img = decodeDib(dib);
            if (img.isNull())
                return;
            if (src.width() <= 0 || src.height() <= 0)
                src = QRectF(0, 0, img.width(), img.height());
            blits.push_back({ img, src, dst.normalized() });
        };
        switch (function) {
        case 0x020B: // SETWINDOWORG
            // Parameters are stored in reverse order, so y comes before x.
            org = QPoint(s16(wmf, p + 2), s16(wmf, p));
            break;
        case 0x020C: // SETWINDOWEXT
            ext = QSize(s16(wmf, p + 2), s16(wmf, p));
            break;
        case 0x0940: // DIBBITBLT
            // Records of 12 words or fewer are not read for a bitmap.
            if (words > 12) {
                const int h = s16(wmf, p + 8), w = s16(wmf, p + 10);
                add(dibAt(p + 16), QRectF(s16(wmf, p + 6), s16(wmf, p + 4), w, h),
                    QRectF(s16(wmf, p + 14), s16(wmf, p + 12), w, h));
            }
            break;
        case 0x0B41: // DIBSTRETCHBLT
            if (words > 14)
                add(dibAt(p + 20),
                    QRectF(s16(wmf, p + 10), s16(wmf, p + 8), s16(wmf, p + 6), s16(wmf, p + 4)),
                    QRectF(s16(wmf, p + 18), s16(wmf, p + 16), s16(wmf, p + 14), s16(wmf, p + 12)));
            break;
        case 0x0F43: // STRETCHDIB
            add(dibAt(p + 22),
                QRectF(s16(wmf, p + 12), s16(wmf, p + 10), s16(wmf, p + 8), s16(wmf, p + 6)),
                QRectF(s16(wmf, p + 20), s16(wmf, p + 18), s16(wmf, p + 16), s16(wmf, p + 14)));
            break;
        case 0x0D33: { // SETDIBTODEV
            const int w = s16(wmf, p + 12), h = s16(wmf, p + 10);
            add(dibAt(p + 18), QRectF(s16(wmf, p + 8), s16(wmf, p + 6), w, h),
                QRectF(s16(wmf, p + 16), s16(wmf, p + 14), w, h));
            break;
        }
        default:
            break;
        }
        // The walk advances by the declared size even when the end was clipped; the loop condition
        // then ends it.
        pos += words * 2;
    }
    if (blits.empty())
        return {};

    // The drawing window is the SETWINDOWORG/EXT pair if an extent was set, else the placeable
    // bounds, else the union of all blit targets.
    QRectF window;
    if (ext.width() != 0 && ext.height() != 0)
        window = QRectF(org, QSizeF(ext)).normalized();
    else if (bounds.isValid())
        window = bounds;
    else
        for (const Blit &b : blits)
            window = window.united(b.target);
    if (window.width() < 1 || window.height() < 1)
        return {};
    // Draw at the window's own resolution, but never with many more pixels than the bitmaps
    // bring: the canvas must not let a few bytes claim megabytes.
    double bitmapPixels = 0;
    for (const Blit &b : blits)
        bitmapPixels += double(b.image.width()) * b.image.height();
    // Example: a 10000×10000 window with one 100×100 bitmap gives area max(65536, 40000) = 65536
    // and scale sqrt(65536 / 1e8) = 0.0256, so the canvas is 256×256.
    const double area = std::max(65536.0, 4 * bitmapPixels);
    const double maxSide = 2048.0;
    const double scale = std::min({ 1.0, maxSide / window.width(), maxSide / window.height(),
        std::sqrt(area / (window.width() * window.height())) });
    QImage canvas(std::max(1, int(window.width() * scale)),
        std::max(1, int(window.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scale then translate, so window coordinates map onto the canvas with the window's top-left
    // at the origin.
    painter.scale(scale, scale);
    painter.translate(-window.topLeft());
    for (const Blit &b : blits)
        painter.drawImage(b.target, b.image, b.source);
    painter.end();
    return canvas;
}

namespace {

// Decodes PNG and JPEG at no more than `bounds` (an empty size: at most a screenful).
QImage readImage(const PictureInfo &pi, QSize bounds)
{
    QBuffer buffer;
    buffer.setData(pi.data);
    QImageReader reader(&buffer);
    // Caps the reader's allocation at 64 megabytes.
    reader.setAllocationLimit(64);
    const QSize size = reader.size();
    if (!bounds.isEmpty()) {
        // boundedTo clips each side on its own, so a 4000×1000 image asked for at 800×600 is
        // decoded at 800×600, stretched to the shown box.
        if (size.isValid() && (size.width() > bounds.width() || size.height() > bounds.height()))
            reader.setScaledSize(size.boundedTo(bounds));
    } else if (size.isValid() && qint64(size.width()) * size.height() > 2048 * 2048) {
        // A few compressed bytes may claim a huge image: decode at most a screenful.
        reader.setScaledSize(size.scaled(2048, 2048, Qt::KeepAspectRatio));
    }
    // Empty data gives a null image, which callers turn into a framed box.
    return pi.data.isEmpty() ? QImage() : reader.read();
}

// Handles DIB, metafile and wbitmap; any other type returns a null image.
QImage renderBitmap(const PictureInfo &pi)
{
    if (pi.type == "dib")
        return decodeDib(pi.data);
    if (pi.type.startsWith("wmetafile"))
        return decodeMetafileBitmap(pi.data);
    if (pi.type != "wbitmap")
        return {};
    // The bit depth follows "\wbmbitspixel" (13 characters), read up to the next backslash. It is
    // 1 when the word is absent.
    const int bpp = [&] {
        const qsizetype at = pi.header.indexOf("\\wbmbitspixel");
        return at < 0 ? 1 : pi.header.mid(at + 13).split('\\').value(0).toInt();
    }();
    // The row stride follows "\wbmwidthbytes" (14 characters); without it the picture is rejected
    // below.
    const qsizetype wat = pi.header.indexOf("\\wbmwidthbytes");
    const int widthBytes = wat < 0 ? 0 : pi.header.mid(wat + 14).split('\\').value(0).toInt();
    const int w = pi.width, h = pi.height;
    // Needs positive dimensions and stride, data covering every row, depth 1, 24 or 32, and rows
    // wide enough for w pixels.
    if (w <= 0 || h <= 0 || widthBytes <= 0 || qint64(w) * h > kMaxPixels
        || qint64(widthBytes) * h > pi.data.size() || (bpp != 1 && bpp != 24 && bpp != 32)
        || qint64(widthBytes) * 8 < qint64(w) * bpp)
        return {};
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto *row
            = reinterpret_cast<const unsigned char *>(pi.data.constData()) + qint64(y) * widthBytes;
        auto *out = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (bpp == 1)
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            else {
                // 24- and 32-bit pixels are stored blue, green, red; a fourth byte is ignored.
                const unsigned char *px = row + x * (bpp / 8);
                out[x] = qRgb(px[2], px[1], px[0]);
            }
        }
    }
    return img;
}

} // namespace

// Renders at the picture's natural size, with PNG/JPEG capped near 2048×2048. The fallback box
// uses the display size.
QImage renderPicture(const PictureInfo &pi)
{
    const QImage img
        = pi.type == "png" || pi.type == "jpeg" ? readImage(pi, QSize()) : renderBitmap(pi);
    return img.isNull() ? framedBox(displaySize(pi)) : img;
}

QImage renderPicture(const PictureInfo &pi, QSize size)
{
    // Sizes below 1×1 are raised so the decoders and the box get a usable target.
    size = size.expandedTo(QSize(1, 1));
    QImage img = pi.type == "png" || pi.type == "jpeg" ? readImage(pi, size) : renderBitmap(pi);
    if (img.isNull())
        return framedBox(size);
    // Images larger than the target are shrunk to fit without keeping aspect; smaller ones are
    // returned unscaled.
    if (img.width() > size.width() || img.height() > size.height())
        img = img.scaled(
            img.size().boundedTo(size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

namespace {

// The pictures of a document by name, for the images shown of them; the bytes are shared with
// the document's formats.
struct PictureStore
{
    struct Entry
    {
        QByteArray header;
        QByteArray data;
        QSize shown; // pixels, as displaySize()
    };
    // Guards pictures. The provider reads the map while the document functions add to it or
    // replace it.
    std::mutex mutex;
    QHash<QString, Entry> pictures;
};

// The images last shown, up to a budget: a picture is decoded again when it is shown after
// others have pushed it out.
class ShownImages
{
public:
    // One cache for the whole process, shared by every document's provider.
    static ShownImages &instance()
    {
        static ShownImages cache;
        return cache;
    }

    QImage find(const QString &key)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return {};
        // splice moves the hit to the front without invalidating the iterator stored in m_index.
        m_order.splice(m_order.begin(), m_order, *it);
        return m_order.front().second;
    }

    void insert(const QString &key, const QImage &image)
    {
        const std::lock_guard lock(m_mutex);
        // An existing key keeps its first image; the new one is dropped.
        if (m_index.contains(key))
            return;
        m_order.emplace_front(key, image);
        m_index.insert(key, m_order.begin());
        m_bytes += image.sizeInBytes();
        // Evicts least-recent entries until under budget, but always keeps the newest, even alone
        // above budget.
        while (m_bytes > kBudget && m_order.size() > 1) {
            m_bytes -= m_order.back().second.sizeInBytes();
            m_index.remove(m_order.back().first);
            m_order.pop_back();
        }
    }

private:
    static constexpr qsizetype kBudget = qsizetype(64) << 20;
    std::mutex m_mutex;
    std::list<std::pair<QString, QImage>> m_order; // most recent first
    QHash<QString, std::list<std::pair<QString, QImage>>::iterator> m_index;
    qsizetype m_bytes = 0;
};

// The document's resource provider: the image of a picture, made at the size it is shown.
struct PictureProvider
{
    std::shared_ptr<PictureStore> store;
    QTextDocument::ResourceProvider next; // a provider the document had before
    double scale = 1; // pixels of the image for each pixel shown

    // Names not in the store go to the provider the document had before, or give an empty
    // QVariant.
    QVariant operator()(const QUrl &url) const
    {
        const QString name = url.toString();
        // The entry is copied under the lock so rendering runs without holding it.
        PictureStore::Entry entry;
        {
            const std::lock_guard lock(store->mutex);
            const auto it = store->pictures.constFind(name);
            if (it == store->pictures.constEnd())
                return next ? next(url) : QVariant();
            entry = *it;
        }
        // Example: shown 200×100, scale 1.5, device ratio 2 gives 600×300 and the key
        // "name@600x300". Each zoom level is cached separately.
        const double ratio = scale * (qGuiApp ? std::max(1.0, qGuiApp->devicePixelRatio()) : 1.0);
        const QSize size(std::clamp(int(std::ceil(entry.shown.width() * ratio)), 1, 16000),
            std::clamp(int(std::ceil(entry.shown.height() * ratio)), 1, 16000));
        const QString key
            = name + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height());
        QImage image = ShownImages::instance().find(key);
        if (image.isNull()) {
            image = renderPicture(pictureInfo(entry.header, entry.data), size);
            ShownImages::instance().insert(key, image);
        }
        return image;
    }
};

// std::function::target gives the stored PictureProvider, or null when the document holds some
// other callable.
PictureProvider *providerOf(const QTextDocument::ResourceProvider &provider)
{
    return const_cast<QTextDocument::ResourceProvider &>(provider).target<PictureProvider>();
}

// Installs our provider once, keeping the current one as next; later calls return the same store.
std::shared_ptr<PictureStore> storeOf(QTextDocument &document)
{
    const QTextDocument::ResourceProvider current = document.resourceProvider();
    if (const PictureProvider *ours = providerOf(current))
        return ours->store;
    PictureProvider provider { std::make_shared<PictureStore>(), current };
    document.setResourceProvider(provider);
    return provider.store;
}

// Identical header and data always give the same name, so repeated pictures share one store entry
// and cached images.
QString pictureName(const QByteArray &header, const QByteArray &data)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(header);
    hash.addData(data);
    return QStringLiteral("pelapad-pict:") + QString::fromLatin1(hash.result().toHex());
}

// The first entry for a name is kept; later adds of the same name do nothing.
void addPicture(PictureStore &store, const QString &name, const PictureInfo &pi)
{
    const std::lock_guard lock(store.mutex);
    if (!store.pictures.contains(name))
        store.pictures.insert(name, PictureStore::Entry { pi.header, pi.data, displaySize(pi) });
}

} // namespace

// The format carries the header and data as properties, so registerPictureImages can rebuild the
// store from the document's text alone.
QTextImageFormat pictureFormat(
    const QByteArray &header, const QByteArray &data, QTextDocument &document)
{
    const PictureInfo pi = pictureInfo(header, data);
    const QString name = pictureName(header, data);
    addPicture(*storeOf(document), name, pi);
    const QSize size = displaySize(pi);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(size.width());
    f.setHeight(size.height());
    f.setProperty(PictureHeaderProperty, header);
    f.setProperty(PictureDataProperty, data);
    return f;
}

// Re-adds every picture fragment under the name in its format. A store and provider are set up
// only if a picture is found.
void registerPictureImages(QTextDocument &document)
{
    std::shared_ptr<PictureStore> store;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!isPicture(f) || !f.isImageFormat())
                continue;
            if (!store)
                store = storeOf(document);
            addPicture(*store, f.toImageFormat().name(), pictureInfo(f));
        }
    }
}

// Gives the provider a fresh, empty store; cached images stay in ShownImages until evicted. The
// provider is a copy, so it must be set back.
void forgetPictures(QTextDocument &document)
{
    QTextDocument::ResourceProvider provider = document.resourceProvider();
    if (PictureProvider *ours = providerOf(provider)) {
        ours->store = std::make_shared<PictureStore>();
        document.setResourceProvider(provider);
    }
}

void setPictureScale(QTextDocument &document, double scale)
{
    // Ensures our provider is installed, so providerOf below cannot return null. The changed copy
    // is then set back on the document.
    storeOf(document);
    QTextDocument::ResourceProvider provider = document.resourceProvider();
    providerOf(provider)->scale = std::clamp(scale, 0.1, 16.0);
    document.setResourceProvider(provider);
}

} // namespace pelapad::rtf
