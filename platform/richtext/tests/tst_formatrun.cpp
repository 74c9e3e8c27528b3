/*
 * Checks formatRunLength() against runByWidening(), a slow reference that selects ever wider
 * ranges and reads their format through the model's getters. Fixed two-font RTF cases pin runs at
 * boundaries, at the end and across a paragraph break. Seeded random documents mix fonts, bold,
 * empty runs and bullet paragraphs, and are compared at every start, both as a caret and as one
 * selected character.
 */
#include "platform/richtext/formatrun.h"
#include "platform/richtext/richtextmodel.h"

#include <QRandomGenerator>
#include <QTest>

using namespace pelapad::richtext;

namespace {

// The plain definition: widen a selection one character at a time while its format stays that
// of the selection at the start; a run that reaches the end counts one short.
int runByWidening(RichTextModel &m, int start, int length)
{
    // The reads a run must keep unchanged; a nullopt from a mixed selection counts as different.
    struct Values
    {
        std::optional<QString> face;
        std::optional<double> size;
        std::optional<int> color;
        std::optional<bool> bold, italic, underline, strike, bullet;
    };
    auto read = [&m](int s, int l) {
        m.select(s, l);
        return Values { m.selFontName(), m.selFontSize(), m.selColor(), m.selBold(), m.selItalic(),
            m.selUnderline(), m.selStrikeThru(), m.selBullet() };
    };
    auto same = [](const Values &a, const Values &b) {
        // Either side nullopt compares false, so a mixed read ends the run even when both are
        // mixed.
        auto eq = [](const auto &x, const auto &y) { return x && y && *x == *y; };
        return eq(a.face, b.face) && eq(a.size, b.size) && eq(a.color, b.color)
            && eq(a.bold, b.bold) && eq(a.italic, b.italic) && eq(a.underline, b.underline)
            && eq(a.strike, b.strike) && eq(a.bullet, b.bullet);
    };
    // Read with the selection as given; a caret reads the insertion format there.
    const Values first = read(start, length);
    const int total = m.textLength();
    int n = 0;
    for (;;) {
        if (!same(read(start, n), first))
            break;
        ++n;
        // Stops at the end of the text; that final step is why a run reaching the end counts one
        // short.
        if (start + n >= total)
            break;
    }
    // Puts the selection back so the caller sees the model as it was.
    m.select(start, length);
    // For "abc" in A then "de" in B from 0: reads up to (0,3) match, (0,4) is mixed, so n is 4 and
    // the result 3.
    return n - 1;
}

} // namespace

class tst_FormatRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownRuns_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        // Five characters: abc in font A, de in font B.
        const QByteArray two = "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}\\f0 abc\\f1 de}";
        QTest::newRow("the first run") << two << 0 << 3;
        // The caret at 3 reads A, but widening to 3..4 takes d in B: n is 1, result 0.
        QTest::newRow("at a boundary the caret reads the run before") << two << 3 << 0;
        // The caret at 4 reads B; n reaches 1 and 4 + 1 meets the length 5, so the result is 0.
        QTest::newRow("a run reaching the end is one short") << two << 4 << 0;
        QTest::newRow("one run only")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\f0 abcdef}") << 0 << 5;
        QTest::newRow("across paragraphs")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}\\f0 ab\\par cd\\f1 e}") << 0 << 6;
    }
    void knownRuns()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, start);
        QFETCH(int, expected);
        RichTextModel m;
        m.setTextRTF(rtf);
        m.setSelStart(start);
        QCOMPARE(formatRunLength(m), expected);
        QCOMPARE(runByWidening(m, start, 0), expected);
    }

    // The one walk gives what widening the selection gives, paragraph breaks and bullets
    // included, for every start in many small documents.
    void sameAsWidening()
    {
        // A fixed seed gives the same 150 documents on every run.
        QRandomGenerator random(15);
        for (int doc = 0; doc < 150; ++doc) {
            QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}";
            const int paragraphs = 1 + int(random.bounded(4));
            for (int p = 0; p < paragraphs; ++p) {
                // Each later paragraph restarts its format with \pard, so a bullet does not carry
                // over.
                if (p > 0)
                    rtf += "\\par\\pard ";
                if (random.bounded(4) == 0)
                    rtf += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}";
                const int runs = int(random.bounded(4));
                for (int r = 0; r < runs; ++r) {
                    // Font and bold are drawn per run and a run may hold no characters, so
                    // adjacent runs can match or vanish.
                    rtf += random.bounded(2) ? "\\f1" : "\\f0";
                    rtf += random.bounded(3) == 0 ? "\\b " : "\\b0 ";
                    const int chars = int(random.bounded(4));
                    for (int c = 0; c < chars; ++c)
                        rtf += char('a' + random.bounded(26));
                }
            }
            rtf += '}';
            RichTextModel m;
            m.setTextRTF(rtf);
            // The loop includes textLength(), so a caret at the very end is checked too.
            for (int start = 0; start <= m.textLength(); ++start) {
                for (int length : { 0, 1 }) {
                    if (start + length > m.textLength())
                        continue;
                    // An offset between CR and LF reads back as the end of its paragraph.
                    m.select(start, length);
                    // Widening starts from the selection as the model reads it back, not from the
                    // offset asked for.
                    const int expected = runByWidening(m, m.selStart(), m.selLength());
                    QVERIFY2(formatRunLength(m) == expected,
                        qPrintable(
                            QStringLiteral("%1 at %2+%3: %4, widening %5")
                                .arg(QString(m.text()).replace(u'\r', u'R').replace(u'\n', u'N'))
                                .arg(m.selStart())
                                .arg(m.selLength())
                                .arg(formatRunLength(m))
                                .arg(expected)));
                }
            }
        }
    }
};

QTEST_MAIN(tst_FormatRun)
#include "tst_formatrun.moc"
