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

} // namespace pelapad::rtf
