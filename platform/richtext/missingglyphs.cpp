#include "platform/richtext/missingglyphs.h"

#include "platform/richtext/richtextmodel.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace pelapad::richtext {

namespace {

// Spaces, breaks, joiners and pictures draw no glyph of their own.
bool drawsGlyph(char32_t c)
{
    if (c == QChar::ObjectReplacementCharacter || QChar::isSpace(c))
        return false;
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_Format && category != QChar::Separator_Line
        && category != QChar::Separator_Paragraph;
}

// Counts the characters of text[from, from + length) of one line. Where several fonts draw the
// range, it is halved until each part has one font (Qt 6.4's glyph runs do not say which
// characters they come from).
void countRange(
    const QTextLine &line, const QString &text, int from, int length, MissingGlyphs &count)
{
    const QList<QGlyphRun> runs = line.glyphRuns(from, length);
    QList<QRawFont> fonts;
    for (const QGlyphRun &run : runs) {
        if (!run.glyphIndexes().isEmpty() && !fonts.contains(run.rawFont()))
            fonts << run.rawFont();
    }
    const int end = from + length;
    const bool single = length == 1
        || (length == 2 && QChar::isHighSurrogate(text.at(from).unicode())
            && QChar::isLowSurrogate(text.at(from + 1).unicode()));
    if (fonts.size() > 1 && !single) {
        int half = from + length / 2;
        if (QChar::isLowSurrogate(text.at(half).unicode()))
            ++half;
        if (half >= end)
            half = from + 1;
        countRange(line, text, from, half - from, count);
        countRange(line, text, half, end - half, count);
        return;
    }
    bool zeroGlyph = false; // the notdef glyph, where one character was shaped by two fonts
    for (const QGlyphRun &run : runs)
        zeroGlyph = zeroGlyph || run.glyphIndexes().contains(0);
    for (int i = from; i < end; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < end
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (!drawsGlyph(c))
            continue;
        ++count.characters;
        if (fonts.size() > 1 ? zeroGlyph : !fonts.isEmpty() && !fonts.first().supportsCharacter(c))
            ++count.boxes;
    }
}

} // namespace

MissingGlyphs missingGlyphs(const RichTextModel &model)
{
    model.lineCount(); // lays out every paragraph
    MissingGlyphs count;
    for (QTextBlock block = model.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textLength() > 0)
                countRange(line, text, line.textStart(), line.textLength(), count);
        }
    }
    return count;
}

} // namespace pelapad::richtext
