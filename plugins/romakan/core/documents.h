#pragma once

// Romakan's rich-text files: one run of text in one face and size, the printout, and reading
// a file (RTF or plain text) for its plain text. Texts use the CR LF model.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace romakan {

// Face names as the fonts are installed.
inline constexpr char16_t RomanisedFace[] = u"Tahoma";
inline constexpr char16_t SinhalaFace[] = u"dumlorwriter";

// The whole text in one face and size, as RTF.
QByteArray singleRunRtf(const QString &text, const QString &face, double points);

// "Romakan Document", the converted text and the romanised text, as they are printed.
void composePrintout(QTextDocument &document, const QString &output, const QString &input);

struct ReadText
{
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    QString text; // CR LF line breaks
    QString error; // one line for the user when Unreadable
};

// The plain text of an RTF or Windows-1252 text file.
ReadText readPlainText(const QString &path);

// The document's text with CR LF between paragraphs.
QString plainTextOf(const QTextDocument &document);

} // namespace romakan
