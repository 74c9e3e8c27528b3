#pragma once

// Splits RTF into groups, control words, control symbols, text and escaped bytes.
// No allocation per token: words and text are views into the input.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelapad::rtf {

struct Token
{
    enum Kind : std::uint8_t {
        End, // no more input
        GroupStart, // {
        GroupEnd, // }
        ControlWord, // \word or \wordN; `word` holds the letters
        ControlSymbol, // \ followed by one non-letter; `symbol` holds it
        Text, // a run of ordinary bytes (never CR, LF or NUL)
        HexByte, // \'hh; `byte` holds the value
    };
    Kind kind = End;
    bool hasParam = false;
    char symbol = 0;
    std::uint8_t byte = 0;
    std::int32_t param = 0; // saturated to the 32-bit range
    std::string_view text; // ControlWord: the letters; Text: the bytes
};

class Tokenizer
{
public:
    explicit Tokenizer(std::string_view input)
        : m_input(input)
    { }

    Token next();

    // The `count` bytes after \binN, fewer when the input ends first.
    std::string_view takeBinary(std::size_t count);

    std::size_t position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_input.size(); }

private:
    Token scan();

    std::string_view m_input;
    std::size_t m_pos = 0;
};

} // namespace pelapad::rtf
