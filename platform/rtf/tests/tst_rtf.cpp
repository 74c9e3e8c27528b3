/*
 * Tests the RTF reader and writer from end to end under QtTest. Each test reads RTF or plain bytes
 * into a QTextDocument with rtf::readDocument or rtf::insertFragment. It inspects the result
 * through rtf::describeRuns, block and char formats or plain text, then writes it back with
 * rtf::writeDocument or rtf::writeRange. Most tests read that output again and require a fixed
 * point, where a second save gives the same bytes as the first. The helpers in the anonymous
 * namespace load fixture files from the test data directory and turn documents or saved bytes into
 * short strings that can be compared. Each *_data slot builds rows that QtTest passes one at a
 * time to the slot of the same name.
 */
#include "platform/color/contrast.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"
#include "platform/rtf/shown.h"
#include "platform/rtf/writtensize.h"
#include "platform/text/qtcodec.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRandomGenerator>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

using namespace pelapad;
using namespace Qt::StringLiterals;

namespace {

// Reads a file of the test data directory whole. A missing or unreadable file stops the run
// through qFatal, so no test ever compares against empty bytes.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(PELAPAD_TEST_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// A picture of one pixel, as the hex digits of its PNG bytes.
QByteArray pngHex()
{
    // One red pixel makes a valid PNG of only a few dozen bytes, small enough to embed in \pict
    // groups at any depth.
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toHex();
}

QByteArray runsOf(const QByteArray &rtfData)
{
    // A fresh document for each call, so nothing read earlier leaks into the runs. A failed read
    // returns the reader's message after "error: ", which can never equal an expected run list.
    QTextDocument doc;
    const rtf::ReadResult r = rtf::readDocument(rtfData, doc);
    if (!r.ok)
        return "error: " + r.error.toUtf8();
    return rtf::describeRuns(doc);
}

QString face(const QTextCharFormat &f)
{
    // value(0) returns an empty QString when the format sets no families, so an unset face
    // compares as "".
    return f.property(QTextFormat::FontFamilies).toStringList().value(0);
}

// Every code 0x20-0xFF in a legacy face, half as raw bytes and half as \'hh.
QByteArray allCodesRtf()
{
    // Font 0 has \fcharset0 and a name of its own, so every code below is read as a code of that
    // face. \fs28 is 14 points, the size the "all codes" row of reads_data expects.
    QByteArray r = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 dUderuVud;}}\\f0\\fs28 ";
    for (int c = 0x20; c < 0x100; ++c) {
        // Backslash and braces are RTF syntax, so they go in escaped and must still come out as
        // codes 5C, 7B and 7D. From 0x80 up, odd codes go in as raw bytes and even codes as \'hh
        // with lower-case digits: 0x81 goes in raw and 0x82 as \'82. Both spellings are therefore
        // tested across the whole upper half.
        if (c == '\\' || c == '{' || c == '}')
            r += '\\' + QByteArray(1, char(c));
        else if (c < 0x80 || c % 2)
            r += char(c);
        else
            r += "\\'" + QByteArray::number(c, 16);
    }
    // The closing brace ends the \rtf1 group that the first byte opened.
    return r + "}";
}

// Each paragraph's pieces of text with the colour behind them: "text=rrggbb", or "text" on
// nothing; pieces apart by |, paragraphs by /. An empty paragraph shows its mark's.
QString backgrounds(const QTextDocument &doc)
{
    // A piece is one QTextFragment, so neighbouring text with the same format is one piece.
    // Colours lose their leading '#' through mid(1): "#1f4e9a" becomes "1f4e9a".
    QStringList paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QStringList pieces;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString piece = it.fragment().text();
            if (f.background().style() != Qt::NoBrush)
                piece += u'=' + f.background().color().name().mid(1);
            pieces << piece;
        }
        // A block of length 1 holds only its paragraph separator and has no fragments. Its shading
        // is taken from the block's char format instead, giving a piece with no text such as
        // "=1c1c5c".
        if (b.length() == 1 && b.charFormat().background().style() != Qt::NoBrush)
            pieces << u'=' + b.charFormat().background().color().name().mid(1);
        paragraphs << pieces.join(u'|');
    }
    return paragraphs.join(u'/');
}

// Texts, each with the colour behind it ("#rrggbb", or "" for none).
using TextsOnColours = QList<QPair<QString, QString>>;

// The cells of a page LibreOffice made a fixture from: each cell's text names the colour the
// page shows it on ("t07 on #101060"), the paragraphs around the tables none.
TextsOnColours cellsOfPage(const char *page)
{
    // The two unshaded paragraphs are listed first. Their order does not matter, because callers
    // look each text up with find().
    TextsOnColours cells { { u"Plain before."_s, QString() }, { u"Plain after."_s, QString() } };
    // Capture 0 is the whole "tNN on #rrggbb" cell text, used as the words to find. Capture 1 is
    // the colour, spelled in the lower case that QColor::name() returns.
    const QRegularExpression cell(u"t\\d+ on (#[0-9a-f]{6})"_s);
    for (auto it = cell.globalMatch(QString::fromUtf8(fixture(page))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        cells.append({ m.captured(0), m.captured(1) });
    }
    return cells;
}

// The colour a saved file puts behind the first text that starts with these words: its
// \chcbpat (the writer's word for it) before them, as "#rrggbb", or "" for none.
QString savedBackground(const QByteArray &saved, const QByteArray &words)
{
    // Only the first occurrence of the words counts, so the answer belongs to them only when they
    // appear once in the saved file.
    const qsizetype at = saved.indexOf(words);
    if (at < 0)
        return u"(not saved)"_s;
    const QRegularExpression shading(u"\\\\chcbpat(\\d+)"_s);
    // Each \chcbpat replaces the one before it, so the last one ahead of the words wins. With none
    // at all, index stays 0 and the function returns an empty string.
    int index = 0;
    for (auto it = shading.globalMatch(QString::fromLatin1(saved.left(at))); it.hasNext();)
        index = it.next().captured(1).toInt();
    // The colour table is cut at its first '}' and split at ';'. "{\colortbl
    // ;\red255\green0\blue0;\red0\green0\blue255;}" gives four pieces: the head, two colours and
    // an empty tail. Valid indexes therefore run from 1 to size() - 2.
    const qsizetype table = saved.indexOf("{\\colortbl");
    const QList<QByteArray> entries
        = saved.mid(table, saved.indexOf('}', table) - table).split(';');
    // Index 0 is the automatic entry, and an index past the last colour names nothing; both mean
    // no colour. The "(not saved)" answer above differs from both, so text missing from the file
    // fails any comparison.
    if (index <= 0 || index >= entries.size() - 1)
        return QString();
    const QRegularExpression rgb(u"\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+)"_s);
    const auto m = rgb.match(QString::fromLatin1(entries[index]));
    if (!m.hasMatch())
        return QString();
    // QColor::name() spells the colour as "#rrggbb" in lower case, the same form the expected
    // colours use.
    return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).name();
}

// Gives the codes column that describeRuns shows for allCodesRtf's text: upper-case hex 20 to FF
// separated by single spaces. number(c, 16) always yields two digits here, because c starts at
// 0x20.
QByteArray allCodesHex()
{
    QByteArray h;
    for (int c = 0x20; c < 0x100; ++c)
        h += (h.isEmpty() ? "" : " ") + QByteArray::number(c, 16).toUpper();
    return h;
}

} // namespace

// QtTest runs each private slot as a test in the order declared, and first calls a slot's *_data
// twin to build its rows. savedAndReadAgain is an ordinary private member, not a slot, so it runs
// only when a test calls it.
class TestRtf : public QObject
{
    Q_OBJECT

    void savedAndReadAgain(const QByteArray &input, const QByteArray &body, QTextDocument &second);

private Q_SLOTS:
    void reads_data();
    void reads();
    void roundTrip_data();
    void roundTrip();
    void faceNamesSurvive_data();
    void faceNamesSurvive();
    void faceNamesKeepEveryCharacter_data();
    void faceNamesKeepEveryCharacter();
    void oneFaceInTwoCharsets_data();
    void oneFaceInTwoCharsets();
    void manyFaces();
    void paragraphFormats();
    void bullets();
    void plainText_data();
    void plainText();
    void writerForm();
    void symbolFaceCodes_data();
    void symbolFaceCodes();
    void markupCodesOfOtherFaces_data();
    void markupCodesOfOtherFaces();
    void lengthRule_data();
    void lengthRule();
    void badInput_data();
    void badInput();
    void deepNesting_data();
    void deepNesting();
    void insertFragment();
    void insertFragmentParagraphs();
    void selectionPutBackIsUnchanged();
    void writeRangeOfSelection();
    void realWorld_data();
    void realWorld();
    void footnoteMarks();
    void notesKeepTheirFormat();
    void writtenSizeFollowsEdits();
    void alignmentNumbers_data();
    void alignmentNumbers();
    void links_data();
    void links();
    void truncated_data();
    void truncated();
    void bulletOffKeepsTheIndent();
    void unreadableCharacters_data();
    void unreadableCharacters();
    void shading_data();
    void shading();
    void libreOfficeShading_data();
    void libreOfficeShading();
    void nestedShadingAtEveryDepth_data();
    void nestedShadingAtEveryDepth();
    void shadingRoundTrip();
    void automaticText_data();
    void automaticText();
    void linksToTheTopSurviveEverySave();
};

// Each row pairs RTF with the text describeRuns must give. That text has a "run" line per run and
// a "par" line at each paragraph break. Each run line holds tab-separated fields: face, point
// size, colour, the style flags b, i, u and s (or '-' for each one off), and the run's codes.
void TestRtf::reads_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("runs");

    // The shared head has f0 as a charset-0 face and f1 as a charset-2 face. Its colour table has
    // entry 0 automatic, 1 red and 2 blue.
    const QByteArray t = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                         "Tahoma;}{\\f1\\fnil\\fcharset2 dUderuVud;}}"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    QTest::newRow("paragraphs")
        << t + "\\f0\\fs24 ab\\par cd}"
        << QByteArray("run\tTahoma\t12\t0\t----\t61 62\npar\nrun\tTahoma\t12\t0\t----\t63 64\n");
    // Text that ends in \par gives a "par" line and nothing after it, because the empty last
    // paragraph holds no run.
    QTest::newRow("trailing empty paragraph")
        << t + "ab\\par}" << QByteArray("run\tTahoma\t12\t0\t----\t61 62\npar\n");
    // \fs counts half-points, so \fs21 is 10.5 points. Without any \fs the size is 12, the same as
    // \fs24.
    QTest::newRow("half-point size")
        << t + "\\fs21 a}" << QByteArray("run\tTahoma\t10.5\t0\t----\t61\n");
    QTest::newRow("styles and their 0 forms")
        << t
            + "\\b a\\i b\\ul c\\strike d\\b0\\i0\\ulnone\\strike0 e\\ul\\strike f\\ul0\\strike0 g}"
        << QByteArray("run\tTahoma\t12\t0\tb---\t61\nrun\tTahoma\t12\t0\tbi--"
                      "\t62\nrun\tTahoma\t12\t0\tbiu-\t63\n"
                      "run\tTahoma\t12\t0\tbius\t64\nrun\tTahoma\t12\t0\t----"
                      "\t65\nrun\tTahoma\t12\t0\t--us\t66\n"
                      "run\tTahoma\t12\t0\t----\t67\n");
    // \plain drops face, size, bold and colour together. The text returns to the \deff0 face at 12
    // points in the automatic colour.
    QTest::newRow("plain resets")
        << t + "\\f1\\fs40\\b\\cf1 a\\plain b}"
        << QByteArray("run\tdUderuVud\t20\t255\tb---\t61\nrun\tTahoma\t12\t0\t----\t62\n");
    // The colour field puts red in the low byte: red 255 reads 255, and blue 255 reads 16711680
    // (0xFF0000). \cf0 and an index past the table (\cf99) both give 0, so c and d share one run.
    QTest::newRow("colours")
        << t + "\\cf1 a\\cf2 b\\cf0 c\\cf99 d}"
        << QByteArray("run\tTahoma\t12\t255\t----\t61\nrun\tTahoma\t12\t16711680\t----\t62\n"
                      "run\tTahoma\t12\t0\t----\t63 64\n");
    // Each '{' saves the character state and the matching '}' restores it. After two nested
    // groups, e is plain again.
    QTest::newRow("groups restore")
        << t + "a{\\b b{\\i c}d}e}"
        << QByteArray("run\tTahoma\t12\t0\t----\t61\nrun\tTahoma\t12\t0\tb---\t62\n"
                      "run\tTahoma\t12\t0\tbi--\t63\nrun\tTahoma\t12\t0\tb---\t64\n"
                      "run\tTahoma\t12\t0\t----\t65\n");
    // The escapes give codes 5C, 7B and 7D, \~ gives A0, \tab gives 09 and \'e2 gives E2. \line is
    // no code of the face and shows as U+2028.
    QTest::newRow("escapes and symbols")
        << t + "\\\\\\{\\}\\~\\tab\\line\\'e2}"
        << QByteArray("run\tTahoma\t12\t0\t----\t5C 7B 7D A0 09 U+2028 E2\n");
    QTest::newRow("unicode with uc")
        << t + "\\u3461?\\uc2\\u-3000ab c\\uc0\\u8364 d}"
        << QByteArray("run\tTahoma\t12\t0\t----\tU+0D85 U+F448 20 63 80 64\n");
    QTest::newRow("uc skips escapes")
        << t + "\\u8226\\'95x}" << QByteArray("run\tTahoma\t12\t0\t----\t95 78\n");
    // None of these groups holds document text: style sheet, info, \* destinations, and bullet or
    // list labels. Only the final a is read.
    QTest::newRow("skipped destinations") << t
            + "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\generator G;}{\\*\\unknown u}"
              "{\\pntext\\'B7\\tab}{\\listtext\\'B7\\tab}a}"
                                          << QByteArray("run\tTahoma\t12\t0\t----\t61\n");
    // A table row flattens into one paragraph: each \cell adds a tab after its text, and \row ends
    // the paragraph. "a\tb\t" therefore comes before c.
    QTest::newRow("table rows")
        << t + "\\trowd\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell\\row\\pard c}"
        << QByteArray("run\tTahoma\t12\t0\t----\t61 09 62 09\npar\nrun\tTahoma\t12\t0\t----\t63\n");
    // \f7 names no entry of the font table, so the run keeps the default face f0.
    QTest::newRow("font pointing nowhere uses the default")
        << t + "\\f7 a}" << QByteArray("run\tTahoma\t12\t0\t----\t61\n");
    // Bytes above 0x7F outside escapes are codes of the current face, not UTF-8, so three bytes
    // give three codes.
    QTest::newRow("raw high bytes are codes")
        << t + "\\f1 \xe2\x80\x9f}" << QByteArray("run\tdUderuVud\t12\t0\t----\tE2 80 9F\n");
    QTest::newRow("all codes") << allCodesRtf()
                               << "run\tdUderuVud\t14\t0\t----\t" + allCodesHex() + "\n";
    QTest::newRow("html import form")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New "
                      "Roman;}{\\f1\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
                      "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                      "\\pard\\plain\\tx0\\b1\\fs24 "
                      "Hi\\b0\r\n\\par\\ul1\\cf2<x>\\ul0\\highlight2\\plain\\cf1\\fs24 y}")
        << QByteArray("run\tTimes New Roman\t12\t0\tb---\t48 69\npar\nrun\tTimes New "
                      "Roman\t12\t255\t--u-\t3C 78 3E\n"
                      "run\tTimes New Roman\t12\t0\t----\t79\n");
    // Bytes that do not start as RTF are read as plain text in QFont's default family and size. CR
    // LF splits the paragraphs.
    QTest::newRow("plain text") << QByteArray("ab\r\ncd")
                                << QByteArray("run\t" + QFont().family().toUtf8() + "\t"
                                       + QByteArray::number(QFont().pointSizeF())
                                       + "\t0\t----\t61 62\npar\nrun\t" + QFont().family().toUtf8()
                                       + "\t" + QByteArray::number(QFont().pointSizeF())
                                       + "\t0\t----\t63 64\n");
}

