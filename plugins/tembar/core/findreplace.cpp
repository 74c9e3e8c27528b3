/*
 * Runs Find Next, Replace and Replace All over a QTextDocument, searching in TextModel positions
 * and converting them to document positions for formats and edits. Each command builds a Pass
 * holding the document text, the Find text, a Searcher and, when replacing, the Replace box's text
 * and formats. Between commands the engine keeps m_searchPos, the last hit and the selection.
 * replace writes only when the state left by findNext still names an accepted hit, and otherwise
 * searches instead. replaceAll collects every hit first and then writes from the last one back.
 */
#include "plugins/tembar/core/findreplace.h"

#include "platform/find/textsearch.h"
#include "platform/text/codec.h"
#include "plugins/tembar/core/textmodel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tembar {
namespace {

QString finished()
{
    return u"Search has Finished !"_s;
}

// Letter case by the Windows-1252 table of the glyph codes; other characters stay as they are.
QString foldCase(QStringView text)
{
    using namespace pelapad::text;
    // Characters are replaced one for one, so the folded text keeps the input's length and
    // positions. A character is lowered only when its byte code maps back to that same character.
    QString out = text.toString();
    for (QChar &c : out) {
        const auto code = unicodeToByte(c.unicode());
        if (code && byteToUnicode(*code) == c.unicode())
            c = QChar(byteToUnicode(toLowerCode(*code)));
    }
    return out;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

using Searcher = pelapad::find::Searcher;

Searcher makeSearcher(const QString &text, const QString &needle, const Options &options)
{
    return Searcher(
        text, needle, { options.matchCase, options.wholeWord }, { &foldCase, &isWordChar });
}

struct Piece
{
    QString text;
    QTextCharFormat format;
};

// The Replace box as runs, each format completed with the box's default face and size so the
// text looks in the document as it looked in the box.
std::vector<Piece> replacementPieces(const QTextDocument &box)
{
    const QFont font = box.defaultFont();
    // Only a family or size the run leaves unset is filled, so the box's explicit formatting
    // survives.
    const auto completed = [&font](QTextCharFormat f) {
        if (f.property(QTextFormat::FontFamilies).toStringList().isEmpty()
            && f.property(QTextFormat::FontFamily).toString().isEmpty())
            f.setFontFamilies(QStringList { font.family() });
        if (f.fontPointSize() <= 0)
            f.setFontPointSize(font.pointSizeF());
        return f;
    };
    std::vector<Piece> pieces;
    for (QTextBlock b = box.begin(); b.isValid(); b = b.next()) {
        // Between two blocks a paragraph separator is emitted with the next block's char format.
        // Inserting it through a QTextCursor opens a new block in the document.
        if (b != box.begin())
            pieces.push_back({ QString(QChar::ParagraphSeparator), completed(b.charFormat()) });
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                pieces.push_back({ fragment.text(), completed(fragment.charFormat()) });
        }
    }
    return pieces;
}

struct ReplaceChar
{
    QChar ch;
    CharAttributes attributes;
};

std::vector<ReplaceChar> replacementChars(const QTextDocument &box)
{
    const QString raw = box.toRawText();
    std::vector<ReplaceChar> chars;
    chars.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i)
        chars.push_back({ raw[i], attributesOf(formatAt(box, i), box) });
    return chars;
}

} // namespace

// What one command needs of the three boxes, read once at its start.
class FindReplace::Pass
{
public:
    // searcher is built from doc and find, so those two must stay declared before it, because
    // members initialise in declaration order.
    Pass(const FindReplace &engine, bool replacing)
        : doc(engine.m_document)
        , find(engine.m_findBox)
        , searcher(makeSearcher(doc.text(), find.text(), engine.m_options))
    {
        if (engine.m_options.usePatternMatching) {
            findAttributes.reserve(find.length());
            // findAttributes[i] holds the Find box character at TextModel position i. Both halves
            // of a CR LF map to the same paragraph break.
            for (int i = 0; i < find.length(); ++i)
                findAttributes.push_back(
                    attributesOf(formatAt(engine.m_findBox, find.toDocument(i)), engine.m_findBox));
        }
        if (replacing) {
            const TextModel replacement(engine.m_replaceBox);
            replaceLength = replacement.length();
            replaceText = replacement.text();
            if (engine.m_options.replaceSelectedPatterns)
                chars = replacementChars(engine.m_replaceBox);
            else
                pieces = replacementPieces(engine.m_replaceBox);
        }
    }

    TextModel doc;
    TextModel find;
    Searcher searcher;
    std::vector<CharAttributes> findAttributes;
    int replaceLength = 0;
    QString replaceText;
    std::vector<Piece> pieces;
    std::vector<ReplaceChar> chars;
};

FindReplace::FindReplace(
    QTextDocument &document, const QTextDocument &findBox, const QTextDocument &replaceBox)
    : m_document(document)
    , m_findBox(findBox)
    , m_replaceBox(replaceBox)
{ }

QString FindReplace::title()
{
    return u"Tembar for Pelapad"_s;
}

// Character i of the hit, at TextModel position position + i, is compared with Find box character
// i over matchAttributes only, and the first mismatch rejects the hit.
bool FindReplace::accepts(const Pass &pass, int position) const
{
    if (!m_options.usePatternMatching)
        return true;
    for (int i = 0; i < pass.find.length(); ++i) {
        const CharAttributes here
            = attributesOf(formatAt(m_document, pass.doc.toDocument(position + i)), m_document);
        if (!sameAttributes(pass.findAttributes[i], here, m_options.matchAttributes))
            return false;
    }
    return true;
}

