/*
 * Tests RichTextModel, whose public offsets count each paragraph break as the two characters CR LF
 * while the underlying QTextDocument holds one position per break. The tests check that this
 * offset model holds through selection, editing, find, line numbering, page drawing, RTF and file
 * round-trips, and the Change and SelChange signals. Each slot builds its own models, so no state
 * passes from one test to the next. Slots ending in _data supply rows for the slot of the same
 * name, and QTest runs that slot once per row.
 */
#include "platform/program/wholefile.h"
#include "platform/richtext/positionmap.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <random>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using pelapad::richtext::RichTextModel;

// QTest calls each private slot as one test function, and runs a slot with a _data companion once
// for each row that companion adds.
class TstRichTextModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order of these declarations is the order in which QTest runs the tests, not the order of
    // the definitions below.
    void rtfLengthFollowsEdits_data();
    void rtfLengthFollowsEdits();
    void offsetsOfTwoParagraphs();
    void positionMapRoundTrip_data();
    void positionMapRoundTrip();
    void emptyDocument();
    void outOfRangeSelectionFails_data();
    void outOfRangeSelectionFails();
    void selTextReplacesAndInserts();
    void mixedSelectionReadsNoValue();
    void emptySelectionUsesInsertionFormat();
    void changeOncePerCall();
    void selChangeOncePerMove();
    void colours_data();
    void colours();
    void sizeLimits_data();
    void sizeLimits();
    void indentsInTwips();
    void charOffsetRaises();
    void bulletsAndAlignment();
    void find_data();
    void find();
    void findSelectsHit();
    void linesWrapAtRightMargin();
    void missingFaceKeepsNameAndDrawsFromOneFace();
    void undoIsSingleLevel();
    void pagesCoverTheText();
    void textRtfRaisesChangeOnce();
    void colourTableOfRtf_data();
    void colourTableOfRtf();
    void legacyCodeSurvivesLoadAndSave();
    void loadPlainTextFile();
    void loadAndSaveFailures();
    void loadRefusesWhatIsNotAFile_data();
    void loadRefusesWhatIsNotAFile();
    void selRtfKeepsFormats();
    void selRtfWithPlainText();
    void baseFontSurvivesLoad();
    void randomEditsKeepTheCrLfModel();
    void formatsReachRtf();
};

void TstRichTextModel::offsetsOfTwoParagraphs()
{
    RichTextModel m;
    m.setText(QStringLiteral("ab\r\ncd"));
    QCOMPARE(m.text(), QStringLiteral("ab\r\ncd"));
    QCOMPARE(m.textLength(), 6);
    QVERIFY(m.setSelStart(4));
    QCOMPARE(m.selStart(), 4);
    QVERIFY(m.setSelLength(1));
    QCOMPARE(m.selText(), QStringLiteral("c"));
    QCOMPARE(m.find(QStringLiteral("cd")), 4);
    QCOMPARE(m.getLineFromChar(4), 1);
    QCOMPARE(m.lineIndex(1), 4);
    QCOMPARE(m.lineIndex(0), 0);
    QCOMPARE(m.lineIndex(2), -1);
}

void TstRichTextModel::positionMapRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected"); // offset read back
    QTest::newRow("start") << QStringLiteral("ab\r\ncd") << 0 << 0;
    QTest::newRow("before CR") << QStringLiteral("ab\r\ncd") << 2 << 2;
    // The document has no position for the gap inside CR LF, so offset 3 snaps back to 2, the
    // offset of the CR.
    QTest::newRow("between CR and LF is the paragraph end") << QStringLiteral("ab\r\ncd") << 3 << 2;
    QTest::newRow("after LF") << QStringLiteral("ab\r\ncd") << 4 << 4;
    QTest::newRow("end") << QStringLiteral("ab\r\ncd") << 6 << 6;
    // Three breaks fill offsets 0 to 5, and offset 5 lies between the third CR and its LF, so it
    // snaps to 4.
    QTest::newRow("empty paragraphs") << QStringLiteral("\r\n\r\n\r\nx") << 5 << 4;
    QTest::newRow("after empty paragraphs") << QStringLiteral("\r\n\r\n\r\nx") << 6 << 6;
    QTest::newRow("trailing break") << QStringLiteral("a\r\n") << 3 << 3;
}

// Checks both the public selection and the lower-level positionOf and offsetOf pair over every
// offset, ends included.
void TstRichTextModel::positionMapRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, expected);
    RichTextModel m;
    m.setText(text);
    QCOMPARE(m.text(), text);
    QVERIFY(m.setSelStart(offset));
    QCOMPARE(m.selStart(), expected);
    // Every offset maps back to itself, except the one between CR and LF, which is the CR.
    for (int o = 0; o <= m.textLength(); ++o) {
        const int p = pelapad::richtext::positionOf(*m.document(), o);
        // The expected value is worked out from the plain string, so the rule is checked
        // independently of the model.
        const bool afterCr = o > 0 && text.at(o - 1) == QLatin1Char('\r');
        QCOMPARE(pelapad::richtext::offsetOf(*m.document(), p), afterCr ? o - 1 : o);
    }
}

// A lone break counts as content: "\r\n" has length 2 and is not empty.
void TstRichTextModel::emptyDocument()
{
    RichTextModel m;
    QVERIFY(m.isEmpty());
    QCOMPARE(m.text(), QString());
    QCOMPARE(m.textLength(), 0);
    m.setText(QStringLiteral("\r\n"));
    QVERIFY(!m.isEmpty());
    QCOMPARE(m.text(), QStringLiteral("\r\n"));
    m.setText(QString());
    QVERIFY(m.isEmpty());
}

