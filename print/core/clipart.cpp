/*
 * Builds the RTF picture groups for clip art. A .wmf file goes in as its own bytes under
 * \wmetafile8; any other file is decoded as an image and handed to PictureToRTF. metafileRtf takes
 * the picture size from a placeable header when there is one. Otherwise it uses the metafile's
 * window-extent record, and if neither gives a size it falls back to 1440 twips on each side.
 */
#include "print/core/clipart.h"

#include "platform/program/program.h"
#include "platform/units/twips.h"
#include "print/core/picturertf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cmath>

namespace pelapad::print {
namespace {

// The first dword of a placeable metafile, which is compared to detect the 22-byte header that
// precedes the standard one.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeader = 22;
constexpr quint16 kSetWindowExt = 0x020C;

// Little-endian readers at a byte offset. They do no bounds checks, so callers check the size
// first.
quint16 word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

qint16 sword(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint16>(bytes.data() + at);
}

quint32 dword(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// A standard metafile header: type 1 or 2, header size 9 words.
bool isMetafileHeader(QByteArrayView wmf)
{
    return wmf.size() >= 18 && (word(wmf, 0) == 1 || word(wmf, 0) == 2) && word(wmf, 2) == 9;
}

} // namespace

QString clipartFolder()
{
    return platform::programFile(u"Clipart");
}

QStringList clipartFiles(const QString &folder)
{
    // Only files, hidden ones included, sorted by name without regard to case. Subfolders are left
    // out, and a folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

QByteArray metafileRtf(QByteArrayView wmf, QString *error)
{
    // Every rejection reports the same message through error when one is given, and returns an
    // empty array.
    auto fail = [error] {
        if (error)
            *error = QStringLiteral("The file is not a Windows metafile.");
        return QByteArray();
    };
    double widthTwips = 0;
    double heightTwips = 0;
    if (wmf.size() >= kPlaceableHeader && dword(wmf, 0) == kPlaceableKey) {
        // The units-per-inch word at offset 14 converts the bounding-box differences (words 10-6
        // and 12-8) to twips. A zero there is taken as 1440.
        const int inch = word(wmf, 14) ? word(wmf, 14) : 1440;
        widthTwips = platform::pixelsToTwips(std::abs(sword(wmf, 10) - sword(wmf, 6)), inch);
        heightTwips = platform::pixelsToTwips(std::abs(sword(wmf, 12) - sword(wmf, 8)), inch);
        // The placeable header is dropped, so the standard header and records go into the RTF
        // without it.
        wmf = wmf.sliced(kPlaceableHeader);
    }
    if (!isMetafileHeader(wmf))
        return fail();
    if (widthTwips <= 0 || heightTwips <= 0) {
        // The window extent, read as pixels of a 96-dpi screen.
        for (qsizetype at = 18; at + 10 <= wmf.size();) {
            const quint32 words = dword(wmf, at);
            // A record shorter than its own 3-word header, or one running past the end, stops the
            // walk instead of looping or reading out of bounds.
            if (words < 3 || at + qsizetype(words) * 2 > wmf.size())
                break;
            // A window-extent record needs 5 words to hold both parameters. The first parameter is
            // the height and the second the width.
            if (word(wmf, at + 4) == kSetWindowExt && words >= 5) {
                heightTwips = platform::pixelsToTwips(std::abs(sword(wmf, at + 6)), 96);
                widthTwips = platform::pixelsToTwips(std::abs(sword(wmf, at + 8)), 96);
                break;
            }
            at += qsizetype(words) * 2;
        }
    }
    if (widthTwips <= 0 || heightTwips <= 0)
        widthTwips = heightTwips = 1440;
    const auto number = [](double v) { return QByteArray::number(qint64(std::llround(v))); };
    QByteArray rtf("{\\rtf1\\ansi{\\pict\\picscalex100\\picscaley100");
    // \picw and \pich of a metafile are hundredths of a millimetre.
    rtf.append("\\picw").append(number(widthTwips * 2540.0 / 1440.0));
    rtf.append("\\pich").append(number(heightTwips * 2540.0 / 1440.0));
    rtf.append("\\picwgoal").append(number(widthTwips));
    rtf.append("\\pichgoal").append(number(heightTwips));
    rtf.append("\\wmetafile8 ");
    rtf.append(hexDigits(wmf));
    rtf.append("}}");
    return rtf;
}

QByteArray clipartRtf(const QString &path, const ScreenScale &scale, QString *error)
{
    if (QFileInfo(path).suffix().compare(u"wmf", Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return {};
        }
        return metafileRtf(file.readAll(), error);
    }
    QImageReader reader(path);
    // QImageReader's limit is in megabytes. An image needing more fails to read, and the reader's
    // error is passed on.
    reader.setAllocationLimit(256);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    return PictureToRTF(image, scale, error);
}

} // namespace pelapad::print
