#include "platform/rtf/facename.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/writtensize.h"
#include "platform/text/codec.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pelapad::rtf {
namespace writing {

const QString kBulletFace = QStringLiteral("Symbol");
// \fcharset2: a symbol font, whose text is glyph codes.
constexpr int kSymbolCharset = 2;

// The bytes that, as plain characters of a face other than a symbol font's, are mark-up.
constexpr bool markupByte(std::uint16_t b)
{
    return b == '<' || b == '>' || b == '&';
}

struct CharState
{
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    int highlight = 0;
    int offset = 0; // half-points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharState &) const = default;
};

void appendNumber(QByteArray &out, qint64 n)
{
    char buf[24];
    int len = 0;
    const bool negative = n < 0;
    quint64 v = negative ? quint64(-n) : quint64(n);
    do {
        buf[len++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        out.append('-');
    while (len)
        out.append(buf[--len]);
}

void appendWord(QByteArray &out, const char *word, qint64 n)
{
    out.append(word);
    appendNumber(out, n);
}

const char kHex[] = "0123456789abcdef";

void appendHexByte(QByteArray &out, unsigned b)
{
    out.append("\\'");
    out.append(kHex[b >> 4]);
    out.append(kHex[b & 15]);
}

class Writer
{
public:
    // cacheFormats: the document does not change while this writer lives.
    Writer(const QTextDocument &doc, int from, int to, bool cacheFormats = false)
        : m_doc(doc)
        , m_from(from)
        , m_to(to)
        , m_whole(from <= 0 && to >= doc.characterCount() - 1)
        , m_cacheFormats(cacheFormats)
    {
        const QFont def = doc.defaultFont();
        m_defaultFace = def.families().value(0, def.family());
        m_defaultSize = def.pointSizeF() > 0 ? def.pointSizeF() : 12.0;
    }

    QByteArray write();

    // One paragraph at a time, for WrittenSize: the state carried from paragraph to paragraph,
    // the tables and the paragraph itself.
    CharState state() const { return m_state; }
    void setState(const CharState &s) { m_state = s; }
    std::size_t tableSize() const { return m_fonts.size() + m_colors.size(); }
    void setUses(std::vector<int> *uses) { m_uses = uses; }
    void paragraph(QByteArray &out, const QTextBlock &block)
    {
        emitParagraph(out, block, 0, std::numeric_limits<int>::max());
    }
    QByteArray header() const;

private:
    qsizetype headerRoom() const;
    QString faceOf(const QTextCharFormat &f) const
    {
        const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
        return m_defaultFace;
    }

    // A face named twice with different charsets (as text and as a symbol font) stays two
    // faces: its text's codes mean what they meant.
    int fontIndex(const QString &face, int charset)
    {
        int index;
        const auto it = m_fontIndex.constFind({ face, charset });
        if (it != m_fontIndex.constEnd()) {
            index = *it;
        } else {
            index = static_cast<int>(m_fonts.size());
            m_fontIndex.insert({ face, charset }, index);
            m_fonts.push_back({ face, charset });
        }
        if (m_uses)
            m_uses->push_back(index * 256 + (charset & 0xFF));
        return index;
    }

    int colorIndex(const QBrush &brush)
    {
        if (brush.style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        int index;
        const auto it = m_colorIndex.constFind(rgb);
        if (it != m_colorIndex.constEnd()) {
            index = *it;
        } else {
            m_colors.push_back(rgb);
            index = static_cast<int>(m_colors.size());
            m_colorIndex.insert(rgb, index);
        }
        if (m_uses)
            m_uses->push_back(-index);
        return index;
    }

    CharState stateOf(const QTextCharFormat &f)
    {
        CharState s;
        s.font = fontIndex(faceOf(f), f.intProperty(FontCharsetProperty));
        const double size = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
            ? f.fontPointSize()
            : m_defaultSize;
        s.halfPoints = static_cast<int>(std::lround(size * 2));
        s.color = colorIndex(f.foreground());
        s.highlight = colorIndex(f.background());
        s.offset = static_cast<int>(std::lround(f.intProperty(CharOffsetProperty) / 10.0));
        s.bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold;
        s.italic = f.fontItalic();
        s.underline = f.fontUnderline();
        s.strike = f.fontStrikeOut();
        return s;
    }

    // Words for what differs from the format written last; true when any was written.
    bool emitState(QByteArray &out, const CharState &s)
    {
        const qsizetype before = out.size();
        CharState &c = m_state;
        if (s.font != c.font)
            appendWord(out, "\\f", s.font);
        if (s.halfPoints != c.halfPoints)
            appendWord(out, "\\fs", s.halfPoints);
        if (s.color != c.color)
            appendWord(out, "\\cf", s.color);
        if (s.highlight != c.highlight) {
            // Character shading is what other programs read a background of any colour from;
            // \highlight is kept for readers that know only that.
            appendWord(out, "\\chcbpat", s.highlight);
            appendWord(out, "\\highlight", s.highlight);
        }
        if (s.bold != c.bold)
            out.append(s.bold ? "\\b" : "\\b0");
        if (s.italic != c.italic)
            out.append(s.italic ? "\\i" : "\\i0");
        if (s.underline != c.underline)
            out.append(s.underline ? "\\ul" : "\\ulnone");
        if (s.strike != c.strike)
            out.append(s.strike ? "\\strike" : "\\strike0");
        if (s.offset != c.offset) {
            if (s.offset > 0)
                appendWord(out, "\\up", s.offset);
            else if (s.offset < 0)
                appendWord(out, "\\dn", -s.offset);
            else
                out.append("\\up0");
        }
        c = s;
        return out.size() != before;
    }

    // symbolFace: the text's face is a symbol font's, whose codes are its bytes.
    void emitText(QByteArray &out, QStringView text, bool symbolFace = true)
    {
        // Written straight into room made for the worst case (\u-32768? is nine bytes).
        const qsizetype at = out.size();
        const qsizetype need = at + text.size() * 9;
        if (out.capacity() < need)
            out.reserve(std::max(need, out.capacity() * 2));
        out.resize(need);
        char *p = out.data() + at;
        const auto &table = codeTable();
        for (const QChar qc : text) {
            const char16_t ch = qc.unicode();
            if (ch >= 0x20 && ch < 0x80) {
                if (ch == '\\' || ch == '{' || ch == '}')
                    *p++ = '\\';
                *p++ = static_cast<char>(ch);
            } else if (ch == '\t') {
                p = std::copy_n("\\tab ", 5, p);
            } else if (ch == 0x2028) {
                p = std::copy_n("\\line ", 6, p);
            } else if (const std::uint16_t b = table[ch];
                       b < 0x80 && b >= 0x20 && (symbolFace || !markupByte(b))) {
                // A symbol face's private-use code for a printable byte: written as the byte,
                // which reads back as the plain character, so a second save writes the same.
                // In any other face a "<", ">" or "&" keeps its code (below): a plain one there
                // is the writer's mark-up for the web page.
                if (b == '\\' || b == '{' || b == '}')
                    *p++ = '\\';
                *p++ = static_cast<char>(b);
            } else if (b <= 0xFF && ch != 0xFFFC && (b >= 0x80 || ch < 0x80)) {
                *p++ = '\\';
                *p++ = '\'';
                *p++ = kHex[b >> 4];
                *p++ = kHex[b & 15];
            } else {
                char buf[16];
                const int len
                    = std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<std::int16_t>(ch));
                p = std::copy_n(buf, len, p);
            }
        }
        out.resize(p - out.data());
    }

    // The house codec's reverse map as one table: code for each UTF-16 unit, or 0xFFFF.
    static const std::array<std::uint16_t, 65536> &codeTable()
    {
        static const auto table = [] {
            auto t = std::make_unique<std::array<std::uint16_t, 65536>>();
            for (std::uint32_t ch = 0; ch < 65536; ++ch) {
                const auto b = text::unicodeToByte(ch);
                (*t)[ch] = b ? *b : 0xFFFF;
            }
            return t;
        }();
        return *table;
    }

    void emitPicture(QByteArray &out, const QTextFormat &f)
    {
        const QByteArray header = f.property(PictureHeaderProperty).toByteArray();
        const QByteArray data = f.property(PictureDataProperty).toByteArray();
        if (!header.startsWith('\\'))
            return;
        out.append("{\\pict");
        out.append(header);
        out.append("\r\n");
        const qsizetype at = out.size();
        out.resize(at + data.size() * 2);
        char *p = out.data() + at;
        for (char c : data) {
            const auto b = static_cast<unsigned char>(c);
            *p++ = kHex[b >> 4];
            *p++ = kHex[b & 15];
        }
        out.append('}');
    }

    struct FormatInfo
    {
        QTextCharFormat format;
        CharState state;
        QString link; // the address the text links to; empty: none
        bool picture = false;
        bool known = false;
    };
    static QString linkOf(const QTextCharFormat &f)
    {
        return f.isAnchor() ? f.anchorHref() : QString();
    }
    void openLink(QByteArray &out, const QString &address);
    const FormatInfo &formatInfo(const QTextFragment &frag);
    void emitParagraphStart(QByteArray &out, const QTextBlock &block);
    void emitParagraph(QByteArray &out, const QTextBlock &block, int from, int to);

    const QTextDocument &m_doc;
    int m_from;
    int m_to;
    bool m_whole; // the whole document: no fragment is cut
    bool m_cacheFormats;
    std::vector<FormatInfo> m_formats; // by character format index
    std::vector<QByteArray> m_paragraphStarts; // by block format index
    FormatInfo m_uncached;
    QString m_defaultFace;
    double m_defaultSize;
    // Face and size are written for the first run whatever they are, so that every piece of
    // RTF states them (the size hot keys rewrite \fs in the selection's RTF).
    CharState m_state = [] {
        CharState s;
        s.font = -1;
        s.halfPoints = -1;
        return s;
    }();
    struct Font
    {
        QString face;
        int charset;
    };
    std::vector<Font> m_fonts;
    QHash<std::pair<QString, int>, int> m_fontIndex; // by face and charset
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    int m_bulletFont = -1;
    // When set, every font (index * 256 + charset) and colour (-index) the paragraphs use, in
    // the order met: what decides the numbering of the tables.
    std::vector<int> *m_uses = nullptr;
};

void Writer::emitParagraphStart(QByteArray &out, const QTextBlock &block)
{
    out.append("\\pard");
    if (block.textList()) {
        if (m_bulletFont < 0) {
            // The bullets' face as the document first names it, in whichever charset.
            for (std::size_t i = 0; i < m_fonts.size() && m_bulletFont < 0; ++i) {
                if (m_fonts[i].face == kBulletFace)
                    m_bulletFont = static_cast<int>(i);
            }
            if (m_bulletFont < 0)
                m_bulletFont = fontIndex(kBulletFace, 2);
        }
        if (m_uses)
            m_uses->push_back(m_bulletFont * 256 + 2);
        out.append("{\\pntext");
        appendWord(out, "\\f", m_bulletFont);
        out.append("\\'B7\\tab}{\\*\\pn\\pnlvlblt");
        appendWord(out, "\\pnf", m_bulletFont);
        out.append("\\pnindent0{\\pntxtb\\'B7}}");
    }
    const QTextBlockFormat bf = block.blockFormat();
    switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        out.append("\\qr");
        break;
    case Qt::AlignHCenter:
        out.append("\\qc");
        break;
    case Qt::AlignJustify:
        out.append("\\qj");
        break;
    default:
        break;
    }
    if (const int fi = pixelsToTwips(bf.textIndent()))
        appendWord(out, "\\fi", fi);
    if (const int li = pixelsToTwips(bf.leftMargin()))
        appendWord(out, "\\li", li);
    if (const int ri = pixelsToTwips(bf.rightMargin()))
        appendWord(out, "\\ri", ri);
}

const Writer::FormatInfo &Writer::formatInfo(const QTextFragment &frag)
{
    if (!m_cacheFormats) {
        m_uncached.format = frag.charFormat();
        m_uncached.state = stateOf(m_uncached.format);
        m_uncached.picture = isPicture(m_uncached.format);
        m_uncached.link = linkOf(m_uncached.format);
        return m_uncached;
    }
    // Formats are numbered by the document, and one write sees no new ones: each is looked
    // at once.
    const auto index = static_cast<std::size_t>(std::max(0, frag.charFormatIndex()));
    if (index >= m_formats.size())
        m_formats.resize(index + 1);
    FormatInfo &info = m_formats[index];
    if (!info.known) {
        info.format = frag.charFormat();
        info.state = stateOf(info.format);
        info.picture = isPicture(info.format);
        info.link = linkOf(info.format);
        info.known = true;
    }
    return info;
}

void Writer::emitParagraph(QByteArray &out, const QTextBlock &block, int from, int to)
{
    if (m_cacheFormats) {
        const auto index = static_cast<std::size_t>(std::max(0, block.blockFormatIndex()));
        if (index >= m_paragraphStarts.size())
            m_paragraphStarts.resize(index + 1);
        QByteArray &start = m_paragraphStarts[index];
        if (start.isNull()) {
            start = QByteArray("");
            emitParagraphStart(start, block);
        }
        out.append(start);
    } else {
        emitParagraphStart(out, block);
    }

    // A control word needs one space before text; the space is written even when the
    // paragraph is empty, so that typing never changes anything but the text itself. After
    // the bullet's groups no space may follow: it would be text.
    bool needSpace = !out.endsWith('}');
    bool empty = true;
    // A link is a field group around its text; the format inside ends with the group.
    QString link;
    CharState outside;
    const auto closeLink = [&] {
        if (link.isEmpty())
            return;
        out.append("}}");
        m_state = outside;
        link.clear();
        needSpace = false;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        QString text = frag.text();
        if (!m_whole) {
            const int position = frag.position();
            const int start = std::max(position, from);
            const int end = std::min(position + frag.length(), to);
            if (start >= end)
                continue;
            text = text.mid(start - position, end - start);
        }
        if (text.isEmpty())
            continue;
        const FormatInfo &info = formatInfo(frag);
        if (info.link != link) {
            closeLink();
            if (!info.link.isEmpty()) {
                outside = m_state;
                link = info.link;
                openLink(out, link);
                needSpace = true;
            }
        }
        if (emitState(out, info.state) || needSpace)
            out.append(' ');
        needSpace = false;
        empty = false;
        const bool symbolFace = m_fonts[std::size_t(info.state.font)].charset == kSymbolCharset;
        if (!info.picture) {
            emitText(out, text, symbolFace);
            continue;
        }
        qsizetype i = 0;
        for (qsizetype j = 0; j <= text.size(); ++j) {
            if (j < text.size() && text[j] != QChar::ObjectReplacementCharacter)
                continue;
            emitText(out, QStringView(text).mid(i, j - i), symbolFace);
            if (j < text.size())
                emitPicture(out, info.format);
            i = j + 1;
        }
    }
    closeLink();
    if (empty) {
        if (emitState(out, stateOf(block.charFormat())) || needSpace)
            out.append(' ');
    }
}

// {\field{\*\fldinst HYPERLINK "address"}{\fldrslt, as other word processors write a link; a
// place in the document alone ("#place") is its \l switch.
void Writer::openLink(QByteArray &out, const QString &address)
{
    const bool placeOnly = address.startsWith(u'#');
    QString instruction = QStringLiteral("HYPERLINK ");
    if (placeOnly)
        instruction += QStringLiteral("\\l ");
    instruction += u'"';
    for (const QChar c : placeOnly ? QStringView(address).mid(1) : QStringView(address)) {
        // Judged as the byte it is written as: U+F022 would end the quotes as '"' does.
        const char32_t held = text::byteCharacter(c.unicode());
        if (held == U'\\' || held == U'"') {
            instruction += u'\\';
            instruction += QChar(char16_t(held));
        } else {
            instruction += c;
        }
    }
    instruction += u'"';
    out.append("{\\field{\\*\\fldinst ");
    emitText(out, instruction);
    out.append("}{\\fldrslt");
}

QByteArray Writer::write()
{
    // The body is written after room for the tables, which are known only once it is written:
    // the document is not copied again to put them before it.
    const qsizetype room = headerRoom();
    QByteArray out;
    out.reserve(room + static_cast<qsizetype>(m_to - m_from) * 3 + 64);
    out.resize(room);
    bool first = true;
    for (QTextBlock b = m_doc.findBlock(m_from); b.isValid(); b = b.next()) {
        if (!first)
            out.append("\r\n\\par\r\n");
        first = false;
        emitParagraph(out, b, m_from, m_to);
        // The block's separator is at position() + length() - 1; it belongs to the range
        // when the range goes past it.
        if (!m_whole && m_to < b.position() + b.length())
            break;
    }
    out.append('}');

    // Fonts and colours were numbered as the body met them.
    const QByteArray head = header();
    if (head.size() > room) {
        QByteArray whole = head;
        whole.append(QByteArrayView(out).sliced(room));
        return whole;
    }
    std::copy(head.begin(), head.end(), out.begin() + (room - head.size()));
    out.remove(0, room - head.size()); // drops the front without moving the rest
    return out;
}

// At least the size of header(): the tables can only hold the faces and colours of the
// document's formats, its default face and the bullets' face.
qsizetype Writer::headerRoom() const
{
    QSet<std::pair<QString, int>> faces { { m_defaultFace, 0 }, { kBulletFace, 2 } };
    QSet<QRgb> colors;
    for (const QTextFormat &f : m_doc.allFormats()) {
        if (!f.isCharFormat())
            continue;
        const QTextCharFormat c = f.toCharFormat();
        faces.insert({ faceOf(c), c.intProperty(FontCharsetProperty) });
        for (const QBrush &brush : { c.foreground(), c.background() })
            if (brush.style() != Qt::NoBrush)
                colors.insert(brush.color().rgb());
    }
    qsizetype room = 64 + colors.size() * 26;
    for (const auto &face : faces)
        room += 40 + 9 * face.first.size(); // 9: the longest a character of a name is written
    return room;
}

QByteArray Writer::header() const
{
    QByteArray out;
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        appendWord(out, "{\\f", static_cast<qint64>(i));
        appendWord(out, "\\fnil\\fcharset", m_fonts[i].charset);
        out.append(' ');
        const QString &face = m_fonts[i].face;
        out.append(faceNameRtf(std::u16string_view(
            reinterpret_cast<const char16_t *>(face.utf16()), std::size_t(face.size()))));
        out.append(";}");
    }
    out.append("}\r\n{\\colortbl ;");
    for (QRgb c : m_colors) {
        appendWord(out, "\\red", qRed(c));
        appendWord(out, "\\green", qGreen(c));
        appendWord(out, "\\blue", qBlue(c));
        out.append(';');
    }
    out.append("}\r\n");
    return out;
}

} // namespace writing

