/*
 * Finds the encoding of a page's bytes the way a browser does before parsing. A byte order mark
 * decides first and its length is returned for skipping; otherwise `Prescan` walks at most
 * `kPrescanBytes` bytes looking for a `<meta>` that names a charset. `Prescan::run` steps over
 * comments, other tags (reading their attributes so quoted text is not taken as markup) and "<!",
 * "</", "<?" constructs. `meta()` collects attributes through `attribute()` and resolves labels
 * through `encodingOfLabel`, which does a binary search of the sorted label table.
 */
#include "web/core/pageencoding.h"

#include "web/core/htmltext.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace pelapad::web {

namespace {

struct EncodingLabel
{
    std::string_view label;
    PageEncoding encoding;
};

constexpr EncodingLabel kLabels[] = {
#include "web/core/encodinglabels.inc"
};

// In strict order, for the binary search.
static_assert(std::adjacent_find(std::begin(kLabels), std::end(kLabels),
                  [](const auto &a, const auto &b) { return !(a.label < b.label); })
    == std::end(kLabels));

constexpr bool blank(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Only ASCII letters are lowered; bytes of 0x80 and above stay as they are.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The second argument must already be lower case, since only `text` is folded.
bool equalsAnyCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size()
        && std::equal(text.begin(), text.end(), lower.begin(),
            [](char a, char b) { return lowerAscii(a) == b; });
}

// Returns `npos` when `lower` no longer fits in the rest of `text`.
std::size_t findAnyCase(std::string_view text, std::string_view lower, std::size_t from)
{
    for (std::size_t at = from; at + lower.size() <= text.size(); ++at) {
        if (equalsAnyCase(text.substr(at, lower.size()), lower))
            return at;
    }
    return std::string_view::npos;
}

// The bytes a browser looks through, read one attribute at a time as its prescan reads them:
// names and values in lower case, a value quoted or up to a blank or ">".
class Prescan
{
public:
    // Holds only a view, so the bytes must outlive the scan.
    explicit Prescan(std::string_view bytes)
        : m_bytes(bytes)
    { }

    std::optional<PageEncoding> run()
    {
        while (m_at < m_bytes.size()) {
            const std::string_view rest = m_bytes.substr(m_at);
            // Comments are checked before the general "<!" case so that their body is skipped as a
            // whole.
            if (rest.starts_with("<!--")) {
                // The dashes of "<!--" may end it too: "<!-->".
                const std::size_t end = m_bytes.find("-->", m_at + 2);
                if (end == std::string_view::npos)
                    return std::nullopt;
                m_at = end + 3;
                continue;
            }
            // The `size() > 5` test guarantees `rest[5]` exists. "<meta" must be followed by a
            // blank or "/", so "<metadata" is read as an ordinary tag.
            if (rest.size() > 5 && equalsAnyCase(rest.substr(0, 5), "<meta")
                && (blank(rest[5]) || rest[5] == '/')) {
                // Skips "<meta" and the byte after it. When this meta names nothing, scanning goes
                // on from wherever its attributes stopped.
                m_at += 6;
                if (const auto found = meta())
                    return found;
                continue;
            }
            const bool endTag = rest.starts_with("</");
            const std::size_t letterAt = endTag ? 2 : 1;
            if (rest.starts_with('<') && rest.size() > letterAt && asciiLetter(rest[letterAt])) {
                while (m_at < m_bytes.size() && !blank(m_bytes[m_at]) && m_bytes[m_at] != '>')
                    ++m_at;
                std::string name;
                std::string value;
                // Consumes the tag's attributes so that a ">" inside a quoted value does not end
                // the tag; the `++m_at` that follows steps over the ">".
                while (attribute(name, value)) { }
                ++m_at;
                continue;
            }
            if (rest.starts_with("<!") || rest.starts_with("</") || rest.starts_with("<?")) {
                const std::size_t close = m_bytes.find('>', m_at + 2);
                m_at = close == std::string_view::npos ? m_bytes.size() : close + 1;
                continue;
            }
            ++m_at;
        }
        return std::nullopt;
    }

private:
    // The attributes of a "<meta>": the encoding it names, if it names one as a browser takes it.
    std::optional<PageEncoding> meta()
    {
        // Holds each name seen, padded with blanks (" charset " after one charset attribute), so a
        // repeated attribute is ignored and its first value counts.
        std::string names = " "; // each one seen, between blanks
        bool gotPragma = false;
        std::optional<bool> needPragma;
        std::optional<PageEncoding> charset;
        std::string name;
        std::string value;
        while (attribute(name, value)) {
            if (names.find(' ' + name + ' ') != std::string::npos)
                continue;
            names += name + ' ';
            if (name == "http-equiv") {
                gotPragma = gotPragma || value == "content-type";
            } else if (name == "content") {
                // A content charset counts only while no charset has been set. A later charset
                // attribute overrides it and drops the need for http-equiv.
                if (const auto found = contentCharset(value); found && !charset) {
                    charset = found;
                    needPragma = true;
                }
            } else if (name == "charset") {
                charset = encodingOfLabel(value);
                needPragma = false;
            }
        }
        // A tag cut off by the end of what is looked through names nothing.
        if (m_at >= m_bytes.size() || !needPragma || (*needPragma && !gotPragma) || !charset)
            return std::nullopt;
        // A UTF-16 label found by reading the bytes as ASCII is taken as UTF-8.
        if (*charset == PageEncoding::Utf16Le || *charset == PageEncoding::Utf16Be)
            return PageEncoding::Utf8;
        return charset;
    }

