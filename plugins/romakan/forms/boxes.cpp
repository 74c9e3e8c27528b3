#include "plugins/romakan/forms/boxes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace romakan::forms {

namespace {

int toModel(const QTextDocument *document, int position)
{
    return position + document->findBlock(position).blockNumber();
}

int toDocument(const QTextDocument *document, int offset)
{
    int breaks = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int end = block.position() + block.length() - 1; // before its break
        if (offset - breaks <= end || !block.next().isValid())
            return std::min(offset - breaks, end);
        if (offset - breaks == end + 1) // inside the CR LF pair: after it
            return end + 1;
        ++breaks;
    }
    return 0;
}

QString toLineBreaks(QString text)
{
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

QString boxText(const QTextEdit *box)
{
    return toLineBreaks(box->toPlainText());
}

void setBoxText(QTextEdit *box, const QString &text)
{
    QString plain = text;
    box->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

int boxSelStart(const QTextEdit *box)
{
    return toModel(box->document(), box->textCursor().selectionStart());
}

int boxSelLength(const QTextEdit *box)
{
    const QTextCursor c = box->textCursor();
    return toModel(box->document(), c.selectionEnd()) - toModel(box->document(), c.selectionStart());
}

QString boxSelText(const QTextEdit *box)
{
    return toLineBreaks(box->textCursor().selectedText());
}

void setBoxSelection(QTextEdit *box, int start, int length)
{
    QTextCursor c(box->document());
    c.setPosition(toDocument(box->document(), start));
    c.setPosition(toDocument(box->document(), start + length), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

void replaceBoxSelection(QTextEdit *box, const QString &text)
{
    QString plain = text;
    box->textCursor().insertText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void setBoxFont(QTextEdit *box, const QString &face, double points)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::NoFontMerging);
    box->setFont(font);
    box->document()->setDefaultFont(font);
}

} // namespace romakan::forms
