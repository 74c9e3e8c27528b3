/*
 * Tests familyName() and installedFamilies(). A trailing bracketed foundry, even with a blank
 * inside, is dropped, while brackets elsewhere or alone stay. Every family the font database lists
 * appears once under its familyName(), and never with its foundry still attached.
 */
#include "platform/richtext/fontfamilies.h"

#include <QFontDatabase>
#include <QSet>
#include <QTest>

using namespace pelapad::richtext;

class tst_FontFamilies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void familyNameDropsTheFoundry_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("family");
        QTest::newRow("foundry") << QStringLiteral("C059 [urw]") << QStringLiteral("C059");
        QTest::newRow("foundry with a blank")
            << QStringLiteral("D050000L [URW ]") << QStringLiteral("D050000L");
        QTest::newRow("plain") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
        QTest::newRow("legacy face") << QStringLiteral("dUderuVud") << QStringLiteral("dUderuVud");
        QTest::newRow("brackets inside")
            << QStringLiteral("Font [x] Pro") << QStringLiteral("Font [x] Pro");
        QTest::newRow("brackets only") << QStringLiteral("[odd]") << QStringLiteral("[odd]");
    }
    void familyNameDropsTheFoundry()
    {
        QFETCH(QString, listed);
        QFETCH(QString, family);
        QCOMPARE(familyName(listed), family);
    }

    void installedFamiliesAreEachFamilyOnce()
    {
        const QStringList families = installedFamilies();
        // A set as large as the list means no family is listed twice.
        QCOMPARE(QSet<QString>(families.begin(), families.end()).size(), families.size());
        for (const QString &listed : QFontDatabase::families()) {
            QVERIFY2(families.contains(familyName(listed)), qPrintable(listed));
            // A listed name may appear as itself only when familyName() leaves it unchanged.
            QVERIFY2(
                !families.contains(listed) || listed == familyName(listed), qPrintable(listed));
        }
    }
};

QTEST_MAIN(tst_FontFamilies)
#include "tst_fontfamilies.moc"
