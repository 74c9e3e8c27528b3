/*
 * Checks the searcher's case folding and its whole-word bounds, and that Replace All's hits,
 * written out by replacedText, give the same text as replacing one hit after another.
 */
#include "platform/find/textsearch.h"

#include <gtest/gtest.h>

using namespace pelapad::find;

namespace {

// Replace All done the slow way: search again behind each written replacement.
QString replaceOneByOne(
    QString text, const QString &what, const QString &with, SearchOptions options)
{
    int from = 0;
    for (;;) {
        // A fresh Searcher over the text as replaced so far, so a whole-word check at `from` sees
        // the replacement's last character; replaceAllHits must get the same hits without
        // rewriting the text.
        const Searcher s(text, what, options, richTextRules());
        const int p = s.find(from);
        if (p < 0)
            return text;
        text.replace(p, what.size(), with);
        from = p + int(with.size());
    }
}

} // namespace

TEST(TextSearch, CaseFollowsTheCodeTable)
{
    // 0xC0 and 0xE0 are one letter in two cases; 0xD7 (multiply) has no lower case.
    const QString text = QString::fromUtf16(u"x\u00E0b A\u00D7");
    EXPECT_EQ(Searcher(text, QString::fromUtf16(u"\u00C0B"), {}, richTextRules()).find(0), 1);
    EXPECT_EQ(
        Searcher(text, QString::fromUtf16(u"\u00C0B"), { true, false }, richTextRules()).find(0),
        -1);
    // From 2 the only "a" left is the capital at 4, found because case is ignored.
    EXPECT_EQ(Searcher(text, QStringLiteral("a"), {}, richTextRules()).find(2), 4);
    EXPECT_EQ(Searcher(text, QString::fromUtf16(u"\u00F7"), {}, richTextRules()).find(0), -1);
}

TEST(TextSearch, WholeWordsEndAtBlanksAndBreaksOnly)
{
    const QString text = QStringLiteral("ab a.b a\r\nab\tab");
    const Searcher s(text, QStringLiteral("ab"), { false, true }, richTextRules());
    EXPECT_EQ(s.find(0), 0);
    // "ab" stands at 0, 10 and 13; searching from 1 passes over the hit at 0 and finds the one at
    // 10, between a line break and a tab.
    EXPECT_EQ(s.find(1), 10);
    EXPECT_EQ(s.find(11), 13);
    // A punctuation mark is part of a word: "a" in "a.b" is no whole word.
    EXPECT_EQ(Searcher(text, QStringLiteral("a"), { false, true }, richTextRules()).find(1), 7);
}

TEST(TextSearch, ReplaceAllMeetsTheHitsOfReplacingOneByOne)
{
    struct Case
    {
        const char16_t *text, *what, *with;
        bool wholeWord;
    };
    // Empty replacements written one behind another, and an empty text, check how the character
    // before the next search is carried from hit to hit.
    const Case cases[] = {
        { u"aaa", u"a", u"aa", false },
        { u"aaaa", u"aa", u"", false },
        { u"a a a", u"a", u"b", true },
        { u"a a a", u"a", u"ba", true },
        { u"aa a", u"a", u"", true },
        { u"xa a", u"a", u"", true },
        { u"ab\r\nAB", u"ab", u"X", false },
        { u"", u"a", u"b", false },
        { u"a aa a", u"a", u"a ", true },
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text), what = QString::fromUtf16(c.what),
                      with = QString::fromUtf16(c.with);
        const SearchOptions options { false, c.wholeWord };
        const Searcher s(text, what, options, richTextRules());
        const auto hits = replaceAllHits(s, with);
        EXPECT_EQ(replacedText(text, hits, int(what.size()), with),
            replaceOneByOne(text, what, with, options))
            << text.toStdString() << " / " << what.toStdString() << " -> " << with.toStdString();
    }
    const Searcher s(QStringLiteral("aaa"), QStringLiteral("a"), {}, richTextRules());
    // Hits are offsets in the original text, not in the growing result: each "a" of "aaa" is one
    // hit.
    EXPECT_EQ(replaceAllHits(s, QStringLiteral("aa")), (std::vector<int> { 0, 1, 2 }));
}
