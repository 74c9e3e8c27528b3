#pragma once

// The faces of Sinhala font families. A published page shows their codes as letters, where the
// text of any other face is taken as mark-up.

#include <QString>

namespace pelapad::web {

// A face of a Sinhala font family: built in, a "dl-" face, or one of the user's font lists. The
// import, the export and the editor judge the name the document holds, all by this one rule.
bool isSinhalaFace(const QString &face);

} // namespace pelapad::web
