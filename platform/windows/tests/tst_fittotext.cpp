#include "platform/windows/fittotext.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace pelapad::platform;

class tst_FitToText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void growToTextGrowsNeverShrinks_data()
    {
        QTest::addColumn<QSize>("laidOut");
        QTest::addColumn<bool>("grows");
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
            control->setGeometry(QRect(QPoint(7, 9), laidOut));
            growToText(control);
            QCOMPARE(control->pos(), QPoint(7, 9));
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
        for (int points : { 9, 16 }) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            const QFontMetrics metrics(font);
            const int row = inkRowHeight(font, { text });
            QVERIFY(row >= metrics.height());
            const QRect ink = metrics.tightBoundingRect(text);
            const int baseline = (row - metrics.height()) / 2 + metrics.ascent();
            QVERIFY2(baseline + ink.top() >= 0, qPrintable(QStringLiteral("%1 pt").arg(points)));
            QVERIFY2(baseline + ink.bottom() <= row - 1,
                qPrintable(QStringLiteral("%1 pt").arg(points)));
        }
    }

    void aListWithTheDelegateGivesEachRowItsInk()
    {
        QListWidget list;
        list.setItemDelegate(new InkRowDelegate(&list));
        const QStringList texts { QStringLiteral("k"), QStringLiteral("\u00BF"),
            QStringLiteral("\u01FA") };
        list.addItems(texts);
        list.resize(120, 300);
        list.show();
        int tallest = 0;
        for (int i = 0; i < list.count(); ++i) {
            const int row = list.visualItemRect(list.item(i)).height();
            QVERIFY(row >= inkRowHeight(list.font(), { texts.at(i) }));
            tallest = std::max(tallest, row);
        }
        // Accents reach above the line box of the face: the rows that hold them are taller.
        QVERIFY(tallest > QFontMetrics(list.font()).height());
    }
};

QTEST_MAIN(tst_FitToText)
#include "tst_fittotext.moc"