void TestRtf::reads()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, runs);
    // Comparing the whole strings makes a failure print both run lists in full.
    QCOMPARE(runsOf(input), runs);
}

void TestRtf::roundTrip_data()
{
    QTest::addColumn<QByteArray>("input");
    // Fixtures from the test data directory. Each must come through a write and a second read
    // unchanged.
    const char *fixtures[] = { "paragraphs.rtf", "trailing_empty_paragraph.rtf",
        "character_formats.rtf", "colours_and_highlight.rtf", "escaped_braces_and_backslash.rtf",
        "bulleted_paragraph.rtf", "offsets_and_indents.rtf", "unicode_outside_cp1252.rtf",
        "real_star_inside_group.rtf", "real_nonesttables.rtf", "real_listtable.rtf",
        "real_footnote.rtf", "real_libreoffice_notes.rtf", "real_libreoffice_lists_and_link.rtf",
        "real_libreoffice_shading.rtf", "real_libreoffice_paragraph_shading.rtf",
        "real_libreoffice_cell_shading.rtf", "real_libreoffice_nested_table.rtf",
        "real_libreoffice_bullet_then_note.rtf", "real_libreoffice_nested_shading.rtf",
        "real_libreoffice_automatic_on_shading.rtf", "real_libreoffice_nested_table_later_cell.rtf",
        "real_libreoffice_links_to_top.rtf" };
    for (const char *f : fixtures)
        QTest::newRow(f) << fixture(f);
    // Inputs the fuzzer found, each once a failed round trip.
    const QDir data(QStringLiteral(PELAPAD_TEST_DATA));
    // Every file whose name starts with "fuzz_" joins as well, sorted by name so the row order
    // stays stable.
    for (const QString &f : data.entryList({ QStringLiteral("fuzz_*") }, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(f)) << fixture(qPrintable(f));
    QTest::newRow("all codes 0x20-0xFF") << allCodesRtf();
    QTest::newRow("plain text") << QByteArray("one\r\ntwo\rthree\nfour\r\n");
    // A document with no content must still write bytes that read back.
    QTest::newRow("empty") << QByteArray("{\\rtf1}");
}

void TestRtf::roundTrip()
{
    QFETCH(QByteArray, input);
    QTextDocument first;
    // As a file opens: a cut-off one (as the fuzzer makes them) is read as far as it goes.
    rtf::ReadOptions keep;
    keep.keepTruncated = true;
    // Only the first read may keep truncated input. The second read uses the default options, so
    // the writer must close every group it opens.
    QVERIFY(rtf::readDocument(input, first, keep).ok);
    const QByteArray written = rtf::writeDocument(first);
    QTextDocument second;
    QVERIFY(rtf::readDocument(written, second).ok);
    // Run by run, and then paragraph by paragraph, the two documents must agree. The paragraph
    // checks cover alignment, both margins, the first-line indent, and whether the paragraph
    // belongs to a list.
    QCOMPARE(rtf::describeRuns(second), rtf::describeRuns(first));
    QCOMPARE(second.blockCount(), first.blockCount());
    for (QTextBlock a = first.begin(), b = second.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        QCOMPARE(b.blockFormat().alignment(), a.blockFormat().alignment());
        QCOMPARE(b.blockFormat().leftMargin(), a.blockFormat().leftMargin());
        QCOMPARE(b.blockFormat().textIndent(), a.blockFormat().textIndent());
        QCOMPARE(b.blockFormat().rightMargin(), a.blockFormat().rightMargin());
        QCOMPARE(b.textList() != nullptr, a.textList() != nullptr);
    }
    // Writing the second document must give the same bytes as the first write, so read-then-write
    // is a fixed point.
    QCOMPARE(rtf::writeDocument(second), written);
}

void TestRtf::faceNamesSurvive_data()
{
    QTest::addColumn<QString>("face");
    QTest::newRow("dUderuVud") << QStringLiteral("dUderuVud");
    QTest::newRow("DL-Manel") << QStringLiteral("DL-Manel");
    QTest::newRow("not installed anywhere") << QStringLiteral("Zz Missing Face 9");
}

void TestRtf::faceNamesSurvive()
{
    QFETCH(QString, face);
    // \'e2 puts a legacy code of the face into the run, which the layout check below depends on.
    const QByteArray input
        = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 " + face.toLatin1() + ";}}\\f0 \\'e2a}";
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc).ok);
    const QTextCharFormat f = doc.begin().begin().fragment().charFormat();
    QCOMPARE(::face(f), face);
    // The face's codes are drawn by the face, or all by the one face standing in for it: no
    // other font's glyph stands in for a legacy code.
    doc.size(); // lays the document out
    // Collects the distinct raw fonts of the first line's glyph runs. Two or more would mean some
    // code was drawn by a fallback font.
    QList<QRawFont> fonts;
    for (const QGlyphRun &run : doc.begin().layout()->lineAt(0).glyphRuns()) {
        if (!fonts.contains(run.rawFont()))
            fonts << run.rawFont();
    }
    QCOMPARE(fonts.size(), 1);
    const QByteArray out = rtf::writeDocument(doc);
    // The name must be written back unchanged as f0's entry, with charset 0.
    QVERIFY2(out.contains("{\\f0\\fnil\\fcharset0 " + face.toLatin1() + ";}"), out.constData());
    QTextDocument again;
    QVERIFY(rtf::readDocument(out, again).ok);
    QCOMPARE(::face(again.begin().begin().fragment().charFormat()), face);
}

void TestRtf::faceNamesKeepEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("written"); // the name in the font table
    QTest::addColumn<QString>("face");
    // ';' ends a font table entry, so a name that holds one must come from the \'3b escape.
    QTest::newRow("a semicolon") << QByteArray("dUderuVud\\'3b") << u"dUderuVud;"_s;
    // 8490 is U+212A. The '?' after it is the single fallback character that the default skip of 1
    // drops.
    QTest::newRow("a KELVIN SIGN") << QByteArray("Menduva\\u8490?Web") << u"Menduva\u212AWeb"_s;
    QTest::newRow("a long s, no byte after it")
        << QByteArray("\\uc0 LK\\u383 inhala_NM") << u"LK\u017Finhala_NM"_s;
    QTest::newRow("two bytes after it")
        << QByteArray("\\uc2 Menduva\\u8490\\'3f\\'3fWeb") << u"Menduva\u212AWeb"_s;
    QTest::newRow("a pair, counted from -32768")
        << QByteArray("A\\u-10179?\\u-8704?") << u"A\U0001F600"_s;
    // 61547 is above 32767, yet it reads as U+F06B, so positive values past the signed range are
    // also accepted.
    QTest::newRow("a symbol font's code")
        << QByteArray("Menduva\\u61547?Web") << u"Menduva\uF06BWeb"_s;
    // The escapes for braces and backslash, plus \'3b and \'09, come out as the characters
    // themselves, ';' and tab included.
    QTest::newRow("RTF's own characters")
        << QByteArray("a\\{b\\}c\\\\d\\'3b\\'09") << u"a{b}c\\d;\t"_s;
    // Blanks spelled \'20 or \'a0 are kept, along with the raw spaces inside them. Only raw blanks
    // at the outer ends of a name, as in the next row, are dropped.
    QTest::newRow("blanks of the name")
        << QByteArray("\\'20 dUderuVud \\'a0") << u"  dUderuVud \u00A0"_s;
    QTest::newRow("blanks around the name")
        << QByteArray("  Times New Roman  ") << u"Times New Roman"_s;
}

// A face's name reads as the font table writes it, and a save writes it so that it reads back
// the same: a Latin face never turns into a Sinhala one of nearly the same name. The face beside
// it stays a face of its own.
void TestRtf::faceNamesKeepEveryCharacter()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, face);
    // f0 is a fixed neighbouring face and f1 is the face under test. A name decoded wrongly could
    // therefore merge with f0's entry or take its place.
    const QByteArray input = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 dUderuVud;}"
                             "{\\f1\\fnil\\fcharset0 "
        + written + ";}}\\f0 a\\f1 b}";
    // Lists the first paragraph's fragments as "text=face". Input a under f0 and b under f1 gives
    // exactly two entries.
    const auto faces = [](const QTextDocument &doc) {
        QStringList out;
        for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
            out << it.fragment().text() + u'=' + ::face(it.fragment().charFormat());
        return out;
    };
    const QStringList expected { u"a=dUderuVud"_s, u"b="_s + face };
    QTextDocument first;
    QVERIFY(rtf::readDocument(input, first).ok);
    QCOMPARE(faces(first), expected);
    const QByteArray saved = rtf::writeDocument(first);
    QTextDocument second;
    QVERIFY(rtf::readDocument(saved, second).ok);
    QCOMPARE(faces(second), expected);
    // The second save must equal the first, so the writer's spelling of the name reads back to
    // itself.
    QCOMPARE(rtf::writeDocument(second), saved);
}

void TestRtf::oneFaceInTwoCharsets_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("glyphs"); // the text in the symbol face's charset
    // The same name appears twice, once with \fcharset0 and once with \fcharset2, so the name
    // alone cannot tell the two entries apart.
    const QByteArray table
        = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Symbol;}{\\f1\\fnil\\fcharset2 "
          "Symbol;}}";
    // Text that looks like markup is only characters of the charset-2 face, and it must come back
    // as exactly those characters.
    QTest::newRow("as text, then as a symbol font")
        << table + "\\f0 a \\f1 <img src=x onerror=alert(1)>}" << u"<img src=x onerror=alert(1)>"_s;
    QTest::newRow("the symbol font used first") << table + "\\f1 <b>\\f0  a}" << u"<b>"_s;
    // The \pntext and \pn groups also name f1, so the bullet label must not take over the face or
    // merge it with f0.
    QTest::newRow("with bullets") << table
            + "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}\\f0 a "
              "\\f1 <i>\\par}" << u"<i>"_s;
}

// A face that the font table names as text and as a symbol font stays two faces through a save
// and a read: its text keeps the charset it was read in, written the same each time.
void TestRtf::oneFaceInTwoCharsets()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, glyphs);
    QTextDocument first;
    QVERIFY(rtf::readDocument(input, first).ok);
    const QByteArray written = rtf::writeDocument(first);
    // Two writes of one document must agree, so font numbering cannot depend on earlier writes.
    QCOMPARE(rtf::writeDocument(first), written);
    QVERIFY2(written.contains("\\fcharset0 Symbol;}") && written.contains("\\fcharset2 Symbol;}"),
        written.constData());
    QTextDocument second;
    QVERIFY(rtf::readDocument(written, second).ok);
    QCOMPARE(rtf::writeDocument(second), written);
    QString symbolText;
    for (QTextBlock b = second.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QCOMPARE(::face(f.charFormat()), u"Symbol"_s);
            // Every fragment keeps the shared face name. Text read under the charset-2 entry keeps
            // FontCharsetProperty 2, and collecting it in document order must give exactly the
            // row's glyphs.
            if (f.charFormat().intProperty(rtf::FontCharsetProperty) == 2)
                symbolText += f.text();
        }
    }
    QCOMPARE(symbolText, glyphs);
}

void TestRtf::manyFaces()
{
    // Builds 2000 font entries and 2000 paragraphs, paragraph i in font i, far more than usual.
    // The body's last \par leaves one empty paragraph after them.
    QByteArray table = "{\\rtf1{\\fonttbl";
    QByteArray body;
    for (int i = 0; i < 2000; ++i) {
        table += "{\\f" + QByteArray::number(i) + " Face " + QByteArray::number(i) + ";}";
        body += "\\f" + QByteArray::number(i) + " t\\par";
    }
    QTextDocument doc;
    QVERIFY(rtf::readDocument(table + "}" + body + "}", doc).ok);
    int i = 0;
    // Only the first 2000 blocks are checked, which leaves out that empty last one.
    for (QTextBlock b = doc.begin(); i < 2000; b = b.next(), ++i)
        QCOMPARE(::face(b.begin().fragment().charFormat()), u"Face %1"_s.arg(i));
    // A face set over a run read in another shows and is written as the new one.
    QTextCursor c(doc.findBlockByNumber(7));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat other;
    other.setFontFamilies({ u"DL-Manel"_s });
    // Merging a new family over all of block 7's text replaces the face read from the file.
    c.mergeCharFormat(other);
    QCOMPARE(doc.findBlockByNumber(7).begin().fragment().charFormat().font().families(),
        QStringList { u"DL-Manel"_s });
    QTextDocument again;
    QVERIFY(rtf::readDocument(rtf::writeDocument(doc), again).ok);
    QCOMPARE(::face(again.findBlockByNumber(7).begin().fragment().charFormat()), u"DL-Manel"_s);
    // Block 8 was never touched and must keep its own face, so the new face was not numbered over
    // an existing entry.
    QCOMPARE(::face(again.findBlockByNumber(8).begin().fragment().charFormat()), u"Face 8"_s);
}

