#pragma once

// bookmarked.txt in the user's data folder: the bookmarked characters, one entry per line in the
// order of entry, Windows-1252 with CR LF. The bookmark window rewrites it whole on every change.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pelapad::document {

QString bookmarkFilePath();

// The file is read for at most this many lines, each cut to this many characters: its entries
// are single characters, and a file damaged or edited elsewhere must not hold up a window.
inline constexpr qsizetype kBookmarkLinesRead = 4096;
inline constexpr qsizetype kBookmarkLineLength = 256;

// Every line of the file, empty ones included, ended by CR LF or by a bare LF or CR (a file
// written by hand or by another tool), within the bounds above; a missing or unreadable file
// has none.
QStringList readBookmarkLines(const QString &path = bookmarkFilePath());

// The entries: the lines that are not empty.
QStringList readBookmarks(const QString &path = bookmarkFilePath());

// Every entry on its own line; an empty list is one empty line, as Clear leaves it.
QByteArray bookmarkFileBytes(const QStringList &entries);

// Rewrites the file whole (temp + rename); false when it could not be written, and the old
// file is then as it was.
bool writeBookmarks(const QStringList &entries, const QString &path = bookmarkFilePath());

// Add: each character of the typed text that is not a space becomes an entry of its own.
QStringList bookmarkEntriesOf(const QString &typed);

// The characters of typed, each once, that the file's code page cannot hold.
QString unstorableBookmarkCharacters(const QString &typed);

} // namespace pelapad::document
