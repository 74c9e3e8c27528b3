/*
 * Qt Test cases for RTF pictures: a `\pict` group is read into a QTextDocument as one object
 * character with an image format, shown from an image resource, and written back with its bytes
 * unchanged. The helpers build the test input by hand. They produce little-endian DIBs and Windows
 * metafile records, PNG or JPEG bytes encoded by QImage, and a minimal RTF document that puts the
 * group between the letters a and b. Each `_data` slot fills rows that its partner slot reads with
 * QFETCH. Metafile bitmaps, fragments pasted at a cursor, sizes and damaged input are tested on
 * their own.
 */
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"

#include <QBuffer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <memory>

using namespace pelapad;

namespace {

// Appends the low byte and then the high byte; bits above the sixteenth are dropped.
void le16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void le32(QByteArray &b, quint32 v)
{
    // The low half goes first, so the whole dword is little-endian.
    le16(b, int(v & 0xFFFF));
    le16(b, int(v >> 16));
}

// A 4 x 2 DIB: 24-bit rows bottom-up, or 1-bit with a black/white palette.
QByteArray dib(int bits, QRgb colour)
{
    QByteArray d;
    // Header fields in order: header size 40, width 4, height 2 (positive, so rows run bottom-up),
    // one plane, then the bit count.
    le32(d, 40);
    le32(d, 4);
    le32(d, 2);
    le16(d, 1);
    le16(d, bits);
    // Six zero dwords close the 40-byte header: 4+4+4+2+2+6*4 = 40.
    for (int i = 0; i < 6; ++i)
        le32(d, 0);
    // Palette index 0 is black and index 1 is white. Each row is one dword because rows are padded
    // to four bytes. Its first byte 0xF0 sets the top four bits, so the four pixels take index 1.
    if (bits == 1) {
        le32(d, 0x000000);
        le32(d, 0xFFFFFF);
        for (int row = 0; row < 2; ++row)
            le32(d, 0xF0); // first four pixels white
    } else {
        // Each 24-bit row holds 4 pixels of 3 bytes in blue, green, red order. That is 12 bytes,
        // already a multiple of four, so no padding follows.
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 4; ++x)
                d.append(char(qBlue(colour)))
                    .append(char(qGreen(colour)))
                    .append(char(qRed(colour)));
        }
    }
    return d;
}

QByteArray record(int function, const QList<int> &params, const QByteArray &tail = {})
{
    QByteArray r;
    // The size is counted in 16-bit words: 2 for this dword and 1 for the function, plus one per
    // parameter and half the tail's bytes. For example, `record(0x020C, {2, 4})` gives 5 words,
    // which is 10 bytes.
    le32(r, quint32(3 + params.size() + tail.size() / 2));
    le16(r, function);
    for (int p : params)
        le16(r, p);
    return r + tail;
}

// A standard metafile (optionally placeable) with the given records and an end record.
QByteArray metafile(const QByteArray &records, bool placeable = false)
{
    // The end record, function 0 with no parameters, is always appended, giving a body of 6 more
    // bytes.
    QByteArray body = records + record(0, {});
    QByteArray w;
    // The placeable prefix is 22 bytes, one dword and nine words. It comes before the header and
    // is not counted in the size below.
    if (placeable) {
        le32(w, 0x9AC6CDD7u);
        le16(w, 0);
        for (int v : { 0, 0, 40, 20, 1440, 0, 0, 0 })
            le16(w, v);
    }
    le16(w, 1);
    // The header is 18 bytes (2+2+2+4+2+4+2), so its own size is 9 words.
    le16(w, 9);
    le16(w, 0x300);
    // The file size in words covers the header and body. For an extent record plus a 0x0213
    // record, the body is 10+10+6 = 26 bytes, giving (18+26)/2 = 22.
    le32(w, quint32((18 + body.size()) / 2));
    le16(w, 0);
    le32(w, 64);
    le16(w, 0);
    return w + body;
}

QByteArray hex(const QByteArray &b)
{
    // Lower-case hex; the fragment test upper-cases it to check that the reader accepts both
    // cases.
    return b.toHex();
}

