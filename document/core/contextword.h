#pragma once

// What the mouse does in the text: the word a right click selects and the pointer position
// the status bar shows.

#include <QString>
#include <QStringView>

#include <optional>

namespace pelapad::document {

// The word at the caret, delimited by blanks and line breaks only (tabs and punctuation
// belong to the word). caret counts the characters before it, a line break as CR LF. When the
// caret stands at the start of the text or right after a blank no word is found: the caret
// stays where it is (length empty).
struct WordSelection
{
    int start = 0;
    std::optional<int> length;
};
WordSelection wordAtCaret(QStringView text, int caret);

// "Mouse X:12 Y:30" for a position in twips, at the screen's twips per pixel.
QString mouseStatusText(double xTwips, double yTwips, double twipsPerPixelX, double twipsPerPixelY);

// The margin slider: its value is the left indent in thousandths of the text's width.
inline constexpr int kSliderMaximum = 1000;
int sliderValueOf(int indentTwips, int widthTwips);
int indentOfSlider(int value, int widthTwips);

} // namespace pelapad::document
