/*
 * Finds a needle in a text, ignoring case by folding both once at construction, and keeping hits
 * to whole words when asked, where a word ends only at a blank or a line break. Replace All takes
 * its hits in one pass over the unchanged text, telling find what character a written replacement
 * puts before the next search. replacedText then builds the result from those hits.
 */
#include "platform/find/textsearch.h"

#include "platform/text/qtcodec.h"

#include <algorithm>

namespace pelapad::find {

namespace {

QString foldCodes(QStringView text)
{
    return text::lowerCodes(text);
}

bool richTextWordChar(QChar c)
{
    return !isRichTextDelimiter(c);
}

} // namespace

// Only these six characters end a word; punctuation counts as part of one.
bool isRichTextDelimiter(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

SearchRules richTextRules()
{
    return { &foldCodes, &richTextWordChar };
}

Searcher::Searcher(QStringView text, QStringView needle, SearchOptions options, SearchRules rules)
    : m_text(options.matchCase ? text.toString() : rules.fold(text))
    , m_needle(options.matchCase ? needle.toString() : rules.fold(needle))
    , m_wholeWord(options.wholeWord)
    , m_rules(rules)
{ }

int Searcher::find(int from, int charBefore) const
{
    if (m_needle.isEmpty())
        return -1;
    from = std::max(from, 0);
    for (qsizetype p = from;; ++p) {
        p = m_text.indexOf(m_needle, p);
        if (p < 0)
            return -1;
        // Only a hit right at `from` takes the caller's charBefore; a later hit reads the
        // character before it from the text.
        if (!m_wholeWord || bounded(p, p == from ? charBefore : OwnText))
            return static_cast<int>(p);
    }
}

bool Searcher::matchesAt(int position) const
{
    return position >= 0 && position + m_needle.size() <= m_text.size()
        && QStringView(m_text).mid(position, m_needle.size()) == m_needle
        && (!m_wholeWord || bounded(position, OwnText));
}

bool Searcher::bounded(qsizetype position, int charBefore) const
{
    // OwnText reads the preceding character; at position 0 there is none, which counts as a
    // boundary.
    if (charBefore == OwnText)
        charBefore = position > 0 ? m_text[position - 1].unicode() : NothingBefore;
    if (charBefore != NothingBefore && m_rules.isWordChar(QChar(static_cast<char16_t>(charBefore))))
        return false;
    const qsizetype end = position + m_needle.size();
    return end >= m_text.size() || !m_rules.isWordChar(m_text[end]);
}

std::vector<int> replaceAllHits(
    const Searcher &searcher, QStringView replacement, const std::function<bool(int)> &accept)
{
    std::vector<int> hits;
    const int n = searcher.needleLength();
    if (n == 0)
        return hits;
    int from = 0;
    int charBefore = Searcher::OwnText;
    for (int p = searcher.find(0); p >= 0; p = searcher.find(from, charBefore)) {
        // A hit the caller rejects is skipped by searching again from the next position.
        while (p >= 0 && accept && !accept(p))
            p = searcher.find(p + 1);
        if (p < 0)
            break;
        hits.push_back(p);
        // The next search starts behind the written replacement; with nothing written, what
        // stands before it is what stood before this hit (which may itself follow a replacement).
        if (!replacement.isEmpty())
            charBefore = replacement.back().unicode();
        else if (p != from || charBefore == Searcher::OwnText)
            charBefore = p > 0 ? searcher.text()[p - 1].unicode() : Searcher::NothingBefore;
        // Hits never overlap: the next search begins after this hit's n characters, as replacing
        // one by one does.
        from = p + n;
    }
    return hits;
}

QString replacedText(
    QStringView text, const std::vector<int> &hits, int length, QStringView replacement)
{
    QString out;
    // Reserves the final length: with "aaa", hits {0, 1, 2}, length 1 and "aa", that is 3 + 3 × 1
    // = 6.
    out.reserve(text.size() + static_cast<qsizetype>(hits.size()) * (replacement.size() - length));
    qsizetype at = 0;
    for (int hit : hits) {
        out += text.mid(at, hit - at);
        out += replacement;
        at = hit + length;
    }
    out += text.mid(at);
    return out;
}

} // namespace pelapad::find
