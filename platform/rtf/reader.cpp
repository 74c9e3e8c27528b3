/*
 * Reads RTF, or plain text, into a QTextDocument, either replacing the whole document
 * (readDocument) or at a cursor (insertFragment). Both first call parse, which fills a Parsed with
 * paragraphs, runs and property tables; nothing in the document changes until parse succeeds.
 * FormatMaker then turns property indices into Qt formats, each one made the first time it is
 * asked for, and insertRuns puts a paragraph's text and pictures in through the cursor.
 * readDocument clears the document and forgets its pictures before inserting, and joins simple
 * paragraphs into one insertText; insertFragment keeps the format of the paragraph the text after
 * the selection ends up in.
 */
#include "platform/rtf/model.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/units/twips.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <optional>

namespace pelapad::rtf {

// Rounds to the nearest twip, halves away from zero: at 15 twips per pixel, 2.5 px gives 37.5 and
// so 38, and -2.5 px gives -38.
int pixelsToTwips(double pixels)
{
    return static_cast<int>(std::lround(pixels * platform::kTwipsPerPixelAt96Dpi));
}

namespace {

using namespace detail;

// A bare prefix test, case-sensitive: data with anything before "{\rtf", such as a blank or a byte
// order mark, is read as plain text.
bool startsWithRtf(QByteArrayView data)
{
    return data.startsWith(QByteArrayView("{\\rtf"));
}

// Turns parsed properties into Qt formats, each once.
class FormatMaker
{
public:
    // Both caches are sized once to the property tables and never resized, so the references that
    // charFormat and blockFormat return stay valid for the maker's life.
    explicit FormatMaker(const Parsed &parsed)
        : m_parsed(parsed)
        , m_chars(parsed.charProps.size())
        , m_blocks(parsed.paraProps.size())
    { }

    // The index must lie within charProps; there is no bounds check. The format is built on the
    // first call and the cached copy is returned after that.
    const QTextCharFormat &charFormat(std::uint32_t index)
    {
        std::optional<QTextCharFormat> &made = m_chars[index];
        if (!made)
            made = makeCharFormat(m_parsed.charProps[index]);
        return *made;
    }

    const QTextBlockFormat &blockFormat(std::uint32_t index)
    {
        std::optional<QTextBlockFormat> &made = m_blocks[index];
        if (!made)
            made = makeBlockFormat(m_parsed.paraProps[index]);
        return *made;
    }

private:
    QTextCharFormat makeCharFormat(const CharProps &p) const
    {
        QTextCharFormat f;
        // A font number that is missing falls back to the document's default font; with neither,
        // the format has no face and takes the document's default font.
        const FontEntry *font = findFont(p.font);
        if (font) {
            f.setFontFamilies(QStringList { font->face });
            f.setProperty(FaceKeyProperty, font->face);
            // A charset of 0 is not stored, so only other charsets add FontCharsetProperty.
            if (font->charset != 0)
                f.setProperty(FontCharsetProperty, font->charset);
        }
        // halfPoints counts half points: 24 gives 12 pt.
        f.setFontPointSize(p.halfPoints / 2.0);
        if (const auto c = color(p.color))
            f.setForeground(QColor::fromRgb(*c));
        // Colour index 0 never gives a background, even when the table has an entry 0.
        if (const auto c = color(p.highlight); c && p.highlight > 0)
            f.setBackground(QColor::fromRgb(*c));
        if (p.bold)
            f.setFontWeight(QFont::Bold);
        if (p.italic)
            f.setFontItalic(true);
        if (p.underline)
            f.setFontUnderline(true);
        if (p.strike)
            f.setFontStrikeOut(true);
        // link is 1-based into links: 1 takes links[0]. 0, a negative number or one past the
        // table's end gives no anchor.
        if (p.link > 0 && static_cast<std::size_t>(p.link) <= m_parsed.links.size()) {
            f.setAnchor(true);
            f.setAnchorHref(m_parsed.links[static_cast<std::size_t>(p.link - 1)]);
        }
        if (p.offset != 0) {
            // Ten twips per unit of offset. With offset 6 and halfPoints 24 this stores 60 twips
            // and a baseline offset of 25 percent; std::max keeps a size of 0 from dividing by
            // zero.
            f.setProperty(CharOffsetProperty, p.offset * 10);
            // Shown as a share of the font size, which is how Qt places a raised baseline.
            f.setBaselineOffset(100.0 * p.offset / std::max(1, p.halfPoints));
        }
        return f;
    }

    // A property that is 0 is left unset, so the block keeps Qt's default; alignment 0 is left.
    static QTextBlockFormat makeBlockFormat(const ParaProps &p)
    {
        QTextBlockFormat f;
        if (p.align != 0)
            f.setAlignment(alignmentOfNumber(p.align));
        if (p.left != 0)
            f.setLeftMargin(twipsToPixels(p.left));
        if (p.right != 0)
            f.setRightMargin(twipsToPixels(p.right));
        if (p.first != 0)
            f.setTextIndent(twipsToPixels(p.first));
        return f;
    }

