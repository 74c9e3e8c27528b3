#pragma once

// Ctrl+Right's measure: how many characters from the selection start carry the format of the
// selection, in one walk over the text's fragments.

namespace pelapad::richtext {

class RichTextModel;

// The characters from the selection start that share the face, size, colour, bold, italic,
// underline, strike-through and bullet of the selection; a run that reaches the end of the
// text counts one short, and -1 means the caret's own format at the start already differs
// (a mixed selection included). The model's selection is left as it is.
int formatRunLength(const RichTextModel &model);

} // namespace pelapad::richtext
