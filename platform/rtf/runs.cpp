/*
 * Describes a document as text, so that two documents can be compared line by line, and counts
 * characters that are hard to read. describeRuns walks every block's fragments and joins
 * neighbouring text with equal RunKeys into one run line. A picture character ends the current run
 * and gets a line of its own, and "par" is written between blocks. Each character is written as
 * two hex digits of its byte from text::unicodeToByte, or as U+ and its code when it has no byte.
 */
#include "platform/rtf/runs.h"
#include "platform/color/contrast.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/shown.h"
#include "platform/text/codec.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace pelapad::rtf {
namespace {

// Two stretches of text with equal keys are written as one run line.
struct RunKey
{
    QString face;
    double size = 0;
    quint32 color = 0;
    QByteArray flags;
    bool operator==(const RunKey &) const = default;
};

// Text without a face or size takes the document's default font, so explicit and default formats
// that look the same compare equal. Without a foreground the colour stays 0.
RunKey keyOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    RunKey k;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    k.face = families.isEmpty() ? doc.defaultFont().families().value(0, doc.defaultFont().family())
                                : families.first();
    k.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                       : doc.defaultFont().pointSizeF();
    if (f.foreground().style() != Qt::NoBrush) {
        k.color = quint32(platform::ColorRef::of(f.foreground().color()).value());
    }
    // Bold counts only when a weight is set and is at least DemiBold, which matches the reader's
    // rule in rtf.h.
    const bool bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold;
    // Always four characters, one place per attribute: bold and underline give "b-u-".
    k.flags = QByteArray(bold ? "b" : "-") + (f.fontItalic() ? "i" : "-")
        + (f.fontUnderline() ? "u" : "-") + (f.fontStrikeOut() ? "s" : "-");
    return k;
}

// Rounds to two decimals, then trims trailing zeros and a bare point: 10 gives "10.00", then
// "10.", then "10"; 10.5 gives "10.5"; 9.333 gives "9.33". The loop stops at the point, so the
// zeros of a whole number stay.
QByteArray sizeText(double pt)
{
    QByteArray s = QByteArray::number(std::round(pt * 100) / 100, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

// hex collects a run that may span several fragments, so the separator depends on the whole
// buffer, not on this call's text. A character with no byte, say code 0x3A9, is written as
// "U+03A9", padded to at least four digits.
void appendCodes(QByteArray &hex, QStringView text)
{
    static const char digits[] = "0123456789ABCDEF";
    for (QChar ch : text) {
        if (!hex.isEmpty())
            hex.append(' ');
        const auto b = text::unicodeToByte(ch.unicode());
        if (b) {
            hex.append(digits[*b >> 4]);
            hex.append(digits[*b & 15]);
        } else {
            hex.append("U+");
            hex.append(QByteArray::number(ch.unicode(), 16).toUpper().rightJustified(4, '0'));
        }
    }
}

// Dark on dark or light on light.
bool unreadable(const QColor &text, const QColor &behind)
{
    const double a = platform::relativeLuminance(platform::ColorRef::of(text));
    const double b = platform::relativeLuminance(platform::ColorRef::of(behind));
    // Relative luminance below 0.1 for both counts as dark on dark, and above 0.5 for both counts
    // as light on light.
    return (a < 0.1 && b < 0.1) || (a > 0.5 && b > 0.5);
}

} // namespace

QByteArray describeRuns(const QTextDocument &doc)
{
    QByteArray out;
    RunKey key;
    QByteArray hex;
    bool open = false;
    // flush writes the open run, if there is one, and empties hex for the next run.
    const auto flush = [&] {
        if (!open)
            return;
        out.append("run\t" + key.face.toUtf8() + '\t' + sizeText(key.size) + '\t'
            + QByteArray::number(key.color) + '\t' + key.flags + '\t' + hex + '\n');
        hex.clear();
        open = false;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            out.append("par\n");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            const QString text = frag.text();
            qsizetype i = 0;
            // j goes one past the end, so the last stretch of a fragment is written at j == size.
            // A U+FFFC whose format is not a picture is kept as text.
            for (qsizetype j = 0; j <= text.size(); ++j) {
                const bool pict = j < text.size() && text[j] == QChar::ObjectReplacementCharacter
                    && isPicture(f);
                if (j < text.size() && !pict)
                    continue;
                if (j > i) {
                    const RunKey k = keyOf(f, doc);
                    if (!open || !(k == key)) {
                        flush();
                        key = k;
                        open = true;
                    }
                    appendCodes(hex, QStringView(text).mid(i, j - i));
                }
                if (pict) {
                    flush();
                    const PictureInfo pi = pictureInfo(f);
                    out.append("pict\t" + pi.type + '\t' + QByteArray::number(pi.goalWidth) + '\t'
                        + QByteArray::number(pi.goalHeight) + '\n');
                }
                // Skips the picture character, or at the end moves past the text.
                i = j + 1;
            }
        }
        // A run never continues across a paragraph break.
        flush();
    }
    return out;
}

// Reads fragment by fragment: automatic text is judged in its shown colour on a white page, and a
// fragment without a background is set against white. Spaces and object characters are not
// counted.
qsizetype unreadableCharacters(const QTextDocument &doc)
{
    qsizetype count = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QColor text = shownTextColor(f);
            const QColor behind
                = f.background().style() != Qt::NoBrush ? f.background().color() : Qt::white;
            if (!unreadable(text, behind))
                continue;
            const QString shown = it.fragment().text();
            count += std::count_if(shown.begin(), shown.end(),
                [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; });
        }
    }
    return count;
}

} // namespace pelapad::rtf
