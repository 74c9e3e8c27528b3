#pragma once

// The few characters before a position of a rich text, read without building the whole text.

#include <QString>

namespace pelapad::richtext {

class RichTextModel;

// Up to count characters of Text that end at offset (a line break reads as CR LF).
QString textBefore(const RichTextModel &model, int offset, int count);

} // namespace pelapad::richtext
