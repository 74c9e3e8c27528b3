/*
 * Runs editor text through the line converters: characters the code page holds are gathered as
 * 8-bit codes and converted a segment at a time, while any other character ends the segment and is
 * copied unconverted between the decoded results. Progress of each segment is reported against the
 * whole text, and a cancel empties the result.
 */
#include "encodings/core/plaintext.h"

#include "encodings/core/editorboundary.h"
#include "platform/text/codec.h"

namespace pelapad::encodings {

PlainTextResult convertPlainText(
    Direction direction, std::u16string_view text, const ProgressFn &progress)
{
    PlainTextResult result;
    std::string segment;
    std::string out;
    std::size_t segmentStart = 0;
    bool stopped = false;

    // Converts the codes gathered so far; the placeholder of a line break keeps the breaks.
    const auto flush = [&](std::size_t position) {
        // With nothing gathered, as between two kept characters, or after a cancel, no conversion
        // is started.
        if (segment.empty() || stopped)
            return;
        const std::size_t offset = segmentStart;
        // The converter counts from the segment's own start; adding offset reports positions
        // within the whole text against its full length.
        const ProgressFn step = progress ? ProgressFn([&](std::size_t done, std::size_t) {
            return progress(offset + done, text.size());
        })
                                         : ProgressFn();
        const bool finished = convertLines(
            direction, linesToPlaceholders(segment),
            [&out](std::string_view piece) { out.append(piece); }, step);
        stopped = !finished;
        segment.clear();
        segmentStart = position;
    };

    for (std::size_t i = 0; i < text.size() && !stopped; ++i) {
        const char16_t c = text[i];
        if (c == u'\u2028' || c == u'\u2029') {
            segment.push_back('\n');
            continue;
        }
        const auto code = text::unicodeToByte(c);
        if (code) {
            segment.push_back(static_cast<char>(*code));
            continue;
        }
        flush(i);
        // The kept character goes in as itself; the codes around it are decoded apart.
        result.text += text::decode(out);
        out.clear();
        // A surrogate pair stays whole and counts as one character.
        result.text.push_back(c);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000)
            result.text.push_back(text[++i]);
        ++result.kept;
        // Set after flush, which recorded the kept character's own index, so the next segment's
        // progress offset starts past it.
        segmentStart = i + 1;
    }
    flush(text.size());
    if (stopped) {
        result.text.clear();
        result.cancelled = true;
        return result;
    }
    result.text += text::decode(out);
    return result;
}

std::string convertPlainBytes(Direction direction, std::string_view bytes)
{
    // No progress and no kept characters: every byte is taken as a code, and line breaks come out
    // as CR LF.
    return convertLines(direction, bytes);
}

} // namespace pelapad::encodings
