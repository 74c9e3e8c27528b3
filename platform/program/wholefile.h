#pragma once

// Writing a whole file so that a failed write never costs the file that was there: the bytes go
// to a temporary file beside it, which takes the file's place only once all of them are written.

#include <QByteArrayView>
#include <QString>

namespace pelapad::platform {

// False when any step fails: the old file is then as it was, and *error (when given) holds the
// system's own text for the failure ("No space left on device").
bool writeWholeFile(const QString &path, QByteArrayView data, QString *error = nullptr);

} // namespace pelapad::platform
