#pragma once

// The six predefined styles as the style window names and previews them. What a style applies
// to the document is the main window's part.

#include <QString>
#include <QStringList>

namespace pelapad::document {

QStringList predefinedStyleNames();

struct StylePreview
{
    QString fontName;
    double fontSize = 14;
    int color = 0; // 0x00BBGGRR
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const StylePreview &) const = default;
};

// The sample for style `index` (0-5): the list's face at 14 points, black and plain, then what
// the style's preview changes. Another index gives the plain sample.
StylePreview stylePreview(int index, const QString &listFont);

} // namespace pelapad::document
