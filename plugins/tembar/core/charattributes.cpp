#include "plugins/tembar/core/charattributes.h"

#include <QFont>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include "plugins/tembar/core/textmodel.h"

namespace tembar {

CharAttributes attributesOf(const QTextCharFormat &format, const QTextDocument &owner)
{
    CharAttributes a;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        a.fontName = families.first();
    else if (format.hasProperty(QTextFormat::FontFamily))
        a.fontName = format.property(QTextFormat::FontFamily).toString();
    if (a.fontName.isEmpty())
        a.fontName = owner.defaultFont().family();

    a.fontSize = format.fontPointSize();
    if (a.fontSize <= 0)
        a.fontSize = owner.defaultFont().pointSizeF();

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
    return (!(which & FontName) || a.fontName == b.fontName)
        && (!(which & FontSize) || qFuzzyCompare(a.fontSize, b.fontSize))
        && (!(which & Color) || a.color == b.color)
        && (!(which & Bold) || a.bold == b.bold)
        && (!(which & Italic) || a.italic == b.italic)
        && (!(which & Underline) || a.underline == b.underline)
        && (!(which & Strikethrough) || a.strikethrough == b.strikethrough);
}

void applyAttributes(QTextCharFormat &target, const CharAttributes &source, Attributes which)
{
    if (which & FontName)
        target.setFontFamilies(QStringList{source.fontName});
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

namespace {
template <typename T>
void meet(std::optional<T> &acc, const T &value, bool first)
{
    if (first)
        acc = value;
    else if (acc && !(*acc == value))
        acc.reset();
}
} // namespace

SelectionAttributes selectionAttributes(const QTextCursor &cursor)
{
    SelectionAttributes s;
    const QTextDocument &doc = *cursor.document();
    const auto add = [&s](const CharAttributes &a, bool first) {
        meet(s.fontName, a.fontName, first);
        meet(s.fontSize, a.fontSize, first);
        meet(s.color, a.color, first);
        meet(s.bold, a.bold, first);
        meet(s.italic, a.italic, first);
        meet(s.underline, a.underline, first);
        meet(s.strikethrough, a.strikethrough, first);
    };
    if (!cursor.hasSelection()) {
        add(attributesOf(cursor.charFormat(), doc), true);
        return s;
    }
    for (int p = cursor.selectionStart(); p < cursor.selectionEnd(); ++p)
        add(attributesOf(formatAt(doc, p), doc), p == cursor.selectionStart());
    return s;
}

} // namespace tembar
