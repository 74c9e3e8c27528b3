/*
 * Turns CR LF strings into Qt text documents and back, and documents into RTF bytes. insertLines
 * splits a string into blocks that share one character format, and plainTextOf joins blocks with
 * CR LF again. singleRunRtf and composePrintout build documents that way. readPlainText hands a
 * file's bytes to the platform RTF reader and returns the joined text with a status.
 */
#include "plugins/romakan/core/documents.h"

#include "platform/rtf/rtf.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace romakan {

namespace {

QTextCharFormat faceFormat(const QString &face, double points)
{
    QTextCharFormat format;
    format.setFontFamilies({ face });
    format.setFontPointSize(points);
    return format;
}

void insertLines(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    // CR LF pairs become LF before the split, so a lone CR stays in the text as a character. For
    // example "a\r\nb\r\n" splits into "a", "b" and "", and the last one gives an empty final
    // block.
    const QStringList lines
        = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line goes into the cursor's current block. Each later line opens a new block
        // with the same format, so empty lines keep the face and size too.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.setCharFormat(format);
        cursor.insertText(lines[i], format);
    }
}

} // namespace

QString plainTextOf(const QTextDocument &document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The separator goes only between blocks, so a document with a single empty block yields
        // an empty string.
        if (block != document.begin())
            text += QStringLiteral("\r\n");
        text += block.text();
    }
    return text;
}

QByteArray singleRunRtf(const QString &text, const QString &face, double points)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // Setting the block's character format as well means the first block carries the face even
    // when the text is empty.
    cursor.setBlockCharFormat(faceFormat(face, points));
    insertLines(cursor, text, faceFormat(face, points));
    return pelapad::rtf::writeDocument(document);
}

void composePrintout(QTextDocument &document, const QString &output, const QString &input)
{
    document.clear();
    QTextCursor cursor(&document);
    const QTextCharFormat heading = faceFormat(QString::fromUtf16(RomanisedFace), 10);
    cursor.setBlockCharFormat(heading);
    // This splits into the heading and two empty lines. The cursor is left in the third, empty
    // block, so the converted text starts there after one blank line.
    insertLines(cursor, QStringLiteral("Romakan Document\r\n\r\n"), heading);
    insertLines(cursor, output + QStringLiteral("\r\n\r\n"),
        faceFormat(QString::fromUtf16(SinhalaFace), 16));
    insertLines(cursor, input, faceFormat(QString::fromUtf16(RomanisedFace), 12));
}

// The status stays Missing when no file is at the path. Every failure to open, read or parse gives
// Unreadable, with a message the user can read.
ReadText readPlainText(const QString &path)
{
    ReadText result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadText::Status::Unreadable;
        result.error = file.errorString();
        return result;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadText::Status::Unreadable;
        result.error = file.errorString();
        return result;
    }
    QTextDocument document;
    const pelapad::rtf::ReadResult read = pelapad::rtf::readDocument(data, document);
    if (!read.ok) {
        result.status = ReadText::Status::Unreadable;
        result.error = read.error;
        return result;
    }
    result.status = ReadText::Status::Read;
    result.text = plainTextOf(document);
    return result;
}

} // namespace romakan
