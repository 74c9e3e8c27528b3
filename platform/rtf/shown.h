#pragma once

// The colours text is shown in, where the document is drawn, printed or published.

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QList>

class QTextCharFormat;
class QTextDocument;

namespace pelapad::rtf {

// The colour a run's text is shown in: its own, or, for automatic text (no colour of its own),
// the one readable on the run's background, else on the page behind it: white on dark, black
// on light (platform::automaticTextOn). The editor, the pages and the web export show it so;
// the writer still saves automatic text as automatic.
QColor shownTextColor(const QTextCharFormat &format, const QColor &page = QColor(Qt::white));

// Qt draws all text without a colour of its own in one colour. These selections, one for each
// run of automatic text with a background of its own in the paragraphs at positions from to
// to, draw such text in its shown colour where the document is drawn.
QList<QAbstractTextDocumentLayout::Selection> automaticTextOnBackgrounds(
    const QTextDocument &document, int from, int to);

} // namespace pelapad::rtf
