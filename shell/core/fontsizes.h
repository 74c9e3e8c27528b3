#pragma once

// The font-size buttons and hot keys when a selection has more than one size: every size
// token of the selected RTF goes one step (4 half-points = 2 points) up or down.
// A token counts only as "\fs" + the number + a backslash or blank; others stay as they are
// ("\fs24}", leading zeros), and so does escaped text ("\\fs24 " is a typed backslash).
// Up changes sizes 0-144, down changes 8-148, so up then down restores every size from 4 to 144.
// The result is also left in rtf.

#include <QString>

namespace pelapad::shell {

QString ScaleFontSizesUp(QString &rtf);
QString ScaleFontSizesDown(QString &rtf);

} // namespace pelapad::shell
