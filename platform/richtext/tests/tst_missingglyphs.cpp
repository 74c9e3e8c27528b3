// Documents opened one after another in one process, counted for characters drawn as the
// missing-glyph box. The RTF fixtures are LibreOffice's (soffice --headless --infilter="HTML
// (StarWriter)" --convert-to rtf of the .html beside each): Sinhala Unicode and English in
// Liberation Serif 12 pt, as LibreOffice writes a mixed text, and a legacy face it does not have.

#include "platform/richtext/missingglyphs.h"
#include "platform/richtext/richtextmodel.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <vector>

using pelapad::richtext::MissingGlyphs;
using pelapad::richtext::missingGlyphs;
using pelapad::richtext::RichTextModel;

namespace {

bool sinhalaFontInstalled()
{
    return !QFontDatabase::families(QFontDatabase::Sinhala).isEmpty();
}

// The fonts that draw each line of the document (laid out already).
QList<QList<QRawFont>> fontsOfLines(const RichTextModel &model)
{
    QList<QList<QRawFont>> lines;
    for (QTextBlock block = model.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            QList<QRawFont> fonts;
            for (const QGlyphRun &run : layout->lineAt(i).glyphRuns()) {
                if (!fonts.contains(run.rawFont()))
                    fonts << run.rawFont();
            }
            lines << fonts;
        }
    }
    return lines;
}

} // namespace

class TstMissingGlyphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentsOpenedInTurn_data();
    void documentsOpenedInTurn();
    void legacyCodesComeFromOneFace_data();
    void legacyCodesComeFromOneFace();

private:
    std::vector<std::unique_ptr<RichTextModel>> m_open; // earlier documents stay open
};

// The rows run in this order in this one process: Sinhala opens the face first, and what comes
// after in the same face must not inherit its font.
void TstMissingGlyphs::documentsOpenedInTurn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("hasSinhala");
    QTest::addColumn<qsizetype>("characters");
    QTest::addColumn<bool>("oneFontPerLine");
    QTest::newRow("Sinhala first, then English")
        << QStringLiteral("sinhala_first_liberation_serif.rtf") << true << qsizetype(69) << false;
    QTest::newRow("English only, same face, afterwards")
        << QStringLiteral("english_only_liberation_serif.rtf") << false << qsizetype(68) << true;
    QTest::newRow("English first, then Sinhala")
        << QStringLiteral("english_first_liberation_serif.rtf") << true << qsizetype(116) << false;
    QTest::newRow("legacy face not installed")
        << QStringLiteral("legacy_face_dl_manel.rtf") << false << qsizetype(29) << true;
    QTest::newRow("English only again")
        << QStringLiteral("english_only_liberation_serif.rtf") << false << qsizetype(68) << true;
}

void TstMissingGlyphs::documentsOpenedInTurn()
{
    QFETCH(QString, file);
    QFETCH(bool, hasSinhala);
    QFETCH(qsizetype, characters);
    QFETCH(bool, oneFontPerLine);
    auto model = std::make_unique<RichTextModel>();
    QVERIFY(model->loadFile(QStringLiteral(PELAPAD_TEST_DATA "/") + file).ok);
    const MissingGlyphs count = missingGlyphs(*model);
    QCOMPARE(count.characters, characters);
    if (hasSinhala && !sinhalaFontInstalled()) {
        m_open.push_back(std::move(model));
        QSKIP("no Sinhala font installed (scripts/setup installs one)");
    }
    QCOMPARE(count.boxes, qsizetype(0));
    // Latin text and 8-bit codes are drawn by the face or the one face standing in for it.
    if (oneFontPerLine) {
        for (const QList<QRawFont> &fonts : fontsOfLines(*model))
            QVERIFY(fonts.size() <= 1);
    }
    m_open.push_back(std::move(model));
}

void TstMissingGlyphs::legacyCodesComeFromOneFace_data()
{
    QTest::addColumn<QString>("face");
    QTest::newRow("legacy face not installed") << QStringLiteral("NoSuchLegacyFace");
    QTest::newRow("dUderuVud") << QStringLiteral("dUderuVud");
    QTest::newRow("an installed face") << QFontDatabase::families().value(0);
}

// Every 8-bit code, as a legacy face uses it (the Windows-1252 character, or the control code
// where Windows-1252 has none), is drawn by one font; Sinhala in the same face still shows.
void TstMissingGlyphs::legacyCodesComeFromOneFace()
{
    QFETCH(QString, face);
    QByteArray codes;
    for (int c = 0x21; c <= 0xFF; ++c)
        codes += char(c);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset0 " + face.toLatin1()
        + ";}}\\f0\\fs24 ";
    for (const char c : codes)
        rtf += QByteArray("\\'") + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    rtf += "\\par \\u3523?\\u3538?\\u3482?\\u3540?}";
    RichTextModel model;
    QVERIFY(model.setTextRTF(rtf).ok);
    QCOMPARE(model.document()->begin().text().size(), codes.size());
    const MissingGlyphs count = missingGlyphs(model);
    const QList<QList<QRawFont>> lines = fontsOfLines(model);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first().size(), 1);
    if (!sinhalaFontInstalled())
        QSKIP("no Sinhala font installed (scripts/setup installs one)");
    // The only boxes are codes the standing-in face itself lacks (control codes such as 0x81).
    const QRawFont standIn = lines.first().first();
    qsizetype lacking = 0;
    for (const QChar c : model.document()->begin().text())
        lacking += (c.category() != QChar::Other_Format && !c.isSpace()
                       && !standIn.supportsCharacter(c))
            ? 1
            : 0;
    QCOMPARE(count.boxes, lacking);
}

QTEST_MAIN(TstMissingGlyphs)
#include "tst_missingglyphs.moc"