// With the text "ab\r\ncd" of length 6, any start above 6 and any start plus length above 6 is
// refused. For example, 2 + 5 = 7.
void TstRichTextModel::outOfRangeSelectionFails_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("negative start") << -1 << 0;
    QTest::newRow("start past end") << 7 << 0;
    QTest::newRow("negative length") << 1 << -1;
    QTest::newRow("length past end") << 2 << 5;
}

// A refused select must leave the earlier selection (1, 4) exactly as it was.
void TstRichTextModel::outOfRangeSelectionFails()
{
    QFETCH(int, start);
    QFETCH(int, length);
    RichTextModel m;
    m.setText(QStringLiteral("ab\r\ncd"));
    QVERIFY(m.select(1, 4));
    QVERIFY(!m.select(start, length));
    QCOMPARE(m.selStart(), 1);
    QCOMPARE(m.selLength(), 4);
}

// Bolds "hello" first, so the replacement can show whether it inherits the bold of the text it
// replaces.
void TstRichTextModel::selTextReplacesAndInserts()
{
    RichTextModel m;
    m.setText(QStringLiteral("hello world"));
    m.select(0, 5);
    m.setSelBold(true);
    m.select(0, 5);
    m.setSelText(QStringLiteral("bye\r\nnow"));
    QCOMPARE(m.text(), QStringLiteral("bye\r\nnow world"));
    // The caret lands after the inserted text: 0 + 8 characters of "bye\r\nnow" gives 8, with the
    // CR LF counted as two.
    QCOMPARE(m.selStart(), 8);
    QCOMPARE(m.selLength(), 0);
    // The replacement takes the format of the text it replaced.
    m.select(5, 3);
    QCOMPARE(m.selBold(), std::optional<bool>(true));
    // Inserting at the caret uses the caret's format.
    m.setSelStart(m.textLength());
    m.setSelText(QStringLiteral("!"));
    m.select(m.textLength() - 1, 1);
    QCOMPARE(m.selBold(), std::optional<bool>(false));
}

