// RTF subcommands: the reader and writer exactly as opening and saving a document use them.

#include "bench/bench.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstdint>
#include <iostream>
#include <random>

namespace {

using pelapad::bench::Args;

bool load(const std::string &path, std::string &data)
{
    if (path == "-") {
        data = pelapad::bench::readAll(std::cin);
        return true;
    }
    return pelapad::bench::readFile(path, data);
}

bool readInto(const std::string &path, QTextDocument &doc)
{
    std::string data;
    if (!load(path, data)) {
        std::cerr << "pelapad-bench: cannot read " << path << '\n';
        return false;
    }
    const auto r = pelapad::rtf::readDocument(QByteArrayView(data.data(), qsizetype(data.size())), doc);
    if (!r.ok) {
        std::cerr << "pelapad-bench: " << path << ": " << r.error.toStdString() << '\n';
        return false;
    }
    return true;
}

int roundTrip(const Args &args)
{
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: rtf-roundtrip IN OUT");
    QTextDocument doc;
    if (!readInto(args[0], doc))
        return 1;
    const QByteArray out = pelapad::rtf::writeDocument(doc);
    if (!pelapad::bench::writeFile(args[1], std::string(out.constData(), std::size_t(out.size())))) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}

int runs(const Args &args)
{
    if (args.size() != 1)
        return pelapad::bench::usageError("usage: rtf-runs IN");
    QTextDocument doc;
    if (!readInto(args[0], doc))
        return 1;
    const QByteArray out = pelapad::rtf::describeRuns(doc);
    std::cout.write(out.constData(), out.size());
    return std::cout ? 0 : 1;
}

void appendHex(std::string &out, const QByteArray &bytes)
{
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
    std::string out = "{\\*\\shppict{\\pict\\pngblip\\picw64\\pich48\\picwgoal960\\pichgoal720";
    appendHex(out, png);
    out += "}}{\\nonshppict{\\pict\\wmetafile8\\picw64\\pich48 00}}";

    // Metafile: header, window extent, one DIBSTRETCHBLT of a 16 x 16 24-bit DIB, end.
    QByteArray dib;
    const auto le16 = [](QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto le32 = [&](QByteArray &b, quint32 v) { le16(b, int(v & 0xFFFF)); le16(b, int(v >> 16)); };
    le32(dib, 40); le32(dib, 16); le32(dib, 16); le16(dib, 1); le16(dib, 24);
    for (int i = 0; i < 6; ++i) le32(dib, 0);
    for (int i = 0; i < 16 * 16; ++i) dib.append(char(n)).append(char(i)).append(char(255 - i));
    QByteArray rec;
    le32(rec, quint32(3 + 2 + 8 + dib.size() / 2)); le16(rec, 0x0B41);
    le32(rec, 0xCC0020); le16(rec, 16); le16(rec, 16); le16(rec, 0); le16(rec, 0);
    le16(rec, 16); le16(rec, 16); le16(rec, 0); le16(rec, 0);
    rec.append(dib);
    QByteArray ext;
    le32(ext, 5); le16(ext, 0x020C); le16(ext, 16); le16(ext, 16);
    QByteArray end;
    le32(end, 3); le16(end, 0);
    QByteArray wmf;
    const QByteArray body = ext + rec + end;
    le16(wmf, 1); le16(wmf, 9); le16(wmf, 0x300); le32(wmf, quint32((18 + body.size()) / 2));
    le16(wmf, 0); le32(wmf, quint32(rec.size() / 2)); le16(wmf, 0);
    wmf.append(body);
    out += "{\\pict\\picscalex100\\picscaley100\\picw423\\pich423\\picwgoal240\\pichgoal240\\wmetafile8 ";
    appendHex(out, wmf);
    out += "}";
    return out;
}

void appendCode(std::string &out, int c)
{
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
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string out;
    out.reserve(target + 4096);
    while (out.size() < target) {
        if (pick(0, 19) == 0)
            out += "\\f" + std::to_string(pick(0, 3)) + "\\fs" + std::to_string(pick(10, 24) * 2) + "\\cf"
                 + std::to_string(pick(0, 4)) + ' ';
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

// A Sinhala document in legacy faces: many runs in several faces, sizes and colours, every
// code 0x20-0xFF, a bullet now and then and a few pictures. With --short-paragraphs:
// paragraphs of one to three words instead.
int generate(const Args &all)
{
    Args args;
    bool shortParas = false;
    for (const std::string &a : all) {
        if (a == "--short-paragraphs")
            shortParas = true;
        else
            args.push_back(a);
    }
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: rtf-generate MEGABYTES OUT [--short-paragraphs]");
    const double megabytes = std::stod(args[0]);
    const std::size_t target = static_cast<std::size_t>(megabytes * 1024 * 1024);
    std::mt19937 rng(20261212);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 dUderuVud;}"
                      "{\\f1\\fnil\\fcharset0 DL-Manel;}{\\f2\\fnil\\fcharset0 MenduvakWeb;}"
                      "{\\f3\\fnil\\fcharset0 LKSinhala_NM;}{\\f4\\fnil\\fcharset0 Tahoma;}"
                      "{\\f5\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;"
                      "\\red0\\green128\\blue0;\\red0\\green0\\blue255;\\red128\\green0\\blue128;}\r\n"
                      "\\viewkind4\\uc1\\pard\\f0\\fs24 ";
    if (shortParas) {
        out += shortParagraphs(target > out.size() ? target - out.size() : 0, rng);
        return save(args[1], out + "}\r\n");
    }
    out.reserve(target + 4096);
    std::size_t nextPicture = 100000;
    int picture = 0;
    int inParagraph = 0;
    while (out.size() < target) {
        out += "\\f" + std::to_string(pick(0, 3)) + "\\fs" + std::to_string(pick(10, 24) * 2 + (pick(0, 5) == 0))
             + "\\cf" + std::to_string(pick(0, 4));
        const int style = pick(0, 9);
        out += style == 0 ? "\\b " : style == 1 ? "\\b0\\i " : style == 2 ? "\\i0\\ul " : "\\b0\\i0\\ulnone ";
        const int len = pick(5, 60);
        for (int i = 0; i < len; ++i) {
            appendCode(out, pick(0x20, 0xFF));
        }
        inParagraph += len;
        if (out.size() > nextPicture) {
            out += pictures(picture++);
            nextPicture += 500000;
        }
        if (inParagraph > pick(200, 800)) {
            inParagraph = 0;
            out += "\r\n\\par\r\n\\pard";
            if (pick(0, 9) == 0)
                out += "{\\pntext\\f5\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf5\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360";
            else if (pick(0, 4) == 0)
                out += "\\qc";
            out += ' ';
        }
    }
    out += "}\r\n";
    return save(args[1], out);
}

const pelapad::bench::Command roundTripCommand("rtf-roundtrip", "rtf-roundtrip IN OUT", roundTrip, true);
const pelapad::bench::Command runsCommand("rtf-runs", "rtf-runs IN", runs, true);
const pelapad::bench::Command generateCommand("rtf-generate",
                                               "rtf-generate MEGABYTES OUT [--short-paragraphs]"
                                               "  (--short-paragraphs: one to three words a paragraph)",
                                               generate, true);

} // namespace
