#pragma once

#include <QByteArray>

#include <cstddef>

namespace pelapad::bench {

// A generated Sinhala document as RTF: paragraphs of 60-140 codes 0x20-0xFF in runs of three
// legacy faces and Tahoma, sizes 10-17 pt and, with `colours`, three colours.
// `amount` is the size of the RTF in bytes, or with `countText` the length of its text (a
// paragraph break counting two).
QByteArray sinhalaRtf(std::size_t amount, unsigned seed, bool colours, bool countText = false);

} // namespace pelapad::bench