// Half of the text is bold and each half has a different face. Reading the whole range must give
// no value for mixed properties, and a value for ones that agree, such as italic.
void TstRichTextModel::mixedSelectionReadsNoValue()
{
    RichTextModel m;
    m.setText(QStringLiteral("abcd"));
    m.select(0, 2);
    m.setSelBold(true);
    m.setSelFontName(QStringLiteral("dUderuVud"));
    m.select(2, 2);
    m.setSelFontName(QStringLiteral("DL-Manel"));
    m.select(0, 4);
    QCOMPARE(m.selBold(), std::nullopt);
    QCOMPARE(m.selFontName(), std::nullopt);
    QCOMPARE(m.selItalic(), std::optional<bool>(false));
    m.select(0, 2);
    QCOMPARE(m.selBold(), std::optional<bool>(true));
    QCOMPARE(m.selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
}

// At offset 4 the caret follows "d", which was never given a face, so it reads the model's base
// font name.
void TstRichTextModel::emptySelectionUsesInsertionFormat()
{
    RichTextModel m;
    m.setText(QStringLiteral("abcd"));
    m.select(0, 2);
    m.setSelFontName(QStringLiteral("DL-Manel"));
    m.setSelStart(2); // after "ab": the caret reads the character before it
    QCOMPARE(m.selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
    m.setSelStart(4);
    QCOMPARE(m.selFontName(), std::optional<QString>(m.fontName()));
    // Setting a format at the caret applies to what is typed next, and changes no text.
    QSignalSpy change(&m, &RichTextModel::Change);
    m.setSelBold(true);
    m.setSelFontSize(20);
    QCOMPARE(m.selBold(), std::optional<bool>(true));
    QCOMPARE(m.selFontSize(), std::optional<double>(20));
    QCOMPARE(change.count(), 0);
    m.setSelText(QStringLiteral("x"));
    m.select(4, 1);
    QCOMPARE(m.selBold(), std::optional<bool>(true));
    QCOMPARE(m.selFontSize(), std::optional<double>(20));
}

// Counts Change emissions. Each format or text call adds exactly one, even when it touches several
// paragraphs. Selection moves and find add none.
void TstRichTextModel::changeOncePerCall()
{
    RichTextModel m;
    QSignalSpy change(&m, &RichTextModel::Change);
    m.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    QCOMPARE(change.count(), 1);
    m.select(0, 7);
    QCOMPARE(change.count(), 1);
    m.setSelBold(true);
    QCOMPARE(change.count(), 2);
    m.setSelIndent(720); // two paragraphs in one call
    QCOMPARE(change.count(), 3);
    m.setSelBullet(true);
    QCOMPARE(change.count(), 4);
    m.setSelText(QStringLiteral("x\r\ny"));
    QCOMPARE(change.count(), 5);
    m.setSelStart(2);
    m.find(QStringLiteral("three"));
    QCOMPARE(change.count(), 5);
}

// Counts SelChange emissions. Setting the caret to where it already is adds nothing, and so does a
// format change. Replacing text moves the caret, so it adds one.
void TstRichTextModel::selChangeOncePerMove()
{
    RichTextModel m;
    m.setText(QStringLiteral("abc"));
    QSignalSpy sel(&m, &RichTextModel::SelChange);
    m.setSelStart(1);
    QCOMPARE(sel.count(), 1);
    m.setSelStart(1);
    QCOMPARE(sel.count(), 1);
    m.select(0, 3);
    QCOMPARE(sel.count(), 2);
    m.setSelBold(true);
    QCOMPARE(sel.count(), 2);
    m.setSelText(QStringLiteral("z"));
    QCOMPARE(sel.count(), 3);
}

// Colours are given as integers that keep red in the low byte and blue in the high byte. For
// example, 0x123456 gives red 0x56, green 0x34 and blue 0x12.
void TstRichTextModel::colours_data()
{
    QTest::addColumn<int>("colorRef");
    QTest::addColumn<QColor>("screen");
    QTest::newRow("255 is red") << 255 << QColor(255, 0, 0);
    QTest::newRow("0xFF0000 is blue") << 0xFF0000 << QColor(0, 0, 255);
    QTest::newRow("0x00FF00 is green") << 0x00FF00 << QColor(0, 255, 0);
    QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12);
}

void TstRichTextModel::colours()
{
    QFETCH(int, colorRef);
    QFETCH(QColor, screen);
    RichTextModel m;
    m.setText(QStringLiteral("ab"));
    m.select(0, 1);
    // 0 stands for the automatic colour, which the text has until a colour is set.
    QCOMPARE(m.selColor(), std::optional<int>(0)); // automatic
    QVERIFY(m.setSelColor(colorRef));
    QCOMPARE(m.selColor(), std::optional<int>(colorRef));
    const QTextCharFormat f = m.document()->begin().begin().fragment().charFormat();
    QCOMPARE(f.foreground().color(), screen);
    m.select(0, 2);
    QCOMPARE(m.selColor(), std::nullopt);

    // Drawn: a large bold letter in that colour puts pixels of exactly that colour on a page.
    m.setText(QStringLiteral("M"));
    m.select(0, 1);
    m.setSelFontSize(72);
    m.setSelBold(true);
    m.setSelColor(colorRef);
    QImage page(300, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The rectangles are in twips and start at the page origin, so the single letter falls inside
    // the 300 by 300 pixel image.
    m.formatRange(&page, QRect(0, 0, 4000, 4000), QRect(0, 0, 4000, 4000), 0);
    int exact = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            exact += page.pixelColor(x, y) == screen;
    // More than 100 pixels of exactly the requested colour shows the letter was drawn in that
    // colour, not only an antialiased blend of it.
    QVERIFY(exact > 100);
}

// Sizes above 0 up to 1638 are accepted, and half points such as 10.5 are kept as they are.
void TstRichTextModel::sizeLimits_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("ok");
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("negative") << -2.0 << false;
    QTest::newRow("half point") << 10.5 << true;
    QTest::newRow("largest") << 1638.0 << true;
    QTest::newRow("too large") << 1638.5 << false;
}

void TstRichTextModel::sizeLimits()
{
    QFETCH(double, size);
    QFETCH(bool, ok);
    RichTextModel m;
    m.setText(QStringLiteral("ab"));
    m.select(0, 2);
    QVERIFY(m.setSelFontSize(12));
    QCOMPARE(m.setSelFontSize(size), ok);
    // A refused size must leave the earlier 12 in place, not a partial or clamped value.
    QCOMPARE(m.selFontSize(), std::optional<double>(ok ? size : 12.0));
}

// Indents are given in twips. Hanging is stored as a larger left margin with a negative first-line
// indent: 720 + 360 = 1080 for the margin, and 1080 - 360 = 720 for the first line.
void TstRichTextModel::indentsInTwips()
{
    RichTextModel m;
    m.setText(QStringLiteral("a\r\nb"));
    m.select(0, 1);
    QCOMPARE(m.selIndent(), std::optional<int>(0));
    QVERIFY(m.setSelIndent(720));
    QVERIFY(m.setSelHangingIndent(360));
    QVERIFY(m.setSelRightIndent(1440));
    QCOMPARE(m.selIndent(), std::optional<int>(720));
    QCOMPARE(m.selHangingIndent(), std::optional<int>(360));
    QCOMPARE(m.selRightIndent(), std::optional<int>(1440));
    // The other lines stand at indent + hanging; the first line at the indent.
    const QTextBlockFormat f = m.document()->begin().blockFormat();
    QCOMPARE(pelapad::rtf::pixelsToTwips(f.leftMargin()), 1080);
    QCOMPARE(pelapad::rtf::pixelsToTwips(f.leftMargin() + f.textIndent()), 720);
    m.select(0, 3);
    // The range 0 to 3 reaches into the second paragraph, whose indent is still 0, so the mixed
    // value reads as none.
    QCOMPARE(m.selIndent(), std::nullopt);
    QVERIFY(m.setSelIndent(400));
    QCOMPARE(m.selIndent(), std::optional<int>(400));
}

// Raises only the "2" of "x2", so the two characters have different offsets and the whole range
// reads as mixed.
void TstRichTextModel::charOffsetRaises()
{
    RichTextModel m;
    m.setText(QStringLiteral("x2"));
    m.select(1, 1);
    m.setSelFontSize(10);
    QVERIFY(m.setSelCharOffset(100));
    QCOMPARE(m.selCharOffset(), std::optional<int>(100));
    // The iterator is advanced once to reach the second fragment, which holds the raised "2".
    const QTextCharFormat f = (++m.document()->begin().begin()).fragment().charFormat();
    QCOMPARE(f.baselineOffset(), 50.0); // 5 pt of a 10 pt character
    m.select(0, 2);
    QCOMPARE(m.selCharOffset(), std::nullopt);
}

// Records where the first line starts before any bullet exists, to check later that turning
// bullets off puts the text back there.
void TstRichTextModel::bulletsAndAlignment()
{
    RichTextModel m;
    m.setText(QStringLiteral("a\r\nb\r\nc"));
    // Asking for the bounding rect forces the block to be laid out, so layout()->lineAt(0) has a
    // line to read.
    m.document()->documentLayout()->blockBoundingRect(m.document()->begin());
    const qreal firstLineX = m.document()->begin().layout()->lineAt(0).x();
    m.select(0, 4);
    m.setSelBullet(true);
    QCOMPARE(m.selBullet(), std::optional<bool>(true));
    m.select(6, 1);
    QCOMPARE(m.selBullet(), std::optional<bool>(false));
    m.select(0, 6);
    QCOMPARE(m.selBullet(), std::nullopt);
    // When only some paragraphs are bulleted, turning bullets on bullets all of them rather than
    // toggling each one.
    m.setSelBullet(true); // partly bulleted: all of them
    QCOMPARE(m.selBullet(), std::optional<bool>(true));
    m.setSelBullet(false);
    QCOMPARE(m.selBullet(), std::optional<bool>(false));
    QCOMPARE(m.text(), QStringLiteral("a\r\nb\r\nc"));
    // Bullets off, the text is drawn where it was before they came on, as its indent says.
    for (QTextBlock block = m.document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().indent(), 0);
        m.document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(block.layout()->lineAt(0).x(), firstLineX);
    }
    QCOMPARE(m.selIndent(), std::optional<int>(0));

    m.setSelStart(3);
    // Alignment 2 is the value written as \qc in RTF and read back from it, as formatsReachRtf and
    // selRtfKeepsFormats show. An out-of-range value such as 7 is refused.
    QVERIFY(m.setSelAlignment(2));
    QCOMPARE(m.selAlignment(), std::optional<int>(2));
    QVERIFY(!m.setSelAlignment(7));
    m.select(0, 4);
    QCOMPARE(m.selAlignment(), std::nullopt);
    QVERIFY(m.setSelAlignment(1));
    QCOMPARE(m.selAlignment(), std::optional<int>(1));
}

