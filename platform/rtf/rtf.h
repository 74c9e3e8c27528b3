#pragma once

// The RTF codec over QTextDocument: every open, save, undo snapshot, plug-in exchange, HTML
// export and font conversion goes through these calls.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;
class QTextCursor;

namespace pelapad::rtf {

struct ReadResult {
    bool ok = false;     // false: not RTF where RTF was required, truncated or malformed
    bool wasRtf = false; // the data started with "{\rtf"; otherwise it was read as plain text
    QString error;       // one line for the user when !ok
};

// Replaces the whole document. Data that does not start with "{\rtf" is read as
// Windows-1252 text with CR LF, CR or LF line ends. On failure the document is unchanged.
ReadResult readDocument(QByteArrayView data, QTextDocument &document);

// Inserts RTF (or, when it does not start with "{\rtf", plain text in the cursor's format) at
// the cursor, replacing its selection; the fragment's fonts and colours join the document's.
ReadResult insertFragment(QByteArrayView data, QTextCursor &cursor);

// The whole document as RTF: deterministic, idempotent, no trailing \par.
QByteArray writeDocument(const QTextDocument &document);

// Positions from..to of the document (QTextDocument positions) as a complete RTF document.
QByteArray writeRange(const QTextDocument &document, int from, int to);

} // namespace pelapad::rtf
