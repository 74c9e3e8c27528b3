#include "platform/rtf/model.h"
#include "platform/rtf/tokenizer.h"
#include "platform/text/codec.h"

#include <QStringLiteral>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace pelapad::rtf::detail {
namespace {

enum class Dest : std::uint8_t {
    Normal,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    ShpPict,
    Pn,
    ListTable,
    ListOverrides,
    ListText,
    FieldInstruction,
    NestTableProps, // {\*\nesttableprops}: a nested row's properties, and the row's end
};

enum class Word : std::uint8_t {
    Unknown,
    Par,
    Line,
    Tab,
    Pard,
    Plain,
    F,
    Fs,
    Cf,
    Highlight,
    ChCbPat,
    CbPat,
    ClCbPat,
    TRowD,
    CellX,
    InTbl,
    Itap,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Up,
    Dn,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Fi,
    Ri,
    Uc,
    U,
    Deff,
    Bin,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    FCharset,
    Pict,
    ShpPict,
    NonShpPict,
    Pn,
    PnLvlBlt,
    SkipDest,
    EmDash,
    EnDash,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    PictKind,
    PictProp,
    Cell,
    NestCell,
    Row,
    NestRow,
    NestTableProps,
    ListTable,
    ListOverrideTable,
    List,
    ListLevel,
    LevelNfc,
    ListId,
    ListOverride,
    Ls,
    Ilvl,
    ListText,
    PnText,
    Chftn,
    Footnote,
    Field,
    FieldInstruction,
    FieldResult,
};

const std::unordered_map<std::string_view, Word> &words()
{
    static const std::unordered_map<std::string_view, Word> map = [] {
        std::unordered_map<std::string_view, Word> m {
            { "par", Word::Par },
            { "line", Word::Line },
            { "tab", Word::Tab },
            { "pard", Word::Pard },
            { "plain", Word::Plain },
            { "f", Word::F },
            { "fs", Word::Fs },
            { "cf", Word::Cf },
            { "highlight", Word::Highlight },
            { "chcbpat", Word::ChCbPat },
            { "cbpat", Word::CbPat },
            { "clcbpat", Word::ClCbPat },
            { "trowd", Word::TRowD },
            { "cellx", Word::CellX },
            { "intbl", Word::InTbl },
            { "itap", Word::Itap },
            { "b", Word::B },
            { "i", Word::I },
            { "ul", Word::Ul },
            { "uld", Word::Ul },
            { "uldb", Word::Ul },
            { "ulw", Word::Ul },
            { "ulth", Word::Ul },
            { "uldash", Word::Ul },
            { "ulwave", Word::Ul },
            { "ulnone", Word::UlNone },
            { "strike", Word::Strike },
            { "striked", Word::Strike },
            { "up", Word::Up },
            { "dn", Word::Dn },
            { "ql", Word::Ql },
            { "qr", Word::Qr },
            { "qc", Word::Qc },
            { "qj", Word::Qj },
            { "li", Word::Li },
            { "fi", Word::Fi },
            { "ri", Word::Ri },
            { "uc", Word::Uc },
            { "u", Word::U },
            { "deff", Word::Deff },
            { "bin", Word::Bin },
            { "fonttbl", Word::FontTable },
            { "colortbl", Word::ColorTable },
            { "red", Word::Red },
            { "green", Word::Green },
            { "blue", Word::Blue },
            { "fcharset", Word::FCharset },
            { "pict", Word::Pict },
            { "shppict", Word::ShpPict },
            { "nonshppict", Word::NonShpPict },
            { "pn", Word::Pn },
            { "pnlvlblt", Word::PnLvlBlt },
            { "emdash", Word::EmDash },
            { "endash", Word::EnDash },
            { "bullet", Word::Bullet },
            { "lquote", Word::LQuote },
            { "rquote", Word::RQuote },
            { "ldblquote", Word::LDblQuote },
            { "rdblquote", Word::RDblQuote },
            { "cell", Word::Cell },
            { "nestcell", Word::NestCell },
            { "row", Word::Row },
            { "nestrow", Word::NestRow },
            { "nesttableprops", Word::NestTableProps },
            { "listtable", Word::ListTable },
            { "listoverridetable", Word::ListOverrideTable },
            { "listlevel", Word::ListLevel },
            { "list", Word::List },
            { "listoverride", Word::ListOverride },
            { "levelnfc", Word::LevelNfc },
            { "levelnfcn", Word::LevelNfc },
            { "listid", Word::ListId },
            { "ls", Word::Ls },
            { "ilvl", Word::Ilvl },
            { "listtext", Word::ListText },
            { "pntext", Word::PnText },
            { "chftn", Word::Chftn },
            { "footnote", Word::Footnote },
            { "field", Word::Field },
            { "fldinst", Word::FieldInstruction },
            { "fldrslt", Word::FieldResult },
        };
        for (const char *k :
            { "wmetafile", "pngblip", "jpegblip", "dibitmap", "wbitmap", "emfblip" })
            m.emplace(k, Word::PictKind);
        for (const char *k : { "picw", "pich", "picwgoal", "pichgoal", "picscalex", "picscaley",
                 "wbmbitspixel", "wbmplanes", "wbmwidthbytes", "picbmp", "picbpp", "piccropl",
                 "piccropr", "piccropt", "piccropb" })
            m.emplace(k, Word::PictProp);
        // Destinations whose content is not document text.
        for (const char *k : { "stylesheet", "info", "header", "headerl", "headerr", "headerf",
                 "footer", "footerl", "footerr", "footerf", "annotation", "atnid", "atnauthor",
                 "xe", "tc", "txe", "rxe", "template", "revtbl", "filetbl", "objdata", "objclass",
                 "objname", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "author",
                 "operator", "title", "subject", "keywords", "comment", "doccomm", "private",
                 "userprops", "docvar", "pnseclvl", "bkmkstart", "bkmkend", "nonesttables",
                 "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles",
                 "datastore", "xmlnstbl", "pgdsctbl", "mmathPr", "shpinst", "shptxt", "do" })
            m.emplace(k, Word::SkipDest);
        return m;
    }();
    return map;
}

Word lookup(std::string_view word)
{
    if (word.size() > 32)
        return Word::Unknown;
    const auto &m = words();
    const auto it = m.find(word);
    return it == m.end() ? Word::Unknown : it->second;
}

// The house codec as one table, for the text loop.
const std::array<char16_t, 256> &codes()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = text::byteToUnicode(static_cast<std::uint8_t>(b));
        return t;
    }();
    return table;
}

struct State
{
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Normal;
    int uc = 1;
    int paraShading = 0; // \cbpat: colour table index
    bool inTable = false; // \intbl
    int itap = 1; // \itap: the depth of the table the paragraph is in
    int fieldLink = 0; // the link the instruction of the field around names, in Parsed::links
    std::size_t depth = 0; // of the group it was made for
};

// What the list tables say about one list: the number format of each level (23: a bullet).
int clampInt(int v, int lo, int hi)
{
    return std::max(lo, std::min(hi, v));
}