// The options are bit values: 0 ignores case, 2 matches whole words only, and 4 matches case. An
// end of -1 searches to the end of the text.
void TstRichTextModel::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expected");
    const QString twoLines = QStringLiteral("Abc abc\r\nabcd");
    QTest::newRow("case ignored") << twoLines << QStringLiteral("ABC") << 0 << -1 << 0 << 0;
    QTest::newRow("match case") << twoLines << QStringLiteral("abc") << 0 << -1 << 4 << 4;
    QTest::newRow("from start") << twoLines << QStringLiteral("abc") << 1 << -1 << 0 << 4;
    // From offset 5, the only "abc" left is the start of "abcd", which is not a whole word, so
    // there is no hit.
    QTest::newRow("whole word skips abcd")
        << twoLines << QStringLiteral("abc") << 5 << -1 << 2 << -1;
    QTest::newRow("next paragraph") << twoLines << QStringLiteral("abcd") << 0 << -1 << 0 << 9;
    // A search string can span a paragraph break when it is written with CR LF, here matching from
    // the "c" at offset 6.
    QTest::newRow("across the break") << twoLines << QStringLiteral("c\r\na") << 0 << -1 << 0 << 6;
    // "abcd" starts at 9 and ends at 13, so an end of 12 cuts the hit off and an end of 13 lets it
    // through.
    QTest::newRow("hit past end") << twoLines << QStringLiteral("abcd") << 0 << 12 << 0 << -1;
    QTest::newRow("hit ends at end") << twoLines << QStringLiteral("abcd") << 0 << 13 << 0 << 9;
    QTest::newRow("start past end") << twoLines << QStringLiteral("a") << 14 << -1 << 0 << -1;
    // A no-break space and an ordinary space are distinct characters for find, in both directions.
    QTest::newRow("nbsp is not a blank")
        << QStringLiteral("a\u00A0b a b") << QStringLiteral("a b") << 0 << -1 << 0 << 4;
    QTest::newRow("nbsp found as itself")
        << QStringLiteral("a b a\u00A0b") << QStringLiteral("a\u00A0b") << 0 << -1 << 0 << 4;
    // Case folding covers this pair, so the capital form finds the small letter at offset 1.
    QTest::newRow("Windows-1252 case")
        << QStringLiteral("x\u0161y") << QStringLiteral("\u0160") << 0 << -1 << 0 << 1;
    QTest::newRow("whole word at the end")
        << QStringLiteral("xab ab") << QStringLiteral("ab") << 0 << -1 << 2 << 4;
}

void TstRichTextModel::find()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, options);
    QFETCH(int, expected);
    RichTextModel m;
    m.setText(text);
    QCOMPARE(m.find(what, start, end, options), expected);
}

