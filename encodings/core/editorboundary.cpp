/*
 * Implements the placeholder line-break mapping and the codec steps around the converters, each
 * function a single pass with no shared state.
 */
#include "encodings/core/editorboundary.h"

#include "encodings/core/conversiontable.h"
#include "platform/text/codec.h"

namespace pelapad::encodings {

std::string linesToPlaceholders(std::string_view bytes)
{
    std::string out;
    // A CR LF pair shrinks to one byte and nothing grows, so the input size is an upper bound and
    // the end is trimmed below: "a\r\nb\n" (5 bytes) gives a, placeholder, b, placeholder (4).
    out.resize(bytes.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out[n++] = kLineBreakPlaceholder;
        } else if (c == '\n') {
            out[n++] = kLineBreakPlaceholder;
        } else {
            out[n++] = c;
        }
    }
    out.resize(n);
    return out;
}

std::string placeholdersToLines(std::string_view bytes)
{
    // Counting first sizes the output exactly, since each placeholder adds one byte.
    std::size_t breaks = 0;
    for (char c : bytes)
        breaks += c == kLineBreakPlaceholder;
    std::string out;
    out.resize(bytes.size() + breaks);
    std::size_t n = 0;
    for (char c : bytes) {
        if (c == kLineBreakPlaceholder) {
            out[n++] = '\r';
            out[n++] = '\n';
        } else {
            out[n++] = c;
        }
    }
    return out;
}

std::string toConverterBytes(std::u16string_view editorText, bool *lossless)
{
    std::u16string text;
    text.reserve(editorText.size());
    for (char16_t c : editorText)
        text.push_back(c == u'\u2028' || c == u'\u2029' ? u'\n' : c);
    return linesToPlaceholders(text::encode(text, '?', lossless));
}

std::u16string fromConverterBytes(std::string_view bytes)
{
    return text::decode(placeholdersToLines(bytes));
}

std::u16string convertEditorText(Direction direction, std::u16string_view editorText)
{
    return text::decode(convertLines(direction, toConverterBytes(editorText)));
}

} // namespace pelapad::encodings