// The shading of each cell of a table row, as its \trowd, \clcbpat and \cellx words define
// them.
struct RowShading
{
    std::vector<int> cells; // colour table indexes
    int next = 0;

    // False: not a word of the row's cell definitions.
    bool read(Word w, int p)
    {
        switch (w) {
        case Word::TRowD:
            cells.clear();
            next = 0;
            return true;
        case Word::ClCbPat:
            next = clampInt(p, 0, 1 << 20);
            return true;
        case Word::CellX:
            cells.push_back(next);
            next = 0;
            return true;
        default:
            return false;
        }
    }
};

struct ListInfo
{
    std::vector<int> levelFormats;
};

struct CharPropsHash
{
    std::size_t operator()(const CharProps &p) const
    {
        std::size_t h = std::hash<int>()(p.font);
        for (int v : { p.halfPoints, p.color, p.highlight, p.shading, p.offset, p.link,
                 int(p.bold) | int(p.italic) << 1 | int(p.underline) << 2 | int(p.strike) << 3
                     | int(p.fromCell) << 4 })
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

struct ParaPropsHash
{
    std::size_t operator()(const ParaProps &p) const
    {
        std::size_t h = std::hash<int>()(p.align);
        for (int v : { p.left, p.first, p.right, int(p.bullet), p.list, p.level })
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

// Numbers each distinct value once, remembering the last one asked for: runs and paragraphs
// mostly repeat the format before them.
template <typename T, typename Hash> class Numbering
{
public:
    explicit Numbering(std::vector<T> &values)
        : m_values(values)
    { }

    std::uint32_t operator()(const T &value)
    {
        if (m_hasLast && m_last == value)
            return m_lastIndex;
        const auto [it, added]
            = m_index.try_emplace(value, static_cast<std::uint32_t>(m_values.size()));
        if (added)
            m_values.push_back(value);
        m_last = value;
        m_lastIndex = it->second;
        m_hasLast = true;
        return it->second;
    }

private:
    std::vector<T> &m_values;
    std::unordered_map<T, std::uint32_t, Hash> m_index;
    T m_last;
    std::uint32_t m_lastIndex = 0;
    bool m_hasLast = false;
};

// Groups nested deeper than this share the state of the deepest kept group, formats and
// destinations included: real documents stay far below it.
constexpr std::size_t kMaxDepth = 512;
// Tables nested deeper than this read as rows at this depth.
constexpr int kMaxTableDepth = 64;
// A field instruction longer than this is no link of ours; the rest is not kept.
constexpr qsizetype kMaxInstruction = 8192;

// Footnotes and endnotes follow the text after a line of this, each in its own paragraph.
const QString kNoteSeparator(20, u'_');
const QString kNoteSeparatorFace = QStringLiteral("Tahoma");
constexpr int kNoteSeparatorHalfPoints = 20;

class Parser
{
public:
    Parser(std::string_view data, Parsed &out)
        : m_tok(data)
        , m_out(out)
        , m_chars(out.charProps)
        , m_paras(out.paraProps)
    { }

    void run(QString &error);

private:
    // A nested row's cells come before its \cellx words: its runs, and where each of its cells
    // ended, wait for its \nestrow. A row at each depth is read at once, the deeper ones inside
    // a cell of the one around.
    struct NestedRow
    {
        std::size_t from = 0; // its first run
        std::vector<std::size_t> cellEnds;
        RowShading shading; // its cells, once read
    };

    void groupStart();
    bool groupEnd(); // true when the document group closed
    void controlWord(const Token &t);
    State &ownState();
    void enter(Dest dest);
    void enterPicture();
    // One reader of words for each destination.
    void starredWord(Word w);
    void fontTableWord(Word w, const Token &t);
    void colorTableWord(Word w, int p);
    void pictureWord(Word w, const Token &t);
    void bulletWord(Word w);
    void listTableWord(Word w, int p);
    void listOverrideWord(Word w, int p);
    void instructionWord(Word w, const Token &t);
    void labelWord(Word w, const Token &t);
    void nestTablePropsWord(Word w, int p);
    void textWord(Word w, const Token &t);
    void controlSymbol(char c);
    void text(std::string_view bytes);
    void hexByte(std::uint8_t b);
    void appendChar(char16_t ch);
    CharProps shown(const State &s) const;
    bool hasColor(int index) const;
    void openRun(const CharProps &props);
    void closeRun();
    void pushText(qsizetype start, qsizetype length, const CharProps &props);
    void endParagraph();
    void finishParagraph(const State &s);
    NestedRow &nestedRow(int depth);
    void endNestedRowsBelow(int depth);
    void restartNestedRow();
    bool nestedRowOpen() const;
    void shadeNestedRow(int depth);
    void readNestedRowProps(Word w, int p);
    bool labelIsBullet() const;
    int listFormat(const ParaProps &p) const;
    void footnoteMark();
    void startNote();
    void endNote(const State &closing);
    void appendNotes();
    void flushFontName();
    void fontNameCharacter(char16_t c, bool escaped);
    void finishPicture(const State &parent);
    void finishFieldInstruction();

    State &top() { return m_stack.back(); }

    Tokenizer m_tok;
    Parsed &m_out;
    Numbering<CharProps, CharPropsHash> m_chars;
    Numbering<ParaProps, ParaPropsHash> m_paras;
    std::vector<State> m_stack;
    std::size_t m_depth = 0; // groups open, also those beyond kMaxDepth
    std::size_t m_starDepth = 0; // the group that began with \*, until its first word; 0 none
    int m_skipCount = 0; // characters still to skip after \uN
    bool m_groupOpened = false; // no token yet in the group just opened

    // List tables: lists by \listid, and \ls numbers to \listid.
    std::unordered_map<int, ListInfo> m_lists;
    std::unordered_map<int, int> m_listOverrides;
    int m_listId = 0; // the \listid of the list or override being read
    std::size_t m_listDepth = 0; // depth of that list's or override's group
    std::vector<int> m_levelFormats;
    int m_overrideLs = 0;
    // {\listtext} or {\pntext}: the number or bullet the writer put before the text.
    QString m_labelText;
    CharProps m_labelProps;

    // Where paragraphs go: the document's, or the notes' while a note is read.
    std::vector<Run> *m_runs = &m_out.runs;
    std::vector<Paragraph> *m_paragraphs = &m_out.paragraphs;
    std::uint32_t m_paraFirstRun = 0; // the current paragraph's first run

    // The run being read: its text is the end of m_out.text from m_runStart.
    bool m_runOpen = false;
    CharProps m_runProps;
    qsizetype m_runStart = 0;

    // Footnotes and endnotes: numbered as their marks are, kept for the end of the document.
    int m_marks = 0;
    bool m_markTaken = true; // the last mark has its note
    std::size_t m_noteDepth = 0; // depth of the note's group while one is read
    int m_noteNumber = 0;
    bool m_noteStart = false; // nothing but blanks read of the note yet
    std::size_t m_noteFirst = 0; // the note's first paragraph in m_noteParagraphs
    std::vector<Run> m_noteRuns;
    std::vector<Paragraph> m_noteParagraphs;
    struct Outside
    { // the document's paragraph while a note is read
        std::uint32_t paraFirstRun = 0;
        QString labelText;
        CharProps labelProps;
        std::vector<NestedRow> nest; // and its nested rows, which may go on after the note
        std::size_t nestFrom = 0;
    } m_outside;

    // Font table entry being read.
    int m_fontNumber = -1;
    int m_fontCharset = 0;
    QString m_fontName;
    qsizetype m_fontNameKept = 0; // the name without the blanks written after it
    bool m_fontOpen = false;

    // The instruction of the field being read.
    QString m_fieldInstruction;

    // The shading of the table row's cells, and the cell being read.
    RowShading m_cellShading;
    std::size_t m_cell = 0;

    // The nested rows being read, the one at depth 2 first.
    std::vector<NestedRow> m_nest;
    std::size_t m_nestFrom = 0; // where a row deeper than those starts
    // The rows a {\*\nesttableprops} group defines: the last is the one its \nestrow ends, those
    // before it the rows around, outermost first (LibreOffice writes an outer nested row's
    // cells in the group of the row inside it).
    std::vector<RowShading> m_nestProps;

    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // Picture being read.
    QByteArray m_pictHeader;
    QByteArray m_pictWords;
    QByteArray m_pictSizes[4];
    QByteArray m_pictData;
    int m_pictNibble = -1;
    bool m_pictHasKind = false;
};

void Parser::run(QString &error)
{
    m_out.colors.clear();
    restartNestedRow();
    for (;;) {
        const Token t = m_tok.next();
        const bool first = m_groupOpened;
        m_groupOpened = false;
        switch (t.kind) {
        case Token::End:
            // What was read is kept: the groups still open close here, but a picture cut off
            // is dropped rather than kept half.
            error = QStringLiteral(
                "The document is incomplete: it ends before its last group closes.");
            m_out.truncated = true;
            m_skipCount = 0;
            m_pictHasKind = false;
            while (!m_stack.empty() && !groupEnd()) { }
            appendNotes();
            return;
        case Token::GroupStart:
            m_skipCount = 0;
            groupStart();
            break;
        case Token::GroupEnd:
            m_skipCount = 0;
            if (groupEnd()) {
                appendNotes();
                return;
            }
            break;
        case Token::ControlWord:
            if (m_stack.empty())
                break;
            if (m_skipCount > 0) {
                --m_skipCount;
                if (t.text == "bin" && t.hasParam && t.param > 0)
                    m_tok.takeBinary(static_cast<std::size_t>(t.param));
                break;
            }
            controlWord(t);
            break;
        case Token::ControlSymbol:
            if (m_stack.empty())
                break;
            if (m_skipCount > 0) {
                --m_skipCount;
                break;
            }
            // \* marks an ignorable destination only as the first thing in its group.
            if (t.symbol == '*') {
                if (first)
                    m_starDepth = m_depth;
                break;
            }
            controlSymbol(t.symbol);
            break;
        case Token::Text:
            if (!m_stack.empty())
                text(t.text);
            break;
        case Token::HexByte:
            if (m_stack.empty())
                break;
            if (m_skipCount > 0) {
                --m_skipCount;
                break;
            }
            hexByte(t.byte);
            break;
        }
    }
}

void Parser::groupStart()
{
    m_groupOpened = true;
    ++m_depth;
    if (m_stack.empty()) {
        m_stack.emplace_back().depth = m_depth;
        return;
    }
    const Dest dest = top().dest;
    if (dest == Dest::FontTable)
        flushFontName();
    if (dest == Dest::Pict || dest == Dest::Pn)
        enter(Dest::Skip); // nested groups of a picture or bullet carry nothing we keep
    else if (m_stack.size() < kMaxDepth)
        ownState();
}

bool Parser::groupEnd()
{
    if (m_stack.empty())
        return false;
    if (m_starDepth == m_depth)
        m_starDepth = 0;
    const State &closing = top();
    if (m_depth == 1) {
        // What follows the last \par is a paragraph only in name: empty, it takes no list from
        // the paragraph before (its own bullet has a label).
        State last = closing;
        if (!m_runOpen && m_runs->size() == m_paraFirstRun && m_labelText.isEmpty()) {
            last.para.bullet = false;
            last.para.list = 0;
        }
        finishParagraph(last);
        m_stack.pop_back();
        m_depth = 0;
        return true;
    }
    if (m_depth == m_noteDepth)
        endNote(closing);
    if (closing.dest == Dest::FontTable)
        flushFontName();
    if (m_depth == m_listDepth) {
        // A {\list} or {\listoverride} group closed.
        if (closing.dest == Dest::ListTable && m_listId != 0)
            m_lists[m_listId].levelFormats = std::move(m_levelFormats);
        else if (closing.dest == Dest::ListOverrides && m_overrideLs != 0 && m_listId != 0)
            m_listOverrides[m_overrideLs] = m_listId;
        m_listDepth = 0;
    }
    // A group beyond kMaxDepth leaves what it read to the deepest kept group.
    if (closing.depth != m_depth--)
        return false;
    const Dest dest = closing.dest;
    m_stack.pop_back();
    const State &parent = top();
    if (dest == Dest::Pict && parent.dest != Dest::Pict)
        finishPicture(parent);
    if (dest == Dest::FieldInstruction && parent.dest != Dest::FieldInstruction)
        finishFieldInstruction();
    return false;
}

void Parser::flushFontName()
{
    if (!m_fontOpen)
        return;
    if (m_fontNumber >= 0) {
        FontEntry &e = m_out.fonts[m_fontNumber];
        e.face = m_fontName.left(m_fontNameKept);
        e.charset = m_fontCharset;
    }
    m_fontOpen = false;
    m_fontName.clear();
    m_fontNameKept = 0;
}

// Blanks written around a name are no part of it; a character written as \'hh or \uN always is,
// so that every name a writer can give reads back as it was.
void Parser::fontNameCharacter(char16_t c, bool escaped)
{
    if (!m_fontOpen) {
        m_fontOpen = true;
        m_fontName.clear();
        m_fontNameKept = 0;
    }
    const bool blank = !escaped && QChar::isSpace(c);
    if (blank && m_fontName.isEmpty())
        return;
    m_fontName.append(QChar(c));
    if (!blank)
        m_fontNameKept = m_fontName.size();
}

void Parser::finishPicture(const State &parent)
{
    const bool keep
        = m_pictHasKind && (parent.dest == Dest::Normal || parent.dest == Dest::ShpPict);
    if (keep) {
        closeRun();
        m_noteStart = false;
        QByteArray header = m_pictHeader + m_pictWords;
        for (const QByteArray &w : m_pictSizes)
            header += w;
        m_runs->push_back(
            Run { static_cast<qsizetype>(m_out.pictures.size()), -1, m_chars(shown(parent)) });
        m_out.pictures.push_back(PictureBytes { header, m_pictData });
    }
    m_pictHeader.clear();
    m_pictWords.clear();
    for (QByteArray &w : m_pictSizes)
        w.clear();
    m_pictData = QByteArray();
    m_pictNibble = -1;
    m_pictHasKind = false;
}

// The address a field instruction links to: HYPERLINK "address" with its \l "place" as
// "#place"; empty for any other field.
QString linkOfInstruction(QStringView instruction)
{
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < instruction.size() && instruction[at].isSpace())
            ++at;
    };
    // One argument: quoted, where \\ and \" stand for \ and ", or up to the next blank.
    const auto argument = [&] {
        skipBlanks();
        QString out;
        if (at < instruction.size() && instruction[at] == u'"') {
            for (++at; at < instruction.size() && instruction[at] != u'"'; ++at) {
                if (instruction[at] == u'\\' && at + 1 < instruction.size()
                    && (instruction[at + 1] == u'\\' || instruction[at + 1] == u'"'))
                    ++at;
                out += instruction[at];
            }
            ++at;
        } else {
            while (at < instruction.size() && !instruction[at].isSpace())
                out += instruction[at++];
        }
        return out;
    };
    skipBlanks();
    constexpr QStringView keyword = u"HYPERLINK";
    if (!instruction.mid(at).startsWith(keyword, Qt::CaseInsensitive))
        return {};
    at += keyword.size();
    QString address;
    QString place;
    bool placeGiven = false;
    for (skipBlanks(); at < instruction.size(); skipBlanks()) {
        if (instruction[at] == u'\\' && at + 1 < instruction.size()) {
            const QChar sw = instruction[at + 1].toLower();
            at += 2;
            if (sw == u'l') {
                place = argument();
                placeGiven = true;
            } else if (sw == u'o' || sw == u't')
                argument(); // a tip or a target frame: nothing the document keeps
        } else {
            const QString word = argument();
            if (address.isEmpty())
                address = word;
        }
    }
    if (!place.isEmpty())
        address += u'#' + place;
    else if (placeGiven && address.isEmpty())
        address
            = QStringLiteral("#"); // the top of the document, as the writer writes a link to "#"
    return address;
}

void Parser::finishFieldInstruction()
{
    const QString address = linkOfInstruction(m_fieldInstruction);
    m_fieldInstruction.clear();
    if (address.isEmpty()) {
        top().fieldLink = 0;
        return;
    }
    if (m_out.links.empty() || m_out.links.back() != address)
        m_out.links.push_back(address);
    top().fieldLink = static_cast<int>(m_out.links.size());
}

void Parser::openRun(const CharProps &props)
{
    if (m_runOpen && m_runProps == props)
        return;
    closeRun();
    m_runOpen = true;
    m_runProps = props;
    m_runStart = m_out.text.size();
}

void Parser::closeRun()
{
    if (!m_runOpen)
        return;
    m_runOpen = false;
    pushText(m_runStart, m_out.text.size() - m_runStart, m_runProps);
}

// Text of m_out.text as runs of the current paragraph (nothing when it is empty).
void Parser::pushText(qsizetype start, qsizetype length, const CharProps &props)
{
    constexpr qsizetype kMaxRun = 1 << 30;
    while (length > 0) {
        const qsizetype part = std::min(length, kMaxRun);
        m_runs->push_back(Run { start, static_cast<std::int32_t>(part), m_chars(props) });
        start += part;
        length -= part;
    }
}

void Parser::endParagraph()
{
    finishParagraph(top());
}

// The number format of the paragraph's list level: 23 a bullet, -1 not known.
int Parser::listFormat(const ParaProps &p) const
{
    if (p.list == 0)
        return -1;
    const auto o = m_listOverrides.find(p.list);
    if (o == m_listOverrides.end())
        return -1;
    const auto l = m_lists.find(o->second);
    if (l == m_lists.end() || l->second.levelFormats.empty())
        return -1;
    const auto &levels = l->second.levelFormats;
    return levels[static_cast<std::size_t>(
        std::clamp<int>(p.level, 0, static_cast<int>(levels.size()) - 1))];
}

// A label of one sign that is no letter or digit (or Word's "o" of a second level) is a bullet.
bool Parser::labelIsBullet() const
{
    const QString label = m_labelText.trimmed();
    if (label.size() != 1)
        return false;
    const QChar c = label[0];
    return c == u'o' || !c.isLetterOrNumber();
}

void Parser::finishParagraph(const State &s)
{
    closeRun();
    m_noteStart = false;
    ParaProps para = s.para;
    if (!m_labelText.isEmpty()) {
        // A list paragraph: a bullet as the document model has it, or a number kept as text.
        const int format = listFormat(s.para);
        const bool bullet = s.para.bullet || format == 23 || (format < 0 && labelIsBullet());
        if (bullet) {
            para.bullet = true;
        } else {
            const qsizetype start = m_out.text.size();
            m_out.text += m_labelText;
            const std::size_t at = m_runs->size();
            pushText(start, m_labelText.size(), m_labelProps);
            std::rotate(m_runs->begin() + m_paraFirstRun,
                m_runs->begin() + static_cast<std::ptrdiff_t>(at), m_runs->end());
        }
        m_labelText.clear();
    } else if (listFormat(s.para) == 23) {
        para.bullet = true;
    }
    m_paragraphs->push_back(Paragraph { m_paraFirstRun, m_paras(para), m_chars(shown(s)) });
    m_paraFirstRun = static_cast<std::uint32_t>(m_runs->size());
    // A paragraph ends no nested row around it, but comes before any row deeper than itself.
    endNestedRowsBelow(s.itap < 2 ? 1 : std::min(s.itap, kMaxTableDepth));
}

// The nested row being read at a depth from 2 on; one not begun yet starts where a row that
// deep would.
Parser::NestedRow &Parser::nestedRow(int depth)
{
    const auto at = static_cast<std::size_t>(std::clamp(depth, 2, kMaxTableDepth) - 2);
    while (m_nest.size() <= at)
        m_nest.push_back(NestedRow { m_nestFrom, {}, {} });
    return m_nest[at];
}

// The text read so far (the run still open too) is no part of a nested row deeper than this
// depth: those rows start after it. The rows around it go on.
void Parser::endNestedRowsBelow(int depth)
{
    closeRun();
    if (depth >= 2)
        nestedRow(depth);
    m_nest.resize(std::min(m_nest.size(), static_cast<std::size_t>(std::max(depth - 1, 0))));
    m_nestFrom = m_runs->size();
}

// A nested row has cells read and its \nestrow still to come.
bool Parser::nestedRowOpen() const
{
    return std::any_of(
        m_nest.begin(), m_nest.end(), [](const NestedRow &r) { return !r.cellEnds.empty(); });
}

// Outside any nested row, as after an outer cell.
void Parser::restartNestedRow()
{
    endNestedRowsBelow(1);
}

// A row definition in a {\*\nesttableprops} group.
void Parser::readNestedRowProps(Word w, int p)
{
    if (w == Word::TRowD || m_nestProps.empty()) {
        if (m_nestProps.size() >= static_cast<std::size_t>(kMaxTableDepth))
            m_nestProps.erase(m_nestProps.begin());
        m_nestProps.emplace_back();
    }
    m_nestProps.back().read(w, p);
}

// At a nested row's end: each of its cells' text that shows no colour of its own takes the
// cell's shading, over the shading of the cells around.
void Parser::shadeNestedRow(int depth)
{
    depth = std::clamp(depth, 2, kMaxTableDepth);
    int at = depth;
    for (auto it = m_nestProps.rbegin(); it != m_nestProps.rend() && at >= 2; ++it, --at)
        nestedRow(at).shading = std::move(*it);
    m_nestProps.clear();
    closeRun();
    const NestedRow &row = nestedRow(depth);
    std::size_t from = row.from;
    const std::size_t cells = std::min(row.cellEnds.size(), row.shading.cells.size());
    for (std::size_t k = 0; k < cells; ++k) {
        const std::size_t to = std::min(row.cellEnds[k], m_runs->size());
        const int colour = row.shading.cells[k];
        for (std::size_t r = from; r < to && hasColor(colour); ++r) {
            Run &run = (*m_runs)[r];
            CharProps props = m_out.charProps[run.props];
            if (!props.fromCell)
                continue;
            props.highlight = colour;
            props.fromCell = false;
            run.props = m_chars(props);
        }
        from = std::max(from, to);
    }
    endNestedRowsBelow(depth - 1);
}

// The footnote's number as raised, smaller text where the note is marked.
void Parser::footnoteMark()
{
    if (m_noteDepth != 0)
        return; // the note's own mark: its number starts its paragraph
    CharProps p = shown(top());
    if (p.offset == 0) {
        p.offset = std::max(1, p.halfPoints / 3);
        p.halfPoints = std::max(1, p.halfPoints * 2 / 3);
    }
    closeRun();
    const qsizetype start = m_out.text.size();
    m_out.text += QString::number(++m_marks);
    pushText(start, m_out.text.size() - start, p);
    m_markTaken = false;
}

// {\footnote ...}: its paragraphs go to the end of the document; the paragraph around it goes
// on after it.
void Parser::startNote()
{
    if (m_noteDepth != 0) {
        enter(Dest::Skip); // a note inside a note
        return;
    }
    ownState();
    closeRun();
    m_outside = Outside { m_paraFirstRun, std::move(m_labelText), m_labelProps, std::move(m_nest),
        m_nestFrom };
    m_labelText.clear();
    m_noteDepth = m_depth;
    m_noteNumber = m_markTaken ? ++m_marks : m_marks;
    m_markTaken = true;
    m_noteStart = true;
    m_noteFirst = m_noteParagraphs.size();
    m_runs = &m_noteRuns;
    m_paragraphs = &m_noteParagraphs;
    m_paraFirstRun = static_cast<std::uint32_t>(m_noteRuns.size());
    restartNestedRow();
}

void Parser::endNote(const State &closing)
{
    closeRun();
    // The paragraph mark that ends a note's text makes no paragraph of its own.
    if (m_noteRuns.size() > m_paraFirstRun || !m_labelText.isEmpty()
        || m_noteParagraphs.size() == m_noteFirst)
        finishParagraph(closing);
    m_labelText.clear();

    // Its number and a space start its first paragraph, in the format of its first text.
    Paragraph &first = m_noteParagraphs[m_noteFirst];
    const std::size_t end = m_noteFirst + 1 < m_noteParagraphs.size()
        ? m_noteParagraphs[m_noteFirst + 1].firstRun
        : m_noteRuns.size();
    std::uint32_t props = first.end;
    for (std::size_t r = first.firstRun; r < end; ++r) {
        if (!m_noteRuns[r].isPicture()) {
            props = m_noteRuns[r].props;
            break;
        }
    }
    const qsizetype start = m_out.text.size();
    m_out.text += QString::number(m_noteNumber) + u' ';
    m_noteRuns.insert(m_noteRuns.begin() + first.firstRun,
        Run { start, static_cast<std::int32_t>(m_out.text.size() - start), props });
    for (std::size_t p = m_noteFirst + 1; p < m_noteParagraphs.size(); ++p)
        ++m_noteParagraphs[p].firstRun;

    m_runs = &m_out.runs;
    m_paragraphs = &m_out.paragraphs;
    m_paraFirstRun = m_outside.paraFirstRun;
    m_labelText = std::move(m_outside.labelText);
    m_labelProps = m_outside.labelProps;
    m_noteDepth = 0;
    m_noteStart = false;
    m_nest = std::move(m_outside.nest);
    m_nestFrom = m_outside.nestFrom;
}

// After the document's last paragraph: a separator line, then the notes.
void Parser::appendNotes()
{
    if (m_noteParagraphs.empty())
        return;
    int font = -1;
    for (const auto &[number, entry] : m_out.fonts)
        if (entry.face == kNoteSeparatorFace && number >= 0)
            font = number;
    if (font < 0) {
        // The lowest number the table leaves free: the document may use any.
        for (font = 0; m_out.fonts.contains(font); ++font) { }
        m_out.fonts[font] = FontEntry { kNoteSeparatorFace, 0 };
    }
    CharProps line;
    line.font = font;
    line.halfPoints = kNoteSeparatorHalfPoints;
    const auto lineProps = m_chars(line);
    const qsizetype start = m_out.text.size();
    m_out.text += kNoteSeparator;
    const auto firstRun = static_cast<std::uint32_t>(m_out.runs.size());
    m_out.paragraphs.push_back(Paragraph { firstRun, m_paras(ParaProps()), lineProps });
    m_out.runs.push_back(
        Run { start, static_cast<std::int32_t>(kNoteSeparator.size()), lineProps });

    const auto offset = static_cast<std::uint32_t>(m_out.runs.size());
    m_out.runs.insert(m_out.runs.end(), m_noteRuns.begin(), m_noteRuns.end());
    for (Paragraph p : m_noteParagraphs) {
        p.firstRun += offset;
        m_out.paragraphs.push_back(p);
    }
    m_noteRuns.clear();
    m_noteParagraphs.clear();
}

bool Parser::hasColor(int index) const
{
    return index > 0 && static_cast<std::size_t>(index) < m_out.colors.size()
        && m_out.colors[static_cast<std::size_t>(index)].has_value();
}

// The format of text read in this state. Text without a background of its own (\highlight,
// \chcbpat) stands on its paragraph's shading, else on its cell's: the document keeps no
// paragraph or cell colours, and white text would otherwise stand on white.
CharProps Parser::shown(const State &s) const
{
    CharProps c = s.chr;
    if (!hasColor(c.highlight)) {
        c.fromCell = s.inTable;
        for (const int behind : { c.shading, s.paraShading }) {
            if (hasColor(behind)) {
                c.highlight = behind;
                c.fromCell = false;
                break;
            }
        }
        if (c.fromCell && m_cell < m_cellShading.cells.size()
            && hasColor(m_cellShading.cells[m_cell]))
            c.highlight = m_cellShading.cells[m_cell];
    }
    c.shading = 0;
    return c;
}

void Parser::appendChar(char16_t ch)
{
    switch (ch) {
    case 0xFDD0: // the document model's own frame marks
    case 0xFDD1:
    case 0xFFFC: // stands for objects only, in the text and in a label alike
        ch = 0xFFFD;
        break;
    default:
        break;
    }
    if (top().dest == Dest::ListText) {
        if (ch == 0 || ch == u'\r' || ch == u'\n' || ch == 0x2029)
            return;
        if (m_labelText.isEmpty())
            m_labelProps = shown(top());
        m_labelText.append(QChar(ch));
        return;
    }
    switch (ch) {
    case 0:
        return;
    case u'\r':
    case u'\n':
    case 0x2029:
        endParagraph();
        return;
    case u' ':
    case u'\t':
        if (m_noteStart)
            return; // the number and its space stand before a note's text
        break;
    default:
        break;
    }
    m_noteStart = false;
    openRun(shown(top()));
    m_out.text.append(QChar(ch));
}

void Parser::text(std::string_view bytes)
{
    if (m_skipCount > 0) {
        const std::size_t n
            = std::min<std::size_t>(static_cast<std::size_t>(m_skipCount), bytes.size());
        m_skipCount -= static_cast<int>(n);
        bytes.remove_prefix(n);
        if (bytes.empty())
            return;
    }
    State &s = top();
    switch (s.dest) {
    case Dest::Normal: {
        if (m_noteStart) {
            while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\t'))
                bytes.remove_prefix(1);
            if (bytes.empty())
                return;
            m_noteStart = false;
        }
        openRun(shown(s));
        QString &text = m_out.text;
        const qsizetype at = text.size();
        text.resize(at + static_cast<qsizetype>(bytes.size()));
        QChar *out = text.data() + at;
        const auto &table = codes();
        for (char c : bytes)
            *out++ = QChar(table[static_cast<std::uint8_t>(c)]);
        break;
    }
    case Dest::FontTable:
        for (char c : bytes) {
            if (c == ';') {
                flushFontName();
                m_fontOpen = false;
            } else {
                fontNameCharacter(text::byteToUnicode(static_cast<std::uint8_t>(c)), false);
            }
        }
        break;
    case Dest::ColorTable:
        for (char c : bytes) {
            if (c == ';') {
                if (m_colorSet)
                    m_out.colors.push_back(qRgb(m_red, m_green, m_blue));
                else
                    m_out.colors.push_back(std::nullopt);
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
        }
        break;
    case Dest::Pict:
        for (char c : bytes) {
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                continue; // spaces, and stray characters of a damaged picture
            if (m_pictNibble < 0) {
                m_pictNibble = v;
            } else {
                m_pictData.append(static_cast<char>(m_pictNibble * 16 + v));
                m_pictNibble = -1;
            }
        }
        break;
    case Dest::ListText:
        for (char c : bytes)
            appendChar(codes()[static_cast<std::uint8_t>(c)]);
        break;
    case Dest::FieldInstruction:
        if (m_fieldInstruction.size() < kMaxInstruction)
            for (char c : bytes)
                m_fieldInstruction.append(QChar(codes()[static_cast<std::uint8_t>(c)]));
        break;
    case Dest::Skip:
    case Dest::ShpPict:
    case Dest::Pn:
    case Dest::ListTable:
    case Dest::ListOverrides:
    case Dest::NestTableProps:
        break;
    }
}

void Parser::hexByte(std::uint8_t b)
{
    State &s = top();
    switch (s.dest) {
    case Dest::Normal:
    case Dest::ListText:
        appendChar(text::byteToUnicode(b));
        break;
    case Dest::FontTable:
        fontNameCharacter(text::byteToUnicode(b), true);
        break;
    case Dest::FieldInstruction:
        if (m_fieldInstruction.size() < kMaxInstruction)
            m_fieldInstruction.append(QChar(text::byteToUnicode(b)));
        break;
    default:
        break;
    }
}

void Parser::controlSymbol(char c)
{
    State &s = top();
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (s.dest == Dest::Normal || s.dest == Dest::ListText)
            appendChar(static_cast<char16_t>(c));
        else if (s.dest == Dest::FontTable || s.dest == Dest::FieldInstruction)
            hexByte(static_cast<std::uint8_t>(c));
        return;
    case '~':
        if (s.dest == Dest::Normal || s.dest == Dest::ListText)
            appendChar(0x00A0);
        return;
    case '-':
        if (s.dest == Dest::Normal || s.dest == Dest::ListText)
            appendChar(0x00AD);
        return;
    case '_':
        if (s.dest == Dest::Normal || s.dest == Dest::ListText)
            appendChar(0x2011);
        return;
    case '\n':
        if (s.dest == Dest::Normal)
            endParagraph();
        return;
    default:
        return;
    }
}

// The character of \uN: N counts from -32768 as RTF writes it, and from 0 up to 65535 as some
// writers do; anything else is no character.
char16_t unicodeParam(int n)
{
    if (n < 0)
        n += 65536;
    return n >= 0 && n <= 0xFFFF ? static_cast<char16_t>(n) : char16_t(0xFFFD);
}

// The character a word stands for, in the text and in a field's instruction; 0: none.
char16_t characterOf(Word w)
{
    switch (w) {
    case Word::Tab:
        return u'\t';
    case Word::Line:
        return 0x2028;
    case Word::EmDash:
        return 0x2014;
    case Word::EnDash:
        return 0x2013;
    case Word::Bullet:
        return 0x2022;
    case Word::LQuote:
        return 0x2018;
    case Word::RQuote:
        return 0x2019;
    case Word::LDblQuote:
        return 0x201C;
    case Word::RDblQuote:
        return 0x201D;
    default:
        return 0;
    }
}

void Parser::controlWord(const Token &t)
{
    Word w = lookup(t.text);
    if (w == Word::Bin) {
        const std::size_t n = t.hasParam && t.param > 0 ? static_cast<std::size_t>(t.param) : 0;
        const std::string_view bytes = m_tok.takeBinary(n);
        if (top().dest == Dest::Pict && m_pictNibble < 0)
            m_pictData.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return;
    }
    const bool star = m_starDepth == m_depth;
    if (star)
        m_starDepth = 0;
    const Dest dest = top().dest;
    if (dest == Dest::Skip)
        return;
    if (w == Word::Footnote && dest != Dest::Normal)
        w = Word::SkipDest; // a note only where text is read
    if (star) {
        starredWord(w);
        return;
    }
    switch (dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        fontTableWord(w, t);
        return;
    case Dest::ColorTable:
        colorTableWord(w, t.param);
        return;
    case Dest::Pict:
        pictureWord(w, t);
        return;
    case Dest::ShpPict:
        if (w == Word::Pict)
            enterPicture();
        return;
    case Dest::Pn:
        bulletWord(w);
        return;
    case Dest::ListTable:
        listTableWord(w, t.param);
        return;
    case Dest::ListOverrides:
        listOverrideWord(w, t.param);
        return;
    case Dest::FieldInstruction:
        instructionWord(w, t);
        return;
    case Dest::ListText:
        labelWord(w, t);
        return;
    case Dest::NestTableProps:
        nestTablePropsWord(w, t.param);
        return;
    case Dest::Normal:
        textWord(w, t);
        return;
    }
}

// The state of the group being read, its own also beyond kMaxDepth, where groups share the
// deepest kept group's state. Only a destination or a note asks for it there: a few at most
// stand between the text and a skipped group, so the stack stays bounded.
State &Parser::ownState()
{
    if (top().depth != m_depth) {
        State s = top();
        s.depth = m_depth;
        m_stack.push_back(s);
    }
    return top();
}

void Parser::enter(Dest dest)
{
    if (top().dest != dest)
        ownState().dest = dest;
}

void Parser::enterPicture()
{
    enter(Dest::Pict);
    m_pictNibble = -1;
}

// {\*\word ...}: a destination we do not know is skipped whole.
void Parser::starredWord(Word w)
{
    const bool inText = top().dest == Dest::Normal;
    if (w == Word::Footnote) {
        startNote();
    } else if (w == Word::ShpPict && inText) {
        enter(Dest::ShpPict);
    } else if (w == Word::Pn && inText) {
        enter(Dest::Pn);
    } else if (w == Word::FieldInstruction && inText) {
        enter(Dest::FieldInstruction);
        m_fieldInstruction.clear();
    } else if (w == Word::NestTableProps && inText) {
        enter(Dest::NestTableProps);
        m_nestProps.clear();
    } else if ((w == Word::ListTable || w == Word::ListOverrideTable) && inText) {
        enter(w == Word::ListTable ? Dest::ListTable : Dest::ListOverrides);
        m_listDepth = 0;
    } else {
        enter(Dest::Skip);
    }
}

void Parser::fontTableWord(Word w, const Token &t)
{
    if (w == Word::F) {
        flushFontName();
        m_fontNumber = t.hasParam ? t.param : 0;
        m_fontCharset = 0;
        m_fontOpen = true;
        m_fontName.clear();
        m_fontNameKept = 0;
    } else if (w == Word::FCharset) {
        m_fontCharset = clampInt(t.param, 0, 255);
    } else if (w == Word::Uc) {
        top().uc = clampInt(t.param, 0, 255);
    } else if (w == Word::U && t.hasParam) {
        // A name's character outside the code page; the bytes after it stand for it elsewhere.
        fontNameCharacter(unicodeParam(t.param), true);
        m_skipCount = top().uc;
    } else if (w == Word::SkipDest || w == Word::Pict) {
        enter(Dest::Skip);
    }
}

void Parser::colorTableWord(Word w, int p)
{
    if (w == Word::Red || w == Word::Green || w == Word::Blue) {
        const int v = clampInt(p, 0, 255);
        (w == Word::Red ? m_red : w == Word::Green ? m_green : m_blue) = v;
        m_colorSet = true;
    }
}

void Parser::pictureWord(Word w, const Token &t)
{
    if (w == Word::PictKind) {
        if (!m_pictHasKind) {
            m_pictHasKind = true;
            m_pictHeader = '\\' + QByteArray(t.text.data(), static_cast<qsizetype>(t.text.size()));
            if (t.hasParam)
                m_pictHeader += QByteArray::number(t.param);
        }
    } else if (w == Word::PictProp) {
        const QByteArray word = '\\'
            + QByteArray(t.text.data(), static_cast<qsizetype>(t.text.size()))
            + (t.hasParam ? QByteArray::number(t.param) : QByteArray());
        // The sizes go last, in one order, where the HTML export looks for them.
        const std::string_view sizes[] = { "picw", "pich", "picwgoal", "pichgoal" };
        const auto at = std::find(std::begin(sizes), std::end(sizes), t.text);
        if (at != std::end(sizes))
            m_pictSizes[static_cast<std::size_t>(at - std::begin(sizes))] = word;
        else
            m_pictWords += word;
    }
}

void Parser::bulletWord(Word w)
{
    if (w != Word::PnLvlBlt)
        return;
    // The bullet belongs to the paragraph around the \pn group.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        it->para.bullet = true;
        if (it->dest != Dest::Pn)
            break;
    }
}

void Parser::listTableWord(Word w, int p)
{
    if (w == Word::List) {
        m_listDepth = m_depth;
        m_levelFormats.clear();
        m_listId = 0;
    } else if (w == Word::ListLevel) {
        m_levelFormats.push_back(0);
    } else if (w == Word::LevelNfc && !m_levelFormats.empty()) {
        m_levelFormats.back() = p;
    } else if (w == Word::ListId) {
        m_listId = p;
    }
}

void Parser::listOverrideWord(Word w, int p)
{
    if (w == Word::ListOverride) {
        m_listDepth = m_depth;
        m_listId = 0;
        m_overrideLs = 0;
    } else if (w == Word::ListId) {
        m_listId = p;
    } else if (w == Word::Ls) {
        m_overrideLs = p;
    }
}

void Parser::instructionWord(Word w, const Token &t)
{
    if (w == Word::Pict || w == Word::SkipDest || w == Word::NonShpPict)
        enter(Dest::Skip);
    else if (w == Word::U && t.hasParam && m_fieldInstruction.size() < kMaxInstruction)
        m_fieldInstruction.append(QChar(static_cast<char16_t>(t.param)));
    else if (const char16_t ch = characterOf(w); ch && m_fieldInstruction.size() < kMaxInstruction)
        m_fieldInstruction.append(QChar(ch)); // a tab in an address is written as \tab
    // Bytes after \uN stand for it in older readers.
    if (w == Word::U)
        m_skipCount = top().uc;
}

// The label's own text only: no paragraph ends in it, and nothing else is text.
void Parser::labelWord(Word w, const Token &t)
{
    switch (w) {
    case Word::Pict:
    case Word::SkipDest:
    case Word::NonShpPict:
        enter(Dest::Skip);
        return;
    case Word::Par:
    case Word::Row:
    case Word::NestRow:
    case Word::Cell:
    case Word::NestCell:
    case Word::Chftn:
        return;
    default:
        textWord(w, t);
        return;
    }
}

// A nested table's row properties come after its cells; the row ends with them.
void Parser::nestTablePropsWord(Word w, int p)
{
    switch (w) {
    case Word::TRowD:
    case Word::ClCbPat:
    case Word::CellX:
        readNestedRowProps(w, p);
        break;
    case Word::NestRow:
        shadeNestedRow(top().itap);
        endParagraph();
        break;
    case Word::Pict:
    case Word::SkipDest:
    case Word::NonShpPict:
    case Word::Footnote:
        enter(Dest::Skip);
        break;
    default:
        break;
    }
}

// A word where text is read, or in a label.
void Parser::textWord(Word w, const Token &t)
{
    if (const char16_t ch = characterOf(w)) {
        appendChar(ch);
        return;
    }
    State &s = top();
    CharProps &c = s.chr;
    ParaProps &para = s.para;
    const int p = t.param;
    const bool on = !t.hasParam || p != 0;
    switch (w) {
    case Word::Par:
        endParagraph();
        break;
    // Tables are not kept: a row reads as one paragraph, its cells apart by tabs, also a row of
    // a table inside a cell.
    case Word::NestCell:
        appendChar(u'\t');
        closeRun();
        nestedRow(s.itap).cellEnds.push_back(m_runs->size());
        endNestedRowsBelow(std::clamp(s.itap, 2, kMaxTableDepth));
        break;
    case Word::Cell:
        // LibreOffice ends a nested row that holds another table with \cell words of its own,
        // in the paragraph of the row's last cell: the outer cell goes on after them.
        if (s.itap >= 2 && nestedRowOpen())
            break;
        appendChar(u'\t');
        ++m_cell;
        restartNestedRow();
        break;
    case Word::Row:
        endParagraph();
        m_cell = 0;
        restartNestedRow();
        break;
    case Word::NestRow: // a row without its properties: no shading known
        endParagraph();
        endNestedRowsBelow(std::clamp(s.itap, 2, kMaxTableDepth) - 1);
        break;
    case Word::TRowD:
    case Word::ClCbPat:
    case Word::CellX:
        m_cellShading.read(w, p);
        break;
    case Word::InTbl:
        s.inTable = true;
        break;
    case Word::Itap:
        s.itap = clampInt(p, 0, 1 << 20);
        break;
    case Word::CbPat:
        s.paraShading = clampInt(p, 0, 1 << 20);
        break;
    case Word::Pard:
        para = ParaProps();
        s.paraShading = 0;
        s.inTable = false;
        s.itap = 1;
        break;
    case Word::Plain: {
        const int link = c.link; // a field's result stays its link
        c = CharProps();
        c.link = link;
        break;
    }
    case Word::F:
        c.font = t.hasParam ? p : 0;
        break;
    case Word::Fs:
        c.halfPoints = t.hasParam ? clampInt(p, 1, 3276) : 24;
        break;
    case Word::Cf:
        c.color = clampInt(p, 0, 1 << 20);
        break;
    case Word::Highlight:
        c.highlight = clampInt(p, 0, 1 << 20);
        break;
    case Word::ChCbPat:
        c.shading = clampInt(p, 0, 1 << 20);
        break;
    case Word::B:
        c.bold = on;
        break;
    case Word::I:
        c.italic = on;
        break;
    case Word::Ul:
        c.underline = on;
        break;
    case Word::UlNone:
        c.underline = false;
        break;
    case Word::Strike:
        c.strike = on;
        break;
    case Word::Up:
        c.offset = t.hasParam ? clampInt(p, -3276, 3276) : 6;
        break;
    case Word::Dn:
        c.offset = -(t.hasParam ? clampInt(p, -3276, 3276) : 6);
        break;
    case Word::Ql:
        para.align = 0;
        break;
    case Word::Qr:
        para.align = 1;
        break;
    case Word::Qc:
        para.align = 2;
        break;
    case Word::Qj:
        para.align = 3;
        break;
    case Word::Li:
        para.left = clampInt(p, -31680, 31680);
        break;
    case Word::Fi:
        para.first = clampInt(p, -31680, 31680);
        break;
    case Word::Ri:
        para.right = clampInt(p, -31680, 31680);
        break;
    case Word::Uc:
        s.uc = clampInt(p, 0, 255);
        break;
    case Word::U:
        appendChar(unicodeParam(p));
        m_skipCount = s.uc;
        break;
    case Word::Deff:
        if (m_depth == 1)
            m_out.defaultFont = p;
        break;
    case Word::FontTable:
        enter(Dest::FontTable);
        m_fontOpen = false;
        m_fontNumber = -1;
        break;
    case Word::ColorTable:
        enter(Dest::ColorTable);
        m_out.colors.clear();
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
        break;
    case Word::Pict:
        enterPicture();
        break;
    case Word::NonShpPict:
    case Word::SkipDest:
        enter(Dest::Skip);
        break;
    case Word::ListTable:
        enter(Dest::ListTable);
        m_listDepth = 0;
        break;
    case Word::ListOverrideTable:
        enter(Dest::ListOverrides);
        m_listDepth = 0;
        break;
    case Word::ListText:
    case Word::PnText:
        enter(Dest::ListText);
        m_labelText.clear(); // a paragraph has one label, the last one read
        break;
    case Word::Ls:
        para.list = clampInt(p, 0, 1 << 20);
        break;
    case Word::Ilvl:
        para.level = clampInt(p, 0, 8);
        break;
    case Word::Chftn:
        footnoteMark();
        break;
    case Word::Field:
        s.fieldLink = 0;
        break;
    case Word::FieldInstruction:
        if (s.dest == Dest::Normal) {
            enter(Dest::FieldInstruction);
            m_fieldInstruction.clear();
        } else {
            enter(Dest::Skip);
        }
        break;
    case Word::FieldResult:
        c.link = s.fieldLink;
        break;
    case Word::Footnote:
        startNote();
        break;
    default:
        break;
    }
}

} // namespace