void TestRtf::paragraphFormats()
{
    QTextDocument doc;
    // \pard resets paragraph formats. c has no \pard of its own: it carries on from b's paragraph
    // and \qj changes only its alignment. d follows a \pard and returns to left.
    QVERIFY(rtf::readDocument(
        "{\\rtf1\\pard\\qc\\li720\\fi-360\\ri144 a\\par\\pard\\qr b\\par\\qj c\\par\\pard d}", doc)
                .ok);
    QCOMPARE(doc.blockCount(), 4);
    const QTextBlockFormat a = doc.findBlockByNumber(0).blockFormat();
    QCOMPARE(a.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The model keeps margins in pixels, so pixelsToTwips must undo the reader's conversion
    // exactly for 720, -360 and 144.
    QCOMPARE(rtf::pixelsToTwips(a.leftMargin()), 720);
    QCOMPARE(rtf::pixelsToTwips(a.textIndent()), -360);
    QCOMPARE(rtf::pixelsToTwips(a.rightMargin()), 144);
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    QCOMPARE(rtf::pixelsToTwips(doc.findBlockByNumber(1).blockFormat().leftMargin()), 0);
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignJustify);
    QCOMPARE(doc.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);

    const QByteArray out = rtf::writeDocument(doc);
    // The writer orders paragraph words as alignment, \fi, \li, \ri, whatever order the file used,
    // then face and size.
    QVERIFY2(out.contains("\\pard\\qc\\fi-360\\li720\\ri144\\f0\\fs24 a"), out.constData());
    QVERIFY2(out.contains("\\pard\\qr b"), out.constData());

    // \up and \dn are character offsets in half-points; the model keeps twips.
    QVERIFY(rtf::readDocument("{\\rtf1 a\\up6 b\\dn4 c\\up0 d}", doc).ok);
    QList<int> offsets;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        offsets << it.fragment().charFormat().intProperty(rtf::CharOffsetProperty);
    QCOMPARE(offsets, (QList<int> { 0, 60, -40, 0 }));
}

void TestRtf::bullets()
{
    QTextDocument doc;
    // The fixture holds an intro, two bulleted paragraphs and a plain last one, so only the middle
    // two join a QTextList.
    QVERIFY(rtf::readDocument(fixture("bulleted_paragraph.rtf"), doc).ok);
    QCOMPARE(doc.blockCount(), 4);
    QVERIFY(!doc.findBlockByNumber(0).textList());
    QVERIFY(doc.findBlockByNumber(1).textList());
    QVERIFY(doc.findBlockByNumber(2).textList());
    QVERIFY(!doc.findBlockByNumber(3).textList());
    // The bullet's own text is not document text.
    QCOMPARE(doc.findBlockByNumber(1).text(), QStringLiteral("first"));
    const QByteArray out = rtf::writeDocument(doc);
    // The bullet is written in \pn form, with a \pntext label in the charset-2 face, so the font
    // table must gain that face as f1.
    QVERIFY2(
        out.contains(
            "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"),
        out.constData());
    QVERIFY2(out.contains("{\\f1\\fnil\\fcharset2 Symbol;}"), out.constData());

    // A long bulleted list: every paragraph a bullet, written as it was read. Qt visits a
    // whole list for each paragraph that joins it, so the lists stay short.
    QByteArray list
        = "{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1\\fcharset2 Symbol;}}\\pard{\\pntext\\f1\\'B7\\tab}"
          "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360\\f0 0";
    // The other 999 paragraphs each bring their own \pntext label and no \pard, so each one
    // inherits the \pn bullet.
    for (int i = 1; i < 1000; ++i)
        list += "\\par{\\pntext\\f1\\'B7\\tab}" + QByteArray::number(i);
    QVERIFY(rtf::readDocument(list + "}", doc).ok);
    QCOMPARE(doc.blockCount(), 1000);
    int longest = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QVERIFY(b.textList());
        longest = std::max(longest, b.textList()->count());
    }
    // No QTextList may hold more than 64 paragraphs, so the reader must split a long run of
    // bullets across several lists.
    QVERIFY(longest <= 64);
    const QByteArray written = rtf::writeDocument(doc);
    // Each bulleted paragraph gets its own \pn group, 1000 in all, whichever list it sits in.
    QCOMPARE(written.count("{\\*\\pn\\pnlvlblt"), 1000);
    QTextDocument again;
    QVERIFY(rtf::readDocument(written, again).ok);
    QCOMPARE(rtf::writeDocument(again), written);
}

void TestRtf::plainText_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("paragraphs");
    // Each of CR LF, a lone CR and a lone LF ends one paragraph. A trailing CR leaves an empty
    // last paragraph, and two LFs in a row leave an empty middle one.
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringList { u"a"_qs, u"b"_qs };
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList { u"a"_qs, u"b"_qs, QString() };
    QTest::newRow("LF") << QByteArray("a\n\nb") << QStringList { u"a"_qs, QString(), u"b"_qs };
    // Non-RTF bytes are decoded in code page 1252: 80 gives U+20AC and E2 gives U+00E2. 81 has no
    // character there and passes through as U+0081.
    QTest::newRow("Windows-1252") << QByteArray("\x80\xe2\x81")
                                  << QStringList { QStringLiteral("\u20ac\u00e2\u0081") };
    // Empty input becomes a document of one empty paragraph.
    QTest::newRow("empty") << QByteArray() << QStringList { QString() };
    // Bytes that stop short of the full "{\rtf" signature read as plain text, braces and all.
    QTest::newRow("not quite RTF") << QByteArray("{\\rt") << QStringList { u"{\\rt"_qs };
}

void TestRtf::plainText()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, paragraphs);
    QTextDocument doc;
    const rtf::ReadResult r = rtf::readDocument(input, doc);
    QVERIFY(r.ok);
    // wasRtf tells the caller that the input was taken as plain text.
    QVERIFY(!r.wasRtf);
    QStringList got;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        got << b.text();
    QCOMPARE(got, paragraphs);
    // Where RTF is required, text is an error.
    rtf::ReadOptions strict;
    strict.requireRtf = true;
    // doc is only the target here; the check looks at the strict read's result alone.
    QVERIFY(!rtf::readDocument(input, doc, strict).ok);
}

void TestRtf::writerForm()
{
    QTextDocument doc;
    QVERIFY(rtf::readDocument(
        "{\\rtf1{\\fonttbl{\\f0 dUderuVud;}}\\f0\\fs24 a\\\\b\\{c\\}\\'e2\\u3461?\\par\\b x\\par}",
        doc)
                .ok);
    const QByteArray out = rtf::writeDocument(doc);
    // The exact bytes fix the writer's form. It writes a header with \ansicpg1252 and \deff0, the
    // font table, and a colour table holding only the automatic entry. Each paragraph opens with
    // \pard, and CR LF follows its text and its \par. The second paragraph repeats no \f0\fs24,
    // because they carry over; only the bold that changed is written.
    QCOMPARE(out,
        QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                   "dUderuVud;}}\r\n{\\colortbl ;}\r\n"
                   "\\pard\\f0\\fs24 a\\\\b\\{c\\}\\'e2\\u3461?\r\n\\par\r\n\\pard\\b "
                   "x\r\n\\par\r\n\\pard }"));
    // No \par after the last paragraph, and text is never wrapped.
    QTextDocument longDoc;
    // A 5000-letter word is written as one piece, with no line break inside it.
    QVERIFY(rtf::readDocument("{\\rtf1 " + QByteArray(5000, 'x') + "}", longDoc).ok);
    const QByteArray longOut = rtf::writeDocument(longDoc);
    QVERIFY(longOut.contains(QByteArray(5000, 'x')));
    QVERIFY(!longOut.contains("\\par\r"));
}

// A symbol face's private-use codes U+F020-U+F0FF keep their glyph code, and a second save
// writes what the first did.
void TestRtf::symbolFaceCodes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("body"); // as written after the face and size
    QTest::addColumn<int>("code");
    const QByteArray symbol = "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\fs24 ";
    // Each body starts with the space that ends \fs24. This row's text is itself a space, hence
    // two spaces.
    QTest::newRow("space, as the fuzzer found it")
        << fixture("fuzz_symbol_face_space.rtf") << QByteArray("  ") << 0x20;
    QTest::newRow("F041") << symbol + "\\u-4031?}" << QByteArray(" A") << 0x41;
    QTest::newRow("F05C backslash") << symbol + "\\u-4004?}" << QByteArray(" \\\\") << 0x5C;
    QTest::newRow("F07B brace") << symbol + "\\u-3973?}" << QByteArray(" \\{") << 0x7B;
    QTest::newRow("F07D brace") << symbol + "\\u-3971?}" << QByteArray(" \\}") << 0x7D;
    QTest::newRow("F07E") << symbol + "\\u-3970?}" << QByteArray(" ~") << 0x7E;
    QTest::newRow("F080") << symbol + "\\u-3968?}" << QByteArray(" \\'80") << 0x80;
    QTest::newRow("F0B7 bullet") << symbol + "\\u-3913?}" << QByteArray(" \\'b7") << 0xB7;
    QTest::newRow("F0FF") << symbol + "\\u-3841?}" << QByteArray(" \\'ff") << 0xFF;
    QTest::newRow("F01F is no glyph code")
        << symbol + "\\u-4065?}" << QByteArray(" \\u-4065?") << -1;
}

void TestRtf::symbolFaceCodes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QTextDocument second;
    // A failing QVERIFY inside the helper returns only from the helper, so this test checks
    // currentTestFailed and stops there.
    savedAndReadAgain(input, "\\fs24" + body, second);
    if (QTest::currentTestFailed())
        return;
    // The document read again must hold exactly one character. For a glyph code it must be
    // byteToQChar of that byte; for -1 only the count is checked.
    const QString read = second.toPlainText();
    QCOMPARE(read.size(), 1);
    if (code >= 0)
        QCOMPARE(read.at(0), text::byteToQChar(static_cast<unsigned char>(code)));
}

// In a face that is not a symbol font's, a plain "<", ">" or "&" is the writer's mark-up for
// the web page: a symbol code for one keeps its code through a save, where the others become
// their bytes; a link's address holding one for a quote keeps its whole address.
void TestRtf::markupCodesOfOtherFaces_data()
{
    // 61500 is U+F03C, 61502 is U+F03E and 61478 is U+F026. In a non-symbol face they are written
    // signed: 61500 - 65536 = -4036.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("body"); // as written after the face and size
    QTest::addColumn<QString>("read"); // the text, or the link's address, read again
    const QByteArray latin = "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Times New Roman;}}\\f0\\fs24 ";
    const QByteArray symbol = "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\fs24 ";
    QTest::newRow("less-than, Latin face")
        << latin + "\\u61500?b\\u61502? \\u61478?}" << QByteArray(" \\u-4036?b\\u-4034? \\u-4058?")
        << u"\uF03Cb\uF03E \uF026"_s;
    QTest::newRow("less-than, symbol face")
        << symbol + "\\u61500?b\\u61502? \\u61478?}" << QByteArray(" <b> &") << u"<b> &"_s;
    // Private-use codes other than those three become their plain bytes in any face, so U+F041 and
    // U+F022 are written as A and a quote.
    QTest::newRow("other codes, Latin face")
        << latin + "\\u61505?\\u61474?}" << QByteArray(" A\"") << u"A\""_s;
    // 61474 is U+F022. Inside the HYPERLINK address it must become a real quote, and the field
    // written and read again must keep the whole address.
    QTest::newRow("quote in a link's address") << latin
            + "{\\field{\\*\\fldinst HYPERLINK \"http://x/\\u61474?a=1\\u61474?\"}{\\fldrslt q}}}"
                                               << QByteArray(" q}}") << u"http://x/\"a=1\""_s;
}

void TestRtf::markupCodesOfOtherFaces()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, body);
    QFETCH(QString, read);
    QTextDocument second;
    savedAndReadAgain(input, body, second);
    if (QTest::currentTestFailed())
        return;
    const QTextCharFormat f = second.begin().begin().fragment().charFormat();
    // Rows whose first fragment is a link compare the anchor's address; all other rows compare the
    // plain text.
    QCOMPARE(f.isAnchor() ? f.anchorHref() : second.toPlainText(), read);
}

// input read and saved, ending in body, and read again into second, which saves the same.
void TestRtf::savedAndReadAgain(
    const QByteArray &input, const QByteArray &body, QTextDocument &second)
{
    // Reads input and saves it; that save must end with body and the final brace. The save is then
    // read into second, whose own save must repeat it byte for byte. A failed check returns from
    // this helper early and may leave second empty.
    QTextDocument first;
    QVERIFY(rtf::readDocument(input, first).ok);
    const QByteArray written = rtf::writeDocument(first);
    QVERIFY2(written.endsWith(body + "}"), written.constData());
    QVERIFY(rtf::readDocument(written, second).ok);
    QCOMPARE(rtf::writeDocument(second), written);
}

void TestRtf::lengthRule_data()
{
    // growth is the number of bytes that one insertion adds to the written file. It is 1 for a
    // letter, 4 for code E2 written as \'e2, and 2 for a brace or backslash written with its
    // escape.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("growth");

    const QByteArray doc = fixture("character_formats.rtf");
    const QByteArray bullets = fixture("bulleted_paragraph.rtf");
    const QString a = QStringLiteral("a");
    const QString e2 = QString(QChar(0xE2));
    for (int pos : { 0, 1, 3, 6, 12 }) {
        QTest::addRow("a at %d", pos) << doc << pos << a << 1;
        QTest::addRow("0xE2 at %d", pos) << doc << pos << e2 << 4;
    }
    QTest::newRow("a in an empty document") << QByteArray() << 0 << a << 1;
    QTest::newRow("0xE2 in an empty document") << QByteArray() << 0 << e2 << 4;
    // Position 2 is the empty bold paragraph between x and y: x is at 0 and its separator at 1.
    QTest::newRow("a in an empty paragraph")
        << QByteArray("{\\rtf1 x\\par\\b\\par y}") << 2 << a << 1;
    // -1 stands for the end of the document, which lengthRule turns into characterCount() - 1.
    QTest::newRow("a at the end") << doc << -1 << a << 1;
    // A \pn bullet paragraph with no indent words, typed into while still empty at position 0.
    QTest::newRow("a in an empty bullet without indents")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt}\\par x}") << 0 << a << 1;
    QTest::newRow("a in a bulleted paragraph") << bullets << 8 << a << 1;
    QTest::newRow("brace") << doc << 2 << QStringLiteral("{") << 2;
    QTest::newRow("backslash") << doc << 2 << QStringLiteral("\\") << 2;
}

