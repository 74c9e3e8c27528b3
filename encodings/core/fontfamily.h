#pragma once

// Which family a legacy Sinhala face belongs to. Each family lays its glyphs out differently,
// so character lists and converters need to know it. Besides the built-in faces, the user
// keeps two lists in the program folder: fonts.db (Wijesekara faces) and fonts1.db (Kandy
// faces), ANSI text, one name per line, read anew on every test.

#include "platform/dialogs/dialogs.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace pelapad::encodings {

enum class FontFamily { Kandy, Wijesekara, Dumlor, SLS, Other };

namespace faces {
inline constexpr QStringView Kandy[] = { u"dUderuVud", u"MenduvakWeb", u"Dadode" };
inline constexpr QStringView KandySupplement[]
    = { u"dUderuVudSupplement", u"MenduvakWebSupplement" };
// Also every face whose name contains "dl-" in any case.
inline constexpr QStringView Wijesekara[] = { u"MenduvakApple", u"MenduvakType", u"DL-Manel" };
inline constexpr QStringView Dumlor = u"dumlorwriter";
inline constexpr QStringView SLS = u"LKSinhala_NM";
} // namespace faces

// Face names are one face when they differ only in letter case as the code page has it (A-Z and
// the accented letters of Windows-1252), never by Unicode's case folding: a KELVIN SIGN is no
// "k" here, nor a long s an "s", as the document that holds such a name shows its text in a
// face of another name.
bool sameFace(QStringView a, QStringView b);
bool faceContains(QStringView face, QStringView part);

inline constexpr QStringView kWijesekaraListFile = u"fonts.db";
inline constexpr QStringView kKandyListFile = u"fonts1.db";

// The names of a list file: its lines joined with "," and split on ",", nothing trimmed.
// A missing or unreadable file gives no names.
QStringList readFontList(const QString &path);
// The lines of a list file's text: they end in CR LF as written; a bare CR or LF (a list edited
// elsewhere) ends one too.
QStringList splitListLines(const QString &content);
// The lines of a list file, split as splitListLines splits them and read a piece at a time: at
// most maxLines of them, each cut to its first maxLength characters, so that a list damaged or
// edited elsewhere costs no more than one of that size. A missing or unreadable file has none.
QStringList readListLines(const QString &path, qsizetype maxLines, qsizetype maxLength);

// Adds name as one line (CR LF), creating the file when needed; a last line without its line
// break gets one first. The old file stays whole if writing fails. False on failure, or when
// the name has characters the ANSI code page cannot hold.
bool appendFontToList(const QString &path, const QString &name);

// True for a "dl-" face or a face of fonts.db, and only while fonts.db exists. With ask, first
// offers to add name to fonts.db and is true when the user accepts.
bool IsWijesekaraFont(const QString &name);
bool IsWijesekaraFont(const QString &name, bool ask, platform::DialogPresenter &dialogs);

// True for the built-in supplement faces and for a face of fonts1.db or its "Supplement" /
// " Supplement" companion, and only while fonts1.db exists. With ask, first offers to add name
// to fonts1.db and is true when the user accepts.
bool IsKandyFont(const QString &name);
bool IsKandyFont(const QString &name, bool ask, platform::DialogPresenter &dialogs);

// The key letter of the base consonant of a Kandy- or Wijesekara-layout glyph code, or code
// itself when it has none. When the result differs from code, or lies between 89 and 121, the
// character of the result goes to addToList (the document's related-character list).
using ListAppender = std::function<void(const QString &entry)>;
int CharToKeyCode(int code, const ListAppender &addToList);

} // namespace pelapad::encodings