// Builds about 5000 paragraphs, so find has to cross many blocks. Starting at 10 still reaches the
// hit at the very end.
void TstRichTextModel::findSelectsHit()
{
    RichTextModel m;
    QString big;
    for (int i = 0; i < 5000; ++i)
        big += QStringLiteral("line %1 of text\r\n").arg(i);
    big += QStringLiteral("needle");
    m.setText(big);
    const int at = m.find(QStringLiteral("NEEDLE"), 10);
    QCOMPARE(at, int(big.size()) - 6);
    QCOMPARE(m.selStart(), at);
    QCOMPARE(m.selLength(), 6);
    QCOMPARE(m.selText(), QStringLiteral("needle"));
    QCOMPARE(
        m.find(QStringLiteral("line 4999 "), 0), int(big.indexOf(QStringLiteral("line 4999 "))));
    QCOMPARE(m.find(QStringLiteral("missing")), -1);
    // The earlier successful find selected its hit, and the miss leaves that selection alone.
    QCOMPARE(m.selText(), QStringLiteral("line 4999 ")); // a miss leaves the selection
}

// Without a right margin the long paragraph is one line, so there are two lines in all. A 1440
// twip margin makes it wrap into several.
void TstRichTextModel::linesWrapAtRightMargin()
{
    RichTextModel m;
    m.setText(QStringLiteral("aaaa bbbb cccc dddd eeee ffff\r\nzz"));
    QCOMPARE(m.lineCount(), 2);
    QVERIFY(m.setRightMargin(1440));
    QCOMPARE(m.rightMargin(), 1440);
    const int lines = m.lineCount();
    QVERIFY(lines > 2);
    const int last = lines - 1;
    // The last line is "zz", which starts two characters before the end.
    QCOMPARE(m.lineIndex(last), m.textLength() - 2);
    QCOMPARE(m.getLineFromChar(m.textLength()), last);
    // Each line starts after the one before and the line of its first character is itself.
    int previous = -1;
    for (int line = 0; line < lines; ++line) {
        const int index = m.lineIndex(line);
        QVERIFY(index > previous);
        QCOMPARE(m.getLineFromChar(index), line);
        previous = index;
    }
    // A paragraph typed at the start moves every line down by one.
    m.setSelStart(0);
    m.setSelText(QStringLiteral("new\r\n"));
    QCOMPARE(m.getLineFromChar(m.textLength()), last + 1);
    QCOMPARE(m.lineIndex(1), 5);
    // Setting the margin back to 0 removes the wrapping, which leaves three lines: "new", the long
    // paragraph, and "zz".
    QVERIFY(m.setRightMargin(0));
    QCOMPARE(m.lineCount(), 3);
}

// Sets a face that cannot be found. The format must still carry that name, and layout must not mix
// faces within the line.
void TstRichTextModel::missingFaceKeepsNameAndDrawsFromOneFace()
{
    RichTextModel m;
    m.setText(QStringLiteral("a\u0081\u0192b"));
    m.select(0, 4);
    m.setSelFontName(QStringLiteral("NoSuchLegacyFace"));
    QCOMPARE(m.selFontName(), std::optional<QString>(QStringLiteral("NoSuchLegacyFace")));
    const QTextCharFormat f = m.document()->begin().begin().fragment().charFormat();
    QCOMPARE(f.font().families().value(0), QStringLiteral("NoSuchLegacyFace"));
    // The whole run is drawn from one face: nothing borrowed glyph by glyph.
    m.lineCount();
    const QList<QGlyphRun> runs = m.document()->begin().layout()->lineAt(0).glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs)
        QCOMPARE(run.rawFont().familyName(), runs.first().rawFont().familyName());
}

// Undo keeps one step only. A second undo reverses the first, rather than going further back.
void TstRichTextModel::undoIsSingleLevel()
{
    RichTextModel m;
    m.setText(QStringLiteral("abc"));
    QVERIFY(!m.canUndo());
    m.setSelStart(3);
    m.setSelText(QStringLiteral("d"));
    QVERIFY(m.canUndo());
    QSignalSpy change(&m, &RichTextModel::Change);
    m.undo();
    QCOMPARE(m.text(), QStringLiteral("abc"));
    QCOMPARE(change.count(), 1);
    m.undo(); // undoes the undo
    QCOMPARE(m.text(), QStringLiteral("abcd"));
}