int FindReplace::writeReplacement(
    const Pass &pass, QTextCursor &cursor, int start, int length) const
{
    const int from = pass.doc.toDocument(start);
    const int to = pass.doc.toDocument(start + length);
    std::vector<QTextCharFormat> hitFormats;
    // The hit's formats have to be read before removeSelectedText destroys them.
    if (m_options.replaceSelectedPatterns) {
        for (int d = from; d < to; ++d)
            hitFormats.push_back(formatAt(m_document, d));
    }
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (m_options.replaceSelectedPatterns) {
        // Each new character keeps the format of the hit's character at its place (the last
        // one past the hit's end) with the chosen attributes of the Replace box's character.
        for (std::size_t j = 0; j < pass.chars.size(); ++j) {
            // Extra characters reuse the hit's last format: a 2-character hit replaced by 4 gives
            // formats 0, 1, 1, 1. A hit covering no document characters gets an empty format.
            QTextCharFormat format = hitFormats.empty()
                ? QTextCharFormat()
                : hitFormats[std::min(j, hitFormats.size() - 1)];
            applyAttributes(format, pass.chars[j].attributes, m_options.replaceAttributes);
            cursor.insertText(QString(pass.chars[j].ch), format);
        }
    } else {
        for (const Piece &piece : pass.pieces)
            cursor.insertText(piece.text, piece.format);
    }
    // The TextModel length is returned rather than the number of document characters, because
    // callers move m_searchPos in TextModel positions.
    return pass.replaceLength;
}

std::optional<Message> FindReplace::findNext()
{
    m_findSelection.reset();
    const Pass pass(*this, false);
    const int n = pass.find.length();
    if (n == 0 || pass.doc.length() == 0)
        return std::nullopt;
    for (;;) {
        if (m_searchPos == pass.doc.length() - 1) {
            // The last hit ended the text: say so once, and start from the top next time.
            m_searchPos = -1;
            m_selection = {};
            m_replaceEnabled = false;
            return Message { finished(), Icon::Information };
        }
        // Each search starts one past m_searchPos, which holds the last hit's start or, after
        // replace, the last written position.
        const int found = pass.searcher.find(m_searchPos + 1);
        m_searchPos = found;
        m_findSelection = { 1, n - 1 };
        if (found < 0) {
            m_selection = {};
            m_replaceEnabled = false;
            return Message { finished() + u"\r\n\r\nSearch Text is not Found."_s,
                Icon::Exclamation };
        }
        m_hitStart = found;
        m_hitLength = n;
        m_selection = { found, n };
        m_replaceEnabled = true;
        // Under pattern matching, a hit whose attributes differ is skipped, and the loop searches
        // on from one past its start.
        if (!m_options.usePatternMatching)
            return std::nullopt;
        if (accepts(pass, found)) {
            m_findSelection = { n - 1, 1 };
            return std::nullopt;
        }
    }
}

std::optional<Message> FindReplace::replace()
{
    m_findSelection.reset();
    {
        const Pass probe(*this, false);
        // The write happens only if nothing moved since Find Next: Replace still enabled, no
        // search in between, the user's selection exactly on the hit, the same Find length, and
        // the text still matching and accepted. Otherwise Replace acts as Find Next.
        const bool stillTheHit = m_replaceEnabled && m_hitLength > 0 && m_searchPos == m_hitStart
            && m_selection == Selection { m_hitStart, m_hitLength }
            && m_hitLength == probe.find.length() && probe.searcher.matchesAt(m_hitStart)
            && accepts(probe, m_hitStart);
        if (!stillTheHit)
            return findNext();
    }
    const Pass pass(*this, true);
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    const int written = writeReplacement(pass, cursor, m_hitStart, m_hitLength);
    cursor.endEditBlock();
    // The next search starts right after the written text.
    m_searchPos = m_hitStart + written - 1;
    m_selection = { m_hitStart + written, 0 };
    m_replaceEnabled = false;
    return std::nullopt;
}

std::optional<Message> FindReplace::replaceAll()
{
    m_findSelection.reset();
    const Pass pass(*this, true);
    const int n = pass.find.length();
    m_searchPos = -1;
    m_selection = {};
    if (n == 0)
        return std::nullopt;

    // Every search goes on right after the text just written, which is right after the hit in
    // the text as it was; so the hits are found first and then written from the last one back,
    // keeping the earlier positions valid. For whole words, what precedes the next search is
    // the written text.
    if (pass.searcher.find(0) >= 0)
        m_findSelection
            = m_options.usePatternMatching ? Selection { n - 1, 1 } : Selection { 1, n - 1 };
    // The hits are positions in the text as it was before any writing. replaceAllHits also
    // receives the replacement text and the attribute test.
    const std::vector<int> hits = pelapad::find::replaceAllHits(
        pass.searcher, pass.replaceText, [&](int p) { return accepts(pass, p); });
    m_replaceEnabled = false;
    if (hits.empty())
        return Message { finished() + u"\r\n\r\nSearch Text Is Not Found"_s, Icon::Exclamation };

    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    // Writing from the last hit back leaves the earlier hits' positions unchanged, and the edit
    // block makes the whole run one undo step.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        writeReplacement(pass, cursor, *it, n);
    cursor.endEditBlock();

    const int count = static_cast<int>(hits.size());
    // Each earlier replacement shifts the last hit by replaceLength - n. With hits at 5 and 20, n
    // 3 and a replacement of 5, the last hit lands at 22 and the caret at 27.
    m_hitStart = hits.back() + (count - 1) * (pass.replaceLength - n);
    m_hitLength = n;
    m_selection = { m_hitStart + pass.replaceLength, 0 };
    return Message { finished() + u"\r\n"_s + QString::number(count) + u" Items Replaced"_s,
        Icon::Information };
}

} // namespace tembar
