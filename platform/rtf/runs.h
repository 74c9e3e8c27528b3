#pragma once

// The document as the reader built it, one line per run, picture and paragraph break:
//   run FACE SIZE COLOR FLAGS HEX   (TAB-separated)
//   pict TYPE W H
//   par
// Used by pelapad-bench rtf-runs and by the tests to compare documents.

#include <QByteArray>

class QTextDocument;

namespace pelapad::rtf {

QByteArray describeRuns(const QTextDocument &document);

// How a document reads: its characters (blanks aside) that can hardly be told from the
// highlight behind them, dark on dark (both darker than #595959) or light on light (both
// lighter than #BCBCBC). Text without a colour of its own is taken in the colour it is shown
// in (shownTextColor), text without a highlight stands on white.
qsizetype unreadableCharacters(const QTextDocument &document);

} // namespace pelapad::rtf
