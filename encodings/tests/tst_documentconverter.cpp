/*
 * Tests the document encoding converter: RTF built from a shared font-table prefix is read into a
 * QTextDocument, converted by encodings::convertDocument under options from the options() helper,
 * and checked through summary(), a compact view of rtf::describeRuns. The data-driven pairs cover
 * the start message, the face classifier and run-by-run conversion. The other slots check that
 * formats and blank lines survive, that progress rises to 1.0 and that cancelling keeps only the
 * converted part. Several tests also check that the source document is left as it was.
 */
#include "encodings/document/documentconverter.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace pelapad;
using encodings::ConversionResult;
using encodings::DocumentConversionOptions;

namespace {

// RTF header whose font table fixes indices \f0 to \f5, which every test body selects with \fN.
// The header leaves the outer group open, so each caller must append the closing '}'.
const QByteArray kFontTable
    = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}"
      "{\\f1\\fnil\\fcharset0 dUderuVud;}{\\f2\\fnil\\fcharset0 MenduvakWebSupplement;}"
      "{\\f3\\fnil\\fcharset0 MenduvakApple;}{\\f4\\fnil\\fcharset0 DL-Manel;}"
      "{\\f5\\fnil\\fcharset0 Aria;}}\\pard\\fs24 ";

// QVERIFY in a void helper returns only from the helper; the failure is still recorded against the
// running test.
void readRtf(const QByteArray &rtf, QTextDocument &doc)
{
    QVERIFY(rtf::readDocument(rtf, doc).ok);
}

// The face lists come from a folder with no fonts1.db. As the first startMessage row shows, that
// yields only the built-in faces, so results do not depend on files on the test machine.
DocumentConversionOptions options(bool toApple, const QString &target, bool useFontTables = false)
{
    DocumentConversionOptions o;
    o.toApple = toApple;
    o.targetFace = target;
    o.useFontTables = useFontTables;
    o.lists = encodings::loadConversionFaceLists(QStringLiteral("/nonexistent"));
    return o;
}

