#pragma once

// The two font-family lists as the font tables edit them: fonts1.db (Kandy faces) and fonts.db
// (Apple faces), Windows-1252 text, one face per line, every line ending in CR LF, kept in the
// order the lists show (case ignored).

#include <QString>
#include <QStringList>

namespace pelapad::encodings {

// Every line, empty ones included; a missing file gives none. False when the file exists but
// cannot be read.
bool readFontListLines(const QString &path, QStringList *lines);

// Sorted as the lists show them: by Windows-1252 letters with case ignored, stable.
void sortFaceNames(QStringList &names);

enum class FontListWrite { Written, Unencodable, Failed };
// Rewrites the file whole through a temporary file; names the code page cannot hold are refused
// and the file is left as it was.
FontListWrite writeFontList(
    const QString &path, const QStringList &names, QString *error = nullptr);

// The installed faces whose names contain text, case ignored; an empty text matches every face.
QStringList searchFaces(const QStringList &installed, const QString &text);

// The faces of chosen that listed does not hold, whole names compared with case ignored, each
// once, in the order chosen.
QStringList facesNotListed(const QStringList &chosen, const QStringList &listed);

} // namespace pelapad::encodings
