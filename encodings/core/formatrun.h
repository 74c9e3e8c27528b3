#pragma once

// Measuring the run of identically formatted characters from a position of a rich text, for the
// run-by-run document converter. The rich-text control is reached through FormatRunSource, so
// this stays free of any widget.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pelapad::encodings {

// The ten values the run test compares. A value that is mixed over a selection is empty, and an
// empty value never equals anything, not even another empty one.
struct FormatValues
{
    std::optional<std::string> fontName;
    std::optional<std::string> fontSize;
    std::optional<std::string> color;
    std::optional<std::string> rightMargin;
    std::optional<bool> bullet;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> protectedText; // any on/off attribute constant within ordinary text
    std::optional<bool> strikeThru;
};

bool sameFormat(const FormatValues &a, const FormatValues &b);

class FormatRunSource
{
public:
    virtual ~FormatRunSource() = default;
    // Length of the plain text, a line break counting as the control counts it.
    virtual std::size_t textLength() const = 0;
    // The values of the selection [start, start + length); length 0 is the bare caret.
    virtual FormatValues formatOf(std::size_t start, std::size_t length) const = 0;
};

// The number of characters from selStart that carry the format of the selection
// (selStart, selLength), except that a run reaching the end of the text is one short; -1 when
// the bare caret at selStart already differs.
std::int64_t getFormatRun(
    const FormatRunSource &source, std::size_t selStart, std::size_t selLength);

} // namespace pelapad::encodings