QByteArray png(QRgb colour, int w = 8, int h = 6, const char *format = "PNG")
{
    // A solid-colour image, so any pixel checked after decoding should have that colour; with JPEG
    // it is only close.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

QByteArray doc(const QByteArray &body)
{
    // The group sits between "a" and "b", so a group read as a single picture gives the plain text
    // "a", U+FFFC, "b".
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}a" + body + "b}";
}

// The one picture of a document.
QTextCharFormat pictureOf(const QTextDocument &d)
{
    // Every block and fragment is scanned. The first fragment that is a picture and consists of
    // exactly one object replacement character wins; if none matches, a default format is
    // returned.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (rtf::isPicture(it.fragment().charFormat())
                && it.fragment().text() == QString(QChar::ObjectReplacementCharacter))
                return it.fragment().charFormat();
    return {};
}

} // namespace

// Each `_data` slot supplies the rows for the slot of the same name without the suffix.
class TestRtfPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kinds_data();
    void kinds();
    void metafileBitmaps_data();
    void metafileBitmaps();
    void wordPicturesTakeTheShapeOne();
    void metafileFragmentAtTheCaret();
    void writtenFormForTheWebExport();
    void hugeImageIsShownSmaller();
    void shownAtTheSizeShown_data();
    void shownAtTheSizeShown();
    void damagedPictures_data();
    void damagedPictures();
};

void TestRtfPicture::kinds_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("runsLine");
    // A centre of 0 means the picture is expected as a box of exactly the display size rather than
    // a decoded drawing.
    QTest::addColumn<QRgb>("centre"); // 0: a framed box, not a drawing

    const QByteArray p = png(qRgb(255, 0, 0));
    // The goal size 120 by 90 twips goes straight into the runs line.
    QTest::newRow("png") << "{\\pict\\pngblip\\picw8\\pich6\\picwgoal120\\pichgoal90 " + hex(p)
            + "}" << p << QByteArray("pict\tpng\t120\t90\n")
                         << qRgb(255, 0, 0);
    const QByteArray j = png(qRgb(0, 0, 255), 16, 16, "JPEG");
    // No goal size is given, so it comes from the pixels at 15 twips each: 16 * 15 = 240.
    QTest::newRow("jpeg without goal size")
        << "{\\pict\\jpegblip " + hex(j) + "}" << j << QByteArray("pict\tjpeg\t240\t240\n")
        << qRgb(0, 0, 255);
    const QByteArray d = dib(24, qRgb(0, 255, 0));
    QTest::newRow("dib") << "{\\pict\\dibitmap0\\picw4\\pich2\\picwgoal60\\pichgoal30 " + hex(d)
            + "}" << d << QByteArray("pict\tdib\t60\t30\n")
                         << qRgb(0, 255, 0);
    const QByteArray bits = QByteArray::fromHex("f0f0"); // 4 x 2, one byte a row, first four white
    // A 4 by 2 bitmap without goal sizes: 4 * 15 = 60 and 2 * 15 = 30 twips.
    QTest::newRow("wbitmap")
        << "{\\pict\\wbitmap0\\picw4\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes1 " + hex(bits)
            + "}"
        << bits << QByteArray("pict\twbitmap\t60\t30\n") << qRgb(255, 255, 255);
    const QByteArray emf = QByteArray::fromHex("0100000064000000");
    // These eight bytes are not drawn, so the centre column is 0 and a framed box is expected.
    QTest::newRow("emf") << "{\\pict\\emfblip\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
            + hex(emf) + "}"
                         << emf << QByteArray("pict\temf\t1440\t720\n") << QRgb(0);
    // The bitmap record carries a 24-bit blue DIB as its tail, and that DIB is what the picture
    // shows.
    const QByteArray wmf = metafile(record(0x020C, { 2, 4 })
        + record(0x0B41, { 0x20, 0xCC, 2, 4, 0, 0, 2, 4, 0, 0 }, dib(24, qRgb(0, 0, 255))));
    QTest::newRow("wmetafile8 with a bitmap")
        << "{\\pict\\wmetafile8\\picw1000\\pich500\\picwgoal600\\pichgoal300 " + hex(wmf) + "}"
        << wmf << QByteArray("pict\twmetafile8\t600\t300\n") << qRgb(0, 0, 255);
    // Only non-bitmap records, so nothing is decoded and a framed box is shown.
    const QByteArray lines = metafile(record(0x020C, { 20, 40 }) + record(0x0213, { 10, 10 }));
    QTest::newRow("wmetafile8 without a bitmap")
        << "{\\pict\\wmetafile8\\picw1000\\pich500\\picwgoal600\\pichgoal300 " + hex(lines) + "}"
        << lines << QByteArray("pict\twmetafile8\t600\t300\n") << QRgb(0);
    // `\bin` with the byte count is followed by the raw PNG bytes. It must give the same data and
    // runs line as the hex form in the png row.
    QTest::newRow("binary data") << "{\\pict\\pngblip\\picwgoal120\\pichgoal90\\bin"
            + QByteArray::number(p.size()) + " " + p + "}"
                                 << p << QByteArray("pict\tpng\t120\t90\n") << qRgb(255, 0, 0);
}

