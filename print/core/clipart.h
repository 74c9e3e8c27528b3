#pragma once

// Clip art: the files of the program folder's Clipart folder, turned into the RTF picture
// group that goes into a document. Pictures become metafiles holding the bitmap; a Windows
// metafile (.wmf) goes in as its own bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace pelapad::print {

struct ScreenScale;

// The Clipart folder of the program folder.
QString clipartFolder();
// Every file in folder, sorted by name; pictures or not.
QStringList clipartFiles(const QString &folder);

// "{\rtf1\ansi{\pict...\wmetafile8 HEX}}" for the metafile bytes, placeable or not; the size
// comes from the placeable header or the metafile's window extent. Empty when the bytes are not
// a Windows metafile.
QByteArray metafileRtf(QByteArrayView wmf, QString *error = nullptr);

// The RTF of a clip-art file: metafileRtf for .wmf, PictureToRTF of the picture otherwise.
QByteArray clipartRtf(const QString &path, const ScreenScale &scale, QString *error = nullptr);

} // namespace pelapad::print