    // The next attribute, its name and value in lower case; false at the tag's end.
    bool attribute(std::string &name, std::string &value)
    {
        name.clear();
        value.clear();
        while (m_at < m_bytes.size() && (blank(m_bytes[m_at]) || m_bytes[m_at] == '/'))
            ++m_at;
        if (m_at >= m_bytes.size() || m_bytes[m_at] == '>')
            return false;
        for (;; ++m_at) {
            if (m_at >= m_bytes.size())
                return false;
            const char c = m_bytes[m_at];
            // An "=" at the very start becomes part of the name.
            if (c == '=' && !name.empty())
                break;
            if (blank(c)) {
                skipBlanks();
                if (m_at >= m_bytes.size())
                    return false;
                // Blanks after a name lead on to its value only if an "=" follows them.
                if (m_bytes[m_at] != '=')
                    return true;
                break;
            }
            if (c == '/' || c == '>')
                return true;
            name += lowerAscii(c);
        }
        ++m_at; // the "="
        skipBlanks();
        if (m_at >= m_bytes.size())
            return false;
        const char first = m_bytes[m_at];
        // A quoted value runs to the matching quote. If the bytes run out first, false is returned
        // and `meta()` sees the tag as cut off.
        if (first == '"' || first == '\'') {
            for (++m_at; m_at < m_bytes.size(); ++m_at) {
                if (m_bytes[m_at] == first) {
                    ++m_at;
                    return true;
                }
                value += lowerAscii(m_bytes[m_at]);
            }
            return false;
        }
        // With "=>", the value is empty and the ">" is left for the caller.
        if (first == '>')
            return true;
        for (; m_at < m_bytes.size(); ++m_at) {
            const char c = m_bytes[m_at];
            if (blank(c) || c == '>')
                return true;
            value += lowerAscii(c);
        }
        return false;
    }

    void skipBlanks()
    {
        while (m_at < m_bytes.size() && blank(m_bytes[m_at]))
            ++m_at;
    }

    // The encoding that the "charset=" of a Content-Type value names.
    static std::optional<PageEncoding> contentCharset(std::string_view content)
    {
        // Tries each "charset", in any case, in turn. One not followed by optional blanks and "="
        // is passed over. For example, "text/html; charset = 'UTF-8'" yields the quoted label, and
        // an unclosed quote gives nullopt.
        for (std::size_t at = findAnyCase(content, "charset", 0); at != std::string_view::npos;
             at = findAnyCase(content, "charset", at)) {
            at += 7;
            while (at < content.size() && blank(content[at]))
                ++at;
            if (at >= content.size() || content[at] != '=')
                continue;
            ++at;
            while (at < content.size() && blank(content[at]))
                ++at;
            if (at >= content.size())
                return std::nullopt;
            if (content[at] == '"' || content[at] == '\'') {
                const std::size_t close = content.find(content[at], at + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                return encodingOfLabel(content.substr(at + 1, close - at - 1));
            }
            // An unquoted label ends at the first blank, ";" or the end of the value.
            const std::size_t end = std::min(content.size(),
                std::size_t(std::find_if(content.begin() + std::ptrdiff_t(at), content.end(),
                                [](char c) { return blank(c) || c == ';'; })
                    - content.begin()));
            return encodingOfLabel(content.substr(at, end - at));
        }
        return std::nullopt;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

} // namespace

// Blanks are trimmed and ASCII letters lowered, then only an exact table entry matches.
std::optional<PageEncoding> encodingOfLabel(std::string_view label)
{
    while (!label.empty() && blank(label.front()))
        label.remove_prefix(1);
    while (!label.empty() && blank(label.back()))
        label.remove_suffix(1);
    std::string lower(label);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    const auto at = std::lower_bound(std::begin(kLabels), std::end(kLabels), lower,
        [](const EncodingLabel &entry, const std::string &key) { return entry.label < key; });
    if (at == std::end(kLabels) || at->label != lower)
        return std::nullopt;
    return at->encoding;
}

SniffedEncoding sniffPageEncoding(std::string_view bytes)
{
    // Byte order marks are checked before any prescan, and the second member gives their length.
    // Without one, the prescan sees only the first `kPrescanBytes` bytes.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return { PageEncoding::Utf8, 3 };
    if (bytes.starts_with("\xFE\xFF"))
        return { PageEncoding::Utf16Be, 2 };
    if (bytes.starts_with("\xFF\xFE"))
        return { PageEncoding::Utf16Le, 2 };
    return { Prescan(bytes.substr(0, kPrescanBytes)).run(), 0 };
}

} // namespace pelapad::web
