/*
 * Keeps the bookmarked characters as lines of a file in the data folder. Reading goes through
 * encodings::readListLines within the header's bounds, and readBookmarks drops empty lines.
 * Writing ends each entry with CR LF and hands the bytes to writeWholeFile. bookmarkEntriesOf
 * splits typed text into entries, and unstorableBookmarkCharacters lists the characters the code
 * page cannot hold.
 */
#include "document/core/bookmarks.h"

#include "encodings/core/fontfamily.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/text/qtcodec.h"

namespace pelapad::document {

QString bookmarkFilePath()
{
    return platform::dataFile(u"bookmarked.txt");
}

QStringList readBookmarkLines(const QString &path)
{
    return encodings::readListLines(path, kBookmarkLinesRead, kBookmarkLineLength);
}

QStringList readBookmarks(const QString &path)
{
    QStringList entries = readBookmarkLines(path);
    // removeAll drops every empty line wherever it lies, so the single blank line of an empty file
    // gives no entry.
    entries.removeAll(QString());
    return entries;
}

QByteArray bookmarkFileBytes(const QStringList &entries)
{
    // An empty list writes one CR LF rather than an empty file.
    if (entries.isEmpty())
        return QByteArrayLiteral("\r\n");
    QByteArray bytes;
    for (const QString &entry : entries)
        bytes += text::encodeText(entry) + QByteArrayLiteral("\r\n");
    return bytes;
}

bool writeBookmarks(const QStringList &entries, const QString &path)
{
    return platform::writeWholeFile(path, bookmarkFileBytes(entries));
}

QStringList bookmarkEntriesOf(const QString &typed)
{
    QStringList entries;
    // Duplicates are kept: "a a" gives two entries "a".
    for (const QChar c : typed) {
        if (c != u' ')
            entries << QString(c);
    }
    return entries;
}

QString unstorableBookmarkCharacters(const QString &typed)
{
    QString refused;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A character beyond the basic plane is a pair of code units, and one character.
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QStringView character = QStringView(typed).mid(i, length);
        bool lossless = true;
        // Each character is encoded on its own; only the lossless flag is used, and a refused
        // character seen again is kept once.
        text::encodeText(character, '?', &lossless);
        if (!lossless && !refused.contains(character))
            refused += character;
        // Together with the loop's ++i this steps over the whole pair.
        i += length - 1;
    }
    return refused;
}

} // namespace pelapad::document
