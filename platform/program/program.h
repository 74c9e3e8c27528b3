#pragma once

// The program folder: the folder of the running executable. Every data file of the program
// (fonts.db, recent.txt, Temp/, Plugins/, ...) lives there. Tests point it at a temporary folder.

#include <QString>
#include <QStringView>

namespace pelapad::platform {

// The program's title, as it appears in message boxes and the main window.
inline constexpr char16_t kProgramTitle[] = u"Pelapad 1.0";

// Absolute path without a trailing separator.
QString programFolder();

// programFolder() + "/" + relative; relative may use '/' for sub-folders ("Temp/Sinhala.bmp").
QString programFile(QStringView relative);

// The executable's own file name (e.g. "pelapad"), as the settings store addresses it.
QString executableFileName();

// Empty restores the real values.
void setProgramFolderForTesting(const QString &folder);
void setExecutableFileNameForTesting(const QString &fileName);

} // namespace pelapad::platform
