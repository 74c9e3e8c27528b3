/*
 * Measures how far the format at a selection extends by growing a selection from its start one
 * character at a time and comparing its values with those of the original selection, through a
 * FormatRunSource.
 */
#include "encodings/core/formatrun.h"

namespace pelapad::encodings {
namespace {

template <typename T> bool same(const std::optional<T> &a, const std::optional<T> &b)
{
    return a && b && *a == *b;
}

} // namespace

bool sameFormat(const FormatValues &a, const FormatValues &b)
{
    return same(a.fontName, b.fontName) && same(a.fontSize, b.fontSize) && same(a.color, b.color)
        && same(a.rightMargin, b.rightMargin) && same(a.bullet, b.bullet) && same(a.bold, b.bold)
        && same(a.italic, b.italic) && same(a.underline, b.underline)
        && same(a.protectedText, b.protectedText) && same(a.strikeThru, b.strikeThru);
}

std::int64_t getFormatRun(
    const FormatRunSource &source, std::size_t selStart, std::size_t selLength)
{
    const FormatValues first = source.formatOf(selStart, selLength);
    const std::size_t length = source.textLength();
    std::size_t n = 0;
    // The result is the longest length that still matched: on an all-alike text of 10 from
    // position 0, n reaches 10 and 9 is returned; a differing caret gives -1.
    for (;;) {
        if (!sameFormat(source.formatOf(selStart, n), first))
            break;
        ++n;
        if (selStart + n >= length)
            break;
    }
    return static_cast<std::int64_t>(n) - 1;
}

} // namespace pelapad::encodings