using writing::Writer;

QByteArray writeDocument(const QTextDocument &document)
{
    return Writer(document, 0, document.characterCount() - 1, true).write();
}

QByteArray writeRange(const QTextDocument &document, int from, int to)
{
    const int last = document.characterCount() - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return Writer(document, from, to, true).write();
}

} // namespace pelapad::rtf

namespace pelapad::rtf {

using writing::CharState;
using writing::Writer;

namespace {

constexpr qsizetype kParagraphBreak = 8; // "\r\n\\par\r\n"

// The fonts and colours of a run of paragraphs in the order they first appear.
std::vector<int> firstUses(const std::vector<int> &uses)
{
    std::vector<int> out;
    for (int u : uses)
        if (std::find(out.begin(), out.end(), u) == out.end())
            out.push_back(u);
    return out;
}

} // namespace

// A paragraph costs 16 bytes: what it names and the state it ends in are numbered once each,
// as most paragraphs repeat those of others.
struct WrittenSize::Paragraph
{
    qsizetype length = 0; // the paragraph as written, without the break before it
    std::uint32_t after = 0; // in Tables::states: the state written last, which the next
                             // paragraph starts from
    std::uint32_t uses = 0; // in Tables::uses: its fonts and colours, each once, in the order met
};

struct WrittenSize::Tables
{
    std::unique_ptr<Writer> writer;
    std::vector<CharState> states;
    std::map<std::vector<int>, std::uint32_t> usesIndex; // std::map: only looked up when new
    std::vector<const std::vector<int> *> uses;
    struct StateHash
    {
        std::size_t operator()(const CharState &c) const
        {
            std::size_t h = 0;
            for (int v :
                { c.font, c.halfPoints, c.color, c.highlight, c.offset,
                    int(c.bold) | int(c.italic) << 1 | int(c.underline) << 2 | int(c.strike) << 3 })
                h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    std::unordered_map<CharState, std::uint32_t, StateHash> stateIndex;
    std::vector<int> lastUses;
    std::uint32_t lastUsesIndex = 0;

    std::uint32_t state(const CharState &c)
    {
        const auto [it, added]
            = stateIndex.try_emplace(c, static_cast<std::uint32_t>(states.size()));
        if (added)
            states.push_back(c);
        return it->second;
    }

    std::uint32_t usesOf(std::vector<int> &list)
    {
        if (!uses.empty() && list == lastUses)
            return lastUsesIndex;
        const auto [it, added]
            = usesIndex.try_emplace(list, static_cast<std::uint32_t>(uses.size()));
        if (added)
            uses.push_back(&it->first);
        lastUses.swap(list);
        lastUsesIndex = it->second;
        return it->second;
    }
};

WrittenSize::WrittenSize(const QTextDocument &document)
    : m_document(document)
    , m_tables(std::make_unique<Tables>())
{ }

WrittenSize::~WrittenSize() = default;

void WrittenSize::invalidate()
{
    m_valid = false;
    m_paragraphs.clear();
    m_paragraphs.shrink_to_fit();
    m_tables = std::make_unique<Tables>();
}

WrittenSize::Paragraph WrittenSize::measure(const QTextBlock &block, const CharState &before)
{
    Tables &t = *m_tables;
    Writer &w = *t.writer;
    m_scratchUses.clear();
    w.setState(before);
    w.setUses(&m_scratchUses);
    m_scratch.clear();
    w.paragraph(m_scratch, block);
    w.setUses(nullptr);
    std::vector<int> uses = firstUses(m_scratchUses);
    return Paragraph { m_scratch.size(), t.state(w.state()), t.usesOf(uses) };
}

void WrittenSize::rebuild()
{
    m_tables = std::make_unique<Tables>();
    m_tables->writer = std::make_unique<Writer>(m_document, 0, m_document.characterCount() - 1);
    m_paragraphs.clear();
    m_paragraphs.reserve(static_cast<std::size_t>(m_document.blockCount()));
    m_body = 0;
    CharState state = m_tables->writer->state();
    for (QTextBlock b = m_document.begin(); b.isValid(); b = b.next()) {
        m_paragraphs.push_back(measure(b, state));
        state = m_tables->states[m_paragraphs.back().after];
        m_body += m_paragraphs.back().length;
    }
    m_font = m_document.defaultFont();
    m_characters = m_document.characterCount();
    m_valid = true;
}

void WrittenSize::changed(int position, int, int added)
{
    if (!m_valid)
        return;
    const QTextBlock first = m_document.findBlock(position);
    QTextBlock last = m_document.findBlock(position + added);
    if (!last.isValid())
        last = m_document.lastBlock();
    if (!first.isValid())
        return invalidate();
    const std::size_t oldCount = m_paragraphs.size();
    const int firstNumber = first.blockNumber();
    const int lastNumber = last.blockNumber();
    const qsizetype lastOld
        = lastNumber - (m_document.blockCount() - static_cast<qsizetype>(oldCount));
    // A change of much of the document is measured again whole, when asked for.
    if (lastOld < firstNumber || lastOld >= static_cast<qsizetype>(oldCount)
        || lastNumber - firstNumber > 256)
        return invalidate();

    Tables &t = *m_tables;
    const auto begin = m_paragraphs.begin() + firstNumber;
    const auto oldEnd = m_paragraphs.begin() + lastOld + 1;
    std::vector<int> oldUses;
    qsizetype oldLength = 0;
    for (auto it = begin; it != oldEnd; ++it) {
        const std::vector<int> &u = *t.uses[it->uses];
        oldUses.insert(oldUses.end(), u.begin(), u.end());
        oldLength += it->length;
    }
    const std::uint32_t oldAfter = (oldEnd - 1)->after;

    const std::size_t tables = t.writer->tableSize();
    CharState state = firstNumber > 0
        ? t.states[m_paragraphs[static_cast<std::size_t>(firstNumber - 1)].after]
        : Writer(m_document, 0, 0).state();
    std::vector<Paragraph> fresh;
    std::vector<int> newUses;
    qsizetype newLength = 0;
    for (QTextBlock b = first;; b = b.next()) {
        fresh.push_back(measure(b, state));
        state = t.states[fresh.back().after];
        const std::vector<int> &u = *t.uses[fresh.back().uses];
        newUses.insert(newUses.end(), u.begin(), u.end());
        newLength += fresh.back().length;
        if (b == last)
            break;
    }
    // Another font or colour, or one first met elsewhere, numbers the tables anew.
    if (t.writer->tableSize() != tables || firstUses(oldUses) != firstUses(newUses))
        return invalidate();

    if (static_cast<qsizetype>(fresh.size()) == oldEnd - begin) {
        std::move(fresh.begin(), fresh.end(), begin); // typing: the paragraphs after stay put
    } else {
        const auto at = m_paragraphs.erase(begin, oldEnd);
        m_paragraphs.insert(
            at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }
    m_body += newLength - oldLength;

    // The paragraphs after start from another state: measured again until one ends as before.
    if (fresh.back().after != oldAfter) {
        std::size_t i = static_cast<std::size_t>(lastNumber) + 1;
        for (QTextBlock b = last.next(); b.isValid() && i < m_paragraphs.size();
             b = b.next(), ++i) {
            const Paragraph p = measure(b, state);
            const bool settled = p.after == m_paragraphs[i].after;
            m_body += p.length - m_paragraphs[i].length;
            state = t.states[p.after];
            m_paragraphs[i] = p;
            if (settled)
                break;
        }
    }
    m_characters = m_document.characterCount();
}

qsizetype WrittenSize::size()
{
    if (!m_valid || m_font != m_document.defaultFont()
        || m_characters != m_document.characterCount()
        || static_cast<int>(m_paragraphs.size()) != m_document.blockCount())
        rebuild();
    const auto breaks = static_cast<qsizetype>(m_paragraphs.size()) - 1;
    return m_tables->writer->header().size() + m_body + breaks * kParagraphBreak + 1;
}

} // namespace pelapad::rtf
