/*
 * Tests the code that wraps a picture in a Windows metafile and that metafile in an RTF \pict
 * group. Small helpers read little-endian words out of the metafile, walk its records after the
 * 18-byte header, and insert an RTF fragment between two letters of a document to count the
 * pictures the rtf reader finds there. The tests check the metafile's header and bitmap layout
 * byte by byte, the hex encoding, the size keywords of the fragment, a round trip through the
 * reader and renderer, transparency shown on white, the empty picture and the largest allowed
 * side.
 */
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "print/core/picturertf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace pelapad;

namespace {

// Reads a little-endian 32-bit value at byte offset at, with no bounds check, so at + 4 must not
// pass the end of d. The top byte is widened to quint32 before the shift by 24, so a byte of 128
// or more cannot overflow int.
quint32 u32At(const QByteArray &d, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}

// Reads a little-endian 16-bit value; for example, bytes 00 03 give 0x0300.
int u16At(const QByteArray &d, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData() + at);
    return p[0] | (p[1] << 8);
}

// Q_ASSERT only checks in debug builds, so in a release build a missing fixture shows up later as
// a null image.
QImage fixture()
{
    QImage image(QStringLiteral(PELAPAD_TEST_DATA "/six_colours_3x2.bmp"));
    Q_ASSERT(!image.isNull());
    return image;
}

// The function numbers of the records after the 18-byte header, each checked to fit.
QList<int> recordFunctions(const QByteArray &wmf)
{
    QList<int> functions;
    // Records start right after the 18-byte header.
    qsizetype pos = 18;
    // A record needs at least 6 bytes: its 4-byte size in 16-bit words, then its 2-byte function
    // number.
    while (pos + 6 <= wmf.size()) {
        const quint32 words = u32At(wmf, pos);
        functions.append(u16At(wmf, pos + 4));
        // A size under 3 words could not even hold the record's own head and would stall the walk,
        // so the result is an empty list.
        if (words < 3)
            return {};
        // The size counts 16-bit words, so a record of 4 words moves the walk on by 8 bytes.
        pos += qsizetype(words) * 2;
    }
    // Only a walk that lands exactly on the end counts; an overrun or trailing bytes give an empty
    // list, which matches no expected list.
    return pos == wmf.size() ? functions : QList<int> {};
}

struct Read
{
    // The number of picture fragments found, or -1 when the text around them is not "a", the
    // picture, "b".
    int pictures = 0;
    // The info of the last picture found.
    rtf::PictureInfo info;
};

Read readBack(const QByteArray &fragment)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("ab"));
    // The cursor sits between "a" and "b", so a correct insert ends up in the middle.
    cursor.setPosition(1);
    // The result is not checked; the test judges only by what ended up in the document.
    const rtf::ReadResult result = rtf::insertFragment(fragment, cursor);
    Read read;
    Q_UNUSED(result);
    // Every fragment of every block is scanned, so a stray or duplicated picture raises the count
    // above 1.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (rtf::isPicture(it.fragment().charFormat())) {
                ++read.pictures;
                read.info = rtf::pictureInfo(it.fragment().charFormat());
            }
    // The picture went in between the two letters.
    if (doc.toPlainText()
        != QStringLiteral("a") + QChar::ObjectReplacementCharacter + QStringLiteral("b"))
        read.pictures = -1;
    return read;
}

} // namespace