void TestRtf::lengthRule()
{
    QFETCH(QByteArray, input);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(int, growth);
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc).ok);
    const QByteArray before = rtf::writeDocument(doc);
    QTextCursor c(&doc);
    // characterCount() includes the final paragraph separator, so subtracting one gives the last
    // position a cursor may take.
    c.setPosition(position < 0 ? doc.characterCount() - 1 : position);
    c.insertText(typed); // as typing does: in the format at the caret
    const QByteArray after = rtf::writeDocument(doc);
    // Typing in the caret's format adds no control words, so only the character's own spelling may
    // grow the file.
    QCOMPARE(after.size() - before.size(), growth);
}

void TestRtf::badInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("ok");
    // ok says whether a plain read succeeds. Input that ends inside an open group, word or escape
    // fails; malformed input whose groups close still reads.
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}";

    QTest::newRow("extra closing braces") << head + "a}}}}b}" << true;
    QTest::newRow("missing closing brace") << head + "{\\b a}" << false;
    QTest::newRow("truncated in a word") << head + "a\\fs" << false;
    // 100000 nested levels must not fail the read when the braces balance.
    QTest::newRow("100000 nested groups")
        << head + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}" << true;
    QTest::newRow("100000 unclosed groups") << head + QByteArray(100000, '{') + "x" << false;
    QTest::newRow("10000-letter word") << head + "\\" + QByteArray(10000, 'q') + " a}" << true;
    // Parameters too large for 32 bits do not fail the read.
    QTest::newRow("parameters beyond 32 bits")
        << head + "\\fs99999999999999\\cf-99999999999\\li4294967296 a}" << true;
    // A \bin length larger than the data that follows cannot be met, so the read fails. A negative
    // or missing length still reads.
    QTest::newRow("bin huge") << head + "\\bin2147483647 abc}" << false;
    QTest::newRow("bin beyond 32 bits") << head + "\\bin99999999999999999 abc}" << false;
    QTest::newRow("bin negative") << head + "\\bin-5 a}" << true;
    QTest::newRow("bin missing length") << head + "\\bin a}" << true;
    QTest::newRow("hex not hex") << head + "\\'zz\\'4g a}" << true;
    QTest::newRow("hex at end of file") << head + "a\\'" << false;
    QTest::newRow("u negative") << head + "\\u-1?\\u-32768?\\u-2147483648? a}" << true;
    QTest::newRow("uc larger than what follows") << head + "\\uc1000\\u3461 ab}" << true;
    QTest::newRow("uc negative") << head + "\\uc-5\\u3461 ab}" << true;
    QByteArray fonts = "{\\rtf1{\\fonttbl";
    // A font table of 100000 entries, with the body using the last one.
    for (int i = 0; i < 100000; ++i)
        fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    QTest::newRow("100000 fonts") << fonts + "}\\f99999 a}" << true;
    QTest::newRow("f and cf pointing nowhere") << head + "\\f12345\\cf777\\highlight99 a}" << true;
    QTest::newRow("picture with odd digits") << head + "{\\pict\\pngblip 89504}a}" << true;
    QTest::newRow("picture with non-hex digits") << head + "{\\pict\\wmetafile8 zz-01x0}a}" << true;
    QTest::newRow("0-byte picture")
        << head + "{\\pict\\pngblip\\picwgoal300\\pichgoal300}}" << true;
    QTest::newRow("picture truncated") << head + "{\\pict\\pngblip 8950" << false;
    // Empty bytes count as plain text rather than broken RTF, so they read.
    QTest::newRow("empty file") << QByteArray() << true;
    // "{\rtf" alone is RTF whose group never closes, so it fails, unlike "{\rt" in plainText.
    QTest::newRow("only the signature") << QByteArray("{\\rtf") << false;
    // The length 10 keeps the embedded NUL bytes, which would otherwise end the C string literal.
    QTest::newRow("NUL bytes") << head + QByteArray("a\0b\\'00c\0}", 10) << true;
    QTest::newRow("NUL bytes in text") << QByteArray("a\0b", 3) << true;
    QTest::newRow("control characters as text")
        << head + "\\'0d\\'0a\\u8233?\\u65532?\\u64976?x}" << true;
    QTest::newRow("lone backslash at end") << head + "a\\" << false;
}

void TestRtf::badInput()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, ok);
    QTextDocument doc;
    // The document starts as "keep", so a failed read can be seen to leave it untouched.
    QVERIFY(rtf::readDocument("{\\rtf1 keep}", doc).ok);
    const rtf::ReadResult r = rtf::readDocument(input, doc);
    QCOMPARE(r.ok, ok);
    if (!ok) {
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(doc.toPlainText(), QStringLiteral("keep"));
    }
    // Whatever was read writes and reads back the same.
    const QByteArray out = rtf::writeDocument(doc);
    QTextDocument again;
    QVERIFY(rtf::readDocument(out, again).ok);
    QCOMPARE(rtf::writeDocument(again), out);
    // The output must stay below 64 times the input size plus 1024 bytes, so no input can make the
    // writer's output grow without bound.
    QVERIFY(out.size() < 64 * (input.size() + 1024));

    // insertFragment at the end must succeed or fail just as readDocument did, and on failure must
    // leave the text as it was.
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    const QString before = doc.toPlainText();
    const rtf::ReadResult f = rtf::insertFragment(input, c);
    QCOMPARE(f.ok, ok);
    if (!ok)
        QCOMPARE(doc.toPlainText(), before);
}

// Groups deeper than any real document's share the deepest kept group's state: their formats
// hold in it until it closes, their destinations (pictures, fields, notes, tables' cell
// shading) read as anywhere else, and everything is saved.
void TestRtf::deepNesting_data()
{
    // same is a shallow spelling of the same content. Each row compares the runs of the deep input
    // with those of a document that reads without any deep nesting.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("same"); // a file that reads the same
    // Wraps inside in depth braces on each side: deep(2, "x") is "{{x}}".
    const auto deep = [](int depth, const QByteArray &inside) {
        return QByteArray(depth, '{') + inside + QByteArray(depth, '}');
    };
    QTest::newRow("a word 600 groups deep")
        << "{\\rtf1 a" + deep(600, "word") + "b}" << QByteArray("{\\rtf1 awordb}");
    QTest::newRow("100000 groups, formats of their own") << "{\\rtf1 a" + deep(100000, "\\b x")
            + "b{{\\i c}}}" << QByteArray("{\\rtf1 a{\\b x}b{{\\i c}}}");
    QTest::newRow("formats hold in the deepest kept group, and not after it")
        << "{\\rtf1 " + deep(510, "\\b " + deep(100, "\\i x{\\ul y}") + "z") + "p}"
        << QByteArray("{\\rtf1{\\b{\\i x{\\ul y}}z}p}");
    QTest::newRow("paragraphs, characters and cells")
        << "{\\rtf1 " + deep(600, "a\\par b\\u3461?\\'e2\\~\\tab c\\cell d\\row e") + "}"
        << QByteArray("{\\rtf1 a\\par b\\u3461?\\'e2\\~\\tab c\\cell d\\row e}");
    // Inside the deep groups, an unknown \* group, a font table and a \bin payload must be handled
    // as at shallow depth. \bin3 takes the three bytes "{}}" as data, so those braces do not count
    // as groups.
    QTest::newRow("destinations") << "{\\rtf1 "
            + deep(600, "a{\\*\\unknown u}{\\fonttbl{\\f0 F;}}{\\*\\x\\bin3 {}}}b")
            + "}" << QByteArray("{\\rtf1 a{\\fonttbl{\\f0 F;}}b}");
    QTest::newRow("notes") << "{\\rtf1 " + deep(600, "a{\\footnote n}{\\*\\footnote m}b") + "}"
                           << QByteArray("{\\rtf1 a{\\footnote n}{\\*\\footnote m}b}");
    const QByteArray png
        = "{\\pict\\pngblip\\picw1\\pich1\\picwgoal150\\pichgoal150 " + pngHex() + "}";
    // A picture at a depth of 520, 600 or a million groups must read just as the shallow one does.
    for (const int depth : { 520, 600, 1000000 })
        QTest::newRow(qPrintable(u"a picture %1 groups deep"_s.arg(depth)))
            << "{\\rtf1 a" + deep(depth, png) + "b}"
            << "{\\rtf1 a" + png + "b}";
    QTest::newRow("a picture in Word's picture group, bold and a link")
        << "{\\rtf1 "
            + deep(600,
                "{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt\\b l"
                "{\\*\\shppict"
                    + png + "}{\\nonshppict n}}}")
            + "}"
        << "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt\\b l"
           "{\\*\\shppict"
            + png + "}{\\nonshppict n}}}}";
    // Shading from \clcbpat must still reach the cell when the row sits 600 groups deep.
    QTest::newRow("cell shading") << "{\\rtf1{\\colortbl;\\red0\\green0\\blue128;}"
            + deep(600, "\\trowd\\clcbpat1\\cellx100\\pard\\intbl a\\cell\\row") + "}"
                                  << QByteArray(
                                         "{\\rtf1{\\colortbl;\\red0\\green0\\blue128;}"
                                         "\\trowd\\clcbpat1\\cellx100\\pard\\intbl a\\cell\\row}");
    QTest::newRow("a label") << "{\\rtf1 " + deep(600, "{\\listtext 7.\\tab}item") + "}"
                             << QByteArray("{\\rtf1{\\listtext 7.\\tab}item}");
}

void TestRtf::deepNesting()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, same);
    // The shallow file must read on its own, so a failure cannot pass as two equal error strings.
    const QByteArray expected = runsOf(same);
    QVERIFY(!expected.startsWith("error"));
    QCOMPARE(runsOf(input), expected);
    QTextDocument doc;
    const rtf::ReadResult r = rtf::readDocument(input, doc);
    // A deep but complete file is neither refused nor marked truncated, and its save must read
    // back to the same runs.
    QVERIFY(r.ok && !r.truncated);
    QCOMPARE(runsOf(rtf::writeDocument(doc)), expected);
}

void TestRtf::insertFragment()
{
    QTextDocument doc;
    QVERIFY(rtf::readDocument(fixture("paragraphs.rtf"), doc).ok);
    doc.findBlockByNumber(0);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor c(&doc);
    // A cursor at position 0 sets the first paragraph's format, which is centred before the
    // fragment goes in.
    c.setBlockFormat(centred);
    // Replace "ne" of "One" with a red bold run in another face, as Replace does.
    c.setPosition(1);
    // Selects positions 1 to 3, the "ne" after "O".
    c.setPosition(3, QTextCursor::KeepAnchor);
    const QByteArray frag
        = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DL-Manel;}}{\\colortbl ;\\red255\\green0\\blue0;}"
          "\\pard\\qr\\f0\\cf1\\b XY}";
    // The fragment's \qr has no \par after it, so it must not change the paragraph's alignment.
    // Its face, red and bold must still reach the inserted text.
    QVERIFY(rtf::insertFragment(frag, c).ok);
    QCOMPARE(doc.findBlockByNumber(0).text(), QStringLiteral("OXY"));
    QCOMPARE(doc.blockCount(), 3);
    // A fragment without \par keeps the paragraph's format.
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignHCenter);
    const QByteArray runs = rtf::describeRuns(doc);
    // O keeps the fixture's face at 12 points. XY takes the fragment's face, red 255 and bold.
    QVERIFY2(runs.startsWith(
                 "run\tdUderuVud\t12\t0\t----\t4F\nrun\tDL-Manel\t12\t255\tb---\t58 59\npar\n"),
        runs.constData());
    // Both faces and the colour are in the written tables.
    const QByteArray out = rtf::writeDocument(doc);
    QVERIFY(out.contains("dUderuVud;}") && out.contains("DL-Manel;}")
        && out.contains("\\red255\\green0\\blue0;"));

    // Plain text takes the format at the caret.
    c.setPosition(1);
    // Bytes that are not RTF go in as text in the format before the caret, here O's. pq therefore
    // joins its run: 4F 70 71.
    QVERIFY(rtf::insertFragment("pq", c).ok);
    QCOMPARE(doc.findBlockByNumber(0).text(), QStringLiteral("OpqXY"));
    QVERIFY(rtf::describeRuns(doc).startsWith("run\tdUderuVud\t12\t0\t----\t4F 70 71\n"));
}

void TestRtf::insertFragmentParagraphs()
{
    QTextDocument doc;
    QVERIFY(rtf::readDocument("{\\rtf1 abcd}", doc).ok);
    QTextCursor c(&doc);
    c.setPosition(2);
    // Inserted at 2 in "abcd", the text before the caret joins the fragment's first paragraph and
    // takes its \qc. The middle paragraph keeps \qr. The last one, Z followed by the tail "cd",
    // keeps the left alignment of the paragraph the fragment went into.
    QVERIFY(rtf::insertFragment("{\\rtf1\\pard\\qc X\\par\\pard\\qr Y\\par Z}", c).ok);
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    QCOMPARE(texts, (QStringList { u"abX"_qs, u"Y"_qs, u"Zcd"_qs }));
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignHCenter);
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);
    // The cursor ends after the inserted text. "abX" is 3, a separator 1, "Y" 1, a separator 1 and
    // "Z" 1, which makes 7.
    QCOMPARE(c.position(), 7); // after Z

    // Into a bullet: the paragraphs the fragment ends take its format, the tail stays a bullet.
    QVERIFY(rtf::readDocument(fixture("bulleted_paragraph.rtf"), doc).ok);
    c = QTextCursor(&doc);
    // Position 8 is after "fi" of the first bullet: "intro" and its separator take 0 to 5, f is 6
    // and i is 7.
    c.setPosition(8);
    QVERIFY(rtf::insertFragment("{\\rtf1 X\\par Y}", c).ok);
    texts.clear();
    QList<bool> bullets;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        texts << b.text();
        bullets << (b.textList() != nullptr);
    }
    QCOMPARE(
        texts, (QStringList { u"intro"_qs, u"fiX"_qs, u"Yrst"_qs, u"second"_qs, u"after"_qs }));
    // "fiX" takes the fragment's plain paragraph format and leaves the list. "Yrst", the tail,
    // stays bulleted.
    QCOMPARE(bullets, (QList<bool> { false, false, true, true, false }));
    QTextDocument again;
    QVERIFY(rtf::readDocument(rtf::writeDocument(doc), again).ok);
    QCOMPARE(rtf::describeRuns(again), rtf::describeRuns(doc));
}

