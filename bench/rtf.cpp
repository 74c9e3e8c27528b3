// RTF subcommands: the reader and writer exactly as opening and saving a document use them.

#include "platform/rtf/rtf.h"
#include "bench/bench.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/runs.h"
#include "platform/text/qtcodec.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

namespace {

using pelapad::bench::Args;
using pelapad::richtext::RichTextModel;
namespace richtext = pelapad::richtext;

// Files are read and written as the program opens and saves a document; "-" reads standard
// input.
richtext::LoadResult load(const std::string &path, RichTextModel &model)
{
    // Any path but "-" goes through loadFile, as opening a document does; "-" reads all of
    // standard input first and hands the bytes to setTextRTF.
    if (path != "-")
        return model.loadFile(QString::fromStdString(path));
    const std::string data = pelapad::bench::readAll(std::cin);
    return model.setTextRTF(QByteArrayView(data.data(), qsizetype(data.size())));
}

bool loadInto(const std::string &path, RichTextModel &model)
{
    const richtext::LoadResult r = load(path, model);
    if (!r.ok)
        std::cerr << "pelapad-bench: " << path << ": " << r.error.toStdString() << '\n';
    return r.ok;
}

bool saveFrom(RichTextModel &model, const std::string &path)
{
    QString error;
    if (model.saveFile(QString::fromStdString(path), &error))
        return true;
    std::cerr << "pelapad-bench: cannot write " << path << ": " << error.toStdString() << '\n';
    return false;
}

// Checks the arguments, opens the file named first and hands its document on.
template <typename Then>
int withDocument(const Args &args, std::size_t count, const char *usage, Then then)
{
    // The count is checked before a model is built. A failed load gives status 1 without calling
    // then; otherwise then's return value becomes the exit status. The model lives only for this
    // call.
    if (args.size() != count)
        return pelapad::bench::usageError(std::string("usage: ") + usage);
    RichTextModel model;
    return loadInto(args[0], model) ? then(model) : 1;
}

int roundTrip(const Args &args)
{
    // The lambda runs inside withDocument while args still exists, so it takes args by reference
    // and reads the output path from args[1].
    return withDocument(args, 2, "rtf-roundtrip IN OUT",
        [&](RichTextModel &model) { return saveFrom(model, args[1]) ? 0 : 1; });
}

int runs(const Args &args)
{
    return withDocument(args, 1, "rtf-runs IN", [](RichTextModel &model) {
        const QByteArray out = pelapad::rtf::describeRuns(*model.document());
        std::cout.write(out.constData(), out.size());
        return std::cout ? 0 : 1;
    });
}

int read(const Args &args)
{
    // The lambda does nothing, so a run costs just the open.
    return withDocument(args, 1, "rtf-read IN", [](RichTextModel &) { return 0; });
}

// The document's text, its paragraphs as lines (CR LF) of Windows-1252.
int text(const Args &args)
{
    return withDocument(args, 2, "rtf-text IN OUT", [&](RichTextModel &model) {
        const QByteArray bytes = pelapad::text::encodeText(model.text());
        return pelapad::bench::writeFile(
                   args[1], std::string(bytes.constData(), std::size_t(bytes.size())))
            ? 0
            : 1;
    });
}

// The least that reading any document of these paragraphs costs: a QTextDocument built of
// the lines of a Windows-1252 text file as plain text, in one insertion.
int textFloor(const Args &args)
{
    if (args.size() != 1)
        return pelapad::bench::usageError("usage: text-floor IN");
    QFile file(QString::fromStdString(args[0]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    // Each CR LF pair becomes U+2029, so the single insertText call starts a new paragraph at each
    // line ending.
    QString text = pelapad::text::decodeBytes(file.readAll());
    text.replace(QLatin1String("\r\n"), QString(QChar::ParagraphSeparator));
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    return doc.blockCount() > 0 ? 0 : 1;
}

QList<QByteArray> picturesOf(const QTextDocument &doc)
{
    // Pictures are gathered in document order, block by block and fragment by fragment, so the
    // lists from two documents line up position by position.
    QList<QByteArray> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (pelapad::rtf::isPicture(it.fragment().charFormat()))
                out << it.fragment()
                           .charFormat()
                           .property(pelapad::rtf::PictureDataProperty)
                           .toByteArray();
    return out;
}

// Opens a file, shows all of it screen by screen as scrolling through its window would, and
// saves it; then says whether every picture was written back as it was read.
int showAndSave(RichTextModel &model, const std::string &out)
{
    QTextDocument &doc = *model.document();
    doc.setTextWidth(6.5 * 96); // a page's width of text
    QImage screen(1280, 1024, QImage::Format_ARGB32_Premultiplied);
    const double height = doc.documentLayout()->documentSize().height();
    int screens = 0;
    // The loop makes one pass per 1024-pixel screen: a document 5000 pixels tall is drawn at tops
    // 0, 1024, 2048, 3072 and 4096, five screens.
    for (double top = 0; top < height; top += screen.height(), ++screens) {
        screen.fill(Qt::white);
        // The painter is made after the fill and ends with each pass, so no painter is active on
        // the image when the next fill runs.
        QPainter painter(&screen);
        // Shifting up by top and clipping to the same rectangle in document coordinates draws only
        // the screenful that starts at top.
        painter.translate(0, -top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, top, screen.width(), screen.height());
        doc.documentLayout()->draw(&painter, context);
    }
    if (!saveFrom(model, out))
        return 1;
    // The first list comes from the document as held after saving, the second from a fresh model
    // loaded from the saved file.
    const QList<QByteArray> read = picturesOf(doc);
    RichTextModel saved;
    if (!loadInto(out, saved))
        return 1;
    const QList<QByteArray> written = picturesOf(*saved.document());
    qsizetype same = 0;
    // Pairs are compared up to the shorter list. Status 0 needs equal counts and every pair equal,
    // so three read, three written and two equal gives 1.
    for (qsizetype i = 0; i < std::min(read.size(), written.size()); ++i)
        same += read[i] == written[i];
    std::cout << "screens " << screens << ", pictures " << read.size()
              << ", written back byte for byte " << same << '\n';
    return same == read.size() && written.size() == read.size() ? 0 : 1;
}

int view(const Args &args)
{
    return withDocument(args, 2, "rtf-view IN OUT",
        [&](RichTextModel &model) { return showAndSave(model, args[1]); });
}

void appendHex(std::string &out, const QByteArray &bytes)
{
    // Each byte becomes two lowercase hex digits, so 0x9A gives "9a". A line break precedes every
    // 64 bytes, the first included, so the data starts on its own line. Its first digits are then
    // not read as part of a preceding control word's number, such as \pichgoal720.
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 64 == 0)
            out += "\r\n";
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

// A small PNG and a metafile holding a bitmap, as Word and the picture inserter write them.
std::string pictures(int n)
{
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    QPainter(&img).drawEllipse(8, 8, 40, 30);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // 960 × 720 twips, at 1440 twips an inch, shows the 64 × 48 image at two-thirds by one-half of
    // an inch. The \nonshppict alternative holds only "00".
    std::string out = "{\\*\\shppict{\\pict\\pngblip\\picw64\\pich48\\picwgoal960\\pichgoal720";
    appendHex(out, png);
    out += "}}{\\nonshppict{\\pict\\wmetafile8\\picw64\\pich48 00}}";

    // Metafile: header, window extent, one DIBSTRETCHBLT of a 16 x 16 24-bit DIB, end.
    QByteArray dib;
    const auto le16
        = [](QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto le32 = [&](QByteArray &b, quint32 v) {
        le16(b, int(v & 0xFFFF));
        le16(b, int(v >> 16));
    };
    // The DIB header is 40 bytes: its size, a width and height of 16, one plane, 24 bits per pixel
    // and six zero fields. A 24-bit row of 16 pixels is 48 bytes, already a multiple of four, so
    // no padding is written. The pixels add 768 bytes, 808 in all.
    le32(dib, 40);
    le32(dib, 16);
    le32(dib, 16);
    le16(dib, 1);
    le16(dib, 24);
    for (int i = 0; i < 6; ++i)
        le32(dib, 0);
    // The pixel bytes depend on n and on the pixel's index, so each picture's data differs.
    for (int i = 0; i < 16 * 16; ++i)
        dib.append(char(n)).append(char(i)).append(char(255 - i));
    QByteArray rec;
    // Record sizes count 16-bit words. There are 3 for the size and function, 2 for the 32-bit
    // value and 8 for the eight 16-bit values below. The DIB's 808 bytes add 404 words, for 417
    // words or 834 bytes in all.
    le32(rec, quint32(3 + 2 + 8 + dib.size() / 2));
    le16(rec, 0x0B41);
    le32(rec, 0xCC0020);
    le16(rec, 16);
    le16(rec, 16);
    le16(rec, 0);
    le16(rec, 0);
    le16(rec, 16);
    le16(rec, 16);
    le16(rec, 0);
    le16(rec, 0);
    rec.append(dib);
    QByteArray ext;
    le32(ext, 5);
    le16(ext, 0x020C);
    le16(ext, 16);
    le16(ext, 16);
    QByteArray end;
    le32(end, 3);
    le16(end, 0);
    QByteArray wmf;
    const QByteArray body = ext + rec + end;
    // The 18-byte header is 9 words. With a body of 10 + 834 + 6 = 850 bytes, the file size
    // written is (18 + 850) / 2 = 434 words, and the largest record is 417 words.
    le16(wmf, 1);
    le16(wmf, 9);
    le16(wmf, 0x300);
    le32(wmf, quint32((18 + body.size()) / 2));
    le16(wmf, 0);
    le32(wmf, quint32(rec.size() / 2));
    le16(wmf, 0);
    wmf.append(body);
    out += "{\\pict\\picscalex100\\picscaley100\\picw423\\pich423\\picwgoal240\\pichgoal240\\wmetaf"
           "ile8 ";
    appendHex(out, wmf);
    out += "}";
    return out;
}

void appendCode(std::string &out, int c)
{
    // Callers pass codes from 0x20 to 0xFF. Backslash and braces get a leading backslash; codes
    // from 0x80 become \'hh, so 0xE9 is written as \'e9; the rest are written as they are.
    if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += char(c);
    } else if (c >= 0x80) {
        static const char digits[] = "0123456789abcdef";
        out += "\\'";
        out += digits[c >> 4];
        out += digits[c & 15];
    } else {
        out += char(c);
    }
}

int save(const std::string &path, const std::string &data)
{
    // It returns 1 after naming the path, or 0, so generate can return it as its status.
    if (!pelapad::bench::writeFile(path, data)) {
        std::cerr << "pelapad-bench: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

// A word list or a poem: paragraphs of one to three short words, so that the cost per
// paragraph shows rather than the cost per byte. A new face, size or colour now and then.
std::string shortParagraphs(std::size_t target, std::mt19937 &rng)
{
    const auto pick
        = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string out;
    out.reserve(target + 4096);
    while (out.size() < target) {
        // One paragraph in 20 first switches to a face from f0 to f3, an even half-point size from
        // 20 to 48 and a colour from 0 to 4.
        if (pick(0, 19) == 0)
            out += "\\f" + std::to_string(pick(0, 3)) + "\\fs" + std::to_string(pick(10, 24) * 2)
                + "\\cf" + std::to_string(pick(0, 4)) + ' ';
        const int words = pick(1, 3);
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                out += ' ';
            const int len = pick(1, 2);
            for (int i = 0; i < len; ++i) {
                // Mostly the letters of the legacy faces, which sit on the Latin letters.
                const int c = pick(0, 15) == 0 ? pick(0xA1, 0xFF) : pick('a', 'z');
                appendCode(out, c);
            }
        }
        out += "\\par\r\n";
    }
    return out;
}

// N paragraphs of a word and a number, as WordPad writes a bulleted list, or the same
// paragraphs without the bullets.
std::string listParagraphs(long count, bool bullets)
{
    std::string out = bullets
        ? "\\pard{\\pntext\\f5\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf5\\pnindent0{\\pntxtb\\'B7}}"
          "\\fi-360\\li360\\f0 "
        : "\\pard\\fi-360\\li360\\f0 ";
    // Only the first paragraph carries the \pn definition after \pard; later ones add just their
    // \pntext bullet and keep the paragraph settings. A count of 3 gives item 0, item 1 and item
    // 2.
    for (long i = 0; i < count; ++i) {
        if (bullets && i > 0)
            out += "{\\pntext\\f5\\'B7\\tab}";
        out += "item " + std::to_string(i) + "\\par\r\n";
    }
    return out;
}

// A font table of N faces, each used by one paragraph.
std::string manyFaces(long count)
{
    std::string table = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    std::string body;
    for (long i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // The file's size follows from the count alone: 1000 gives 1000 table entries and 1000
        // paragraphs.
        table += "{\\f" + n + "\\fnil\\fcharset0 Face " + n + ";}";
        body += "\\f" + n + " text in face " + n + "\\par\r\n";
    }
    return table + "}\r\n\\pard\\fs24 " + body + "}\r\n";
}

// A picture of SIDE x SIDE pixels shown one inch wide, different for each n: a PNG of colour
// bands and shapes.
std::string largePicture(int n, int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    QPainter p(&img);
    // The image has bands of 100 pixels whose hue moves with n and with the band's top, so a side
    // of 1600 gives 16 bands.
    for (int y = 0; y < side; y += 100)
        p.fillRect(0, y, side, 100, QColor::fromHsv((n * 37 + y) % 360, 160, 230));
    p.setBrush(QColor::fromHsv((n * 91) % 360, 255, 180));
    for (int k = 0; k < 4; ++k)
        p.drawRect((k * 131 + n * 17) % side, (k * 71 + n * 29) % side, side / 5, side / 7);
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    std::string out = "{\\*\\shppict{\\pict\\pngblip\\picw" + std::to_string(side) + "\\pich"
        + std::to_string(side) + "\\picwgoal1440\\pichgoal1440";
    appendHex(out, png);
    return out + "}}";
}

// A Sinhala document in legacy faces: many runs in several faces, sizes and colours, every
// code 0x20-0xFF, a bullet now and then and a few pictures. The options give other shapes
// instead (see the usage).
int generate(const Args &all)
{
    Args args;
    std::string shape;
    long count = 0;
    // Options may come anywhere among the two positional arguments, and a later shape option
    // replaces an earlier one. atol reads a count that is not a number as 0.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string &a = all[i];
        if (a == "--short-paragraphs") {
            shape = a;
        } else if (a == "--bullets" || a == "--paragraphs" || a == "--faces" || a == "--pictures") {
            if (i + 1 == all.size())
                return pelapad::bench::usageError("rtf-generate: " + a + " needs a count");
            shape = a;
            count = std::atol(all[++i].c_str());
            if (count < 0 || count > 10'000'000)
                return pelapad::bench::usageError(
                    "rtf-generate: " + a + " needs a count up to 10000000");
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 2)
        return pelapad::bench::usageError(
            "usage: rtf-generate MEGABYTES OUT [--short-paragraphs | --bullets N | "
            "--paragraphs N | --faces N | --pictures N]");
    const double megabytes = std::stod(args[0]);
    const std::size_t target = static_cast<std::size_t>(megabytes * 1024 * 1024);
    // A fixed seed makes the same arguments give the same file every run.
    std::mt19937 rng(20261212);
    const auto pick
        = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    if (shape == "--faces")
        return save(args[1], manyFaces(count));
    // Faces run from f0 to f5, with f5 the Symbol face for the \'B7 bullets. The colour table's
    // first entry is empty, so \cf0 to \cf4 each have an entry.
    std::string out
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 dUderuVud;}"
          "{\\f1\\fnil\\fcharset0 DL-Manel;}{\\f2\\fnil\\fcharset0 MenduvakWeb;}"
          "{\\f3\\fnil\\fcharset0 LKSinhala_NM;}{\\f4\\fnil\\fcharset0 Tahoma;}"
          "{\\f5\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;"
          "\\red0\\green128\\blue0;\\red0\\green0\\blue255;\\red128\\green0\\blue128;}\r\n"
          "\\viewkind4\\uc1\\pard\\f0\\fs24 ";
    if (shape == "--short-paragraphs") {
        // The header already counts toward the target, so a target below the header's size gives
        // no paragraphs.
        out += shortParagraphs(target > out.size() ? target - out.size() : 0, rng);
        return save(args[1], out + "}\r\n");
    }
    if (shape == "--bullets" || shape == "--paragraphs")
        return save(args[1], out + listParagraphs(count, shape == "--bullets") + "}\r\n");
    out.reserve(target + 4096);
    const bool large = shape == "--pictures";
    // Without --pictures, a small picture pair follows the first run past 100000 bytes and then
    // one every 500000, so a 2 MB target gets pairs past 100000, 600000, 1100000 and 1600000
    // bytes. With --pictures N, the k-th picture waits until the output passes k × target / N, and
    // the loop runs past the target until all N are in.
    std::size_t nextPicture = large ? 0 : 100000;
    const std::size_t pictureEvery
        = large ? std::max<std::size_t>(1, target / std::max(1L, count)) : 500000;
    std::size_t picture = 0;
    int inParagraph = 0;
    while (out.size() < target || (large && picture < std::size_t(count))) {
        // Each run gets a face from f0 to f3, a half-point size from 20 to 48 that is made odd one
        // time in six (21 is 10.5 points), and a colour from 0 to 4.
        out += "\\f" + std::to_string(pick(0, 3)) + "\\fs"
            + std::to_string(pick(10, 24) * 2 + (pick(0, 5) == 0)) + "\\cf"
            + std::to_string(pick(0, 4));
        // One run in ten turns bold on, one italic and one underline. \b0 and \i0 clear only bold
        // and italic, so a run can keep an earlier attribute, while the other seven runs in ten
        // clear all three.
        const int style = pick(0, 9);
        out += style == 0 ? "\\b "
            : style == 1  ? "\\b0\\i "
            : style == 2  ? "\\i0\\ul "
                          : "\\b0\\i0\\ulnone ";
        const int len = pick(5, 60);
        for (int i = 0; i < len; ++i) {
            appendCode(out, pick(0x20, 0xFF));
        }
        inParagraph += len;
        if (out.size() > nextPicture && (!large || picture < std::size_t(count))) {
            out += large ? largePicture(int(picture++), 1600) : pictures(int(picture++));
            nextPicture = large ? picture * pictureEvery
                                : nextPicture + pictureEvery; // large: spread over the file
        }
        // A paragraph ends after a random 200 to 800 codes. \pard resets its settings; then one
        // paragraph in ten gets a bullet, and one in five of the rest is centred.
        if (inParagraph > pick(200, 800)) {
            inParagraph = 0;
            out += "\r\n\\par\r\n\\pard";
            if (pick(0, 9) == 0)
                out += "{\\pntext\\f5\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf5\\pnindent0{\\pntxtb\\'B7}}"
                       "\\fi-360\\li360";
            else if (pick(0, 4) == 0)
                out += "\\qc";
            out += ' ';
        }
    }
    out += "}\r\n";
    return save(args[1], out);
}

// Every command here has gui set, so main starts a QGuiApplication before the handler runs.
const pelapad::bench::Command roundTripCommand(
    "rtf-roundtrip", "rtf-roundtrip IN OUT", roundTrip, true);
const pelapad::bench::Command runsCommand("rtf-runs", "rtf-runs IN", runs, true);
const pelapad::bench::Command readCommand("rtf-read", "rtf-read IN  (open only)", read, true);
const pelapad::bench::Command textCommand(
    "rtf-text", "rtf-text IN OUT  (the text as Windows-1252 lines)", text, true);
const pelapad::bench::Command floorCommand("text-floor",
    "text-floor IN.txt  (a QTextDocument of the lines as plain text)", textFloor, true);
const pelapad::bench::Command viewCommand(
    "rtf-view", "rtf-view IN OUT  (open, show every screenful, save)", view, true);
const pelapad::bench::Command generateCommand("rtf-generate",
    "rtf-generate MEGABYTES OUT [--short-paragraphs | --bullets N | --paragraphs N | --faces N | "
    "--pictures N]"
    "  (--short-paragraphs: one to three words a paragraph; --bullets: N WordPad bullet paragraphs,"
    " --paragraphs: the same without bullets; --faces: N faces each used once; --pictures: N PNG "
    "pictures"
    " of 1600 x 1600 pixels shown one inch wide, among the text)",
    generate, true);

} // namespace
