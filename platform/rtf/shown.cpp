/*
 * Chooses the colour text is shown in: a run's own foreground if it has one, otherwise
 * platform::automaticTextOn of its background or of the page. automaticTextOnBackgrounds walks the
 * fragments of a block range and returns one selection per automatic-colour fragment that has its
 * own background, carrying that colour as foreground for the layout to draw.
 */
#include "platform/rtf/shown.h"
#include "platform/color/contrast.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace pelapad::rtf {
namespace {

// A fully transparent background counts as none.
bool hasBackground(const QTextCharFormat &f)
{
    return f.background().style() != Qt::NoBrush && f.background().color().alpha() != 0;
}

bool hasOwnColor(const QTextCharFormat &f)
{
    return f.foreground().style() != Qt::NoBrush;
}

} // namespace

QColor shownTextColor(const QTextCharFormat &format, const QColor &page)
{
    if (hasOwnColor(format))
        return format.foreground().color();
    const QColor behind = hasBackground(format) ? format.background().color() : page;
    return platform::automaticTextOn(platform::ColorRef::of(behind)).to<QColor>();
}

QList<QAbstractTextDocumentLayout::Selection> automaticTextOnBackgrounds(
    const QTextDocument &doc, int from, int to)
{
    QList<QAbstractTextDocumentLayout::Selection> out;
    const QTextBlock last = doc.findBlock(std::max(from, to));
    for (QTextBlock b = doc.findBlock(from); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            // Only automatic text on a background of its own needs a different colour; pictures
            // are skipped.
            if (hasOwnColor(f) || !hasBackground(f) || f.isImageFormat())
                continue;
            QAbstractTextDocumentLayout::Selection s;
            s.cursor = QTextCursor(b);
            s.cursor.setPosition(frag.position());
            s.cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            s.format.setForeground(shownTextColor(f));
            out.append(s);
        }
        // The block holding the range's end is still handled before the loop stops.
        if (b == last)
            break;
    }
    return out;
}

} // namespace pelapad::rtf
