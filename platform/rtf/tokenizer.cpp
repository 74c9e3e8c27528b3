#include "platform/rtf/tokenizer.h"

#include <limits>

namespace pelapad::rtf {
namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isTextByte(char c)
{
    return c != '\\' && c != '{' && c != '}' && c != '\r' && c != '\n' && c != '\0';
}

} // namespace

Token Tokenizer::next()
{
    for (;;) {
        std::size_t before = m_pos;
        Token t = scan();
        if (t.kind != Token::End || m_pos >= m_input.size() || m_pos == before)
            return t;
    }
}

// One token, or End with m_pos advanced when something was dropped.
Token Tokenizer::scan()
{
    const std::size_t n = m_input.size();
    // Line ends and NULs are not part of RTF text.
    while (
        m_pos < n && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n' || m_input[m_pos] == '\0'))
        ++m_pos;
    Token t;
    if (m_pos >= n)
        return t;
    const char c = m_input[m_pos];
    if (c == '{') {
        ++m_pos;
        t.kind = Token::GroupStart;
        return t;
    }
    if (c == '}') {
        ++m_pos;
        t.kind = Token::GroupEnd;
        return t;
    }
    if (c != '\\') {
        const std::size_t start = m_pos;
        while (m_pos < n && isTextByte(m_input[m_pos]))
            ++m_pos;
        t.kind = Token::Text;
        t.text = m_input.substr(start, m_pos - start);
        return t;
    }
    ++m_pos; // the backslash
    if (m_pos >= n) {
        // A lone backslash at the very end reads as nothing.
        return t;
    }
    const char d = m_input[m_pos];
    if (isLetter(d)) {
        const std::size_t start = m_pos;
        while (m_pos < n && isLetter(m_input[m_pos]))
            ++m_pos;
        t.kind = Token::ControlWord;
        t.text = m_input.substr(start, m_pos - start);
        bool negative = false;
        if (m_pos + 1 < n && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        // Data cut off inside a word may have cut its name or number short ("\u3" of
        // "\u3523", "\par" of "\pard", "\fi-"): a word is only complete before a delimiter.
        const auto cut = [&] {
            m_pos = n;
            return Token();
        };
        if (m_pos >= n || (m_pos + 1 == n && m_input[m_pos] == '-'))
            return cut();
        if (m_pos < n && isDigit(m_input[m_pos])) {
            // Saturate rather than wrap: a huge count must stay huge (and be refused later).
            std::int64_t value = 0;
            while (m_pos < n && isDigit(m_input[m_pos])) {
                if (value <= std::numeric_limits<std::int32_t>::max())
                    value = value * 10 + (m_input[m_pos] - '0');
                ++m_pos;
            }
            if (negative)
                value = -value;
            if (value > std::numeric_limits<std::int32_t>::max())
                value = std::numeric_limits<std::int32_t>::max();
            if (value < std::numeric_limits<std::int32_t>::min())
                value = std::numeric_limits<std::int32_t>::min();
            t.hasParam = true;
            t.param = static_cast<std::int32_t>(value);
            if (m_pos >= n)
                return cut();
        }
        if (m_pos < n && m_input[m_pos] == ' ')
            ++m_pos;
        return t;
    }
    if (d == '\'') {
        ++m_pos;
        const int hi = m_pos < n ? hexValue(m_input[m_pos]) : -1;
        const int lo = m_pos + 1 < n ? hexValue(m_input[m_pos + 1]) : -1;
        if (hi < 0 || lo < 0) {
            // A broken escape is dropped; what follows it is read normally.
            return t;
        }
        m_pos += 2;
        t.kind = Token::HexByte;
        t.byte = static_cast<std::uint8_t>(hi * 16 + lo);
        return t;
    }
    ++m_pos;
    t.kind = Token::ControlSymbol;
    // A backslash before a line end is a paragraph mark.
    t.symbol = (d == '\r' || d == '\n') ? '\n' : d;
    return t;
}

std::string_view Tokenizer::takeBinary(std::size_t count)
{
    const std::size_t available = m_input.size() - m_pos;
    if (count > available)
        count = available;
    const std::string_view out = m_input.substr(m_pos, count);
    m_pos += count;
    return out;
}

} // namespace pelapad::rtf
