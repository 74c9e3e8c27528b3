#pragma once

// How much of a document the reader cannot read: the characters drawn as the missing-glyph box
// because the font that draws them has no glyph for them. The document is laid out whole, as
// the editor lays it out, and the glyph runs of every line say which font draws what.

#include <QtGlobal>

namespace pelapad::richtext {

class RichTextModel;

struct MissingGlyphs
{
    qsizetype boxes = 0; // characters drawn by a font without a glyph for them
    qsizetype characters = 0; // characters that draw something (no spaces, breaks or pictures)
};

MissingGlyphs missingGlyphs(const RichTextModel &model);

} // namespace pelapad::richtext
