/*
 * Lays out and draws the document page by page for printing. formatRange keeps a clone of the
 * document laid out at the page width and reuses it while the revision and the width stay the
 * same. From a start offset it takes lines until the page height is full or the end offset is
 * reached. It may paint those lines, and it returns the CR LF offset where the next page begins.
 * selPrint repeats this, page by page, and formatRangeDone drops the clone.
 */
#include "platform/richtext/pagelayout_p.h"
#include "platform/richtext/positionmap.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/shown.h"
#include "platform/units/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QTextBlock>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pelapad::richtext {

int RichTextModel::formatRange(QPaintDevice *device, const QRect &drawRect, const QRect &pageRect,
    int cpMin, int cpMax, bool render)
{
    // Without rendering, or without a device, the page is only measured and the next offset is
    // still returned.
    if (!render || !device)
        return formatRange(static_cast<QPainter *>(nullptr), drawRect, pageRect, cpMin, cpMax);
    QPainter painter(device);
    return formatRange(&painter, drawRect, pageRect, cpMin, cpMax);
}

int RichTextModel::formatRange(
    QPainter *painter, const QRect &drawRect, const QRect &, int cpMin, int cpMax)
{
    // Any edit (new revision) or a different page width builds a fresh clone. Otherwise the
    // existing layout is reused across calls for successive pages.
    if (!m_pages || m_pages->revision != m_revision || m_pages->width != drawRect.width()) {
        m_pages = std::make_unique<PageLayout>();
        m_pages->revision = m_revision;
        m_pages->width = drawRect.width();
        m_pages->document.reset(m_document->clone());
        m_pages->document->setDocumentMargin(0);
        m_pages->document->setTextWidth(twipsToPixels(drawRect.width()));
    }
    QTextDocument &doc = *m_pages->document;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const int total = pelapad::richtext::textLength(doc);
    // A negative cpMax, or one past the end, means the end of the text. An empty or reversed range
    // returns at once without painting.
    const int last = cpMax < 0 || cpMax > total ? total : cpMax;
    if (cpMin < 0)
        cpMin = 0;
    if (cpMin >= last)
        return last;
    const int endPosition = positionOf(doc, last);

    // The page is laid out at screen resolution and scaled to the device.
    const double height = platform::twipsToPixels(drawRect.height(), dpiY());
    const int start = positionOf(doc, cpMin);
    QTextBlock block = doc.findBlock(start);
    // blockBoundingRect makes the layout lay out this block, so that its lines exist before they
    // are read.
    layout->blockBoundingRect(block);
    int lineNo = 0;
    if (const QTextLayout *tl = block.layout(); tl && tl->lineCount() > 0) {
        const QTextLine line = tl->lineForTextPosition(start - block.position());
        lineNo = line.isValid() ? line.lineNumber() : 0;
    }
    // top is the y of the page's first line, and -1 until one is seen. any records that at least
    // one line has been placed.
    double top = -1;
    double bottom = 0;
    int next = endPosition;
    bool any = false;
    for (; block.isValid(); block = block.next(), lineNo = 0) {
        layout->blockBoundingRect(block);
        const QTextLayout *tl = block.layout();
        const int lines = tl ? tl->lineCount() : 0;
        bool stop = false;
        for (; lineNo < lines; ++lineNo) {
            const QTextLine line = tl->lineAt(lineNo);
            const int linePosition = block.position() + line.textStart();
            // The end offset stops the page only after it holds a line. A start that lies on the
            // end still gets one line.
            if (linePosition >= endPosition && any) {
                next = endPosition;
                stop = true;
                break;
            }
            const double y = tl->position().y() + line.y();
            if (top < 0)
                top = y;
            // A line taller than the page still goes on it, so that every page makes progress.
            if (any && y + line.height() - top > height) {
                next = linePosition;
                stop = true;
                break;
            }
            bottom = y + line.height();
            any = true;
        }
        if (stop)
            break;
    }
    // The loop ran past the last paragraph, so all of the range fits on this page.
    if (!block.isValid())
        next = endPosition;

    if (painter && any) {
        // Converts screen pixels to device pixels. For example, 600 dpi on a 96 dpi screen scales
        // by 6.25.
        const double sx = painter->device()->logicalDpiX() / dpiX();
        const double sy = painter->device()->logicalDpiY() / dpiY();
        painter->save();
        painter->scale(sx, sy);
        // Pictures are drawn from images made for the device's pixels, not the screen's.
        const QTransform device = painter->deviceTransform();
        // The scale is the longer of the transform's two axis lengths, so rotation or shear does
        // not shrink it.
        rtf::setPictureScale(doc,
            std::max(
                std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22())));
        // Shifts the page's first line to the top of drawRect. The clip then shows only the lines
        // placed on this page.
        painter->translate(
            twipsToPixels(drawRect.left()), platform::twipsToPixels(drawRect.top(), dpiY()) - top);
        const QRectF clip(0, top, twipsToPixels(drawRect.width()), bottom - top);
        painter->setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.selections = rtf::automaticTextOnBackgrounds(doc, start, endPosition);
        layout->draw(painter, context);
        painter->restore();
    }
    // Converts the next line's document position back to a CR LF offset, never beyond the
    // requested end.
    return std::min(offsetOf(doc, next), last);
}

void RichTextModel::formatRangeDone()
{
    // The next formatRange clones and lays out the document again.
    m_pages.reset();
}

bool RichTextModel::selPrint(QPagedPaintDevice *device, const QRect &drawRect)
{
    QPainter painter;
    // The range is the selection when there is one, and otherwise the whole text.
    if (!device || !painter.begin(device))
        return false;
    const int length = selLength();
    int from = length > 0 ? selStart() : 0;
    const int to = length > 0 ? from + length : textLength();
    while (true) {
        const int next = formatRange(&painter, drawRect, drawRect, from, to);
        // Stops at the end, or when a page makes no progress, so a measuring failure cannot loop
        // forever.
        if (next >= to || next <= from)
            break;
        device->newPage();
        from = next;
    }
    painter.end();
    formatRangeDone();
    return true;
}

} // namespace pelapad::richtext
