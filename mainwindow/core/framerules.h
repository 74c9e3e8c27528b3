#pragma once

// Small decisions of the main window, kept apart from its widgets.

#include <QString>

#include <optional>

namespace pelapad::mainwindow {

QString newDocumentTitle(int number);

// The clipboard question at shutdown: asked when the clipboard holds more than 1000 characters
// of RTF or of plain text, or a picture larger than 1,750,000 square units.
struct ClipboardContents
{
    qsizetype rtfLength = 0;
    qsizetype textLength = 0;
    qint64 pictureArea = 0;
};
bool asksToClearClipboard(const ClipboardContents &clipboard);
QString clearClipboardQuestion();

QString firstRunQuestion();

// The formats a predefined style leaves on the selection; a property left empty keeps its value.
struct StyleFormat
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<int> color; // 0x00BBGGRR
    std::optional<int> indent; // twips
};
// Style "0" to "5"; any other tag gives nothing.
std::optional<StyleFormat> predefinedStyle(const QString &tag);

} // namespace pelapad::mainwindow
