#pragma once

// Writing a whole file so that a failed write never costs the file that was there: the bytes go
// to a temporary file beside it, which takes the file's place only once all of them are written.

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace pelapad::platform {

// Told, with the text to show the user, before a file is written over in place.
using InPlaceNotice = std::function<void(const QString &text)>;

// False when any step fails: the old file is then as it was, and *error (when given) holds the
// system's own text for the failure ("No space left on device").
//
// Where no temporary file can take the file's place (a folder the user may not write, a name as
// long as the system allows) but the file itself can be written, the file is written over in
// place once `inPlace` has been told; without it such a write fails. In place, the room for the
// new contents is taken before any byte changes where the system allows that, and a write that
// fails part-way puts the old contents back.
[[nodiscard]] bool writeWholeFile(const QString &path, QByteArrayView data,
    QString *error = nullptr, const InPlaceNotice &inPlace = {});

} // namespace pelapad::platform
