#include "document/core/contextword.h"

#include <cmath>

namespace pelapad::document {

WordSelection wordAtCaret(QStringView text, int caret)
{
    // Positions count from 1 in text followed by a blank and a line break, so that a delimiter
    // always follows the last word.
    const QString tail = QStringLiteral(" \r\n");
    const qsizetype length = text.size() + tail.size();
    auto at = [&](qsizetype i) -> QChar {
        return i < text.size() ? text.at(i) : tail.at(i - text.size());
    };
    auto isBreakAt
        = [&](qsizetype i) { return i + 1 < length && at(i) == u'\r' && at(i + 1) == u'\n'; };
    const qsizetype p = std::clamp<qsizetype>(caret, 0, text.size());

    qsizetype a = 0;
    qsizetype b = 0;
    for (qsizetype i = p - 1; i >= 0 && (a == 0 || b == 0); --i) {
        if (a == 0 && at(i) == u' ')
            a = i + 1;
        // A break counts only when it lies whole within the first p characters.
        if (b == 0 && i + 1 < p && isBreakAt(i))
            b = i + 1;
    }
    if (a < b)
        a = b + 1;
    WordSelection word { static_cast<int>(a), std::nullopt };
    if (p == 0)
        return word; // no search can start before the first character
    qsizetype c = 0;
    qsizetype d = 0;
    for (qsizetype i = p - 1; i < length && (c == 0 || d == 0); ++i) {
        if (c == 0 && at(i) == u' ')
            c = i + 1;
        if (d == 0 && isBreakAt(i))
            d = i + 1;
    }
    if (c > d)
        c = d;
    const qsizetype selLength = c - a - 1;
    if (selLength >= 0)
        word.length = static_cast<int>(selLength);
    return word;
}

QString mouseStatusText(double xTwips, double yTwips, double twipsPerPixelX, double twipsPerPixelY)
{
    auto single = [](double value) {
        return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7);
    };
    return QStringLiteral("Mouse X:") + single(xTwips / twipsPerPixelX) + QStringLiteral(" Y:")
        + single(yTwips / twipsPerPixelY);
}

int sliderValueOf(int indentTwips, int widthTwips)
{
    if (widthTwips <= 0)
        return 0;
    const double value
        = std::nearbyint(static_cast<double>(indentTwips) * kSliderMaximum / widthTwips);
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(kSliderMaximum)));
}

int indentOfSlider(int value, int widthTwips)
{
    return static_cast<int>(
        std::nearbyint(static_cast<double>(widthTwips) * value / kSliderMaximum));
}

} // namespace pelapad::document
