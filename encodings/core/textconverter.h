#pragma once

// Plain-text conversion between the Kandy encoding and the Apple, SLS and Dumlor encodings.
// convertText takes bytes of 8-bit font codes in which each line break is already the
// placeholder 0x1F (editorboundary.h does that), and keeps the placeholders.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelapad::encodings {

enum class Direction {
    KandyToApple,
    AppleToKandy,
    KandyToSls,
    SlsToKandy,
    KandyToDumlor,
    DumlorToKandy
};

// Told now and then how far a long conversion has come (positions handled, text length);
// returning false cancels it.
using ProgressFn = std::function<bool(std::size_t done, std::size_t total)>;

// Kandy <-> Apple by the Kandy/Apple table: true converts Kandy to Apple. This is the run
// conversion of the whole-document converter and of the text conversion window.
std::string convertTextByTable(std::string_view text, bool kandyToApple);

std::string convertText(Direction direction, std::string_view text);
// Empty when progress cancelled the conversion: a cancelled run yields nothing.
std::optional<std::string> convertText(
    Direction direction, std::string_view text, const ProgressFn &progress);

// A whole text as the conversion windows run it, in one pass: every line break of the text
// ("\r\n", "\n", "\r", or the placeholder) is the placeholder while converting and comes out as
// CR LF. The same as placeholdersToLines(convertText(d, linesToPlaceholders(text))).
std::string convertLines(Direction direction, std::string_view text);

// convertLines handing the result on in pieces, for large texts; false when progress cancelled.
using Sink = std::function<void(std::string_view piece)>;
bool convertLines(
    Direction direction, std::string_view text, const Sink &sink, const ProgressFn &progress = {});

} // namespace pelapad::encodings
