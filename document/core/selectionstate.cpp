/*
 * Turns format values and counts read once from the text into what the document window shows:
 * button and Edit states, status texts, the caret label, and the colour box's rows and colours.
 * Every function is pure except caretLabel, which updates the caller's last caret line.
 */
#include "document/core/selectionstate.h"

#include <cmath>

namespace pelapad::document {

namespace {

// Kept in the order of the first five colorBoxRows, so a row index is also an index here.
constexpr int kNamedColors[] = { 0x000000, 0xFF0000, 0x0000FF, 0x00FF00, 0xFF00FF };
constexpr int kNamedColorCount = 5;

} // namespace

FrameSelectionState frameSelectionState(const SelectionFormat &format, int selLength,
    ClipboardHolds clipboard, bool canUndo, bool canRedo)
{
    FrameSelectionState state;
    // An unknown value, as over a mixed selection, shows unchecked; with no alignment all three
    // alignment buttons are off.
    state.bold = format.bold.value_or(false);
    state.italic = format.italic.value_or(false);
    state.underline = format.underline.value_or(false);
    state.alignLeft = format.alignment == 0;
    state.center = format.alignment == 2;
    state.alignRight = format.alignment == 1;
    state.bullet = format.bullet;
    state.strikeThru = format.strikeThru;
    state.canCopy = selLength != 0;
    state.canPaste = clipboard.rtf || clipboard.picture || clipboard.text;
    state.canPasteText = clipboard.text;
    state.canUndo = canUndo;
    state.canRedo = canRedo;
    return state;
}

QString activeStatusText(const QString &caption, qsizetype rtfLength)
{
    // Kilobytes rounded to two places: 1536 characters give 1.5, shown as "1.5".
    const double kb = std::round(static_cast<double>(rtfLength) / 1024.0 * 100.0) / 100.0;
    return QStringLiteral("Status : ") + caption.left(20) + QStringLiteral("..")
        + QStringLiteral(" Now Active. ( ") + QString::number(kb, 'g', 15)
        + QStringLiteral(" KB )");
}

QString caretStatusText(int line, int column)
{
    return QStringLiteral("Line : ") + QString::number(line) + QStringLiteral("   Col : ")
        + QString::number(column);
}

CaretLabel caretLabel(int line, int &lastCaretLine, int textLength, int selLength)
{
    CaretLabel label;
    // A new line shows its number, and the same line shows the text length; a selection over 10
    // characters overrides either.
    if (line != lastCaretLine) {
        label.text = QStringLiteral("Line : ") + QString::number(line);
        lastCaretLine = line;
        label.restartTimer3 = true;
    } else {
        label.text = QStringLiteral("Characters : ") + QString::number(textLength);
    }
    if (selLength > 10) {
        label.text = QStringLiteral("Selected : ") + QString::number(selLength);
        label.restartTimer3 = true;
    }
    return label;
}

QStringList colorBoxRows()
{
    return { QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Red"),
        QStringLiteral("Green"), QStringLiteral("Magenta"), QStringLiteral("Custom") };
}

int colorRowOf(int colorRef, const QStringList &rows)
{
    for (int i = 0; i < kNamedColorCount; ++i) {
        if (kNamedColors[i] == colorRef)
            return i;
    }
    // Custom colours are stored as decimal rows, so a colour not among them gives indexOf's -1.
    return static_cast<int>(rows.indexOf(QString::number(colorRef)));
}

std::optional<int> colorOfRow(int row, const QStringList &rows)
{
    if (row >= 0 && row < kNamedColorCount)
        return kNamedColors[row];
    // Row 5 (Custom) and negative rows both fail here.
    if (row <= kCustomColorRow || row >= rows.size())
        return std::nullopt;
    bool ok = false;
    const int value = rows.at(row).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> numberIn(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Infinity and NaN parse, but they are refused.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString sizeText(double points)
{
    // Up to 15 significant digits without trailing zeros: 12 gives "12" and 10.5 gives "10.5".
    return QString::number(points, 'g', 15);
}

} // namespace pelapad::document
