#pragma once

// Small helpers over the text boxes (CR LF model: a line break is "\r\n" and positions count it
// as two characters, as the conversion logic expects).

#include <QString>

namespace pelapad::richtext {
class RichTextBox;
}

namespace romakan::forms {

using pelapad::richtext::RichTextBox;

QString boxText(const RichTextBox *box);
void setBoxText(RichTextBox *box, const QString &text);
int boxSelStart(const RichTextBox *box);
int boxSelLength(const RichTextBox *box);
QString boxSelText(const RichTextBox *box);
void setBoxSelection(RichTextBox *box, int start, int length);
void replaceBoxSelection(RichTextBox *box, const QString &text);
void moveCaretToEnd(RichTextBox *box);
void setBoxFont(RichTextBox *box, const QString &face, double points);

} // namespace romakan::forms
