#pragma once

// Plain-text search over a document's text in the CR LF model, shared by the editor's Find and
// Replace and by Tembar. A search folds letter case by a given rule and may ask for whole words;
// what counts as a word character is the caller's rule too (the rich-text control splits words
// at blanks and breaks only, since its codes are glyphs of legacy fonts; Tembar at anything
// that is not a letter, digit or underscore).
//
// Replace All finds every hit in the text as it stands and then writes them from the last one
// back, which is linear in the text. It gives the same hits as searching again after each
// written replacement, because every search after a replacement starts right behind the
// written text: only the character before a hit can differ, and the search is told which.

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace pelapad::find {

struct SearchRules
{
    QString (*fold)(QStringView text) = nullptr; // letter case without match case; same length
    bool (*isWordChar)(QChar c) = nullptr;
};

// The rich-text control's rules: case by the Windows-1252 table of the codes, words between
// blanks (space, tab) and breaks (CR, LF, VT, FF).
SearchRules richTextRules();
bool isRichTextDelimiter(QChar c);

struct SearchOptions
{
    bool matchCase = false;
    bool wholeWord = false;
};

class Searcher
{
public:
    // What stands before a search's start: the text itself, nothing, or a given character.
    static constexpr int OwnText = -2;
    static constexpr int NothingBefore = -1;

    Searcher(QStringView text, QStringView needle, SearchOptions options, SearchRules rules);

    // The first occurrence at `from` or later, or -1.
    int find(int from, int charBefore = OwnText) const;
    bool matchesAt(int position) const;
    int needleLength() const { return static_cast<int>(m_needle.size()); }
    const QString &text() const { return m_text; }

private:
    bool bounded(qsizetype position, int charBefore) const;

    QString m_text;
    QString m_needle;
    bool m_wholeWord;
    SearchRules m_rules;
};

// The hits that replacing one after another would meet, in the text as it stands, ascending.
// `replacement` is the text written over each hit (its last character borders the next search).
// An occurrence that `accept` turns down is passed over and the search goes on behind its start.
std::vector<int> replaceAllHits(
    const Searcher &searcher, QStringView replacement, const std::function<bool(int)> &accept = {});

// The text with every hit (ascending, of `length` characters) replaced; linear.
QString replacedText(
    QStringView text, const std::vector<int> &hits, int length, QStringView replacement);

} // namespace pelapad::find