void parseRtf(std::string_view data, Parsed &out, QString &error)
{
    // Room for every paragraph at once: a document of short lines would otherwise move them
    // all a dozen times as the list grows.
    std::size_t breaks = 0;
    for (std::size_t at = data.find("\\par"); at != std::string_view::npos;
         at = data.find("\\par", at + 4)) {
        const char next = at + 4 < data.size() ? data[at + 4] : ' ';
        breaks += !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'));
    }
    out.paragraphs.reserve(breaks + 1);
    Parser parser(data, out);
    parser.run(error);
}

void parsePlain(std::string_view data, Parsed &out)
{
    out.charProps.assign(1, CharProps());
    out.paraProps.assign(1, ParaProps());
    QString &text = out.text;
    text.reserve(static_cast<qsizetype>(data.size()));
    const auto &table = codes();
    qsizetype lineStart = 0;
    const auto endLine = [&] {
        const auto firstRun = static_cast<std::uint32_t>(out.runs.size());
        for (qsizetype at = lineStart; at < text.size(); at += 1 << 30)
            out.runs.push_back(Run {
                at, static_cast<std::int32_t>(std::min<qsizetype>(text.size() - at, 1 << 30)), 0 });
        out.paragraphs.push_back(Paragraph { firstRun, 0, 0 });
        lineStart = text.size();
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            endLine();
            continue;
        }
        if (c != '\0')
            text.append(QChar(table[static_cast<std::uint8_t>(c)]));
    }
    endLine();
}

} // namespace pelapad::rtf::detail
