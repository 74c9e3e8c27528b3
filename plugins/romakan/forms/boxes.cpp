/*
 * Forwards each text-box call one to one to the platform rich-text box, so the form and conversion
 * code use plain functions rather than the box type.
 */
#include "plugins/romakan/forms/boxes.h"

#include "platform/richtext/richtextbox.h"

namespace romakan::forms {

QString boxText(const RichTextBox *box)
{
    return box->text();
}
void setBoxText(RichTextBox *box, const QString &text)
{
    box->setText(text);
}
int boxSelStart(const RichTextBox *box)
{
    return box->selStart();
}
int boxSelLength(const RichTextBox *box)
{
    return box->selLength();
}
QString boxSelText(const RichTextBox *box)
{
    return box->selText();
}
void setBoxSelection(RichTextBox *box, int start, int length)
{
    box->select(start, length);
}
void replaceBoxSelection(RichTextBox *box, const QString &text)
{
    box->setSelText(text);
}
void moveCaretToEnd(RichTextBox *box)
{
    // The caret goes to the box's text length, which counts each line break as two characters.
    box->setSelStart(box->textLength());
}

void setBoxFont(RichTextBox *box, const QString &face, double points)
{
    box->setFontName(face);
    box->setFontSize(points);
}

} // namespace romakan::forms
