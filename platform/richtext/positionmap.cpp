/*
 * Converts between QTextDocument positions and CR LF offsets, and builds the CR LF text of a
 * range.
 */
#include "platform/richtext/positionmap.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace pelapad::richtext {

// Example: for the paragraphs "ab" and "cd", characterCount is 6 and blockCount is 2, so the
// length is 5 + 1 = 6, the length of "ab\r\ncd".
int textLength(const QTextDocument &document)
{
    // characterCount() holds one separator per paragraph, the last one implicit.
    return document.characterCount() - 1 + (document.blockCount() - 1);
}

bool isEmpty(const QTextDocument &document)
{
    // The count of 1 is only the implicit separator of the sole, empty paragraph.
    return document.characterCount() <= 1;
}

int offsetOf(const QTextDocument &document, int position)
{
    // Example: position 3 (the "c" of "ab", "cd") is in paragraph 1, so its offset is 3 + 1 = 4.
    position = std::clamp(position, 0, document.characterCount() - 1);
    const QTextBlock block = document.findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : 0);
}

int positionOf(const QTextDocument &document, int offset)
{
    if (offset <= 0)
        return 0;
    int lo = 0;
    int hi = document.blockCount() - 1;
    // The last paragraph whose first offset is <= offset.
    while (lo < hi) {
        // Rounding mid up lets lo = mid move forward, so the search always ends.
        const int mid = lo + (hi - lo + 1) / 2;
        if (document.findBlockByNumber(mid).position() + mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = document.findBlockByNumber(lo);
    const int start = block.position() + lo;
    // Example: offset 3, the LF of "ab\r\ncd", finds paragraph 0 and gives min(3, 2) = 2, the end
    // of "ab".
    return block.position() + std::min(offset - start, block.length() - 1);
}

QString blockText(const QTextBlock &block, int from, int to)
{
    QString text = block.text();
    if (to < 0 || to > text.size())
        to = text.size();
    text = text.mid(from, to - from);
    for (QChar &c : text) {
        if (c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
        else if (c == QChar::LineSeparator)
            c = QLatin1Char('\v');
    }
    return text;
}

QString textOf(const QTextDocument &document, int from, int to)
{
    QString out;
    const int end = std::min(to, document.characterCount() - 1);
    if (from >= end)
        return out;
    // Example: from 0 to 5 in "ab", "cd" gives "ab", then CR LF because 5 lies past that
    // paragraph's text end 2, then "cd".
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int start = block.position();
        const int textEnd = start + block.length() - 1;
        out += blockText(block, std::max(from, start) - start, std::min(end, textEnd) - start);
        if (end > textEnd)
            out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace pelapad::richtext