// Replacing a selection with its own RTF (Make Larger by nothing, Paste of what was copied)
// leaves the document as it was, whatever paragraphs the selection starts and ends in.
void TestRtf::selectionPutBackIsUnchanged()
{
    // The input holds one paragraph of each kind, so selections cross every kind of boundary. The
    // kinds are plain, centred with a bold word, indented, two bulleted, an empty right-aligned
    // one in a larger size, justified italic, and plain again.
    const QByteArray input
        = "{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1\\fcharset2 Symbol;}}\\pard\\f0 plain one\\par"
          "\\pard\\qc\\b centred\\b0  two\\par\\pard\\li720\\fi-360\\ri144 indented three\\par"
          "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-"
          "360\\li360 "
          "bullet four\\par{\\pntext\\f1\\'B7\\tab}bullet five\\par\\pard\\qr\\fs32\\par"
          "\\pard\\qj\\i justified seven\\par\\pard plain eight}";
    QTextDocument original;
    QVERIFY(rtf::readDocument(input, original).ok);
    const QByteArray before = rtf::writeDocument(original);
    // length leaves out the final separator, so selection ends run up to and including length.
    const int length = original.characterCount() - 1;
    for (int from = 0; from < length; ++from) {
        for (int to = from + 1; to <= length; ++to) {
            // Selections inside one paragraph are skipped unless they reach the end, so every one
            // tested crosses a paragraph break or ends the document.
            if (original.findBlock(from) == original.findBlock(to) && to < length)
                continue; // within one paragraph
            QTextDocument doc;
            // Each selection gets a fresh document, so a change made by one insertion cannot hide
            // in the next.
            QVERIFY(rtf::readDocument(input, doc).ok);
            QTextCursor c(&doc);
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            QVERIFY(rtf::insertFragment(rtf::writeRange(doc, from, to), c).ok);
            // On a mismatch the failing range is printed as "from..to".
            QVERIFY2(rtf::writeDocument(doc) == before, qPrintable(u"%1..%2"_s.arg(from).arg(to)));
        }
    }
}

void TestRtf::writeRangeOfSelection()
{
    QTextDocument doc;
    QVERIFY(rtf::readDocument(fixture("character_formats.rtf"), doc).ok);
    const QString text = doc.toPlainText();
    // Every range, put into an empty document, reads as exactly that text.
    for (int from = 0; from < text.size(); from += 3) {
        for (int to = from; to <= text.size(); to += 5) {
            const QByteArray part = rtf::writeRange(doc, from, to);
            QTextDocument piece;
            QVERIFY(rtf::readDocument(part, piece).ok);
            QCOMPARE(piece.toPlainText(), text.mid(from, to - from));
            // Face and size are always stated: the size hot keys rewrite "\fsN " in it.
            QVERIFY(part.contains("\\f")
                && QString::fromLatin1(part).contains(
                    QRegularExpression(QStringLiteral("\\\\fs\\d+[ \\\\]"))));
        }
    }
    // The range keeps its formats: select one bold character.
    const int bold = int(text.indexOf(u'B'));
    QVERIFY(bold >= 0);
    QTextDocument piece;
    QVERIFY(rtf::readDocument(rtf::writeRange(doc, bold, bold + 1), piece).ok);
    // The single bold B must read back as one bold run of code 42.
    QVERIFY(rtf::describeRuns(piece).contains("\tb---\t42\n"));
}

// Files of other word processors: each paragraph's text, with "* " before a bullet paragraph.
void TestRtf::realWorld_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("\\* inside a group is no destination") << fixture(
        "real_star_inside_group.rtf") << QStringList { u"before kept text after"_s, QString() };
    // A row of a table inside a cell ends as a row does; what the file repeats for readers
    // that know no nesting is not read twice.
    QTest::newRow("nonesttables repeats nested cells")
        << fixture("real_nonesttables.rtf")
        << QStringList { u"outer\tinner\t"_s, u"more\t"_s, u"after"_s, QString() };
    QTest::newRow("LibreOffice nested table")
        << fixture("real_libreoffice_nested_table.rtf")
        << QStringList { u"Before."_s, u"Outer one"_s, u"Inner A\tInner B\t"_s,
               u"Inner C\tInner D\t"_s, u"\t\t\t"_s, u"Outer two\tOuter three\t"_s, u"After."_s,
               QString() };
    // Nested cells end in tabs like outer ones, and \nestrow ends a paragraph even without a
    // properties group.
    QTest::newRow("nested row without its properties group")
        << QByteArray("{\\rtf1\\intbl a\\nestcell b\\nestcell\\nestrow c\\cell\\row}")
        << QStringList { u"a\tb\t"_s, u"c\t"_s, QString() };
    // The empty paragraph after the last \par takes no bullet from the one before.
    QTest::newRow("LibreOffice bullet before a note")
        << fixture("real_libreoffice_bullet_then_note.rtf")
        << QStringList { u"Intro text1 here."_s, u"* First bullet"_s, u"* Last bullet"_s, QString(),
               QString(20, u'_'), u"1 The note."_s };
    // \levelnfc23 in the list table, reached through \ls1, marks a bullet level. a is a bullet;
    // the empty paragraph after \par is not.
    QTest::newRow("bullet last, list table")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid7}}"
                      "{\\listoverridetable{\\listoverride\\listid7\\ls1}}\\ls1 a\\par}")
        << QStringList { u"* a"_s, QString() };
    QTest::newRow("bullet last, pn")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt}a\\par}") << QStringList { u"* a"_s, QString() };
    // An empty last paragraph that carries its own bullet label is still a bullet, read as "* "
    // with no text.
    QTest::newRow("empty bullet last keeps its label's bullet")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt}a\\par{\\pntext\\'B7\\tab}}")
        << QStringList { u"* a"_s, u"* "_s };
    // An object mark in a label is no object, as in the text.
    QTest::newRow("object mark in a label")
        << fixture("fuzz_object_mark_in_label.rtf") << QStringList { u"1.\uFFFD\tx"_s };
    // Numbered labels from the list table stay in the text before a tab. Bullet levels become list
    // paragraphs, including those of a list the file never defines.
    QTest::newRow("list tables") << fixture("real_listtable.rtf")
                                 << QStringList { u"intro"_s, u"* first bullet"_s,
                                        u"* second bullet"_s, u"1.\tfirst number"_s,
                                        u"2.\tsecond number"_s, u"* bullet without a label"_s,
                                        u"* unknown list, bullet label"_s,
                                        u"a)\tunknown list, letter label"_s, u"after"_s,
                                        QString() };
    const QString line(20, u'_');
    // The notes follow the text after an empty paragraph and a line of 20 underscores, each led by
    // its number. Their marks stay in the text as 1 and 2.
    QTest::newRow("footnotes at the end") << fixture("real_footnote.rtf")
                                          << QStringList { u"Text1 more2 end."_s, QString(), line,
                                                 u"1 The first note."_s, u"2 Second."_s };
    QTest::newRow("LibreOffice footnotes and endnotes")
        << fixture("real_libreoffice_notes.rtf")
        << QStringList { u"First paragraph1 and more."_s, u"Second2 paragraph3."_s, QString(), line,
               u"1 The first note."_s, u"2 An endnote."_s, u"Its second paragraph."_s,
               u"3 Another footnote."_s };
    // Notes are numbered in order. The first note has no \chftn, so no mark appears in the text,
    // though it still gets number 1. An empty note still gets a paragraph "2 ", and a note ending
    // in \par adds no paragraph.
    QTest::newRow("note without a mark, empty note, note ending with par")
        << QByteArray(
               "{\\rtf1 a{\\footnote x}b{\\chftn}{\\footnote}c{\\chftn}{\\footnote\\pard y\\par}}")
        << QStringList { u"ab2c3"_s, line, u"1 x"_s, u"2 "_s, u"3 y"_s };
    // A note inside a label is dropped with its text; only the label and the tab remain.
    QTest::newRow("note inside a label is skipped")
        << QByteArray("{\\rtf1{\\listtext 3.{\\footnote x}\\tab}y}") << QStringList { u"3.\ty"_s };
    QTest::newRow("note inside a note is skipped")
        << QByteArray("{\\rtf1 a{\\chftn}{\\footnote x{\\footnote y}z}}")
        << QStringList { u"a1"_s, line, u"1 xz"_s };
    // Numbered \pn paragraphs keep "1." and "2." as text before a tab and join no list. The
    // \pnlvlblt paragraph becomes a bullet.
    QTest::newRow("numbered WordPad paragraphs keep their labels") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1\\fcharset2 Symbol;}}\\pard"
        "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
        "\\fi-360\\li360 one\\par{\\pntext\\f0 2.\\tab}two\\par\\pard"
        "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}dot\\par\\pard "
        "end}") << QStringList { u"1.\tone"_s, u"2.\ttwo"_s, u"* dot"_s, u"end"_s };
    // \listtext without any list: a "3)" label stays as text, while a \'b7 label makes the
    // paragraph a bullet.
    QTest::newRow("listtext without a list")
        << QByteArray("{\\rtf1{\\listtext 3)\\tab}x\\par{\\listtext\\'b7\\tab}y}")
        << QStringList { u"3)\tx"_s, u"* y"_s };
    // A label holding a picture, a note mark and a \par keeps only its text and its tab.
    QTest::newRow("label with a picture and a footnote")
        << QByteArray("{\\rtf1{\\listtext 4.{\\pict\\pngblip 8950}\\chftn\\par\\tab}x}")
        << QStringList { u"4.\tx"_s };
    QTest::newRow("LibreOffice lists and link")
        << fixture("real_libreoffice_lists_and_link.rtf")
        << QStringList { u"Before the lists."_s, u"* First bullet"_s, u"* Second bullet"_s,
               u" 1.\tFirst number"_s, u" 2.\tSecond number"_s, u"See Example Link for more."_s,
               QString() };
    // LibreOffice's label of a bullet in a double-byte face: the byte that would lead a pair
    // has no second byte after it, and stays a byte of its own.
    const QByteArray dbcs
        = "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f3\\fnil\\fprq2\\fcharset128 "
          "OpenSymbol{\\*\\falt Arial Unicode MS};}}";
    const QByteArray dash = "{\\listtext\\pard\\plain \\ltrch\\loch\\f3 \\'96\\tab}";
    QTest::newRow("double-byte face, list table says bullet")
        << dbcs
            + "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01\\'96;}}"
              "\\listid7}}{\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard"
            + dash + "\\ls1\\ilvl0 one\\par" + dash
            + "\\ls1\\ilvl0 two\\par\\pard{\\listtext 1.\\tab}three}"
        << QStringList { u"* one"_s, u"* two"_s, u"1.\tthree"_s };
    QTest::newRow("double-byte face, no list table") << dbcs + "\\pard" + dash
            + "one\\par\\pard after}" << QStringList { u"* one"_s, u"after"_s };
    // Two 96 bytes in a row do not pair up as one character either: each reads on its own as
    // U+2013.
    QTest::newRow("double-byte face, a lead byte before text")
        << dbcs + "\\pard{\\listtext\\f3 \\'96\\'96\\tab}one}"
        << QStringList { u"\u2013\u2013\tone"_s };
    // A \* after text in a group skips nothing. Only a \* that opens its group marks a destination
    // whose text is dropped, as the next row shows.
    QTest::newRow("star after text")
        << QByteArray("{\\rtf1 a{b\\*\\foo c}d}") << QStringList { u"abcd"_s };
    QTest::newRow("star first stays a destination")
        << QByteArray("{\\rtf1 a{\\*\\foo c}d}") << QStringList { u"ad"_s };
}

void TestRtf::realWorld()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, paragraphs);
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc).ok);
    QStringList read;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        read << (b.textList() ? u"* "_s : QString()) + b.text();
    QCOMPARE(read, paragraphs);
}

void TestRtf::footnoteMarks()
{
    QTextDocument doc;
    QVERIFY(rtf::readDocument(fixture("real_footnote.rtf"), doc).ok);
    QStringList raised;
    // Only the first paragraph's fragments are scanned. A raised fragment has a positive
    // CharOffsetProperty, and it must also be smaller than 12 points.
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.intProperty(rtf::CharOffsetProperty) > 0) {
            raised << it.fragment().text();
            QVERIFY(f.fontPointSize() < 12);
        }
    }
    QCOMPARE(raised, (QStringList { u"1"_s, u"2"_s }));
}