// The image is 816 by 1056 pixels for a 12240 by 15840 twip page, so 15 twips make one pixel. The
// 720 twip margins are therefore 48 pixels.
void TstRichTextModel::pagesCoverTheText()
{
    RichTextModel m;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("paragraph %1 with some words in it\r\n").arg(i);
    m.setText(text);
    QImage page(816, 1056, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QRect pageRect(0, 0, 12240, 15840);
    const QRect drawRect(720, 720, 12240 - 1440, 15840 - 1440);
    int from = 0;
    int pages = 0;
    while (true) {
        // formatRange draws one page starting at the offset from and returns the offset where the
        // next page starts. Each page must move forward, or the loop would never end.
        const int next = m.formatRange(&page, drawRect, pageRect, from);
        QVERIFY(next > from);
        ++pages;
        if (next >= m.textLength())
            break;
        // Each new page must start on a later line than the page before it, so no line is drawn
        // twice.
        QCOMPARE(m.getLineFromChar(next) > m.getLineFromChar(from), true);
        from = next;
    }
    // Called once after the last page, once the run of formatRange calls is over.
    m.formatRangeDone();
    QVERIFY(pages > 2);
    QVERIFY(page.pixelColor(0, 0) == QColor(Qt::white));
    // Something was drawn inside the drawing rectangle.
    bool ink = false;
    // The search starts at 48 pixels, which is the 720 twip margin, inside the drawing rectangle.
    for (int y = 48; y < 200 && !ink; ++y)
        for (int x = 48; x < 400 && !ink; ++x)
            ink = page.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(ink);
    // An empty document is one page.
    RichTextModel empty;
    QCOMPARE(empty.formatRange(&page, drawRect, pageRect, 0), 0);
}

void TstRichTextModel::textRtfRaisesChangeOnce()
{
    RichTextModel m;
    m.setText(QStringLiteral("old"));
    QSignalSpy change(&m, &RichTextModel::Change);
    // Loading RTF replaces the whole text with one Change, puts the caret at 0, and clears undo.
    const auto r
        = m.setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 one\\par two\\par three}");
    QVERIFY(r.ok);
    QVERIFY(r.wasRtf);
    QCOMPARE(change.count(), 1);
    QCOMPARE(m.text(), QStringLiteral("one\r\ntwo\r\nthree"));
    QCOMPARE(m.selStart(), 0);
    QVERIFY(!m.canUndo());
    // A truncated document is refused and changes nothing.
    const auto bad = m.setTextRTF("{\\rtf1\\ansi {\\b x");
    QVERIFY(!bad.ok);
    QCOMPARE(change.count(), 1);
    QCOMPARE(m.text(), QStringLiteral("one\r\ntwo\r\nthree"));
    // Every edit gives a new TextRTF, and going back gives the old one again.
    const QByteArray before = m.textRTF();
    m.select(0, 3);
    m.setSelBold(true);
    const QByteArray bold = m.textRTF();
    QVERIFY(bold != before);
    QVERIFY(bold.contains("\\b"));
    m.undo();
    QCOMPARE(m.textRTF(), before);
    // Text without a face of its own is written in the base face.
    m.setText(QStringLiteral("plain"));
    m.setFontName(QStringLiteral("First Face"));
    QVERIFY(m.textRTF().contains("First Face"));
    m.setFontName(QStringLiteral("Other Face"));
    QVERIFY(m.textRTF().contains("Other Face"));
}

// Each table entry is written with red, green and blue in that order, taken from the low, middle
// and high bytes of the colour value.
void TstRichTextModel::colourTableOfRtf_data()
{
    QTest::addColumn<int>("colorRef");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("255 is red") << 255 << QByteArray("\\red255\\green0\\blue0;");
    QTest::newRow("0xFF0000 is blue") << 0xFF0000 << QByteArray("\\red0\\green0\\blue255;");
}

void TstRichTextModel::colourTableOfRtf()
{
    QFETCH(int, colorRef);
    QFETCH(QByteArray, entry);
    RichTextModel m;
    m.setText(QStringLiteral("ab"));
    m.select(0, 1);
    m.setSelColor(colorRef);
    const QByteArray rtf = m.textRTF();
    QVERIFY2(rtf.contains("{\\colortbl") && rtf.contains(entry), rtf.constData());
    RichTextModel back;
    // Reading the file back must give the same colour value for the coloured character and
    // automatic (0) for the other.
    back.setTextRTF(rtf);
    back.select(0, 1);
    QCOMPARE(back.selColor(), std::optional<int>(colorRef));
    back.select(1, 1);
    QCOMPARE(back.selColor(), std::optional<int>(0));
}

// The test file holds a character with code 0x81 in a named legacy face. The code must survive
// load, save and reload with its face, written as the \'81 escape.
void TstRichTextModel::legacyCodeSurvivesLoadAndSave()
{
    RichTextModel m;
    QSignalSpy change(&m, &RichTextModel::Change);
    const auto r = m.loadFile(QStringLiteral(PELAPAD_TEST_DATA "/legacy_face_code_81.rtf"));
    QVERIFY(r.ok);
    QVERIFY(r.wasRtf);
    QCOMPARE(change.count(), 1);
    QCOMPARE(m.text(), QStringLiteral("a\u0081bx"));
    m.select(1, 1);
    QCOMPARE(m.selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.rtf"));
    QVERIFY(m.saveFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY2(saved.contains("\\'81"), saved.constData());
    // The code is still in the legacy face after reading the saved file back.
    RichTextModel again;
    QVERIFY(again.loadFile(path).ok);
    again.select(1, 1);
    QCOMPARE(again.selText(), QStringLiteral("\u0081"));
    QCOMPARE(again.selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
    // The reloaded model writes exactly the bytes it read, so a second save changes nothing.
    QCOMPARE(again.textRTF(), saved);
}

void TstRichTextModel::loadPlainTextFile()
{
    RichTextModel m;
    // A file that is not RTF loads as plain text, decoded from a single-byte code page, with its
    // line breaks read as CR LF.
    const auto r = m.loadFile(QStringLiteral(PELAPAD_TEST_DATA "/windows1252_text.txt"));
    QVERIFY(r.ok);
    QVERIFY(!r.wasRtf);
    QCOMPARE(m.text(), QStringLiteral("caf\u00e9\r\nna\u00efve\u0081"));
}

// A failed load must leave the text and the signals untouched. Both a failed load and a failed
// save must give a non-empty error message.
void TstRichTextModel::loadAndSaveFailures()
{
    RichTextModel m;
    m.setText(QStringLiteral("keep"));
    QSignalSpy change(&m, &RichTextModel::Change);
    const auto r = m.loadFile(QStringLiteral("/nonexistent/folder/file.rtf"));
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(m.text(), QStringLiteral("keep"));
    QCOMPARE(change.count(), 0);
    QString error;
    QVERIFY(!m.saveFile(QStringLiteral("/nonexistent/folder/file.rtf"), &error));
    QVERIFY(!error.isEmpty());
}

// The kinds "pipe", "socket" and "folder" are created in a temporary folder. Any other kind is
// used as a path of its own.
void TstRichTextModel::loadRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notAFile = pelapad::platform::notAFileText();
    // A pipe would hold the load until something wrote into it; a device reads as it pleases.
    QTest::newRow("named pipe") << QStringLiteral("pipe") << notAFile;
    QTest::newRow("device") << QStringLiteral("/dev/null") << notAFile;
    QTest::newRow("socket") << QStringLiteral("socket") << notAFile;
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("Is a directory");
}

void TstRichTextModel::loadRefusesWhatIsNotAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("letter.rtf"));
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    // A FIFO at the path is made with owner-only permissions. Opening it for reading would block
    // until a writer appears.
    if (kind == u"pipe") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == u"socket") {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The path must fit in sun_path with room left for the zero byte, which the
        // zero-initialised address already holds.
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        // bind creates the socket file at the path. The descriptor is kept open until after the
        // load.
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        path = kind;
    }
    RichTextModel m;
    m.setText(QStringLiteral("keep"));
    const auto r = m.loadFile(path);
    // The socket is closed before the checks, because a failing QVERIFY returns early and would
    // leave it open.
    if (fd >= 0)
        ::close(fd);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, reason);
    QCOMPARE(m.text(), QStringLiteral("keep"));
}

