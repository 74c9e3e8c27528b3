/*
 * Reads the text before an offset by mapping both ends to document positions and taking the text
 * between them.
 */
#include "platform/richtext/caretcontext.h"

#include "platform/richtext/positionmap.h"
#include "platform/richtext/richtextmodel.h"

namespace pelapad::richtext {

QString textBefore(const RichTextModel &model, int offset, int count)
{
    const QTextDocument &doc = *model.document();
    // The start is clamped at zero, so offset 3 with count 5 reads from the text's start.
    const int from = std::max(0, offset - count);
    return textOf(doc, positionOf(doc, from), positionOf(doc, offset));
}

} // namespace pelapad::richtext