void TestRtf::notesKeepTheirFormat()
{
    QTextDocument doc;
    QVERIFY(rtf::readDocument(fixture("real_libreoffice_notes.rtf"), doc).ok);
    // The first note: its number in the note's own format, its bold word, its hanging indent.
    const QTextBlock note = doc.findBlockByNumber(4);
    QStringList runs;
    for (auto it = note.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        runs << it.fragment().text() + u'|' + QString::number(f.fontPointSize())
                + (f.fontWeight() >= QFont::DemiBold ? u"|b"_s : QString());
    }
    // Three runs, all 10 points; only "first" is DemiBold or heavier.
    QCOMPARE(runs, (QStringList { u"1 The |10"_s, u"first|10|b"_s, u" note.|10"_s }));
    // The note keeps a hanging indent: left margin 340 twips, with the first line pulled back by
    // the same 340.
    QCOMPARE(rtf::pixelsToTwips(note.blockFormat().leftMargin()), 340);
    QCOMPARE(rtf::pixelsToTwips(note.blockFormat().textIndent()), -340);
    // The separator line stands alone in its own paragraph, after the text, in a face of its
    // own, whatever font numbers the document took.
    QCOMPARE(doc.findBlockByNumber(3).text(), QString(20, u'_'));
    QCOMPARE(::face(doc.findBlockByNumber(3).begin().fragment().charFormat()), u"Tahoma"_s);
    QTextDocument last;
    // A second fixture checks the separator's face as well, with its note's text in block 2.
    QVERIFY(rtf::readDocument(fixture("fuzz_footnote_beside_the_last_font_number.rtf"), last).ok);
    QCOMPARE(::face(last.findBlockByNumber(1).begin().fragment().charFormat()), u"Tahoma"_s);
    QCOMPARE(last.findBlockByNumber(2).text(), u"1 b"_s);

    // Saved, the notes are text of the file, and read back as they were.
    const QByteArray saved = rtf::writeDocument(doc);
    // Each note's text must appear as ordinary text in the saved file.
    for (const char *text :
        { "1 The ", "first", "2 An endnote.", "Its second paragraph.", "3 Another footnote." })
        QVERIFY2(saved.contains(text), text);
    QTextDocument again;
    QVERIFY(rtf::readDocument(saved, again).ok);
    QCOMPARE(again.toPlainText(), doc.toPlainText());
}

// Every kind of edit, a few hundred times at random places: the kept size is the written size.
void TestRtf::writtenSizeFollowsEdits()
{
    QTextDocument doc;
    // Two fixtures are joined into one input, then three more fragments are inserted at the end.
    // Before any edit, the document therefore holds formats, colours, bullets and a link.
    QVERIFY(
        rtf::readDocument(fixture("character_formats.rtf") + fixture("bulleted_paragraph.rtf"), doc)
            .ok);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    QVERIFY(rtf::insertFragment(fixture("colours_and_highlight.rtf"), c).ok);
    QVERIFY(rtf::insertFragment(fixture("bulleted_paragraph.rtf"), c).ok);
    QVERIFY(rtf::insertFragment(fixture("real_libreoffice_lists_and_link.rtf"), c).ok);
    doc.documentLayout(); // only a laid-out document says where it changed
    // WrittenSize starts from the whole document and then learns of each change through
    // contentsChange. Its size must match a full write at every step.
    rtf::WrittenSize size(doc);
    connect(&doc, &QTextDocument::contentsChange, &doc,
        [&size](int at, int removed, int added) { size.changed(at, removed, added); });
    QCOMPARE(size.size(), rtf::writeDocument(doc).size());

    // The fixed seed makes the 400 edits the same on every run, so a failure can be replayed.
    QRandomGenerator rng(14);
    // The typed pieces differ in written length: RTF syntax, a code written as \'e2, a tab, a
    // character outside the face's codes, U+2028, and a whole word.
    const QStringList typed { u"a"_s, u"\\"_s, u"{"_s, QString(QChar(0xE2)), u"\t"_s,
        QString(QChar(0x0D85)), QString(QChar(0x2028)), u"word"_s };
    const QStringList faces { u"dUderuVud"_s, u"Tahoma"_s, u"A New Face"_s };
    for (int step = 0; step < 400; ++step) {
        const int length = doc.characterCount() - 1;
        QTextCursor e(&doc);
        e.setPosition(int(rng.bounded(length + 1)));
        const int op = int(rng.bounded(10));
        // Ops 2 to 4 first extend a selection, clamped to the document's end. It reaches up to 2
        // characters for deletes and up to 39 for a format merge, and may be empty.
        if (op >= 2 && op <= 4)
            e.setPosition(std::min(length, e.position() + int(rng.bounded(op == 4 ? 40 : 3))),
                QTextCursor::KeepAnchor);
        switch (op) {
        case 0:
        case 1:
            e.insertText(typed[int(rng.bounded(typed.size()))]);
            break;
        case 2:
        case 3:
            e.removeSelectedText();
            break;
        case 4: {
            QTextCharFormat f;
            if (rng.bounded(2))
                f.setFontWeight(rng.bounded(2) ? QFont::Bold : QFont::Normal);
            else
                f.setFontFamilies({ faces[int(rng.bounded(faces.size()))] });
            e.mergeCharFormat(f);
            break;
        }
        case 5:
            e.insertBlock();
            break;
        case 6:
            e.deletePreviousChar();
            break;
        case 7: {
            QTextBlockFormat b;
            b.setAlignment(rng.bounded(2) ? Qt::AlignHCenter : Qt::AlignLeft);
            b.setLeftMargin(rng.bounded(3) * 10);
            e.setBlockFormat(b);
            break;
        }
        case 8:
            // Op 8 toggles whether the caret's paragraph is in a list.
            if (e.block().textList())
                e.block().textList()->remove(e.block());
            else
                e.createList(QTextListFormat::ListDisc);
            break;
        case 9:
            // Undo reverts the last edit, and WrittenSize must follow that too.
            if (doc.isUndoAvailable())
                doc.undo();
            break;
        }
        // Steps 0, 97, 194, 291 and 388 change the document's default font, cycling through the
        // three faces at sizes 10 to 14. The check after the switch covers that change as well.
        if (step % 97 == 0)
            doc.setDefaultFont(QFont(faces[step % faces.size()], 10 + step % 5));
        QCOMPARE(size.size(), rtf::writeDocument(doc).size());
    }
}

// The numbers the rich-text control and the web export give a paragraph's alignment are those of
// RTF's \ql \qr \qc \qj, both ways.
void TestRtf::alignmentNumbers_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("number");
    QTest::newRow("left") << QByteArray("\\ql") << 0;
    QTest::newRow("right") << QByteArray("\\qr") << 1;
    QTest::newRow("centred") << QByteArray("\\qc") << 2;
    QTest::newRow("justified") << QByteArray("\\qj") << 3;
    QTest::newRow("none") << QByteArray() << 0;
}

void TestRtf::alignmentNumbers()
{
    QFETCH(QByteArray, control);
    QFETCH(int, number);
    QTextDocument doc;
    // With an empty control the paragraph keeps its default alignment, which must count as left,
    // number 0.
    QVERIFY(rtf::readDocument("{\\rtf1\\ansi\\pard" + control + " text\\par}", doc).ok);
    QCOMPARE(rtf::alignmentNumber(doc.firstBlock().blockFormat()), number);
    QTextBlockFormat set;
    set.setAlignment(rtf::alignmentOfNumber(number));
    QCOMPARE(rtf::alignmentNumber(set), number);
    // Only a paragraph that is not left writes a \q word. For the "none" row the test looks for
    // any "\q" at all.
    QCOMPARE(rtf::writeDocument(doc).contains(control.isEmpty() ? QByteArray("\\q") : control),
        number != 0);
    if (number == 1) {
        // A paragraph that pasted HTML ends at its trailing side reads as right-aligned too.
        QTextBlockFormat trailing;
        trailing.setAlignment(Qt::AlignTrailing);
        QCOMPARE(rtf::alignmentNumber(trailing), 1);
    }
}

// A HYPERLINK field's text keeps its address as the document's link, and is written back as
// the same field.
void TestRtf::links_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text"); // the whole text, with the link's text in [ ]
    QTest::addColumn<QString>("address");
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 ";
    QTest::newRow("LibreOffice") << fixture("real_libreoffice_lists_and_link.rtf")
                                 << u"See [Example Link] for more."_s
                                 << u"https://example.org/page"_s;
    QTest::newRow("Word, instruction in a group, result with plain") << head
            + "a {\\field{\\*\\fldinst {\\rtlch HYPERLINK \"http://x.org/a b\" }}"
              "{\\fldrslt {\\plain\\ul\\cf1 li}{nk}}} b}" << u"a [link] b"_s
                                                                     << u"http://x.org/a b"_s;
    QTest::newRow("place in the document only")
        << head + "{\\field{\\*\\fldinst HYPERLINK \\\\l \"intro\"}{\\fldrslt go}}}" << u"[go]"_s
        << u"#intro"_s;
    QTest::newRow("the top of the document, as LibreOffice writes it")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"#\" }{\\fldrslt top}}}" << u"[top]"_s
        << u"#"_s;
    QTest::newRow("the top of the document, as the writer writes it")
        << head + "{\\field{\\*\\fldinst HYPERLINK \\\\l \"\"}{\\fldrslt top}}}" << u"[top]"_s
        << u"#"_s;
    QTest::newRow("address, place and a tip") << head
            + "{\\field{\\*\\fldinst HYPERLINK http://a.org/p \\\\l \"s\" \\\\o \"tip\"}{\\fldrslt "
              "go}}}" << u"[go]"_s << u"http://a.org/p#s"_s;
    QTest::newRow("quote and backslash in the address") << head
            + "{\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\d\\\\\\\\q\\\\\"x.rtf\"}{\\fldrslt f}}}"
                                                        << u"[f]"_s << u"C:\\d\\q\"x.rtf"_s;
    QTest::newRow("tab in the address, as the fuzzer found it")
        << fixture("fuzz_tab_in_link_address.rtf") << u"[i]"_s << u"\t"_s;
    QTest::newRow("tab and line in the address")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"a\\tab b\\line c\"}{\\fldrslt go}}}"
        << u"[go]"_s << u"a\tb\u2028c"_s;
    QTest::newRow("code-page letters in the address")
        << head + "{\\field{\\*\\fldinst HYPERLINK \"http://a.org/caf\\'e9\"}{\\fldrslt c}}}"
        << u"[c]"_s << u"http://a.org/caf\u00E9"_s;
    QTest::newRow("other field: its result is plain text")
        << head + "p{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}" << u"p3"_s << QString();
    QTest::newRow("link without a result")
        << head + "a{\\field{\\*\\fldinst HYPERLINK \"http://a.org\"}}b}" << u"ab"_s << QString();
    QTest::newRow("cut off in the instruction")
        << head + "a{\\field{\\*\\fldinst HYPERLINK \"http://a.o" << u"a"_s << QString();
}

void TestRtf::links()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(QString, address);
    // The paragraph with the link (else the first one), the link's text in [ ].
    const auto linked = [](const QTextDocument &doc, QString *href) {
        QString first;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            QString out;
            bool open = false;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isAnchor() != open)
                    out += f.isAnchor() ? u'[' : u']';
                open = f.isAnchor();
                if (open)
                    *href = f.anchorHref();
                out += it.fragment().text();
            }
            if (open)
                out += u']';
            if (out.contains(u'['))
                return out;
            if (b == doc.begin())
                first = out;
        }
        return first;
    };
    // keepTruncated lets the row cut off inside its instruction read as far as the data goes.
    rtf::ReadOptions keep;
    keep.keepTruncated = true;
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc, keep).ok);
    QString href;
    QCOMPARE(linked(doc, &href), text);
    QCOMPARE(href, address);

    // Saved and opened again: the same link, written as the field other programs read.
    const QByteArray saved = rtf::writeDocument(doc);
    // A document with a link must write it as a HYPERLINK field. One without any link must write
    // no field at all, so a PAGE field's result stays plain text.
    if (!address.isEmpty())
        QVERIFY2(saved.contains("{\\field{\\*\\fldinst HYPERLINK "), saved.constData());
    else
        QVERIFY(!saved.contains("\\field"));
    QTextDocument again;
    QVERIFY(rtf::readDocument(saved, again).ok);
    QString hrefAgain;
    QCOMPARE(linked(again, &hrefAgain), text);
    QCOMPARE(hrefAgain, address);
    QCOMPARE(rtf::writeDocument(again), saved);

    // A selection of part of the link copies it with its address; typing inside it keeps the
    // written length rule.
    if (!address.isEmpty()) {
        // at is the first place in the plain text that holds the link text's first character.
        const int at = int(doc.toPlainText().indexOf(text.mid(text.indexOf(u'[') + 1, 1)));
        QTextDocument part;
        // A range of just that one character still carries the link's address.
        QVERIFY(rtf::readDocument(rtf::writeRange(doc, at, at + 1), part).ok);
        QCOMPARE(part.begin().begin().fragment().charFormat().anchorHref(), address);
        QTextCursor c(&doc);
        c.setPosition(at + 1);
        c.insertText(u"x"_s);
        // Typing x in the link's format adds exactly one byte, so the field around the link is
        // neither repeated nor split.
        QCOMPARE(rtf::writeDocument(doc).size(), saved.size() + 1);
    }
}

