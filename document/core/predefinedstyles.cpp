/*
 * Gives the names of the six predefined styles and, at the same index, the sample each one shows
 * in the style window.
 */
#include "document/core/predefinedstyles.h"

namespace pelapad::document {

QStringList predefinedStyleNames()
{
    // This order is the index stylePreview takes: Header is 0 and Sub Topic is 5.
    return { QStringLiteral("Header"), QStringLiteral("Source Code"), QStringLiteral("Web Page"),
        QStringLiteral("Comment"), QStringLiteral("Web Address"), QStringLiteral("Sub Topic") };
}

StylePreview stylePreview(int index, const QString &listFont)
{
    StylePreview sample;
    sample.fontName = listFont;
    switch (index) {
    case 0:
        sample.bold = true;
        sample.underline = true;
        break;
    case 1:
        sample.italic = true;
        sample.fontName = QStringLiteral("Courier New");
        break;
    case 2:
        sample.fontName = QStringLiteral("Tahoma");
        break;
    case 3:
        // In the 0x00BBGGRR form, 255 fills only the RR byte, and the 0xFF0000 below fills only
        // the BB byte.
        sample.color = 255;
        sample.bold = true;
        break;
    case 4:
        sample.color = 0xFF0000;
        break;
    case 5:
        sample.bold = true;
        sample.italic = true;
        break;
    default:
        break;
    }
    return sample;
}

} // namespace pelapad::document