    // A negative number means the run names no font, and only the default is tried.
    const FontEntry *findFont(int number) const
    {
        if (number >= 0) {
            const auto it = m_parsed.fonts.find(number);
            if (it != m_parsed.fonts.end())
                return &it->second;
        }
        const auto it = m_parsed.fonts.find(m_parsed.defaultFont);
        return it == m_parsed.fonts.end() ? nullptr : &it->second;
    }

    // An index outside the table gives nullopt, and the run then gets no foreground (automatic
    // colour).
    std::optional<QRgb> color(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_parsed.colors.size()))
            return std::nullopt;
        return m_parsed.colors[static_cast<std::size_t>(index)];
    }

    // Held by reference: the Parsed must outlive the maker.
    const Parsed &m_parsed;
    std::vector<std::optional<QTextCharFormat>> m_chars;
    std::vector<std::optional<QTextBlockFormat>> m_blocks;
};

// The run's text without a copy: the document copies it in.
QString runText(const Parsed &parsed, const Run &run)
{
    // The string does not own its characters: it is valid only while parsed.text is alive and
    // unchanged.
    return QString::fromRawData(parsed.text.constData() + run.start, run.length);
}

// With plainFormat set (plain-text input), every text run takes that one format instead of its own
// properties.
void insertRuns(const Parsed &parsed, std::size_t paragraph, FormatMaker &formats,
    QTextCursor &cursor, const QTextCharFormat *plainFormat)
{
    QTextDocument &doc = *cursor.document();
    const std::size_t count = parsed.runCount(paragraph);
    for (std::size_t i = 0; i < count; ++i) {
        const Run &run = parsed.run(paragraph, i);
        if (run.isPicture()) {
            // For a picture run, start indexes parsed.pictures, not the text.
            const PictureBytes &pb = parsed.pictures[static_cast<std::size_t>(run.start)];
            QTextImageFormat f = pictureFormat(pb.header, pb.data, doc);
            f.merge(formats.charFormat(run.props));
            // Set after the merge, so the merged character properties cannot override the image
            // object type.
            f.setProperty(QTextFormat::ObjectType, QTextFormat::ImageObject);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
        } else {
            cursor.insertText(
                runText(parsed, run), plainFormat ? *plainFormat : formats.charFormat(run.props));
        }
    }
}

// Returns false, with result.ok left false, for non-RTF data under requireRtf or for truncated RTF
// without keepTruncated; in the second case result.truncated also stays false. Plain-text data
// never fails.
bool parse(QByteArrayView data, const ReadOptions &options, Parsed &parsed, ReadResult &result)
{
    const std::string_view bytes(data.data(), static_cast<std::size_t>(data.size()));
    result.wasRtf = startsWithRtf(data);
    if (!result.wasRtf) {
        if (options.requireRtf) {
            result.error = QStringLiteral("The data is not in Rich Text Format.");
            return false;
        }
        parsePlain(bytes, parsed);
        result.ok = true;
        return true;
    }
    parseRtf(bytes, parsed, result.error);
    if (parsed.truncated && !options.keepTruncated)
        return false;
    result.truncated = parsed.truncated;
    result.ok = true;
    return true;
}

} // namespace

// A paragraph joins the list of the paragraph before it only when that list is a disc list with
// fewer than 32 items. For example, 70 bulleted paragraphs in a row become lists of 32, 32 and 6.
void setBullet(QTextCursor &cursor)
{
    // Qt visits every paragraph of a list whenever one joins or leaves it: long lists are
    // built of short ones, which look the same.
    constexpr int kListLength = 32;
    const QTextBlock prev = cursor.block().previous();
    if (QTextList *list = prev.isValid() ? prev.textList() : nullptr; list
        && list->format().style() == QTextListFormat::ListDisc && list->count() < kListLength) {
        list->add(cursor.block());
        return;
    }
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    cursor.createList(lf);
}

// A paragraph that is not in a list is left untouched.
void removeBullet(const QTextBlock &block)
{
    QTextList *list = block.textList();
    if (!list)
        return;
    // Qt moves a paragraph that leaves a list on by the list's indent, which no margin,
    // ruler or file knows of: it stays where its margins say.
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.clearProperty(QTextFormat::BlockIndent);
    // Clearing ObjectIndex is what takes the block out of its list.
    format.clearProperty(QTextFormat::ObjectIndex);
    cursor.setBlockFormat(format);
}

ReadResult readDocument(QByteArrayView data, QTextDocument &document)
{
    return readDocument(data, document, ReadOptions());
}