// "FACE:HEX" per run, "par" and "pict TYPE W H", joined by " | ".
QString summary(const QTextDocument &doc)
{
    QStringList parts;
    // Each describeRuns line is tab-separated: field 0 is the kind, and for "run" field 1 is the
    // face and field 5 the hex codes; for "pict" fields 1 to 3 are type, width and height.
    for (const QByteArray &line : rtf::describeRuns(doc).split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        // The trailing '\n' leaves an empty last element; it reaches the isEmpty check and is
        // dropped. Kinds other than run and pict, such as "par", appear by name alone.
        if (f[0] == "run")
            parts << QString::fromUtf8(f[1] + ':' + f[5]);
        else if (f[0] == "pict")
            parts << QString::fromUtf8("pict " + f[1] + ' ' + f[2] + ' ' + f[3]);
        else if (!f[0].isEmpty())
            parts << QString::fromUtf8(f[0]);
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// Each *_data slot fills a table whose rows QTest feeds one at a time to the slot of the same name
// without the suffix.
class tst_DocumentConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the bytes written as fonts1.db, the direction, whether font tables are used, and
    // the exact message, CRLF line ends included.
    void startMessage_data()
    {
        QTest::addColumn<QByteArray>("kandyFile");
        QTest::addColumn<bool>("toApple");
        QTest::addColumn<bool>("useFontTables");
        QTest::addColumn<QString>("expected");
        const QString head = QStringLiteral(
            "This Could Take a While ! Please Wait Until it is Completed !\r\n\r\n");
        // A null QByteArray means no fonts1.db is written; a non-null empty one would still create
        // an empty file.
        QTest::newRow("tables, no fonts1.db") << QByteArray() << true << true
                                              << head
                + QStringLiteral("Only the following font types will be converted to Apple \r\n"
                                 "DuderuVud , MenduvakWeb , Dadode");
        // Faces read from fonts1.db, one per CRLF line, are listed ahead of the built-in Kandy
        // faces.
        QTest::newRow("tables, user faces first")
            << QByteArray("MyKandy\r\nOther\r\n") << true << true
            << head
                + QStringLiteral("Only the following font types will be converted to Apple \r\n"
                                 "MyKandy , Other , DuderuVud , MenduvakWeb , Dadode");
        // Converting to Kandy lists the Apple faces only; the user face from fonts1.db does not
        // appear.
        QTest::newRow("tables, to Kandy lists the Apple faces")
            << QByteArray("MyKandy\r\n") << false << true
            << head
                + QStringLiteral("Only the following font types will be converted to Kandy \r\n"
                                 "MenduvakApple , MenduvakType , DL-Manel");
        // Without font tables the message turns around: it lists the Latin faces that are left
        // alone rather than the faces that convert.
        QTest::newRow("no tables, Latin faces") << QByteArray() << false << false
                                                << head
                + QStringLiteral(
                    "The following font types will not be converted to Kandy \r\n"
                    "Times New Roman , Tahoma , Verdana , Courier New , Courier , Century , "
                    "Century Gothic , Comic Sans MS , Copperplate Gothic Light , "
                    "Copperplate Gothic Bold , Arial , Impact"
                    " , DejaVu Sans , DejaVu Serif , DejaVu Sans Mono , Liberation Sans , "
                    "Liberation Serif , Liberation Mono , Noto Sans , Noto Serif , Noto Sans Mono "
                    ", "
                    "Cantarell , Ubuntu , Droid Sans , FreeSans , FreeSerif , FreeMono , "
                    "Sans Serif , Serif , Monospace");
    }

    void startMessage()
    {
        QFETCH(QByteArray, kandyFile);
        QFETCH(bool, toApple);
        QFETCH(bool, useFontTables);
        QFETCH(QString, expected);
        // The temporary folder and fonts1.db are removed when the test slot returns.
        QTemporaryDir folder;
        if (!kandyFile.isNull()) {
            // The QFile closes, and so flushes, at the end of this block, before
            // loadConversionFaceLists reads the folder.
            QFile f(folder.filePath(QStringLiteral("fonts1.db")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kandyFile);
        }
        // The target face plays no part in the message; only direction, tables and lists do.
        DocumentConversionOptions o = options(toApple, QStringLiteral("x"), useFontTables);
        o.lists = encodings::loadConversionFaceLists(folder.path());
        QCOMPARE(encodings::conversionStartMessage(o), expected);
    }

    // Without tables a face converts unless it is a Latin face, matched without regard to case. A
    // face that is only part of a Latin name, such as aria within Arial, is kept too. With tables
    // only faces on the source-side list convert.
    void convertedFaces_data()
    {
        QTest::addColumn<bool>("toApple");
        QTest::addColumn<bool>("useFontTables");
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("converted");
        QTest::newRow("latin face kept") << true << false << QStringLiteral("Verdana") << false;
        QTest::newRow("part of a latin name kept")
            << true << false << QStringLiteral("aria") << false;
        QTest::newRow("kandy face") << true << false << QStringLiteral("dUderuVud") << true;
        // The faces a Linux desktop types Latin text in.
        QTest::newRow("DejaVu Sans kept")
            << true << false << QStringLiteral("DejaVu Sans") << false;
        QTest::newRow("Liberation Serif kept")
            << false << false << QStringLiteral("liberation serif") << false;
        QTest::newRow("Noto Sans Mono kept")
            << true << false << QStringLiteral("Noto Sans Mono") << false;
        QTest::newRow("Cantarell kept") << true << false << QStringLiteral("Cantarell") << false;
        QTest::newRow("FreeMono kept") << true << false << QStringLiteral("FreeMono") << false;
        QTest::newRow("generic sans-serif kept")
            << true << false << QStringLiteral("Sans Serif") << false;
        QTest::newRow("generic monospace kept")
            << false << false << QStringLiteral("MONOSPACE") << false;
        QTest::newRow("tables: DejaVu not to Apple")
            << true << true << QStringLiteral("DejaVu Sans") << false;
        QTest::newRow("any other face") << false << false << QStringLiteral("Some Font") << true;
        // Table lookup ignores case: DUDERUVUD matches the built-in DuderuVud entry.
        QTest::newRow("tables: kandy face to Apple")
            << true << true << QStringLiteral("DUDERUVUD") << true;
        QTest::newRow("tables: apple face not to Apple")
            << true << true << QStringLiteral("DL-Manel") << false;
        QTest::newRow("tables: apple face to Kandy")
            << false << true << QStringLiteral("dl-manel") << true;
        QTest::newRow("tables: latin face to Kandy")
            << false << true << QStringLiteral("Arial") << false;
    }

    void convertedFaces()
    {
        QFETCH(bool, toApple);
        QFETCH(bool, useFontTables);
        QFETCH(QString, face);
        QFETCH(bool, converted);
        QCOMPARE(
            encodings::isConvertedFace(options(toApple, QStringLiteral("x"), useFontTables), face),
            converted);
    }

    // Bodies pick faces by the kFontTable indices. Expected text is summary() output: converted
    // runs carry the target face, while kept runs keep their face and codes.
    void runs_data()
    {
        QTest::addColumn<bool>("toApple");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("useFontTables");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QString manel = QStringLiteral("DL-Manel");
        const QString apple = QStringLiteral("MenduvakApple");
        const QString kandy = QStringLiteral("dUderuVud");
        // With the DL-Manel target, code 44 becomes E2 wherever it sits: inside, alone in or at
        // the end of a run, or as the whole document.
        QTest::newRow("DL-Manel: 44 inside a run")
            << true << manel << false << QByteArray("\\f1 1D2")
            << QStringLiteral("DL-Manel:31 E2 32");
        QTest::newRow("DL-Manel: 44 alone")
            << true << manel << false << QByteArray("\\f0 x\\f1 D\\f0 y")
            << QStringLiteral("Verdana:78 | DL-Manel:E2 | Verdana:79");
        QTest::newRow("DL-Manel: 44 last") << true << manel << false << QByteArray("\\f0 x\\f1 12D")
                                           << QStringLiteral("Verdana:78 | DL-Manel:31 32 E2");
        QTest::newRow("DL-Manel: 44 the whole document")
            << true << manel << false << QByteArray("\\f1 D") << QStringLiteral("DL-Manel:E2");
        // The same input code becomes 89 under the MenduvakApple target, so the mapping depends on
        // the target face.
        QTest::newRow("Apple target keeps the compound code")
            << true << apple << false << QByteArray("\\f1 1D")
            << QStringLiteral("MenduvakApple:31 89");
        // A run in the supplement face (\f2) takes the target face and gains one trailing 2D where
        // the supplement stretch ends.
        QTest::newRow("supplement run ends with - once")
            << true << apple << false << QByteArray("\\f1 12\\f2\\b 345\\b0\\f0 x")
            << QStringLiteral("MenduvakApple:31 32 | MenduvakApple:33 34 35 2D | Verdana:78");
        // A paragraph break with no format change does not end the stretch: only the last part,
        // after both breaks, gets 2D.
        QTest::newRow("supplement run across a paragraph: - at its end")
            << true << apple << false << QByteArray("\\f2 34\\par\\par 5\\f0 x")
            << QStringLiteral("MenduvakApple:33 34 | par | par | MenduvakApple:35 2D | Verdana:78");
        // When the second paragraph is bold, the first part also ends with 2D, so a format change
        // ends the stretch.
        QTest::newRow("supplement runs in two paragraphs, the second bold")
            << true << apple << false << QByteArray("\\f2 34\\par\\b 5")
            << QStringLiteral("MenduvakApple:33 34 2D | par | MenduvakApple:35 2D");
        // The 2D is still added when the stretch runs to the end of the document.
        QTest::newRow("supplement run at the end")
            << true << apple << false << QByteArray("\\f2 345")
            << QStringLiteral("MenduvakApple:33 34 35 2D");
        // Converting to Kandy can turn two input characters into a single code, here 45.
        QTest::newRow("to Kandy: ta")
            << false << kandy << false << QByteArray("\\f3 ta") << QStringLiteral("dUderuVud:45");
        // A sign in the following run is joined to its base despite the bold change, and the
        // result is one output run.
        QTest::newRow("to Kandy: sign in the next run goes with its base")
            << false << kandy << false << QByteArray("\\f3 t\\b a\\b0 1")
            << QStringLiteral("dUderuVud:45 31");
        // Across a paragraph break t is converted alone, giving 65, and the next paragraph is
        // converted on its own.
        QTest::newRow("to Kandy: a sign does not reach across a paragraph")
            << false << kandy << false << QByteArray("\\f3 t\\par a1")
            << QStringLiteral("dUderuVud:65 | par | dUderuVud:31");
        // A hex escape byte in DL-Manel converts back to a Kandy code.
        QTest::newRow("to Kandy: DL-Manel compound code")
            << false << kandy << false << QByteArray("\\f4\\'e2") << QStringLiteral("dUderuVud:44");
        // A paragraph break before the first run must not shift or drop the conversion that
        // follows.
        QTest::newRow("first position a line break")
            << true << apple << false << QByteArray("\\par\\f1 D")
            << QStringLiteral("par | MenduvakApple:89");
        // The picture passes through between the converted runs; its reported size is the goal
        // size, 300 by 300, not picw and pich.
        QTest::newRow("picture carried unchanged")
            << true << apple << false
            << QByteArray(
                   "\\f1 1{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal300\\pichgoal300 0100}D")
            << QStringLiteral("MenduvakApple:31 | pict wmetafile8 300 300 | MenduvakApple:89");
        // A line separator and a character from another script stay inside the run unconverted,
        // while the D on each side still converts.
        QTest::newRow("line separator and other scripts kept in a run")
            << true << manel << false << QByteArray("\\f1 1\\line D\\u3486?D")
            << QStringLiteral("DL-Manel:31 U+2028 E2 U+0D9E E2");
        // With tables and the Apple direction only \f1 converts; Verdana and DL-Manel keep code
        // 44.
        QTest::newRow("tables: only listed faces")
            << true << apple << true << QByteArray("\\f0 D\\f1 D\\f4 D")
            << QStringLiteral("Verdana:44 | MenduvakApple:89 | DL-Manel:44");
        QTest::newRow("no tables: a face part of a Latin name kept")
            << true << apple << false << QByteArray("\\f5 D\\f1 D")
            << QStringLiteral("Aria:44 | MenduvakApple:89");
    }

    // The '}' closes the group that kFontTable leaves open.
    void runs()
    {
        QFETCH(bool, toApple);
        QFETCH(QString, target);
        QFETCH(bool, useFontTables);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QTextDocument source;
        readRtf(kFontTable + body + '}', source);
        QTextDocument output;
        QCOMPARE(
            encodings::convertDocument(source, output, options(toApple, target, useFontTables)),
            ConversionResult::Finished);
        QCOMPARE(summary(output), expected);
    }

    // Only faces and codes of the Sinhala runs change: sizes, colours, styles, paragraphs,
    // bullets, alignment and pictures stay as they were.
    void formatsKept()
    {
        QFile file(QStringLiteral(PELAPAD_TEST_DATA "/verdana_and_kandy_runs_with_formats.rtf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument source;
        readRtf(file.readAll(), source);
        // Snapshot of the source, compared after conversion to show that convertDocument writes
        // only to output.
        const QByteArray before = rtf::writeDocument(source);
        QTextDocument output;
        encodings::convertDocument(source, output, options(true, QStringLiteral("MenduvakApple")));
        QCOMPARE(rtf::writeDocument(source), before);

        // The line-by-line comparison relies on this fixture converting without splitting or
        // merging runs, so both lists align.
        const QList<QByteArray> in = rtf::describeRuns(source).split('\n');
        const QList<QByteArray> out = rtf::describeRuns(output).split('\n');
        QCOMPARE(out.size(), in.size());
        int converted = 0;
        for (qsizetype i = 0; i < in.size(); ++i) {
            QList<QByteArray> a = in[i].split('\t');
            QList<QByteArray> b = out[i].split('\t');
            // For converted runs, the face must be the target and the codes must differ. Those two
            // fields are then copied over so the remaining fields must match exactly.
            if (a[0] == "run" && a[1] == "dUderuVud") {
                QCOMPARE(b[1], QByteArray("MenduvakApple"));
                QVERIFY(a[5] != b[5]);
                a[1] = b[1];
                a[5] = b[5];
                ++converted;
            }
            QCOMPARE(b, a);
        }
        // The fixture holds five dUderuVud runs; the count catches runs that were skipped.
        QCOMPARE(converted, 5);
        QVERIFY(
            rtf::describeRuns(output).contains("run\tVerdana\t10\t0\t----\t48 65 6C 6C 6F 20\n"));
        // The first block is plain, the second a list item and the third centred, as in the
        // fixture.
        QVERIFY(!output.begin().textList());
        QVERIFY(output.begin().next().textList());
        QCOMPARE(output.begin().next().next().blockFormat().alignment(), Qt::AlignHCenter);
        // The converted copy reads back as it was written.
        QTextDocument reread;
        // Writing and rereading must not change any run description.
        readRtf(rtf::writeDocument(output), reread);
        QCOMPARE(rtf::describeRuns(reread), rtf::describeRuns(output));
    }

    // Typing on a blank line of the converted copy gives the target face, not the old one.
    void emptyParagraphsTakeTheTargetFace()
    {
        QTextDocument source;
        // This source yields six blocks: abc, blank, de, blank, fg and a final blank. Each blank
        // block takes the face in force before it.
        readRtf(
            kFontTable + QByteArray("\\f1 abc\\par\\par\\f0 de\\par\\par\\f1 fg\\par}"), source);
        QTextDocument output;
        QCOMPARE(encodings::convertDocument(
                     source, output, options(true, QStringLiteral("MenduvakApple"))),
            ConversionResult::Finished);
        QStringList blankFaces;
        for (QTextBlock block = output.begin(); block.isValid(); block = block.next()) {
            // Block length counts the separator, so 1 means an empty paragraph.
            if (block.length() == 1)
                blankFaces << QTextCursor(block).charFormat().fontFamilies().toStringList().value(
                    0);
        }
        QCOMPARE(blankFaces,
            QStringList({ QStringLiteral("MenduvakApple"), QStringLiteral("Verdana"),
                QStringLiteral("MenduvakApple") }));
        // The old face name must not survive anywhere in the written RTF, the font table included.
        QVERIFY(!rtf::writeDocument(output).contains("dUderuVud"));
    }

    void progressIsAFraction()
    {
        QTextDocument source;
        // Several runs and paragraphs, so progress is reported more than once.
        readRtf(kFontTable + QByteArray("\\f1 abc\\f0 de\\par\\f1 fg\\b h\\b0 i\\par x}"), source);
        QList<double> seen;
        QTextDocument output;
        encodings::convertDocument(
            source, output, options(true, QStringLiteral("MenduvakApple")), [&seen](double f) {
                seen << f;
                return true;
            });
        // At least six reports, ending exactly at 1.0, starting below 0.2 and never going down.
        QVERIFY(seen.size() >= 6);
        QCOMPARE(seen.last(), 1.0);
        QVERIFY(seen.first() >= 0.0 && seen.first() < 0.2);
        for (qsizetype i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i] >= seen[i - 1]);
    }

    void cancelKeepsConvertedPart()
    {
        QTextDocument source;
        // Five single-D runs in dUderuVud; alternating bold keeps them as separate runs.
        readRtf(kFontTable + QByteArray("\\f1 D\\b D\\b0 D\\b D\\b0 D}"), source);
        const QByteArray before = rtf::writeDocument(source);
        QTextDocument output;
        // Returning false once the fraction reaches 0.5 stops the conversion.
        const auto result = encodings::convertDocument(source, output,
            options(true, QStringLiteral("MenduvakApple")), [](double f) { return f < 0.5; });
        QCOMPARE(result, ConversionResult::Cancelled);
        // The runs before the stop, converted, and nothing of the rest.
        QVERIFY(summary(output).startsWith(QStringLiteral("MenduvakApple:89")));
        // Unconverted runs are not copied: fewer than four characters and no original D remain.
        QVERIFY(output.toPlainText().size() < 4);
        QVERIFY(!output.toPlainText().contains(u'D'));
        QCOMPARE(rtf::writeDocument(source), before);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication only, which is enough for QTextDocument here.
QTEST_GUILESS_MAIN(tst_DocumentConverter)
#include "tst_documentconverter.moc"
