/*
 * Qt Test cases for the romakan document helpers. Text written by singleRunRtf is read back with
 * the platform RTF reader and must give the same plain text, with one font face and size on every
 * fragment. composePrintout must build a heading, the converted text and the romanised text, each
 * in its own font. readPlainText must read RTF and plain files and tell a missing file from an
 * unreadable one.
 */
#include "plugins/romakan/core/documents.h"

#include "platform/program/wholefile.h"
#include "platform/rtf/rtf.h"
#include "platform/text/qtcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace romakan;

class TestDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleRunRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("points");
        QTest::newRow("converted, plug-in")
            << QStringLiteral("k\r\nm| {}\\&~ ") << QStringLiteral("dumlorwriter") << 16.0;
        QTest::newRow("converted, export")
            << QStringLiteral("@gqr\r\n\r\nynv`") << QStringLiteral("dumlorwriter") << 20.0;
        QTest::newRow("romanised")
            << QStringLiteral("mama\r\ngedhara") << QStringLiteral("Tahoma") << 10.0;
        QTest::newRow("high codes")
            << pelapad::text::decodeBytes("\xE9\x80\x9D") << QStringLiteral("dumlorwriter") << 16.0;
        QTest::newRow("empty") << QString() << QStringLiteral("dumlorwriter") << 16.0;
    }
    void singleRunRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, face);
        QFETCH(double, points);
        const QByteArray rtf = singleRunRtf(text, face, points);
        QVERIFY(rtf.startsWith("{\\rtf"));
        QTextDocument document;
        QVERIFY(pelapad::rtf::readDocument(rtf, document).ok);
        QCOMPARE(plainTextOf(document), text);
        // Empty text has no fragments whose format could be checked.
        if (!text.isEmpty()) {
            for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    QCOMPARE(it.fragment().charFormat().fontFamilies().toStringList(),
                        QStringList { face });
                    QCOMPARE(it.fragment().charFormat().fontPointSize(), points);
                }
            }
        }
    }

    void printoutHasThreeParts()
    {
        QTextDocument document;
        composePrintout(document, QStringLiteral("k \r\nm "), QStringLiteral("ka\r\nma"));
        // A heading, a blank line, the converted text, a blank line, then the romanised text, with
        // CRLF kept by plainTextOf.
        QCOMPARE(plainTextOf(document),
            QStringLiteral("Romakan Document\r\n\r\nk \r\nm \r\n\r\nka\r\nma"));
        // Reads the format of a block's first fragment. Block 0 is the heading, blocks 2 and 3 the
        // converted lines, and blocks 5 and 6 the romanised lines.
        const auto formatOf = [&](int block) {
            return document.findBlockByNumber(block).begin().fragment().charFormat();
        };
        QCOMPARE(
            formatOf(0).fontFamilies().toStringList(), QStringList { QStringLiteral("Tahoma") });
        QCOMPARE(formatOf(0).fontPointSize(), 10.0);
        QCOMPARE(formatOf(2).fontFamilies().toStringList(),
            QStringList { QStringLiteral("dumlorwriter") });
        QCOMPARE(formatOf(3).fontPointSize(), 16.0);
        QCOMPARE(
            formatOf(5).fontFamilies().toStringList(), QStringList { QStringLiteral("Tahoma") });
        QCOMPARE(formatOf(6).fontPointSize(), 12.0);
    }

    void readsRtfTextOrNothing()
    {
        QTemporaryDir dir;
        const QString rtf = dir.filePath(QStringLiteral("a.rtf"));
        QVERIFY(pelapad::platform::writeWholeFile(
            rtf, singleRunRtf(QStringLiteral("ka\r\nma"), QStringLiteral("Tahoma"), 10)));
        ReadText read = readPlainText(rtf);
        // RTF yields its text with no trailing break added, while the .txt file comes back exactly
        // as written.
        QCOMPARE(read.status, ReadText::Status::Read);
        QCOMPARE(read.text, QStringLiteral("ka\r\nma"));

        const QString txt = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(pelapad::platform::writeWholeFile(txt, "ka\r\nma\r\n"));
        read = readPlainText(txt);
        QCOMPARE(read.status, ReadText::Status::Read);
        QCOMPARE(read.text, QStringLiteral("ka\r\nma\r\n"));

        QCOMPARE(readPlainText(dir.filePath(QStringLiteral("none.rtf"))).status,
            ReadText::Status::Missing);

        const QString broken = dir.filePath(QStringLiteral("broken.rtf"));
        // An RTF header cut off inside the font table.
        QVERIFY(pelapad::platform::writeWholeFile(broken, "{\\rtf1\\ansi {\\fonttbl"));
        read = readPlainText(broken);
        QCOMPARE(read.status, ReadText::Status::Unreadable);
        // An unreadable file also carries a non-empty error message.
        QVERIFY(!read.error.isEmpty());
    }
};

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