// Copies a formatted piece as RTF from one model and pastes it into another at a caret. Face, size
// and colour must all arrive, and the caret must end after the 7 pasted characters, at 8.
void TstRichTextModel::selRtfKeepsFormats()
{
    RichTextModel m;
    m.setText(QStringLiteral("plain Sinhala"));
    m.select(6, 7);
    m.setSelFontName(QStringLiteral("DL-Manel"));
    m.setSelFontSize(18);
    m.setSelColor(0xFF0000);
    const QByteArray piece = m.selRTF();
    QVERIFY(piece.startsWith("{\\rtf"));
    RichTextModel other;
    other.setText(QStringLiteral("[]"));
    other.setSelStart(1);
    QSignalSpy change(&other, &RichTextModel::Change);
    QVERIFY(other.setSelRTF(piece).ok);
    QCOMPARE(change.count(), 1);
    QCOMPARE(other.text(), QStringLiteral("[Sinhala]"));
    QCOMPARE(other.selStart(), 8);
    other.select(1, 7);
    QCOMPARE(other.selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
    QCOMPARE(other.selFontSize(), std::optional<double>(18));
    QCOMPARE(other.selColor(), std::optional<int>(0xFF0000));

    // A selection from a plain paragraph into a centred, indented bullet, put back as its own
    // RTF (as Paste of what was copied does): both paragraphs keep their formats.
    m.setTextRTF("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0 plain\\par\\pard\\qc\\li720"
                 "{\\*\\pn\\pnlvlblt} centred bullet}");
    const QByteArray before = m.textRTF();
    m.select(2, 10);
    // Copying a selection that spans the paragraph break and pasting it over itself must leave the
    // RTF of the document unchanged, including the second paragraph's alignment and bullet.
    QVERIFY(m.setSelRTF(m.selRTF()).ok);
    QCOMPARE(m.textRTF(), before);
    m.select(8, 0);
    QCOMPARE(m.selAlignment(), std::optional<int>(2));
    QCOMPARE(m.selBullet(), std::optional<bool>(true));
}

// Input that does not start as RTF is inserted as literal text, braces included, and the result
// reports wasRtf as false.
void TstRichTextModel::selRtfWithPlainText()
{
    RichTextModel m;
    m.setText(QStringLiteral("ab"));
    m.setSelStart(1);
    const auto r = m.setSelRTF("x{y}");
    QVERIFY(r.ok);
    QVERIFY(!r.wasRtf);
    QCOMPARE(m.text(), QStringLiteral("ax{y}b"));
}

// The base font set on the model is not replaced by loading RTF. An empty text reads the base face
// at the caret.
void TstRichTextModel::baseFontSurvivesLoad()
{
    RichTextModel m;
    m.setFontName(QStringLiteral("dUderuVud"));
    QVERIFY(m.setFontSize(12));
    QVERIFY(m.setTextRTF("{\\rtf1\\ansi x}").ok);
    QCOMPARE(m.fontName(), QStringLiteral("dUderuVud"));
    QCOMPARE(m.fontSize(), 12.0);
    m.setText(QString());
    QCOMPARE(m.selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
}

void TstRichTextModel::randomEditsKeepTheCrLfModel()
{
    // Random replacements checked against a plain string that follows the same rules.
    RichTextModel m;
    QString ref;
    std::mt19937 rng(20261212);
    const QStringList pieces { QStringLiteral("a"), QStringLiteral("b "), QStringLiteral("\r\n"),
        QStringLiteral("\u00a0"), QStringLiteral("\u0081x"), QString() };
    // Mirrors the model's rule that an offset just after a CR snaps back onto that CR, so the
    // plain string predicts the selection the model will report.
    const auto snap
        = [&](int o) { return o > 0 && ref.at(o - 1) == QLatin1Char('\r') ? o - 1 : o; };
    for (int step = 0; step < 400; ++step) {
        // start runs from 0 to ref.size(), and length from 0 up to what remains, so every select
        // asked for is in range.
        const int start = int(rng() % unsigned(ref.size() + 1));
        const int length = int(rng() % unsigned(ref.size() - start + 1));
        QString insert;
        // Up to three pieces are joined, including breaks, no-break spaces, a legacy code and the
        // empty string, so the insert may be empty.
        for (int k = int(rng() % 4); k > 0; --k)
            insert += pieces.at(int(rng() % unsigned(pieces.size())));
        QVERIFY(m.select(start, length));
        const int from = snap(start);
        const int to = snap(start + length);
        QCOMPARE(m.selStart(), from);
        QCOMPARE(m.selLength(), to - from);
        QCOMPARE(m.selText(), ref.mid(from, to - from));
        m.setSelText(insert);
        ref.replace(from, to - from, insert);
        QCOMPARE(m.textLength(), int(ref.size()));
        QCOMPARE(m.selStart(), from + int(insert.size()));
        QCOMPARE(m.isEmpty(), ref.isEmpty());
        if (step % 20 == 0) {
            QCOMPARE(m.text(), ref);
            // Every 20 steps the full text is compared, and line numbers are checked at sampled
            // offsets, where the line of o is the count of CR LF pairs before it.
            for (int o = 0; o <= ref.size(); o += 1 + int(rng() % 7))
                QCOMPARE(m.getLineFromChar(o), int(ref.left(o).count(QLatin1String("\r\n"))));
            if (ref.size() > 3) {
                const int at = int(rng() % unsigned(ref.size() - 2));
                const QString needle = ref.mid(at, 3);
                QCOMPARE(
                    m.find(needle, 0, -1, RichTextModel::FindMatchCase), int(ref.indexOf(needle)));
            }
        }
    }
    QCOMPARE(m.text(), ref);
}

// Each paragraph and character format must appear in the RTF under its control word and read back
// to the same value. Reading and writing again must give identical bytes.
void TstRichTextModel::formatsReachRtf()
{
    RichTextModel m;
    m.setText(QStringLiteral("x2\r\nitem"));
    m.select(1, 1);
    m.setSelFontSize(10);
    m.setSelCharOffset(100);
    m.select(4, 4);
    m.setSelBullet(true);
    m.setSelIndent(720);
    m.setSelHangingIndent(360);
    m.setSelAlignment(2);
    const QByteArray rtf = m.textRTF();
    for (const char *word : { "\\up10", "\\pnlvlblt", "\\li1080", "\\fi-360", "\\qc" })
        QVERIFY2(rtf.contains(word), word);
    RichTextModel back;
    QVERIFY(back.setTextRTF(rtf).ok);
    back.select(1, 1);
    QCOMPARE(back.selCharOffset(), std::optional<int>(100));
    back.select(4, 4);
    QCOMPARE(back.selBullet(), std::optional<bool>(true));
    QCOMPARE(back.selIndent(), std::optional<int>(720));
    QCOMPARE(back.selHangingIndent(), std::optional<int>(360));
    QCOMPARE(back.selAlignment(), std::optional<int>(2));
    QCOMPARE(back.textRTF(), rtf);
}

// The kept length is the length of TextRTF, laid out (kept from the edits) or not (written).
void TstRichTextModel::rtfLengthFollowsEdits_data()
{
    // In one row the document layout exists before loading, and in the other it does not, so both
    // ways of keeping the length are covered.
    QTest::addColumn<bool>("laidOut");
    QTest::newRow("laid out") << true;
    QTest::newRow("not laid out") << false;
}

void TstRichTextModel::rtfLengthFollowsEdits()
{
    QFETCH(bool, laidOut);
    RichTextModel model;
    if (laidOut)
        model.document()->documentLayout();
    model.setTextRTF(
        "{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1 dUderuVud;}}\\f1\\fs28 one\\par\\f0 two\\par three}");
    int changes = 0;
    bool same = true;
    // Inside every Change, the length kept by the model must equal the size of freshly generated
    // RTF.
    connect(&model, &RichTextModel::Change, &model, [&] {
        ++changes;
        same = same && model.textRTFLength() == model.textRTF().size();
    });
    model.setSelStart(5);
    // The typed text includes a brace, a non-ASCII character and a break, each of which is written
    // in RTF differently from plain letters.
    for (const QString &typed :
        { QStringLiteral("a"), QStringLiteral("{"), QString(QChar(0xE2)), QStringLiteral("\r\n") })
        model.setSelText(typed);
    model.select(2, 6);
    model.setSelBold(true);
    model.setSelFontName(QStringLiteral("Another"));
    model.setSelBullet(true);
    model.setSelText(QString());
    model.setFontName(QStringLiteral("Tahoma"));
    model.undo();
    // At least the four typed inserts, three format calls and one deletion each raise Change, so
    // the check ran that many times.
    QVERIFY(changes >= 8);
    QVERIFY(same);
    QCOMPARE(model.textRTFLength(), model.textRTF().size());
}

// Creates the application object needed by the layout, glyph and drawing tests, then runs every
// private slot.
QTEST_MAIN(TstRichTextModel)
#include "tst_richtextmodel.moc"
