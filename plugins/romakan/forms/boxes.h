#pragma once

// The text boxes of the windows in the CR LF model: a line break is "\r\n" and positions count
// it as two characters, as the conversion logic expects.

#include <QString>

class QTextEdit;

namespace romakan::forms {

QString boxText(const QTextEdit *box);
void setBoxText(QTextEdit *box, const QString &text);
int boxSelStart(const QTextEdit *box);
int boxSelLength(const QTextEdit *box);
QString boxSelText(const QTextEdit *box);
void setBoxSelection(QTextEdit *box, int start, int length);
void replaceBoxSelection(QTextEdit *box, const QString &text);
void setBoxFont(QTextEdit *box, const QString &face, double points);

} // namespace romakan::forms
