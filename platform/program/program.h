#pragma once

// Two folders hold the program's files:
// - the program folder, where the program runs or is installed: the shipped, read-only files
//   (Tips.TXT, help documents, web_templates/, Clipart/, the plug-in programs in Plugins/);
// - the user's data folder ($XDG_DATA_HOME/Pelapad): every file the program writes (recent.txt,
//   fonts.db, fonts1.db, bookmarked.txt, Plugins/Sinhala.rtf, Temp/, mail_list.list, ...).
// A data file is seeded once from its shipped copy when it is missing and never overwritten after,
// so that a rebuild or an upgrade never touches what the user keeps. Tests point both at
// temporary folders.

#include <QString>
#include <QStringView>

namespace pelapad::platform {

// The program's title, as it appears in message boxes and the main window.
inline constexpr char16_t kProgramTitle[] = u"Pelapad 1.0";

// Absolute path without a trailing separator.
QString programFolder();

// programFolder() + "/" + relative; relative may use '/' for sub-folders ("Temp/Sinhala.bmp").
QString programFile(QStringView relative);

// The user's data folder, absolute, without a trailing separator. Not created here.
QString dataFolder();

// dataFolder() + "/" + relative. When that file does not exist and the program folder ships a
// file of that name, the shipped copy is copied there first (parent folders are created).
QString dataFile(QStringView relative);

// The executable's own file name (e.g. "pelapad"), as the settings store addresses it.
QString executableFileName();

// Empty restores the real values. Setting only the program folder puts the data folder there too,
// so a test that needs one temporary folder sets one.
void setProgramFolderForTesting(const QString &folder);
void setDataFolderForTesting(const QString &folder);
void setExecutableFileNameForTesting(const QString &fileName);

} // namespace pelapad::platform