// RTF that ends before its last group closes: refused unless the caller keeps what it holds,
// which then reads as far as the data goes, with the message, and saves and reads back whole.
void TestRtf::truncated_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text"); // the plain text read
    const QByteArray lo = fixture("real_libreoffice_lists_and_link.rtf");
    // Cuts the fixture just after the first occurrence of marker. A missing marker stops the run,
    // so a changed fixture cannot quietly test nothing.
    const auto cutAfter = [&lo](const char *marker) {
        const qsizetype at = lo.indexOf(marker);
        if (at < 0)
            qFatal("no %s in the fixture", marker);
        return lo.left(at + qsizetype(qstrlen(marker)));
    };
    QTest::newRow("in the font table") << cutAfter("{\\f2\\fswiss") << QString();
    QTest::newRow("in the list table") << cutAfter("{\\listlevel\\levelnfc0") << QString();
    QTest::newRow("in the first word") << cutAfter("Before the li") << u"Before the li"_s;
    QTest::newRow("in a bullet's label") << cutAfter(
        "First bullet}\n\\par \\pard\\plain \\s19\\loch\\sl276\\slmult1\\sb0\\sa140"
        "{\\listtext\\pard\\plain \\rtlch\\af5 \\ltrch\\hich\\af5\\loch\\f5\\dbch\\af5 \\u8226")
                                         << u"Before the lists.\nFirst bullet\n"_s;
    QTest::newRow("in a number's label") << cutAfter("{\\listtext\\pard\\plain  2.")
                                         << u"Before the lists.\nFirst bullet\nSecond "
                                            "bullet\n 1.\tFirst number\n 2."_s;
    QTest::newRow("in the link's address") << cutAfter("HYPERLINK \"https://exa")
                                           << u"Before the lists.\nFirst bullet\nSecond bullet\n"
                                              " 1.\tFirst number\n 2.\tSecond number\nSee "_s;
    QTest::newRow("in the link's text")
        << cutAfter("Example Li")
        << u"Before the lists.\nFirst bullet\nSecond bullet\n"
           " 1.\tFirst number\n 2.\tSecond number\nSee Example Li"_s;
    QTest::newRow("before the last brace") << lo.left(lo.lastIndexOf('}'))
                                           << u"Before the lists.\nFirst bullet\nSecond bullet\n"
                                              " 1.\tFirst number\n 2.\tSecond number\nSee Example "
                                              "Link for more.\n"_s;
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 ";
    // A picture cut inside its data is dropped whole, which the object-character check below
    // confirms.
    QTest::newRow("in a picture: not kept half")
        << head + "a{\\pict\\pngblip\\picw2\\pich2 89504e47" << u"a"_s;
    QTest::newRow("in a note") << head + "a{\\chftn}{\\footnote\\pard b"
                               << QStringLiteral("a1\n") + QString(20, u'_') + u"\n1 b"_s;
    QTest::newRow("in a skipped group") << head + "a{\\*\\generator Lib" << u"a"_s;
    QTest::newRow("after \\bin") << head + "a{\\pict\\wmetafile8\\bin100 xy" << u"a"_s;
    QTest::newRow("only the signature") << QByteArray("{\\rtf") << QString();
    // A word the data ends inside may be cut short: it is not read.
    QTest::newRow("\\u3523 cut to \\u3") << head + "a\\u3" << u"a"_s;
    QTest::newRow("\\fi cut after its sign") << head + "a\\fi-" << u"a"_s;
    QTest::newRow("\\pard cut to \\par") << head + "a\\par" << u"a"_s;
    QTest::newRow("\\line cut") << head + "a\\lin" << u"a"_s;
    QTest::newRow("\\u cut in a label") << head + "{\\listtext 1.\\u3" << u"1."_s;
    QTest::newRow("word ended by its space") << head + "a\\u3523 " << u"a\u0DC3"_s;
    QTest::newRow("\\par ended by a line end") << head + "a\\par\r\n" << u"a\n"_s;
    // A brace ends "\fi-" too. With no digits after the sign, '-' reads as text.
    QTest::newRow("\\fi- ended by a brace") << head + "{a\\fi-}" << u"a-"_s;
}

void TestRtf::truncated()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QTextDocument doc;
    QVERIFY(rtf::readDocument("{\\rtf1 keep}", doc).ok);
    // Without keepTruncated the read is refused, and the document still holds "keep".
    const rtf::ReadResult refused = rtf::readDocument(input, doc);
    QVERIFY(!refused.ok);
    QCOMPARE(doc.toPlainText(), u"keep"_s);

    rtf::ReadOptions keep;
    keep.keepTruncated = true;
    const rtf::ReadResult r = rtf::readDocument(input, doc, keep);
    QVERIFY(r.ok);
    QVERIFY(r.truncated);
    QVERIFY(r.wasRtf);
    QCOMPARE(r.error, u"The document is incomplete: it ends before its last group closes."_s);
    QCOMPARE(doc.toPlainText().replace(QChar::ParagraphSeparator, u'\n'), text);
    // No U+FFFC object character may remain, so half a picture was not kept.
    QCOMPARE(doc.find(QString(QChar::ObjectReplacementCharacter)).isNull(), true);

    const QByteArray saved = rtf::writeDocument(doc);
    QTextDocument again;
    // The saved form closes every group, so a plain read accepts it and does not mark it
    // truncated.
    const rtf::ReadResult whole = rtf::readDocument(saved, again);
    QVERIFY(whole.ok);
    QVERIFY(!whole.truncated);
    QCOMPARE(again.toPlainText(), doc.toPlainText());
    QCOMPARE(rtf::writeDocument(again), saved);
}

// A paragraph that leaves its bullet list stays where its margins say: Qt's own removal moves
// it on by the list's indent, which nothing else knows of.
void TestRtf::bulletOffKeepsTheIndent()
{
    QTextDocument doc;
    // Two paragraphs, one with a 720-twip left margin and one with none. Each gets a bullet and
    // then loses it.
    QVERIFY(rtf::readDocument("{\\rtf1\\pard\\li720 a\\par\\pard b}", doc).ok);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const qreal left = b.blockFormat().leftMargin();
        QTextCursor c(b);
        rtf::setBullet(c);
        QVERIFY(b.textList());
        rtf::removeBullet(doc.findBlock(b.position()));
        const QTextBlock after = doc.findBlock(b.position());
        QVERIFY(!after.textList());
        // After the bullet goes, the paragraph has indent 0 and its left margin as read, not moved
        // on by the list's indent.
        QCOMPARE(after.blockFormat().indent(), 0);
        QCOMPARE(after.blockFormat().leftMargin(), left);
    }
    // Once both bullets are gone, no \pn group is written.
    QVERIFY(!rtf::writeDocument(doc).contains("\\pn"));
}

// Characters that can hardly be seen: dark on dark, light on light; blanks do not count.
void TestRtf::unreadableCharacters_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    // The colour table below has 1 near-black (0,0,14), 2 white, 3 navy, 4 blue, 5 brown
    // (139,119,101) and 6 black.
    QTest::newRow("plain") << QByteArray("abc") << 0;
    QTest::newRow("black on white") << QByteArray("\\highlight2 abc") << 0;
    // a, b and c stand on near-black; the blank between them does not count. d follows \highlight0
    // and has nothing behind it.
    QTest::newRow("black on near-black") << QByteArray("\\cf6\\highlight1 ab c\\highlight0 d") << 3;
    QTest::newRow("black on navy") << QByteArray("\\cf6\\highlight3 abc") << 3;
    // Text without a colour of its own is shown white on dark.
    QTest::newRow("automatic on near-black") << QByteArray("\\highlight1 ab c\\highlight0 d") << 0;
    QTest::newRow("automatic on navy") << QByteArray("\\cf0\\highlight3 abc") << 0;
    QTest::newRow("white on white") << QByteArray("\\cf2\\highlight2 abc") << 3;
    QTest::newRow("white on navy") << QByteArray("\\cf2\\highlight3 abc") << 0;
    // White text on nothing counts, which gives a and b. c, after \cf0, is automatic.
    QTest::newRow("white, nothing behind") << QByteArray("\\cf2 ab\\cf0 c") << 2;
    // Link blue: hard to see on near-black, seen on a middle brown.
    QTest::newRow("blue on near-black") << QByteArray("\\cf4\\highlight1 abc") << 3;
    QTest::newRow("blue on brown") << QByteArray("\\cf4\\highlight5 abc") << 0;
}

void TestRtf::unreadableCharacters()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QTextDocument doc;
    QVERIFY(rtf::readDocument("{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue14;\\red255\\green255"
                              "\\blue255;\\red0\\green0\\blue128;\\red0\\green0\\blue255;"
                              "\\red139\\green119\\blue101;\\red0\\green0\\blue0;}"
            + body + "}",
        doc)
                .ok);
    QCOMPARE(rtf::unreadableCharacters(doc), count);
}

// Colours behind text: its own highlight or shading, else its paragraph's shading, else its
// cell's; a colour the table does not hold, or holds as automatic, is none.
void TestRtf::shading_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("pieces");
    // In the table used below, 1 is white and 2 is (31,78,154), 1f4e9a. 3 is (28,28,92), 1c1c5c, 4
    // is the empty entry and so automatic, and 5 is yellow, ffff00.
    QTest::newRow("character shading")
        << QByteArray("\\cf1\\chcbpat2 a\\chcbpat0 b") << u"a=1f4e9a|b"_s;
    QTest::newRow("ends with its group") << QByteArray("{\\chcbpat2 a}b") << u"a=1f4e9a|b"_s;
    QTest::newRow("ends with plain") << QByteArray("\\chcbpat2 a\\plain b") << u"a=1f4e9a|b"_s;
    // \highlight covers the shading while it is set. After \highlight0, the \chcbpat2 shading
    // shows again on b.
    QTest::newRow("highlight over shading")
        << QByteArray("\\chcbpat2\\highlight5 a\\highlight0 b") << u"a=ffff00|b=1f4e9a"_s;
    // Index 4 is automatic, 99 lies past the table and -3 is negative. None of them puts a colour
    // behind the text, so abc is one piece.
    QTest::newRow("automatic or missing colour")
        << QByteArray("\\chcbpat4 a\\chcbpat99 b\\chcbpat-3 c") << u"abc"_s;
    // \cbpat holds across \par until \pard, and b's own shading overrides the paragraph's.
    QTest::newRow("paragraph shading, until pard")
        << QByteArray("\\cbpat3 a{\\chcbpat2 b}\\par c\\par\\pard d")
        << u"a=1c1c5c|b=1f4e9a/c=1c1c5c/d"_s;
    QTest::newRow("automatic text shading shows the paragraph's")
        << QByteArray("\\cbpat3\\chcbpat4 a") << u"a=1c1c5c"_s;
    // The empty paragraph shows its shading through its mark, "=1c1c5c".
    QTest::newRow("empty shaded paragraph")
        << QByteArray("\\cbpat3\\par b") << u"=1c1c5c/b=1c1c5c"_s;
    // \clcbpat3 applies to the first cell only. b's cell has no shading, and c after \pard is out
    // of the table.
    QTest::newRow("cell shading, cell by cell") << QByteArray(
        "\\trowd\\clcbpat3\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell\\row"
        "\\pard c") << u"a\t=1c1c5c|b\t/c"_s;
    // The paragraph's \cbpat2 wins over the cell's \clcbpat3. The empty paragraph after \row also
    // shows 1f4e9a.
    QTest::newRow("paragraph shading in a cell goes over it")
        << QByteArray("\\trowd\\clcbpat3\\cellx100\\pard\\intbl\\cbpat2 a\\cell\\row")
        << u"a\t=1f4e9a/=1f4e9a"_s;
    QTest::newRow("each row its own cells")
        << QByteArray("\\trowd\\clcbpat3\\cellx100\\pard\\intbl a\\cell\\row"
                      "\\trowd\\cellx100\\pard\\intbl b\\cell\\row")
        << u"a\t=1c1c5c/b\t/"_s;
    QTest::newRow("not in a table after the row")
        << QByteArray("\\trowd\\clcbpat3\\cellx100\\pard\\intbl a\\cell\\row\\pard b")
        << u"a\t=1c1c5c/b"_s;
    // A nested row's cell shading comes after its text, and goes over the outer cell's.
    QTest::newRow("a nested cell's own over the outer cell's")
        << QByteArray("\\trowd\\clcbpat3\\cellx100\\pard\\intbl a\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\clcbpat2\\cellx50\\nestrow}b\\cell\\row")
        << u"a\t=1f4e9a/b\t=1c1c5c/=1c1c5c"_s;
    // The nested row's first and third cells have no \clcbpat and keep the outer 1c1c5c; the
    // second cell takes 1f4e9a. The paragraphs o and a before the nested row also show the outer
    // cell's colour.
    QTest::newRow("nested cells each their own, unshaded keeps the outer cell's")
        << QByteArray("\\trowd\\clcbpat3\\cellx100\\pard\\intbl o\\par\\itap2 a\\par a\\nestcell"
                      "\\pard\\intbl\\itap2 b\\nestcell\\pard\\intbl\\itap2 c\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx20\\clcbpat2\\cellx50\\cellx80\\nestrow}"
                      "\\pard\\intbl d\\cell\\row")
        << u"o=1c1c5c/a=1c1c5c/a\t=1c1c5c|b\t=1f4e9a|c\t=1c1c5c/d\t=1c1c5c/=1c1c5c"_s;
    QTest::newRow("an outer cell before the nested table's cell keeps its own") << QByteArray(
        "\\trowd\\clcbpat3\\cellx100\\cellx200\\pard\\intbl\\cf1 a\\cell"
        "\\pard\\intbl\\itap2 b\\nestcell{\\*\\nesttableprops\\trowd\\clcbpat1"
        "\\cellx50\\nestrow}\\pard\\intbl c\\cell\\row") << u"a\t=1c1c5c|b\t=ffffff/c\t/=1c1c5c"_s;
    QTest::newRow("a nested cell's text with its own colour keeps it")
        << QByteArray("\\pard\\intbl\\itap2{\\highlight5 a}\\cbpat3 b\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\clcbpat2\\cellx50\\nestrow}\\pard c")
        << u"a=ffff00|b\t=1c1c5c/c"_s;
    QTest::newRow("a note in a nested cell")
        << QByteArray("\\pard\\intbl\\itap2 a{\\footnote\\pard x\\par y}b\\nestcell c\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\clcbpat2\\cellx20\\cellx50\\nestrow}\\pard d")
        << u"ab\t=1f4e9a|c\t/d/____________________/1 x/y"_s;
    // The two \cell words after c's \nestcell do not end outer cells. d is still in the first
    // outer cell with 1c1c5c, and e is in the second with ffffff.
    QTest::newRow("LibreOffice's cell words before a nested row's end end no outer cell")
        << QByteArray(
               "\\trowd\\clcbpat3\\cellx100\\clcbpat1\\cellx200\\pard\\intbl\\itap2 a\\nestcell"
               "\\pard\\intbl\\itap3 b\\nestcell{\\*\\nesttableprops\\trowd\\clcbpat5\\cellx40"
               "\\clcbpat2\\cellx50\\trowd\\clcbpat1\\cellx30\\nestrow}\\pard\\intbl\\itap2 c"
               "\\nestcell\\cell\\cell{\\*\\nesttableprops\\trowd\\clcbpat5\\cellx40\\clcbpat2"
               "\\cellx50\\nestrow}\\pard\\intbl d\\cell e\\cell\\cell\\row")
        << u"a\t=ffff00|b\t=ffffff/c\t=1f4e9a/d\t=1c1c5c|e\t=ffffff|\t/=1c1c5c"_s;
    // Here the \cell after the nested row's end does end the outer cell. b shows 1c1c5c, and c
    // takes the second cell's 1f4e9a.
    QTest::newRow("a cell word after a nested row's end ends the outer cell")
        << QByteArray(
               "\\trowd\\clcbpat3\\cellx100\\clcbpat2\\cellx200\\pard\\intbl\\itap2 a\\nestcell"
               "{\\*\\nesttableprops\\trowd\\clcbpat5\\cellx50\\nestrow}b\\cell c\\cell\\row")
        << u"a\t=ffff00/b\t=1c1c5c|c\t=1f4e9a/=1c1c5c"_s;
    // a's nested row ends before any properties group, so its cell stays unshaded, and the later
    // group does not reach back to it.
    QTest::newRow("a nested row with no properties takes nothing")
        << QByteArray("\\pard\\intbl a\\nestcell\\nestrow"
                      "{\\*\\nesttableprops\\trowd\\clcbpat2\\cellx50\\nestrow}\\pard b")
        << u"a\t//b"_s;
}

