/*
 * Reads a QTextCharFormat into the seven CharAttributes values as the text displays. A font name
 * or size the run leaves unset is filled from the owning document's default font. Two such sets
 * are compared over an Attribute bit mask, and the masked attributes of one set are written into a
 * format. The same bits drive both comparing and copying.
 */
#include "plugins/tembar/core/charattributes.h"

#include <QFont>
#include <QStringList>
#include <QTextDocument>

namespace tembar {

CharAttributes attributesOf(const QTextCharFormat &format, const QTextDocument &owner)
{
    CharAttributes a;
    // The FontFamilies list wins over the single FontFamily property, and only its first family is
    // kept.
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        a.fontName = families.first();
    else if (format.hasProperty(QTextFormat::FontFamily))
        a.fontName = format.property(QTextFormat::FontFamily).toString();
    if (a.fontName.isEmpty())
        a.fontName = owner.defaultFont().family();

    a.fontSize = format.fontPointSize();
    // fontPointSize gives 0 when the run sets no size, which then reads as the document's default
    // size.
    if (a.fontSize <= 0)
        a.fontSize = owner.defaultFont().pointSizeF();

    // Masking to the low 24 bits drops alpha, so 0x80ff0000 and 0xffff0000 compare equal. A run
    // with no foreground brush reads as 0.
    a.color = format.hasProperty(QTextFormat::ForegroundBrush)
        ? format.foreground().color().rgb() & 0xffffffu
        : 0u;
    a.bold = format.fontWeight() >= QFont::DemiBold;
    a.italic = format.fontItalic();
    a.underline = format.fontUnderline();
    a.strikethrough = format.fontStrikeOut();
    return a;
}

bool sameAttributes(const CharAttributes &a, const CharAttributes &b, Attributes which)
{
    // Each term holds when its bit is absent from which, so which == 0 makes any two sets equal.
    // Sizes compare with qFuzzyCompare.
    return (!(which & FontName) || a.fontName == b.fontName)
        && (!(which & FontSize) || qFuzzyCompare(a.fontSize, b.fontSize))
        && (!(which & Color) || a.color == b.color) && (!(which & Bold) || a.bold == b.bold)
        && (!(which & Italic) || a.italic == b.italic)
        && (!(which & Underline) || a.underline == b.underline)
        && (!(which & Strikethrough) || a.strikethrough == b.strikethrough);
}

void applyAttributes(QTextCharFormat &target, const CharAttributes &source, Attributes which)
{
    if (which & FontName)
        target.setFontFamilies(QStringList { source.fontName });
    if (which & FontSize)
        target.setFontPointSize(source.fontSize);
    if (which & Color)
        target.setForeground(QColor::fromRgb(source.color));
    if (which & Bold)
        target.setFontWeight(source.bold ? QFont::Bold : QFont::Normal);
    if (which & Italic)
        target.setFontItalic(source.italic);
    if (which & Underline)
        target.setFontUnderline(source.underline);
    if (which & Strikethrough)
        target.setFontStrikeOut(source.strikethrough);
}

} // namespace tembar
