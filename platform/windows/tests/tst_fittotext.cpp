/*
 * Checks the text-fitting helpers (reflowToText, growToText, inkRowHeight and InkRowDelegate)
 * against widgets set at fixed geometries in the application's font. Each test lays controls out
 * by hand, calls one helper, then compares the result with the controls' size hints or the font's
 * metrics. Data rows pair a layout too tight for the text, which must grow, with a roomy one,
 * which must stay as designed. The ink tests use glyphs with marks above and below the letter,
 * each at two point sizes.
 */
#include "platform/windows/fittotext.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace pelapad::platform;

class tst_FitToText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A design's rows of check boxes in a titled group, tight for a narrower face, with a
    // button below the group and one beside it: each box keeps its text whole, below the title
    // and clear of the others; what lay below or beside moves with it; the fixed window grows.
    void reflowKeepsTheDesignApart_data()
    {
        // With pitch 6 the window is 64x64, the group 22x22 at 4,4, and each box 4x5 at x 4 or 10,
        // y 6 or 12: far under a check box's hint.
        QTest::addColumn<int>("pitch"); // between rows and columns as designed
        QTest::newRow("laid out for a narrower face") << 6;
        QTest::newRow("roomy") << 60;
    }
    void reflowKeepsTheDesignApart()
    {
        QFETCH(int, pitch);
        QWidget window;
        // A fixed window has equal minimum and maximum sizes, so the growth must move both, as the
        // last check confirms.
        window.setFixedSize(40 + 4 * pitch, 40 + 4 * pitch);
        auto *group = new QGroupBox(QStringLiteral("Finding Options"), &window);
        group->setGeometry(4, 4, 10 + 2 * pitch, 10 + 2 * pitch);
        QList<QCheckBox *> boxes;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                boxes << new QCheckBox(QStringLiteral("Match Font Underline"), group);
                boxes.last()->setGeometry(4 + column * pitch, 6 + row * pitch, pitch - 2, 5);
            }
        auto *below = new QCheckBox(QStringLiteral("Below"), &window);
        below->setGeometry(4, group->geometry().bottom() + 2, pitch, 5);
        auto *beside = new QCheckBox(QStringLiteral("Beside"), &window);
        beside->setGeometry(group->geometry().right() + 2, 4, pitch, 5);
        // Taken before the reflow so that the window's growth can be checked against the value
        // reflowToText returns.
        const QSize designed = window.size();

        const QSize growth = reflowToText(&window);
        for (QCheckBox *box : boxes) {
            QVERIFY(box->width() >= box->sizeHint().width());
            // Boxes must start below the group title, at or under contentsRect().top().
            QVERIFY(box->y() >= group->contentsRect().top());
            QVERIFY(group->rect().contains(box->geometry()));
            // A box is skipped against itself; any other pair must not overlap.
            for (QCheckBox *other : boxes)
                QVERIFY(other == box || !other->geometry().intersects(box->geometry()));
        }
        // Controls below or beside the group must move past its grown edges.
        QVERIFY(below->y() > group->geometry().bottom());
        QVERIFY(beside->x() > group->geometry().right());
        QVERIFY(window.rect().contains(below->geometry()));
        QVERIFY(window.rect().contains(beside->geometry()));
        QCOMPARE(window.size(), designed + growth);
        QCOMPARE(window.minimumSize(), window.maximumSize());
    }

    void growToTextGrowsNeverShrinks_data()
    {
        QTest::addColumn<QSize>("laidOut");
        QTest::addColumn<bool>("grows");
        // A 20x6 control is far under its text's hint and must grow; at 400x60 the same controls
        // must stay unchanged.
        QTest::newRow("laid out for a narrower face") << QSize(20, 6) << true;
        QTest::newRow("roomy") << QSize(400, 60) << false;
    }
    void growToTextGrowsNeverShrinks()
    {
        QFETCH(QSize, laidOut);
        QFETCH(bool, grows);
        QWidget window;
        auto *box = new QCheckBox(QStringLiteral("Whole word"), &window);
        auto *label = new QLabel(QStringLiteral("Navigation Bar"), &window);
        for (QWidget *control : { static_cast<QWidget *>(box), static_cast<QWidget *>(label) }) {
            // Both controls share the origin 7,9, which growToText must keep.
            control->setGeometry(QRect(QPoint(7, 9), laidOut));
            growToText(control);
            QCOMPARE(control->pos(), QPoint(7, 9));
            // expandedTo keeps each laid-out dimension that is already larger, so a 400-wide
            // control keeps its width, and a 20x6 control takes at least its hint's width and
            // height.
            QCOMPARE(control->size(), grows ? control->sizeHint().expandedTo(laidOut) : laidOut);
            QVERIFY(control->width() >= control->sizeHint().width());
            QVERIFY(control->height() >= control->sizeHint().height());
        }
    }

    // Centred in a row of inkRowHeight, every pixel of each text lies inside the row.
    void inkRowsHoldEveryGlyph_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("k");
        QTest::newRow("low line") << QStringLiteral("_");
        QTest::newRow("grave") << QStringLiteral("`");
        QTest::newRow("inverted question mark") << QStringLiteral("\u00BF");
        QTest::newRow("capital with macron") << QStringLiteral("\u0100");
        QTest::newRow("capital with ring and acute") << QStringLiteral("\u01FA");
        QTest::newRow("comma below") << QStringLiteral("\u0219");
    }
    void inkRowsHoldEveryGlyph()
    {
        QFETCH(QString, text);
        // Each glyph is checked at both 9 and 16 points.
        for (int points : { 9, 16 }) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            const QFontMetrics metrics(font);
            const int row = inkRowHeight(font, { text });
            QVERIFY(row >= metrics.height());
            const QRect ink = metrics.tightBoundingRect(text);
            // Centring splits the row's extra height above the line box: a row of 20 with height
            // 16 and ascent 12 puts the baseline at 2 + 12 = 14. ink.top() is negative above the
            // baseline.
            const int baseline = (row - metrics.height()) / 2 + metrics.ascent();
            QVERIFY2(baseline + ink.top() >= 0, qPrintable(QStringLiteral("%1 pt").arg(points)));
            QVERIFY2(baseline + ink.bottom() <= row - 1,
                qPrintable(QStringLiteral("%1 pt").arg(points)));
        }
    }

    void aListWithTheDelegateGivesEachRowItsInk()
    {
        QListWidget list;
        // The list is the delegate's parent, so the list deletes it.
        list.setItemDelegate(new InkRowDelegate(&list));
        const QStringList texts { QStringLiteral("k"), QStringLiteral("\u00BF"),
            QStringLiteral("\u01FA") };
        list.addItems(texts);
        list.resize(120, 300);
        // Shown so that visualItemRect reports laid-out rows.
        list.show();
        int tallest = 0;
        for (int i = 0; i < list.count(); ++i) {
            const int row = list.visualItemRect(list.item(i)).height();
            // Each row is compared with the ink height of its own text only.
            QVERIFY(row >= inkRowHeight(list.font(), { texts.at(i) }));
            tallest = std::max(tallest, row);
        }
        // Accents reach above the line box of the face: the rows that hold them are taller.
        QVERIFY(tallest > QFontMetrics(list.font()).height());
    }
};

// QTEST_MAIN creates the QApplication that the widgets and QApplication::font() need.
QTEST_MAIN(tst_FitToText)
#include "tst_fittotext.moc"