void TestRtf::shading()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, pieces);
    QTextDocument doc;
    QVERIFY(rtf::readDocument("{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;\\red31"
                              "\\green78\\blue154;\\red28\\green28\\blue92;;\\red255\\green255"
                              "\\blue0;}"
            + body + "}",
        doc)
                .ok);
    QCOMPARE(backgrounds(doc), pieces);
}

// LibreOffice's white text on shading, of a word, a paragraph and a table cell: readable in
// the editor and in the saved copy, which states the colour as character shading.
void TestRtf::libreOfficeShading_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("behind");
    QTest::newRow("character shading") << fixture("real_libreoffice_shading.rtf")
                                       << u"White words on blue shading."_s << u"#1f4e9a"_s;
    QTest::newRow("paragraph shading") << fixture("real_libreoffice_paragraph_shading.rtf")
                                       << u"White words in a dark paragraph."_s << u"#202020"_s;
    QTest::newRow("cell shading") << fixture("real_libreoffice_cell_shading.rtf")
                                  << u"White in a dark cell"_s << u"#1c1c5c"_s;
    QTest::newRow("nested cell shading") << fixture("real_libreoffice_nested_shading.rtf")
                                         << u"White in a blue inner cell"_s << u"#1f4e9a"_s;
    QTest::newRow("unshaded nested cell in a shaded one")
        << fixture("real_libreoffice_nested_shading.rtf") << u"White in an unshaded inner cell"_s
        << u"#1c1c5c"_s;
}

void TestRtf::libreOfficeShading()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, words);
    QFETCH(QString, behind);
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc).ok);
    const auto check = [&](const QTextDocument &d) {
        const QTextCursor at = d.find(words);
        QVERIFY(!at.isNull());
        QCOMPARE(at.charFormat().foreground().color().name(), u"#ffffff"_s);
        QCOMPARE(at.charFormat().background().color().name(), behind);
        QCOMPARE(rtf::unreadableCharacters(d), 0);
    };
    check(doc);
    // The text around keeps nothing behind it.
    QCOMPARE(doc.find(u"Plain"_s).charFormat().background().style(), Qt::NoBrush);
    const QByteArray saved = rtf::writeDocument(doc);
    const QString colour = behind.mid(1);
    // Turns "#1f4e9a" into "\red31\green78\blue154;", the colour table entry the save must hold.
    const QByteArray entry = "\\red" + QByteArray::number(colour.left(2).toInt(nullptr, 16))
        + "\\green" + QByteArray::number(colour.mid(2, 2).toInt(nullptr, 16)) + "\\blue"
        + QByteArray::number(colour.mid(4).toInt(nullptr, 16)) + ';';
    QVERIFY2(saved.contains(entry), saved.constData());
    QVERIFY2(saved.contains("\\chcbpat"), saved.constData());
    QTextDocument again;
    QVERIFY(rtf::readDocument(saved, again).ok);
    check(again);
}

// Tables nested three deep: the text of every cell, also the text after a table inside it,
// stands on its own cell's shading, or where the cell has none on the cell's around it; so
// on screen, in the saved file and read back from it. LibreOffice writes a nested row's cells
// with those of the row inside it; other writers each row's cells with its own row.
void TestRtf::nestedShadingAtEveryDepth_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<TextsOnColours>("cells");
    const TextsOnColours cells {
        { u"Plain before."_s, QString() },
        { u"White in a navy outer cell"_s, u"#1c1c5c"_s },
        { u"White in a red middle cell"_s, u"#8b0000"_s },
        { u"Dark in a cream middle cell"_s, u"#ffffcc"_s },
        { u"White in a green inner cell"_s, u"#006400"_s },
        { u"Dark in a lavender inner cell"_s, u"#e0e0ff"_s },
        { u"Dark in an unshaded inner cell"_s, u"#ffffcc"_s },
        { u"Dark after the inner table"_s, u"#ffffcc"_s },
        { u"White after the middle table"_s, u"#1c1c5c"_s },
        { u"Dark in a grey outer cell"_s, u"#e8e8e8"_s },
        { u"Plain after."_s, QString() },
    };
    QTest::newRow("LibreOffice") << fixture("real_libreoffice_nested_three_deep.rtf") << cells;
    QTest::newRow("each row its own cells")
        << fixture("nested_three_deep_text_after_inner_table.rtf") << cells;
    // Pages with tables nested 2, 3 and 4 deep: an inner table as the only content of its
    // cell, as its last, and with text after it, and cells after those. LibreOffice repeats
    // the rows around in a nested row's properties, and ends a nested row that holds a table
    // with \cell words in its last cell.
    for (const char *deep : { "two", "three", "four" }) {
        const QByteArray name = "real_libreoffice_nested_" + QByteArray(deep) + "_deep_cells";
        QTest::newRow(qPrintable(u"LibreOffice, %1 deep"_s.arg(QLatin1StringView(deep))))
            << fixture((name + ".rtf").constData()) << cellsOfPage((name + ".html").constData());
    }
}

void TestRtf::nestedShadingAtEveryDepth()
{
    QFETCH(QByteArray, input);
    QFETCH(TextsOnColours, cells);
    // Each cell's text must show its expected colour, or none, and nothing in the document may
    // count as unreadable.
    const auto check = [&](const QTextDocument &d) {
        for (const auto &[words, behind] : cells) {
            const QTextCursor at = d.find(words);
            QVERIFY2(!at.isNull(), qPrintable(words));
            const QBrush back = at.charFormat().background();
            QCOMPARE(back.style() == Qt::NoBrush ? QString() : back.color().name(), behind);
        }
        QCOMPARE(rtf::unreadableCharacters(d), 0);
    };
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc).ok);
    check(doc);
    const QByteArray saved = rtf::writeDocument(doc);
    for (const auto &[words, behind] : cells)
        QCOMPARE(savedBackground(saved, words.toLatin1()), behind);
    QTextDocument again;
    QVERIFY(rtf::readDocument(saved, again).ok);
    check(again);
    QCOMPARE(rtf::writeDocument(again), saved);
}

// A background set in the editor, on text of any colour, is saved and read back as it was,
// as character shading and a highlight of the same colour.
void TestRtf::shadingRoundTrip()
{
    // Builds everything with the editor's formats alone. The text is white on two backgrounds
    // between plain runs, followed by an empty yellow paragraph whose shading lives in the block's
    // char format.
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(u"plain "_s);
    QTextCharFormat shaded;
    shaded.setForeground(QColor(Qt::white));
    shaded.setBackground(QColor(0x1f, 0x4e, 0x9a));
    c.insertText(u"shaded"_s, shaded);
    shaded.setBackground(QColor(Qt::black));
    c.insertText(u" black"_s, shaded);
    c.insertText(u" plain"_s, QTextCharFormat());
    c.insertBlock();
    QTextCharFormat empty;
    empty.setBackground(QColor(Qt::yellow));
    c.setBlockCharFormat(empty);
    const QString expected = u"plain |shaded=1f4e9a| black=000000| plain/=ffff00"_s;
    QCOMPARE(backgrounds(doc), expected);

    const QByteArray saved = rtf::writeDocument(doc);
    // The writer states each background as \chcbpat and \highlight of the same index, and returns
    // to none with both set to 0.
    QVERIFY2(saved.contains("\\chcbpat2\\highlight2") && saved.contains("\\chcbpat0\\highlight0"),
        saved.constData());
    QTextDocument again;
    QVERIFY(rtf::readDocument(saved, again).ok);
    QCOMPARE(backgrounds(again), expected);
    QCOMPARE(rtf::writeDocument(again), saved);
    // What an earlier save wrote, \highlight alone, reads as before.
    QTextDocument older;
    const QByteArray highlightOnly
        = QString::fromLatin1(saved).remove(QRegularExpression(u"\\\\chcbpat\\d+"_s)).toLatin1();
    QVERIFY(!highlightOnly.contains("chcbpat"));
    QVERIFY(rtf::readDocument(highlightOnly, older).ok);
    QCOMPARE(backgrounds(older), expected);
}

// Text without a colour of its own, LibreOffice's and ours, on each kind of shading: shown
// in the colour readable on it (white on dark, black on light), as the editor, the pages and
// the web page show it, and saved as automatic still.
void TestRtf::automaticText_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("behind");
    QTest::addColumn<QString>("shown");
    // behind is the colour expected under the words, or empty for none; shown is the colour they
    // must be drawn in.
    const QByteArray lo = fixture("real_libreoffice_automatic_on_shading.rtf");
    QTest::newRow("character shading")
        << lo << u"Automatic words on navy shading."_s << u"#000080"_s << u"#ffffff"_s;
    QTest::newRow("paragraph shading")
        << lo << u"Automatic words in a dark paragraph."_s << u"#2b1d0e"_s << u"#ffffff"_s;
    QTest::newRow("cell shading") << lo << u"Automatic in a dark cell"_s << u"#1c1c5c"_s
                                  << u"#ffffff"_s;
    QTest::newRow("light character shading")
        << lo << u"Automatic words on light shading."_s << u"#ffff99"_s << u"#000000"_s;
    QTest::newRow("unshaded cell")
        << lo << u"Automatic in a plain cell"_s << QString() << u"#000000"_s;
    const QByteArray later = fixture("real_libreoffice_nested_table_later_cell.rtf");
    QTest::newRow("outer cell before a nested table's cell")
        << later << u"Automatic in a navy outer cell"_s << u"#000080"_s << u"#ffffff"_s;
    QTest::newRow("light nested cell")
        << later << u"Dark in a light inner cell"_s << u"#ffffcc"_s << u"#000000"_s;
    // Colour 1 is navy and 2 is white.
    const QByteArray head = "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue128;"
                            "\\red255\\green255\\blue255;}";
    QTest::newRow("\\cf0 on \\chcbpat")
        << head + "\\cf0\\chcbpat1 words}" << u"words"_s << u"#000080"_s << u"#ffffff"_s;
    QTest::newRow("\\cf0 on \\highlight")
        << head + "\\cf0\\highlight1 words}" << u"words"_s << u"#000080"_s << u"#ffffff"_s;
    QTest::newRow("\\cf0 on \\cbpat")
        << head + "\\cbpat1\\cf0 words}" << u"words"_s << u"#000080"_s << u"#ffffff"_s;
    QTest::newRow("\\cf0 on \\clcbpat")
        << head + "\\trowd\\clcbpat1\\cellx100\\pard\\intbl\\cf0 words\\cell\\row}" << u"words"_s
        << u"#000080"_s << u"#ffffff"_s;
}

void TestRtf::automaticText()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, words);
    QFETCH(QString, behind);
    QFETCH(QString, shown);
    const auto check = [&](const QTextDocument &d) {
        const QTextCursor at = d.find(words);
        QVERIFY(!at.isNull());
        const QTextCharFormat f = at.charFormat();
        QCOMPARE(f.foreground().style(), Qt::NoBrush); // automatic still
        const bool shaded = f.background().style() != Qt::NoBrush;
        QCOMPARE(shaded ? f.background().color().name() : QString(), behind);
        const QColor text = rtf::shownTextColor(f);
        QCOMPARE(text.name(), shown);
        // Unshaded text is judged against white, the page's colour.
        const QColor back = shaded ? f.background().color() : QColor(Qt::white);
        // Drawn text and its background must reach a contrast ratio of at least 7.
        QVERIFY(platform::contrastRatio(platform::ColorRef::of(text), platform::ColorRef::of(back))
            >= 7);
        // Where the document is drawn, the text is drawn in that colour.
        const auto selections = rtf::automaticTextOnBackgrounds(d, 0, d.characterCount());
        const auto drawn = std::find_if(selections.begin(), selections.end(), [&](const auto &s) {
            return s.cursor.selectionStart() <= at.selectionStart()
                && s.cursor.selectionEnd() >= at.selectionEnd();
        });
        QCOMPARE(drawn != selections.end(), shaded);
        if (shaded)
            QCOMPARE(drawn->format.foreground().color().name(), shown);
        QCOMPARE(rtf::unreadableCharacters(d), 0);
    };
    QTextDocument doc;
    QVERIFY(rtf::readDocument(input, doc).ok);
    check(doc);
    const QByteArray saved = rtf::writeDocument(doc);
    QTextDocument again;
    QVERIFY(rtf::readDocument(saved, again).ok);
    check(again);
    QCOMPARE(rtf::writeDocument(again), saved);
}

// Links to the top of the document ("#"), as LibreOffice writes them: every one of them is a
// link still after any number of saves and reopenings.
void TestRtf::linksToTheTopSurviveEverySave()
{
    // Every anchored fragment of the document, in order, as "text=href".
    const auto links = [](const QTextDocument &d) {
        QStringList out;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isAnchor())
                    out << it.fragment().text() + u'=' + f.anchorHref();
            }
        }
        return out;
    };
    const QStringList expected { u"first=#"_s, u"second=#"_s, u"real=https://example.org/x"_s,
        u"third=#"_s, u"fourth=#"_s };
    QTextDocument doc;
    QVERIFY(rtf::readDocument(fixture("real_libreoffice_links_to_top.rtf"), doc).ok);
    QCOMPARE(links(doc), expected);
    QByteArray saved;
    // Three rounds, each writing, reading back into the same document and checking the links. From
    // the second round on, the bytes must equal the previous save.
    for (int save = 1; save <= 3; ++save) {
        const QByteArray written = rtf::writeDocument(doc);
        if (save > 1)
            QCOMPARE(written, saved);
        saved = written;
        QVERIFY(rtf::readDocument(saved, doc).ok);
        QCOMPARE(links(doc), expected);
    }
}

// QTEST_MAIN supplies main(). The moc include is needed because TestRtf declares Q_OBJECT in this
// .cpp file.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
