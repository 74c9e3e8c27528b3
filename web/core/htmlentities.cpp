/*
 * Reads HTML character references as browsers do. characterReference sends "&#" to numeric, which
 * parses decimal or hex digits, and names to an exact binary search over the kNamed table.
 * referenceMayFollow tells whether a partial text could still grow into a reference.
 * decodedReferences walks a string, replaces each reference it finds and writes characters above
 * U+FFFF as surrogate pairs. Both lookups need the table's strict order, which the static_assert
 * checks at compile time.
 */
#include "web/core/htmlentities.h"

#include "platform/text/codec.h"
#include "web/core/htmltext.h"

#include <algorithm>
#include <iterator>

namespace pelapad::web {

namespace {

// One table entry; second is 0 unless the name stands for two characters, and decodedReferences
// writes it only when nonzero.
struct NamedReference
{
    std::u16string_view name;
    char32_t character;
    char32_t second;
    bool withoutSemicolon; // browsers read it without its ";" too
};

constexpr NamedReference kNamed[] = {
#include "web/core/namedreferences.inc"
};

// In strict order, for the binary search.
static_assert(std::adjacent_find(std::begin(kNamed), std::end(kNamed),
                  [](const auto &a, const auto &b) { return !(a.name < b.name); })
    == std::end(kNamed));

// Worked out at compile time; it bounds how far characterReference scans a name.
constexpr std::size_t longestName()
{
    std::size_t longest = 0;
    for (const NamedReference &ref : kNamed)
        longest = std::max(longest, ref.name.size());
    return longest;
}

// The longest name of the table.
constexpr std::size_t kLongestName = longestName();

// Returns -1 for a character that is no digit of base; for example 'a' in base 10 gives 10, which
// is not below 10, so -1.
int digitValue(char16_t ch, int base)
{
    int value = -1;
    if (ch >= u'0' && ch <= u'9')
        value = ch - u'0';
    else if (ch >= u'a' && ch <= u'f')
        value = ch - u'a' + 10;
    else if (ch >= u'A' && ch <= u'F')
        value = ch - u'A' + 10;
    return value < base ? value : -1;
}

// text starts "&#", so digits start at index 2, or at 3 after an "x". For example "&#x41;" gives
// base 16, value 0x41, and i = 6 after the ";", so the result is {0x41, 6}.
CharacterReference numeric(std::u16string_view text)
{
    std::size_t i = 2;
    int base = 10;
    if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    }
    const std::size_t first = i;
    char32_t value = 0;
    bool tooLarge = false;
    for (; i < text.size() && digitValue(text[i], base) >= 0; ++i) {
        value = value * char32_t(base) + char32_t(digitValue(text[i], base));
        if (value > 0x10FFFF) {
            tooLarge = true;
            value = 0x110000; // stays out of range however many digits follow
        }
    }
    // "&#;" or "&#x" with no digits is no reference; length 0 leaves the "&" as text.
    if (i == first)
        return {};
    if (i < text.size() && text[i] == u';')
        ++i;
    // The reference is still consumed in full and reads as U+FFFD.
    if (tooLarge || value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return { 0xFFFD, i };
    // Values 0x80 to 0x9F are taken as that byte and mapped through text::byteToUnicode.
    if (value >= 0x80 && value <= 0x9F)
        value = text::byteToUnicode(static_cast<std::uint8_t>(value));
    return { value, i };
}

const NamedReference *named(std::u16string_view name)
{
    const auto *it = std::lower_bound(std::begin(kNamed), std::end(kNamed), name,
        [](const NamedReference &entry, std::u16string_view n) { return entry.name < n; });
    return it != std::end(kNamed) && it->name == name ? it : nullptr;
}

} // namespace

CharacterReference characterReference(std::u16string_view text, Context context)
{
    if (text.size() < 2 || text[0] != u'&')
        return {};
    if (text[1] == u'#')
        return numeric(text);
    std::size_t end = 1;
    // A run longer than any table name cannot be one, so the scan stops just past that length.
    while (end < text.size() && end <= kLongestName + 1 && asciiLetterOrDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == u';') {
        if (const NamedReference *ref = named(text.substr(1, end - 1)))
            return { ref->character, end + 1, ref->second };
    }
    // Without ";": the longest of the names browsers read so that the text starts with; in an
    // attribute not when a letter, digit or "=" follows.
    for (std::size_t length = end - 1; length >= 2; --length) {
        // Lengths are tried longest first, so a longer name read without ";" wins over a shorter
        // name it starts with.
        const NamedReference *ref = named(text.substr(1, length));
        if (!ref || !ref->withoutSemicolon)
            continue;
        const std::size_t after = 1 + length;
        // In an attribute this ends the search: no shorter name is tried.
        if (context == Context::Attribute && after < text.size()
            && (asciiLetterOrDigit(text[after]) || text[after] == u'='))
            return {};
        return { ref->character, after, ref->second };
    }
    return {};
}

bool referenceMayFollow(std::u16string_view text)
{
    if (text.empty() || text[0] != u'&' || text.size() > longestOpenReference())
        return false;
    if (text.size() == 1)
        return true;
    if (text[1] == u'#') {
        const bool hex = text.size() > 2 && (text[2] == u'x' || text[2] == u'X');
        // Only "&#", "&#x" and "&#X" count here; once a digit follows, this returns false.
        return text.size() == 2 || (hex && text.size() == 3);
    }
    const std::u16string_view start = text.substr(1);
    if (!std::all_of(start.begin(), start.end(), [](char16_t c) { return asciiLetterOrDigit(c); }))
        return false;
    const auto *it = std::lower_bound(std::begin(kNamed), std::end(kNamed), start,
        [](const NamedReference &entry, std::u16string_view n) { return entry.name < n; });
    // Names sharing the prefix sort together from the lower bound, so checking that one entry is
    // enough.
    return it != std::end(kNamed) && it->name.substr(0, start.size()) == start;
}

std::size_t longestOpenReference()
{
    return kLongestName + 2;
}

std::u16string decodedReferences(std::u16string_view text, Context context)
{
    std::u16string out;
    out.reserve(text.size());
    const auto append = [&out](char32_t ch) {
        if (ch > 0xFFFF) {
            // For example U+1F600 becomes D83D DE00: 0xF600 >> 10 = 0x3D and 0xF600 & 0x3FF =
            // 0x200.
            out.push_back(char16_t(0xD800 + ((ch - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((ch - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(ch));
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const CharacterReference ref
            = text[i] == u'&' ? characterReference(text.substr(i), context) : CharacterReference {};
        // A character that starts no reference, "&" included, is copied unchanged.
        if (ref.length == 0) {
            out.push_back(text[i]);
            continue;
        }
        append(ref.character);
        if (ref.second != 0)
            append(ref.second);
        // The loop's ++i covers the reference's last character.
        i += ref.length - 1;
    }
    return out;
}

} // namespace pelapad::web