class tst_PictureRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metafileHeaderAndRecords()
    {
        const QByteArray wmf = print::bitmapMetafile(fixture());
        // 3 x 2 at 24 bits: rows of 12 bytes, a 64-byte bitmap.
        const quint32 blitWords = 13 + (40 + 24) / 2;
        // With blitWords = 13 + 64 / 2 = 45, the records add up to 4 + 5 + 5 + 3 + 45 + 4 + 3 = 69
        // words, so the file is 18 + 138 = 156 bytes.
        QCOMPARE(wmf.size(), qsizetype(18 + (4 + 5 + 5 + 3 + blitWords + 4 + 3) * 2));
        QCOMPARE(u16At(wmf, 0), 1);
        QCOMPARE(u16At(wmf, 2), 9);
        QCOMPARE(u16At(wmf, 4), 0x0300);
        // The header stores the whole file's size in 16-bit words, here 156 / 2 = 78.
        QCOMPARE(u32At(wmf, 6), quint32(wmf.size() / 2));
        QCOMPARE(u16At(wmf, 10), 0);
        // Offset 12 must hold the word count of the bitmap record.
        QCOMPARE(u32At(wmf, 12), blitWords);
        QCOMPARE(recordFunctions(wmf),
            (QList<int> { 0x0103, 0x020B, 0x020C, 0x001E, 0x0B41, 0x0127, 0x0000 }));
        QCOMPARE(u16At(wmf, 18 + 6), 8); // anisotropic
        QCOMPARE(u16At(wmf, 36 + 6), 2); // window extent: height, then width
        QCOMPARE(u16At(wmf, 36 + 8), 3);
        // The bitmap record follows 17 words of earlier records, at byte 18 + 34 = 52.
        const qsizetype blit = 18 + (4 + 5 + 5 + 3) * 2;
        QCOMPARE(u32At(wmf, blit + 6), quint32(0x00CC0020));
        // The record's fixed 13 words are 26 bytes, so the bitmap header starts at 52 + 26 = 78.
        const qsizetype dib = blit + 26;
        QCOMPARE(u32At(wmf, dib), quint32(40));
        // 24 bits a pixel, so each 3-pixel row is 9 bytes of colour plus 3 bytes of padding to
        // reach 12.
        QCOMPARE(u16At(wmf, dib + 14), 24);
        QCOMPARE(u32At(wmf, dib + 16), quint32(0)); // uncompressed
        // The bottom row comes first: white, black, (10, 20, 30) as blue, green, red.
        QCOMPARE(wmf.mid(dib + 40, 12), QByteArray::fromHex("FFFFFF0000001E140A000000"));
        // The second stored row is the picture's top row, laid out the same way, 9 colour bytes
        // then 3 padding bytes.
        QCOMPARE(wmf.mid(dib + 52, 12), QByteArray::fromHex("0000FF00FF00FF0000000000"));
    }

    void hexDigits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("hex");
        // Each byte becomes exactly two upper-case digits, keeping a leading zero.
        QTest::newRow("ten") << QByteArray("\x0A", 1) << QByteArray("0A");
        QTest::newRow("255") << QByteArray("\xFF", 1) << QByteArray("FF");
        QTest::newRow("zero") << QByteArray("\0", 1) << QByteArray("00");
        QTest::newRow("run") << QByteArray("\x01\xAB\x10", 3) << QByteArray("01AB10");
        // An empty input gives an empty output.
        QTest::newRow("none") << QByteArray() << QByteArray();
    }
    void hexDigits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, hex);
        QCOMPARE(print::hexDigits(bytes), hex);
    }

    void fragmentForm_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<QByteArray>("sizes");
        // Goals are pixels times twips a pixel: 100 x 15 = 1500. picw and pich match the goal
        // times 2540 / 1440: 1500 twips gives 2645.8, rounded to 2646, and 750 gives 1322.9,
        // rounded to 1323.
        QTest::newRow("100x50 at 96 dpi") << QSize(
            100, 50) << 15.0 << QByteArray("\\picw2646\\pich1323\\picwgoal1500\\pichgoal750");
        // 10 x 12 = 120 and 3 x 12 = 36 twips; 36 x 2540 / 1440 = 63.5, which comes out as 64.
        QTest::newRow("120 dpi") << QSize(10, 3) << 12.0
                                 << QByteArray("\\picw212\\pich64\\picwgoal120\\pichgoal36");
        // 1440 / 110 twips a pixel: the goal is rounded to whole twips.
        QTest::newRow("fractional") << QSize(7, 1) << 1440.0 / 110
                                    << QByteArray("\\picw162\\pich23\\picwgoal92\\pichgoal13");
    }
    void fragmentForm()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, twipsPerPixel);
        QFETCH(QByteArray, sizes);
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::red);
        QString error;
        // The twips-a-pixel pair is given as { x, y }, here the same on both axes.
        const QByteArray rtf = print::PictureToRTF(image, { twipsPerPixel, twipsPerPixel }, &error);
        QVERIFY(error.isEmpty());
        const QByteArray head
            = "{\\rtf1\\ansi{\\pict\\picscalex100\\picscaley100" + sizes + "\\wmetafile8 ";
        QVERIFY(rtf.startsWith(head));
        QVERIFY(rtf.endsWith("}}"));
        // Drops the head and the two closing braces, leaving only the picture data.
        const QByteArray hex = rtf.mid(head.size(), rtf.size() - head.size() - 2);
        // The body must be exactly the metafile's bytes in hex, with no line breaks in between.
        QCOMPARE(hex, print::hexDigits(print::bitmapMetafile(image)));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$"))
                    .match(QString::fromLatin1(hex))
                    .hasMatch());
    }

    void codecReadsItBackAndShowsIt()
    {
        const QImage image = fixture();
        const QByteArray rtf = print::PictureToRTF(image, {});
        const Read read = readBack(rtf);
        QCOMPARE(read.pictures, 1);
        QCOMPARE(read.info.type, QByteArray("wmetafile8"));
        // With the default {} the test expects 15 twips a pixel: 3 x 15 = 45 and 2 x 15 = 30, and
        // 45 x 2540 / 1440 = 79.4, read back as 79.
        QCOMPARE(read.info.goalWidth, 45);
        QCOMPARE(read.info.goalHeight, 30);
        QCOMPARE(read.info.width, 79);
        QCOMPARE(read.info.data, print::bitmapMetafile(image));
        // Both images are converted to one format, so the comparison looks only at the pixels.
        const QImage shown = rtf::renderPicture(read.info).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, image.convertToFormat(QImage::Format_RGB32));
    }

    void transparentPixelsShowOnWhite()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        // The first pixel is fully transparent, the second is opaque blue.
        image.setPixel(0, 0, qRgba(0, 0, 0, 0));
        image.setPixel(1, 0, qRgba(0, 0, 255, 255));
        const QImage shown = rtf::decodeMetafileBitmap(print::bitmapMetafile(image));
        // The 24-bit bitmap carries no alpha, so the transparent pixel must come out as white, not
        // black.
        QCOMPARE(shown.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(1, 0), qRgb(0, 0, 255));
    }

    void noPictureIsAnEmptyMetafile()
    {
        // A null image still gives a \pict group, with all four sizes zero.
        const QByteArray rtf = print::PictureToRTF(QImage(), {});
        QVERIFY(rtf.startsWith(
            "{\\rtf1\\ansi{"
            "\\pict\\picscalex100\\picscaley100\\picw0\\pich0\\picwgoal0\\pichgoal0\\wmetafile8 "));
        const QByteArray wmf = print::bitmapMetafile(QImage());
        QCOMPARE(
            recordFunctions(wmf), (QList<int> { 0x0103, 0x020B, 0x020C, 0x001E, 0x0127, 0x0000 }));
        // One 32-bit read covers both the height and width words, so zero means both are zero.
        QCOMPARE(u32At(wmf, 36 + 6), quint32(0)); // zero extent
        // The reader still finds exactly one picture, even though it is empty.
        QCOMPARE(readBack(rtf).pictures, 1);
    }

    void tooLargeIsAnError()
    {
        QString error;
        // One pixel wider than kMaxMetafileSide is refused: the RTF is empty and error is filled
        // in.
        QVERIFY(print::PictureToRTF(
            QImage(print::kMaxMetafileSide + 1, 1, QImage::Format_RGB32), {}, &error)
                    .isEmpty());
        QVERIFY(!error.isEmpty());
        QVERIFY(!error.endsWith(QLatin1Char('.')));
        // Exactly kMaxMetafileSide is still accepted, so the limit is inclusive.
        QVERIFY(!print::PictureToRTF(
            QImage(print::kMaxMetafileSide, 1, QImage::Format_RGB32), {}, &error)
                     .isEmpty());
    }
};

QTEST_MAIN(tst_PictureRtf)
#include "tst_picturertf.moc"
