#pragma once

// The seven character attributes Tembar matches and replaces, read as the user sees them:
// an attribute a run does not set reads as the owning document's default.

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextDocument;

namespace tembar {

enum Attribute : unsigned {
    FontName = 1u << 0,
    FontSize = 1u << 1,
    Color = 1u << 2,
    Bold = 1u << 3,
    Italic = 1u << 4,
    Underline = 1u << 5,
    Strikethrough = 1u << 6,
};
using Attributes = unsigned;
inline constexpr Attributes AllAttributes = 0x7f;

struct CharAttributes
{
    QString fontName;
    qreal fontSize = 0;
    QRgb color = 0; // RGB, alpha ignored; text without a colour is black
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

CharAttributes attributesOf(const QTextCharFormat &format, const QTextDocument &owner);

// True when every attribute in `which` is equal.
bool sameAttributes(const CharAttributes &a, const CharAttributes &b, Attributes which);

// Sets the attributes in `which` of `target` to those of `source`, leaving the others.
void applyAttributes(QTextCharFormat &target, const CharAttributes &source, Attributes which);

} // namespace tembar
