/*
 * Pure functions behind small choices of the main window: the caption of a new numbered document,
 * whether the clipboard is large enough to offer clearing at shutdown, the fixed texts of two
 * questions, and the format sets of the six predefined styles. None of them reads or changes any
 * widget.
 */
#include "mainwindow/core/framerules.h"

namespace pelapad::mainwindow {

QString newDocumentTitle(int number)
{
    // Example: 3 gives "New Sinhala Document 3"; the number is appended as given, with no padding.
    return QStringLiteral("New Sinhala Document ") + QString::number(number);
}

bool asksToClearClipboard(const ClipboardContents &clipboard)
{
    // Each limit is strict: exactly 1000 characters of RTF does not ask, 1001 does.
    return clipboard.rtfLength > 1000 || clipboard.pictureArea > 1750000
        || clipboard.textLength > 1000;
}

QString clearClipboardQuestion()
{
    return QStringLiteral("There seems to be a large amount of data in the memory !\r\n"
                          "Do you want to clear the clipboard ?");
}

QString firstRunQuestion()
{
    return QStringLiteral("Since this is the first time your are using Pelapad 1.0\r\n"
                          "please take some time to read the manual !\r\n"
                          "\r\n"
                          "Note: If you have problems viewing the Sinhala Fonts please restart\r\n"
                          "Pelapad 1.0 !\r\n"
                          "\r\n"
                          "Do you want to restart Pelapad now ?");
}

std::optional<StyleFormat> predefinedStyle(const QString &tag)
{
    // Every property of f starts empty, so each branch sets only what its style changes and the
    // selection keeps the rest.
    StyleFormat f;
    if (tag == u"0") {
        f.bold = true;
        f.underline = true;
    } else if (tag == u"1") {
        f.fontName = QStringLiteral("Courier New");
        f.fontSize = 12;
        f.bold = false;
        f.italic = false;
    } else if (tag == u"2") {
        f.fontName = QStringLiteral("Tahoma");
    } else if (tag == u"3") {
        f.color = 0xFF;
        f.bold = true;
    } else if (tag == u"4") {
        f.color = 0xFF0000;
        f.fontName = QStringLiteral("Tahoma");
    } else if (tag == u"5") {
        f.bold = true;
        f.italic = true;
        f.indent = 200;
    } else {
        return std::nullopt;
    }
    return f;
}

} // namespace pelapad::mainwindow