void TestRtfPicture::kinds()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, runsLine);
    QFETCH(QRgb, centre);

    QTextDocument d;
    QVERIFY(rtf::readDocument(doc(group), d).ok);
    QCOMPARE(d.toPlainText(), QStringLiteral("a\uFFFCb"));
    const QByteArray runs = rtf::describeRuns(d);
    // The picture's runs line must follow a line ending in a tab and 61 and be followed by a line
    // that starts with "run".
    QVERIFY2(runs.contains("\t61\n" + runsLine + "run\t"), runs.constData());

    const QTextCharFormat f = pictureOf(d);
    const rtf::PictureInfo pi = rtf::pictureInfo(f);
    QCOMPARE(pi.data, data);

    // Shown at its goal size, from an image the document holds.
    QVERIFY(f.isImageFormat());
    const QTextImageFormat img = f.toImageFormat();
    // The image format's width and height come from `displaySize`, which is the goal size
    // converted for display.
    QCOMPARE(QSize(int(img.width()), int(img.height())), rtf::displaySize(pi));
    const QImage shown = d.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
    QVERIFY(!shown.isNull());
    // For drawn pictures, the three channel differences summed must stay under 12, which lets the
    // JPEG row pass despite its loss.
    if (centre) {
        const QRgb got = shown.pixel(shown.width() / 2, shown.height() / 2);
        // JPEG is lossy: near enough is the colour.
        QVERIFY(qAbs(qRed(got) - qRed(centre)) + qAbs(qGreen(got) - qGreen(centre))
                + qAbs(qBlue(got) - qBlue(centre))
            < 12);
    } else
        QCOMPARE(shown.size(), rtf::displaySize(pi)); // the framed box

    // A clone (print, preview) shows it too.
    std::unique_ptr<QTextDocument> copy(d.clone());
    // The copy has its pictures registered before its resource is looked up by the same image
    // name.
    rtf::registerPictureImages(*copy);
    QVERIFY(
        !copy->resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>().isNull());

    // Written back byte for byte, and again the same.
    const QByteArray out = rtf::writeDocument(d);
    // The picture group is written directly after "a", and its data appears as lower-case hex.
    QVERIFY2(out.contains("a{\\pict\\"), out.constData());
    QVERIFY(out.contains(data.toHex()));
    QTextDocument again;
    QVERIFY(rtf::readDocument(out, again).ok);
    QCOMPARE(rtf::pictureInfo(pictureOf(again)).data, data);
    QCOMPARE(rtf::describeRuns(again), runs);
    // Reading the output and writing it again must give identical text, so writing is stable
    // across round trips.
    QCOMPARE(rtf::writeDocument(again), out);
}