ReadResult readDocument(QByteArrayView data, QTextDocument &document, const ReadOptions &options)
{
    // parse runs before the document is touched, so on failure the document keeps its text and
    // pictures.
    ReadResult result;
    Parsed parsed;
    if (!parse(data, options, parsed, result))
        return result;

    const bool undo = document.isUndoRedoEnabled();
    // With undo turned off, the load leaves no undo step and drops the history that clear() would
    // otherwise record; the caller's setting is put back at the end.
    document.setUndoRedoEnabled(false);
    document.clear();
    // Old pictures are forgotten after clear() and before pictureFormat registers the new ones.
    forgetPictures(document);
    FormatMaker formats(parsed);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const std::size_t count = parsed.paragraphs.size();
    QString batch;
    // i is advanced inside the body, by one and then past every paragraph joined into the batch.
    for (std::size_t i = 0; i < count;) {
        const Paragraph &para = parsed.paragraphs[i];
        const bool bullet = parsed.paraProps[para.para].bullet;
        const QTextBlockFormat &bf = formats.blockFormat(para.para);
        // Plain text takes an empty character format, and the same one goes to insertRuns as the
        // format for all of its text.
        const QTextCharFormat cf = result.wasRtf ? formats.charFormat(para.end) : QTextCharFormat();
        // clear() leaves one empty block; the first paragraph reuses it instead of inserting a
        // block, which would leave an empty line at the top.
        if (i == 0) {
            cursor.setBlockFormat(bf);
            cursor.setBlockCharFormat(cf);
        } else {
            cursor.insertBlock(bf, cf);
        }
        if (bullet)
            setBullet(cursor);
        insertRuns(parsed, i, formats, cursor, result.wasRtf ? nullptr : &cf);
        ++i;
        // A bulleted paragraph is never joined to the ones that follow, because each one needs its
        // own setBullet.
        if (bullet)
            continue;
        // The paragraphs after it in its paragraph format, each one run of text in its own end
        // format, go in as one text: the cursor starts each at U+2029 in the block's format
        // and the text's format, as inserting them one by one would.
        const std::size_t from = i;
        for (batch.clear(); i < count; ++i) {
            const Paragraph &next = parsed.paragraphs[i];
            if (next.para != para.para || (i > from && next.end != parsed.paragraphs[from].end))
                break;
            const std::size_t runs = parsed.runCount(i);
            if (runs > 1)
                break;
            if (runs == 1 && (parsed.run(i, 0).isPicture() || parsed.run(i, 0).props != next.end))
                break;
            batch += QChar::ParagraphSeparator;
            if (runs == 1)
                batch += parsed.textOf(parsed.run(i, 0));
        }
        if (i > from)
            cursor.insertText(
                batch, result.wasRtf ? formats.charFormat(parsed.paragraphs[from].end) : cf);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return result;
}

ReadResult insertFragment(QByteArrayView data, QTextCursor &cursor)
{
    return insertFragment(data, cursor, ReadOptions());
}

// A null cursor returns a result with ok false, and nothing is parsed.
ReadResult insertFragment(QByteArrayView data, QTextCursor &cursor, const ReadOptions &options)
{
    ReadResult result;
    Parsed parsed;
    if (cursor.isNull() || !parse(data, options, parsed, result))
        return result;

    // Captured before the selection is removed; plain text is inserted in this format.
    const QTextCharFormat typing = cursor.charFormat();
    FormatMaker formats(parsed);
    cursor.beginEditBlock();
    // What follows the selection stays in the paragraph it was in, with that paragraph's format,
    // bullet and mark, also where the selection began in another paragraph.
    const QTextBlock last = cursor.document()->findBlock(cursor.selectionEnd());
    QTextBlockFormat tailFormat = last.blockFormat();
    // Without ObjectIndex the format names no list; tailBullet brings the bullet back through
    // setBullet instead.
    tailFormat.clearProperty(QTextFormat::ObjectIndex);
    const bool tailBullet = last.textList() != nullptr;
    const QTextCharFormat tailMark = last.charFormat();
    cursor.removeSelectedText();
    const std::size_t count = parsed.paragraphs.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Paragraph &para = parsed.paragraphs[i];
        // A paragraph the fragment ends with \par takes the fragment's format; the last,
        // unfinished one keeps the format of the paragraph it lands in.
        if (i == 0 && count > 1) {
            cursor.setBlockFormat(
                formats.blockFormat(para.para)); // leaves a list: the format names none
            if (parsed.paraProps[para.para].bullet)
                setBullet(cursor);
        }
        insertRuns(parsed, i, formats, cursor, result.wasRtf ? nullptr : &typing);
        if (i + 1 == count)
            break;
        const Paragraph &next = parsed.paragraphs[i + 1];
        // The block inserted last holds the text that followed the selection. For "A\parB", count
        // is 2: A goes into the landing block, then i is 0, so 0 + 2 == 2 and the new block gets
        // tailFormat and tailMark, with B in front of the old tail text.
        const bool tail = i + 2 == count;
        cursor.insertBlock(tail ? tailFormat : formats.blockFormat(next.para),
            tail                ? tailMark
                : result.wasRtf ? formats.charFormat(next.end)
                                : typing);
        if (tail ? tailBullet : parsed.paraProps[next.para].bullet)
            setBullet(cursor);
    }
    cursor.endEditBlock();
    return result;
}

} // namespace pelapad::rtf
