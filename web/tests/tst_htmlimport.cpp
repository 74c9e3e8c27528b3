#include "platform/rtf/rtf.h"
#include "web/core/htmltortf.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using namespace pelapad;

// An HTML page through the importer and our RTF reader: the runs keep their formats.
class tst_HtmlImport : public QObject {
    Q_OBJECT

    struct Run
    {
        QString text;
        QTextCharFormat format;
    };

    static QList<Run> runs(const QTextDocument &doc)
    {
        QList<Run> out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it)
                out.append({it.fragment().text(), it.fragment().charFormat()});
        }
        return out;
    }

    static Run runWith(const QList<Run> &all, const QString &text)
    {
        for (const Run &r : all) {
            if (r.text.contains(text))
                return r;
        }
        return {};
    }

private Q_SLOTS:
    void fixturePageKeepsItsFormats()
    {
        QFile page(QStringLiteral(PELAPAD_TEST_DATA "/formats.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray rtf = web::HTMLToRTF(web::readHtmlFileText(page.readAll()));
        QTextDocument doc;
        QVERIFY(rtf::readDocument(rtf, doc).ok);
        const QList<Run> all = runs(doc);

        const Run sinhala = runWith(all, QStringLiteral("l,kak"));
        QCOMPARE(sinhala.format.fontFamilies().toStringList().value(0), QStringLiteral("DUDERUVUD"));
        QCOMPARE(sinhala.format.fontPointSize(), 18.0);
        QCOMPARE(sinhala.format.foreground().color(), QColor(255, 0, 0));

        QCOMPARE(runWith(all, QStringLiteral("Bold")).format.fontWeight(), int(QFont::Bold));
        QVERIFY(runWith(all, QStringLiteral("italic")).format.fontItalic());
        QVERIFY(runWith(all, QStringLiteral("under")).format.fontUnderline());
        QVERIFY(!runWith(all, QStringLiteral("under")).format.fontItalic());

        const Run link = runWith(all, QStringLiteral("<http://www.example.lk/page.htm>"));
        QVERIFY(link.format.fontUnderline());
        QCOMPARE(link.format.foreground().color(), QColor(0, 0, 255));
        QCOMPARE(runWith(all, QStringLiteral("site")).format.foreground().color(), QColor(0, 0, 255));

        QVERIFY(doc.toPlainText().contains(QStringLiteral("&amp; y")));
        const Run hostile = runWith(all, QStringLiteral("z"));
        QCOMPARE(hostile.format.fontFamilies().toStringList().value(0), QStringLiteral("EVIL}{\\FONTTBL"));
        // One paragraph per </p>.
        QVERIFY(doc.blockCount() >= 5);

        // Round trip: what the reader made writes and reads back the same.
        const QByteArray once = rtf::writeDocument(doc);
        QTextDocument again;
        QVERIFY(rtf::readDocument(once, again).ok);
        QCOMPARE(rtf::writeDocument(again), once);
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }

    void progressRunsToTheEnd()
    {
        QList<int> seen;
        web::HTMLToRTF(QStringLiteral("<b>a</b><i>b</i>"), [&](int p) { seen << p; });
        QVERIFY(!seen.isEmpty());
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(seen.last() <= 100);
    }
};

QTEST_MAIN(tst_HtmlImport)
#include "tst_htmlimport.moc"
