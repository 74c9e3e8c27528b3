#pragma once

// Offsets in the CR LF model of a document: the paragraphs joined with CR LF, an object
// character counting one. A QTextDocument counts a paragraph break as one position, so the
// offset of document position p is p plus the number of paragraphs before p's paragraph; the
// way back is a binary search over the paragraph starts. Both answer in O(log² n) without
// building any text.

#include <QString>

class QTextDocument;
class QTextBlock;

namespace pelapad::richtext {

// Length of the CR LF text, O(1).
int textLength(const QTextDocument &document);
bool isEmpty(const QTextDocument &document);

// Document position -> CR LF offset.
int offsetOf(const QTextDocument &document, int position);

// CR LF offset -> document position; an offset between CR and LF means the end of that
// paragraph. The offset is clamped to 0..textLength.
int positionOf(const QTextDocument &document, int offset);

// The CR LF text of document positions from..to (to exclusive); the plain form of a
// paragraph's characters: an object reads as a blank, a line break inside a paragraph as VT.
QString textOf(const QTextDocument &document, int from, int to);
QString blockText(const QTextBlock &block, int from = 0, int to = -1);

} // namespace pelapad::richtext