void TestRtfPicture::metafileBitmaps_data()
{
    QTest::addColumn<QByteArray>("wmf");
    QTest::addColumn<QRgb>("colour");
    const QRgb red = qRgb(200, 10, 10);
    const QByteArray d24 = dib(24, red);
    // Each row pairs an extent record with a different bitmap record, each with its own parameter
    // layout, all carrying the same 24-bit DIB.
    QTest::newRow("DIBBITBLT") << metafile(
        record(0x020C, { 2, 4 }) + record(0x0940, { 0x20, 0xCC, 0, 0, 2, 4, 0, 0 }, d24))
                               << red;
    QTest::newRow("DIBSTRETCHBLT") << metafile(
        record(0x020C, { 2, 4 }) + record(0x0B41, { 0x20, 0xCC, 2, 4, 0, 0, 2, 4, 0, 0 }, d24))
                                   << red;
    QTest::newRow("STRETCHDIB") << metafile(
        record(0x020C, { 2, 4 }) + record(0x0F43, { 0x20, 0xCC, 0, 2, 4, 0, 0, 2, 4, 0, 0 }, d24))
                                << red;
    QTest::newRow("SETDIBTODEV") << metafile(
        record(0x020C, { 2, 4 }) + record(0x0D33, { 0, 2, 0, 0, 0, 2, 4, 0, 0 }, d24))
                                 << red;
    // The colour argument is unused for 1-bit DIBs. The palette and the 0xF0 rows make the sampled
    // pixel white.
    QTest::newRow("1-bit DIB") << metafile(record(0x020C, { 2, 4 })
        + record(0x0B41, { 0x20, 0xCC, 2, 4, 0, 0, 2, 4, 0, 0 }, dib(1, 0)))
                               << qRgb(255, 255, 255);
    // A 0x020B record with 100, 50 comes first, and the bitmap's destination uses the same 100,
    // 50.
    QTest::newRow("window origin") << metafile(record(0x020B, { 100, 50 })
        + record(0x020C, { 2, 4 }) + record(0x0B41, { 0x20, 0xCC, 2, 4, 0, 0, 2, 4, 100, 50 }, d24))
                                   << red;
    // There is no 0x020C record; the only bounds come from the placeable prefix, and the
    // destination extent is 20 by 40.
    QTest::newRow("placeable, no extent")
        << metafile(record(0x0B41, { 0x20, 0xCC, 2, 4, 0, 0, 20, 40, 0, 0 }, d24), true) << red;
}

void TestRtfPicture::metafileBitmaps()
{
    QFETCH(QByteArray, wmf);
    QFETCH(QRgb, colour);
    const QImage img = rtf::decodeMetafileBitmap(wmf);
    QVERIFY(!img.isNull());
    // Only the low 24 bits are compared, so alpha does not matter.
    QCOMPARE(img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF, colour & 0xFFFFFF);
}

void TestRtfPicture::wordPicturesTakeTheShapeOne()
{
    const QByteArray p = png(qRgb(0, 128, 0));
    QTextDocument d;
    // Both `\*\shppict` and `\nonshppict` groups are given. The single object character and the
    // png type show that only the first is kept.
    QVERIFY(rtf::readDocument(doc("{\\*\\shppict{\\pict\\pngblip\\picwgoal120\\pichgoal90 " + hex(p)
                                  + "}}{\\nonshppict{\\pict\\wmetafile8\\picw1\\pich1 0100}}"),
        d)
                .ok);
    QCOMPARE(d.toPlainText(), QStringLiteral("a\uFFFCb"));
    QCOMPARE(rtf::pictureInfo(pictureOf(d)).type, QByteArray("png"));
}

void TestRtfPicture::metafileFragmentAtTheCaret()
{
    const QByteArray wmf = metafile(record(0x020C, { 2, 4 })
        + record(0x0B41, { 0x20, 0xCC, 2, 4, 0, 0, 2, 4, 0, 0 }, dib(24, qRgb(1, 2, 3))));
    // The picture inserter's form: no font or colour table, upper-case hex.
    const QByteArray frag
        = "{\\rtf1\\ansi{"
          "\\pict\\picscalex100\\picscaley100\\picw106\\pich53\\picwgoal60\\pichgoal30\\wmetafile8 "
        + wmf.toHex().toUpper() + "}}";
    QTextDocument d;
    // The font name is arbitrary; only the two blocks "xy" and "z" matter.
    QVERIFY(rtf::readDocument("{\\rtf1{\\fonttbl{\\f0 dUderuVud;}}\\f0 xy\\par z}", d).ok);
    QTextCursor c(&d);
    // Position 1 lies between "x" and "y".
    c.setPosition(1);
    QVERIFY(rtf::insertFragment(frag, c).ok);
    // The fragment adds no paragraph: the picture lands inside the first block and the count stays
    // at 2.
    QCOMPARE(d.toPlainText(), QStringLiteral("x\uFFFCy\nz"));
    QCOMPARE(d.blockCount(), 2);
    QCOMPARE(rtf::pictureInfo(pictureOf(d)).data, wmf);
    // The runs line uses the goal size 60 by 30 twips, not `\picw106\pich53`.
    QVERIFY(rtf::describeRuns(d).contains("pict\twmetafile8\t60\t30\n"));
}

