/*
 * Converts romanised text to the font's byte codes in two passes. First each row of a fold table
 * replaces every occurrence of its spelling in a space-padded copy of the text. Then a Scanner
 * walks the folded string, and at each position a vowel, consonant or pass-through step appends
 * output and says how far to move on. Long texts are cut at line feeds into pieces, each folded
 * and scanned in turn, and progress is reported as a share of the whole folded length. A last pass
 * rewrites every "r" followed by Tilde.
 */
#include "plugins/romakan/core/transliterate.h"

#include <cstdint>
#include <vector>

namespace romakan {

// Rows run top to bottom over the whole padded text, so a later row sees what earlier rows made.
// For example, a typed "[" becomes "(" in row 1, before row 5 turns "ndh" into "["; so only the
// "[" that row 5 makes reaches the scanner. Likewise "An" is hidden as "P::" before row "A" runs,
// and then comes back as "aAn". Rows that begin with a space match only at a word start, and the
// leading pad makes that include the start of the text.
const std::array<Replacement, FoldStepCount> foldTable = { {
    { "[", "(" },
    { "]", ")" },
    { "V", "vi" },
    { "&", "saha" },
    { "ndh", "[" },
    { "Ndh", "n[" },
    { "nDh", "V" },
    { "NDh", "nV" },
    { "ndH", "ndh" },
    { "nDH", "nd" },
    { "x", "K" },
    { "M", "mi" },
    { "Bh", "x" },
    { "mbh", "B" },
    { " bh", " B" },
    { "ngh", "M" },
    { " gh", " M" },
    { "Q", "K" },
    { "q", "k" },
    { "dh", "q" },
    { "{", "(" },
    { "}", ")" },
    { "Dh", "{" },
    { "ch", "c" },
    { "w", "v" },
    { "kh", "k" },
    { "th", "w" },
    { "Th", "}" },
    { "z", "s" },
    { "Z", "see" },
    { "njh", "z" },
    { "Njh", "nz" },
    { "nJh", "Z" },
    { "NJh", "nZ" },
    { "X", "ks" },
    { "sh", "X" },
    { "kSh", "]" },
    { "Sh", ";" },
    { "W", "v" },
    { "E", "A" },
    { "S", "s" },
    { "Y", "a&" },
    { "R", "r" },
    { "F", "f" },
    { "H", "h" },
    { "Ch", "C" },
    { "IN", "iP;:" },
    { "An", "P::" },
    { "A", "ai" },
    { "P::", "aAn" },
    { "P;:", "An" },
    { "rae", "raHa" },
} };

namespace {

constexpr int None = -1; // a position outside the working string reads as nothing

// Every occurrence, left to right, without rescanning what was put in; spare is scratch space.
void replaceAll(std::string &s, std::string_view find, std::string_view replace, std::string &spare)
{
    // When there is no match the string is left alone and the scratch buffer is not touched.
    std::size_t at = s.find(find);
    if (at == std::string::npos)
        return;
    spare.clear();
    std::size_t from = 0;
    while (at != std::string::npos) {
        spare.append(s, from, at - from);
        spare.append(replace);
        // The search goes on after the match, so inserted text is never searched. For example,
        // replacing "aa" with "a" in "aaa" gives "aa", not "a".
        from = at + find.size();
        at = s.find(find, from);
    }
    spare.append(s, from, std::string::npos);
    // Swapping keeps both buffers' capacity, so later calls reuse it.
    s.swap(spare);
}

int lower(int ch)
{
    // Returns None unchanged, since it lies outside A to Z.
    return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
}

bool isIn(int ch, std::string_view set)
{
    // The None check keeps a position past the end from matching anything.
    return ch != None && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

bool isVowelLetter(int ch)
{
    return isIn(lower(ch), "aeiou");
}

bool isLetter(int ch)
{
    // The marker characters count as letters because fold rows produce them in place of
    // consonants.
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || isIn(ch, "[];&{}");
}

bool isPassThrough(int ch)
{
    // Besides the default step, only the "ai" rule uses this, to tell whether a consonant starts a
    // word.
    return isIn(ch, "1234567890()+-.,?<>/': \r\n\"");
}
bool isClusterConsonant(int ch)
{
    return isIn(ch, "gkwpsbqtdcj;");
}
bool takesVerticalLine(int ch)
{
    return isIn(lower(ch), "mvtbodc");
}
bool isKwg(int ch)
{
    return isIn(lower(ch), "kwg");
}

class Scanner
{
public:
    explicit Scanner(const std::string &s)
        : m_s(s)
    { }

    // One step of the scan from position i: appends its piece, returns the new position.
    std::size_t step(std::size_t i, std::string &out) const
    {
        const int C = at(i);
        if (isVowelLetter(C))
            return vowel(i, out);
        if (isLetter(C))
            return consonant(i, out);
        // Pass-through characters, and any character no rule knows, stand for themselves.
        out.push_back(static_cast<char>(C));
        return i + 1;
    }

private:
    int at(std::size_t i) const
    {
        // Bytes are read as unsigned, so a byte above 127 can never equal None.
        return i < m_s.size() ? static_cast<unsigned char>(m_s[i]) : None;
    }
    int before(std::size_t i) const { return i == 0 ? None : at(i - 1); }

    static void put(std::string &out, int ch) { out.push_back(static_cast<char>(ch)); }

    // Only the first matching pair applies, in this order. A following "u" after any vowel gives
    // the vowel plus Circumflex. Capital "A" before "n" gives CapitalA, "aa" gives "a" Grave,
    // "aea" gives "a" Dollar over three bytes, and "ee" gives CapitalI. Any other vowel is copied
    // in lower case, except capital "I".
    std::size_t vowel(std::size_t i, std::string &out) const
    {
        const int C = at(i);
        const int c = lower(C);
        const int n = lower(at(i + 1));
        if (n == 'u') {
            put(out, c), put(out, code::Circumflex);
            return i + 2;
        }
        // This compares with capital "A" exactly, so "an" falls through to the plain vowel.
        if (n == 'n' && C == 'A') {
            put(out, code::CapitalA);
            return i + 2;
        }
        if (n == 'a' && c == 'a') {
            put(out, 'a'), put(out, code::Grave);
            return i + 2;
        }
        if (n == 'o' && c == 'o') {
            put(out, 'o'), put(out, code::VerticalLine);
            return i + 2;
        }
        if (n == 'e' && c == 'a') {
            if (lower(at(i + 2)) == 'a') {
                put(out, 'a'), put(out, code::Dollar);
                return i + 3;
            }
            put(out, 'a'), put(out, code::NumberSign);
            return i + 2;
        }
        if (n == 'e' && c == 'e') {
            put(out, code::CapitalI);
            return i + 2;
        }
        if (n == 'i' && c == 'e') {
            put(out, code::At), put(out, 'e');
            return i + 2;
        }
        if (n == 'i' && c == 'a') {
            put(out, 'e'), put(out, code::Tilde);
            return i + 2;
        }
        put(out, C == 'I' ? code::CapitalI : c);
        return i + 1;
    }

    // Three cases are tried in turn: a two-letter vowel after the consonant, then a single
    // lower-case vowel, and otherwise the bare consonant with a mark. For example "k" on its own
    // gives "k" Tilde and "m" gives "m" VerticalLine.
    std::size_t consonant(std::size_t i, std::string &out) const
    {
        const int C = at(i);
        const int v1 = at(i + 1);
        const int v2 = at(i + 2);
        // Two-letter vowels are only looked for while two more bytes exist. The trailing pad
        // usually provides the second.
        if (v1 != None && v2 != None) {
            const std::size_t next = withLongVowel(i, C, v1, v2, out);
            if (next != i)
                return next;
        }
        if (isIn(v1, "aeiou")) {
            withShortVowel(C, v1, out);
            return i + 2;
        }
        // The test for a vertical line is not case-sensitive, but capital "M", "C" and "D" always
        // take Tilde. For example "M" gives "M" Tilde.
        const bool line = (takesVerticalLine(C) || C == '{') && !isIn(C, "MCD");
        put(out, C), put(out, line ? code::VerticalLine : code::Tilde);
        return i + 1;
    }

    // Returns i when the next two characters are not a two-letter vowel.
    std::size_t withLongVowel(std::size_t i, int C, int v1, int v2, std::string &out) const
    {
        const int c = lower(C);
        // Both letters are compared case-sensitively, while `third` is lowered.
        const auto is = [&](const char(&v)[3]) { return v1 == v[0] && v2 == v[1]; };
        const int third = lower(at(i + 3));
        const std::size_t done = i + 3;
        // A third letter of "a" or "e" takes one byte more. For example "kaea" gives "k" Dollar
        // and uses four bytes, and "kaeb" gives "k" NumberSign and uses three.
        if (is("ae")) {
            put(out, C);
            if (third == 'a' || third == 'e') {
                put(out, code::Dollar);
                return done + 1;
            }
            put(out, code::NumberSign);
            return done;
        }
        if (is("uu") || is("oo")) {
            if (c == 'r')
                put(out, C), put(out, code::Dollar);
            else if (isKwg(C))
                put(out, c), put(out, code::CapitalS);
            else
                put(out, C), put(out, code::CapitalR);
            return done;
        }
        // "kri" gives "k" CapitalQ CapitalY over three bytes; "krie" gives "k" CapitalY CapitalW
        // over four.
        if (is("ri")) {
            put(out, C);
            if (third != 'e') {
                put(out, code::CapitalQ), put(out, code::CapitalY);
                return done;
            }
            put(out, code::CapitalY), put(out, code::CapitalW);
            return done + 1;
        }
        if (is("aa")) {
            put(out, C);
            if (third == 'e') {
                put(out, code::Dollar);
                return done + 1;
            }
            put(out, code::Grave);
            return done;
        }
        if (is("ai")) {
            // At index 0, before() yields None, which does not count as pass-through. With the
            // leading pad, the first word of the text still counts as starting a word.
            if (isPassThrough(before(i)))
                put(out, code::At), put(out, code::At), put(out, C);
            else
                put(out, C), put(out, code::SmallY), put(out, code::CapitalQ);
            return done;
        }
        if (is("au")) {
            put(out, code::At), put(out, C), put(out, code::LowLine);
            return done;
        }
        if (is("oa")) {
            put(out, code::At), put(out, C), put(out, code::Grave), put(out, code::Tilde);
            return done;
        }
        // Only consonants in the cluster set join with the following "r". For example "kra" gives
        // "k" CapitalY, and "kraa" also adds Grave over four bytes. For "mra", "m" VerticalLine is
        // written and the scan resumes at the "r".
        if (is("ra") || is("ru")) {
            if (!isClusterConsonant(C)) {
                // A hal consonant; the "r" is scanned again as a consonant of its own.
                put(out, C), put(out, takesVerticalLine(C) ? code::VerticalLine : code::Tilde);
                return i + 1;
            }
            put(out, C);
            if (is("ru")) {
                put(out, code::Circumflex);
                return done;
            }
            put(out, code::CapitalY);
            // Unlike `third`, this compares a lower-case "a" only.
            if (at(i + 3) == 'a') {
                put(out, code::Grave);
                return done + 1;
            }
            return done;
        }
        if (is("ie") || is("ee")) {
            put(out, C), put(out, code::CapitalW);
            return done;
        }
        if (is("ea") || is("ei")) {
            if (takesVerticalLine(C))
                put(out, code::At), put(out, C), put(out, code::VerticalLine);
            else
                put(out, code::At), put(out, c), put(out, code::Tilde);
            return done;
        }
        return i;
    }

    static void withShortVowel(int C, int v, std::string &out)
    {
        // A byte outside lower-case "aeiou" writes nothing, but consonant() only calls this for
        // those five.
        switch (v) {
        case 'e':
            put(out, code::At), put(out, C);
            break;
        case 'i':
            put(out, C), put(out, code::CapitalQ);
            break;
        case 'a':
            put(out, C);
            break;
        case 'u':
            if (lower(C) == 'r')
                put(out, C), put(out, code::NumberSign);
            else if (isKwg(C))
                put(out, lower(C)), put(out, code::CapitalO);
            else
                put(out, C), put(out, code::CapitalE);
            break;
        case 'o':
            put(out, code::At), put(out, C), put(out, code::Grave);
            break;
        }
    }

    const std::string &m_s;
};

// Round(i * 100 / length), halves to even.
int percentOf(std::size_t i, std::size_t length)
{
    // Widening to 64 bits keeps i * 100 from overflowing. For example (1, 8) gives 100 / 8 = 12
    // remainder 4; twice the rest equals 8 and 12 is even, so 12. (3, 8) gives 37 remainder 4, and
    // 37 is odd, so 38.
    const std::uint64_t num = static_cast<std::uint64_t>(i) * 100;
    std::uint64_t q = num / length;
    const std::uint64_t twiceRest = (num % length) * 2;
    if (twiceRest > length || (twiceRest == length && (q & 1)))
        ++q;
    return static_cast<int>(q);
}

} // namespace

std::string transliterate(std::string_view romanised, const Progress &progress)
{
    return transliterate(romanised, foldTable, progress);
}

std::string transliterate(
    std::string_view romanised, std::span<const Replacement> table, const Progress &progress)
{
    // No rule reaches across a line feed, so long texts are worked in pieces that start at one;
    // each piece stays in the cache through all the fold steps and the scan. The result is the
    // same as for the whole text at once, progress included.
    constexpr std::size_t PieceSize = 1 << 16;
    // One scratch buffer serves every replaceAll call, both in the fold and in the final pass.
    std::string spare;
    std::size_t start = 0;
    const auto nextPiece = [&](std::string &s) {
        std::size_t end = romanised.size();
        // A piece ends at the first line feed at least PieceSize bytes on, so the next piece
        // begins with that line feed. With no such line feed, the rest of the text becomes one
        // piece.
        if (end - start > PieceSize) {
            const std::size_t lf = romanised.find('\n', start + PieceSize);
            if (lf != std::string_view::npos)
                end = lf;
        }
        // The pads let rows that look for a word start match at the start of the text.
        s.clear();
        // The two extra bytes are the pads.
        s.reserve(end - start + 2);
        s.push_back(' ');
        s.append(romanised.substr(start, end - start));
        s.push_back(' ');
        for (const Replacement &r : table)
            replaceAll(s, r.find, r.replace, spare);
        start = end;
        return start >= romanised.size(); // the last piece
    };

    std::string out;
    // Half again the input length is reserved, since scanning often writes two or three bytes per
    // letter.
    out.reserve(romanised.size() + romanised.size() / 2 + 2);
    // Starting at -1 guarantees that the first percent is reported, even when it is 0.
    int reported = -1;
    std::size_t base = 0; // where the current piece's pad sits in the whole working string
    std::size_t length = 0; // of the whole working string, when progress is reported
    // Scans one piece: its pads stand for the whole string's pads only at the two ends.
    const auto scan = [&](const std::string &s, bool first, bool last) {
        const Scanner scanner(s);
        // Inside the text, a piece's two pads are skipped: the first piece's trailing pad and
        // every later piece's leading pad. The leading pad is scanned only in the first piece, and
        // the trailing pad only in the last. A step that consumes several bytes may still run into
        // a pad.
        const std::size_t stop = last ? s.size() : s.size() - 1;
        for (std::size_t i = first ? 0 : 1; i < stop;) {
            i = scanner.step(i, out);
            if (progress) {
                // Positions are counted in the whole padded string, so every piece sums to one run
                // from 1 up to length.
                const int percent = percentOf(base + i + 1, length);
                if (percent != reported && percent <= 100) {
                    reported = percent;
                    if (!progress(percent))
                        return false;
                }
            }
        }
        // Each piece adds its size without its two pads, matching how `length` is summed.
        base += s.size() - 2;
        return true;
    };

    if (!progress) {
        std::string piece;
        // Without progress, each piece is folded and scanned straight away, and the scan's result
        // is ignored.
        for (bool first = true, last = false; !last; first = false) {
            last = nextPiece(piece);
            scan(piece, first, last);
        }
    } else {
        // Progress is a share of the whole folded text, so fold everything first.
        std::vector<std::string> pieces;
        for (bool last = false; !last;) {
            pieces.emplace_back();
            last = nextPiece(pieces.back());
        }
        // The two bytes stand for the single leading and trailing pad of the whole string.
        length = 2;
        for (const std::string &piece : pieces)
            length += piece.size() - 2;
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (!scan(pieces[k], k == 0, k + 1 == pieces.size()))
                return out;
    }

    static constexpr char halR[] = { 'r', code::Tilde, 0 };
    static constexpr char halRFinal[] = { 'r', code::ReverseSolidus, 0 };
    // This runs on the output of every piece together, after scanning ends.
    replaceAll(out, halR, halRFinal, spare);
    // The trailing pad's space stays at the end of the result.
    out.erase(0, 1); // the leading pad's piece
    return out;
}

} // namespace romakan