void TestRtfPicture::writtenFormForTheWebExport()
{
    // Sizes last, the goal height closed by a line end, so that they can be read from the text.
    const QByteArray p = png(qRgb(9, 9, 9));
    QTextDocument d;
    // The controls are read in a mixed order; the writer reorders them below.
    QVERIFY(rtf::readDocument(doc("{\\pict\\picwgoal1200\\picscalex100\\pngblip\\pichgoal600\\picw8"
                                  "0\\pich40\\picscaley100 "
                                  + hex(p) + "}"),
        d)
                .ok);
    const QByteArray out = rtf::writeDocument(d);
    // The written order is the type, the scales, `\picw`/`\pich`, the goal sizes, then CRLF before
    // the hex.
    QVERIFY2(out.contains("{\\pict\\pngblip\\picscalex100\\picscaley100\\picw80\\pich40\\picwgoal12"
                          "00\\pichgoal600\r\n"
                 + hex(p) + "}"),
        out.constData());
    // A selection of the picture alone is found by its opening.
    QVERIFY(rtf::writeRange(d, 1, 2).contains("{\\pict\\"));
    QVERIFY(!rtf::writeRange(d, 0, 1).contains("{\\pict\\"));
}

void TestRtfPicture::hugeImageIsShownSmaller()
{
    // Info is built directly from a control word and the bytes, without a document.
    rtf::PictureInfo pi = rtf::pictureInfo("\\pngblip", png(qRgb(7, 7, 7), 3000, 2000));
    QCOMPARE(pi.goalWidth, 45000); // 15 twips a pixel
    const QImage shown = rtf::renderPicture(pi);
    // Rendering caps the width at 2048 and keeps the aspect ratio: 2000 * 2048 / 3000 = 1365.3,
    // which truncates to 1365.
    QCOMPARE(shown.size(), QSize(2048, 1365));
    QCOMPARE(shown.pixel(10, 10) & 0xFFFFFF, qRgb(7, 7, 7) & 0xFFFFFF);
}

// A picture is decoded for the size it takes on the screen, not the size it was made at; the
// document keeps its bytes, which are written back as they were read.
void TestRtfPicture::shownAtTheSizeShown_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<double>("scale"); // image pixels for a pixel shown (printing)
    QTest::addColumn<QSize>("image");
    const QByteArray big = png(qRgb(0, 90, 0), 1600, 1600);
    // 1440 twips is one inch, which at 15 twips a pixel is 96 pixels at scale 1.
    const QByteArray oneInch
        = "{\\pict\\pngblip\\picw1600\\pich1600\\picwgoal1440\\pichgoal1440 " + hex(big) + "}";
    QTest::newRow("1600 x 1600 shown at one inch") << oneInch << 1.0 << QSize(96, 96);
    // At scale 4 the inch becomes 96 * 4 = 384 pixels.
    QTest::newRow("the same printed at four times") << oneInch << 4.0 << QSize(384, 384);
    // The height goal of 720 twips halves the height to 48 pixels, while the width stays 96.
    QTest::newRow("shown at half its height")
        << "{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " + hex(big) + "}" << 1.0 << QSize(96, 48);
    const QByteArray j = png(qRgb(0, 0, 200), 1200, 800, "JPEG");
    // The size comes from the pixels, 1200 * 15 = 18000 twips, and 10 percent of that is 1800
    // twips, or 120 pixels. Likewise 800 pixels gives 80.
    QTest::newRow("jpeg without goal size, scaled to a tenth")
        << "{\\pict\\jpegblip\\picscalex10\\picscaley10 " + hex(j) + "}" << 1.0 << QSize(120, 80);
    // The goal of 96 by 96 pixels is larger than the 4 by 2 DIB, and the decoded image stays 4 by
    // 2.
    QTest::newRow("small dib shown larger stays small")
        << "{\\pict\\dibitmap0\\picwgoal1440\\pichgoal1440 " + hex(dib(24, qRgb(0, 0, 200))) + "}"
        << 1.0 << QSize(4, 2);
}

void TestRtfPicture::shownAtTheSizeShown()
{
    QFETCH(QByteArray, group);
    QFETCH(double, scale);
    QFETCH(QSize, image);
    QTextDocument d;
    QVERIFY(rtf::readDocument(doc(group), d).ok);
    const QTextImageFormat f = pictureOf(d).toImageFormat();
    // The picture scale is set only for printing rows; a scale of 1.0 leaves the default in place.
    if (scale != 1.0)
        rtf::setPictureScale(d, scale);
    const QImage shown = d.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    QCOMPARE(shown.size(), image);
    const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
    // Green rows pass on the green channel and blue rows on the blue one.
    QVERIFY(qGreen(centre) > 60 || qBlue(centre) > 150);
    // A copy for printing or the preview shows it too, and the bytes are the ones read.
    std::unique_ptr<QTextDocument> copy(d.clone());
    QCOMPARE(
        copy->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size(), image);
    QTextDocument again;
    QVERIFY(rtf::readDocument(rtf::writeDocument(d), again).ok);
    QCOMPARE(rtf::pictureInfo(pictureOf(again)).data, rtf::pictureInfo(pictureOf(d)).data);

    // Read anew, the document no longer shows its old pictures.
    QVERIFY(rtf::readDocument(doc(""), d).ok);
    // After the same document is read again, the old image name no longer resolves to any image.
    QVERIFY(d.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().isNull());
}

void TestRtfPicture::damagedPictures_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("data");
    // The lone trailing digit is dropped, leaving the bytes 0a and 0b.
    QTest::newRow("odd digits") << QByteArray("{\\pict\\pngblip 0a0b0}")
                                << QByteArray("\x0a\x0b", 2);
    // Spaces, "zz" and "-" are skipped; only hex pairs become bytes.
    QTest::newRow("non-hex digits")
        << QByteArray("{\\pict\\wmetafile8 0a zz 0b-}") << QByteArray("\x0a\x0b", 2);
    QTest::newRow("0 bytes") << QByteArray("{\\pict\\jpegblip\\picwgoal300\\pichgoal150}")
                             << QByteArray();
    // The header declares very large dimensions. The bytes are kept exactly as read, and rendering
    // still has to give an image.
    QTest::newRow("garbage dib") << QByteArray(
        "{\\pict\\dibitmap0 28000000ffffff7fffffff7f0100200000000000}")
                                 << QByteArray::fromHex("28000000ffffff7fffffff7f0100200000000000");
    // There is no closing brace, so reading the document is expected to fail.
    QTest::newRow("garbage metafile")
        << QByteArray("{\\pict\\wmetafile8 0100090000034000000000000300000041ff0b") << QByteArray();
}

void TestRtfPicture::damagedPictures()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, data);
    QTextDocument d;
    const rtf::ReadResult r = rtf::readDocument(doc(group), d);
    // A group without a closing brace is taken as an unreadable document.
    if (!group.endsWith('}')) {
        QVERIFY(!r.ok);
        // Whatever the bytes, the decoder stays inside them.
        QVERIFY(rtf::decodeMetafileBitmap(QByteArray::fromHex(group.mid(group.indexOf(' ') + 1)))
                    .isNull());
        return;
    }
    QVERIFY(r.ok);
    QCOMPARE(rtf::pictureInfo(pictureOf(d)).data, data);
    // Even damaged data must render to some image.
    QVERIFY(!rtf::renderPicture(rtf::pictureInfo(pictureOf(d))).isNull());
    QTextDocument again;
    QVERIFY(rtf::readDocument(rtf::writeDocument(d), again).ok);
    QCOMPARE(rtf::writeDocument(again), rtf::writeDocument(d));
}

// Creates `main` for this class; the `.moc` include is needed because Q_OBJECT is declared in this
// source file.
QTEST_MAIN(TestRtfPicture)
#include "tst_rtfpicture.moc"
