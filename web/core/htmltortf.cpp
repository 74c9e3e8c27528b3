#include "web/core/htmltortf.h"

#include "platform/color/namedcolors.h"
#include "platform/rtf/facename.h"
#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"

#include "web/core/htmlentities.h"
#include "web/core/htmltags.h"
#include "web/core/htmltext.h"
#include "web/core/pageencoding.h"
#include "web/core/pagemarkup.h"
#include "web/core/sinhalafaces.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace pelapad::web {

namespace {

std::u16string_view u16view(QStringView text)
{
    return { reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) };
}

int hexPair(const QString &colour, int from)
{
    const QString pair = colour.mid(from, 2);
    if (pair.isEmpty())
        return 0;
    bool ok = false;
    const int value = pair.toInt(&ok, 16);
    // toInt accepts a sign; a colour digit pair never has one.
    if (!ok || pair.startsWith(u'+') || pair.startsWith(u'-'))
        return 0;
    return value;
}

// The leading number of a text as the classic Val reads it: blanks skipped, a sign, digits and
// one decimal point; 0 when the text does not start with a number.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (asciiDigit(c.unicode())) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

// Round half to even, as the classic conversions do.
double roundEven(double value)
{
    return std::nearbyint(value);
}

QString numberText(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

// The value of an attribute of the upper-cased tag: from just behind the name up to the first
// of the end characters found (tried in order), searched from the value start plus skip.
QString attributeValue(
    const QString &tag, qsizetype valueStart, std::initializer_list<std::pair<QChar, int>> ends)
{
    for (const auto &[end, skip] : ends) {
        const qsizetype at = tag.indexOf(end, valueStart + skip);
        if (at >= 0)
            return tag.mid(valueStart, at - valueStart);
    }
    return tag.mid(valueStart);
}

// The value of a colour attribute of the upper-cased tag: inside its quotes when it has them
// ("RGB(1, 2, 3)" holds blanks), else up to the first blank or ">".
QString colourAttribute(const QString &tag, qsizetype valueStart)
{
    if (valueStart < tag.size() && (tag[valueStart] == u'"' || tag[valueStart] == u'\'')) {
        const qsizetype end = tag.indexOf(tag[valueStart], valueStart + 1);
        if (end >= 0)
            return tag.mid(valueStart + 1, end - valueStart - 1);
    }
    QString value = attributeValue(tag, valueStart, { { u' ', 0 }, { u'>', 0 } });
    if (value.endsWith(u'/'))
        value.chop(1); // a tag closed in itself, "<td bgcolor=red/>"
    return value;
}

// Where an attribute of the tidied, upper-cased tag starts, the name a word of its own ("TEXT="
// and not the end of "CONTEXT="); -1 when the tag has none.
qsizetype attributeAt(const QString &tag, QStringView name)
{
    for (qsizetype at = tag.indexOf(name); at >= 0; at = tag.indexOf(name, at + 1)) {
        if (at > 0 && tag[at - 1] == u' ')
            return at;
    }
    return -1;
}

// The value of a colour property of a style attribute, up to the end of the property.
QString styleColour(const QString &tag, qsizetype valueStart)
{
    qsizetype end = valueStart;
    while (end < tag.size() && tag[end] != u';' && tag[end] != u'"' && tag[end] != u'\''
        && tag[end] != u'>')
        ++end;
    QString value = tag.mid(valueStart, end - valueStart);
    value.remove(QStringLiteral("!IMPORTANT"));
    return value;
}

bool allHexDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return asciiHexDigit(c.unicode());
    });
}

QString colourDigits(platform::ColorRef colour)
{
    return QStringLiteral("%1%2%3")
        .arg(colour.red(), 2, 16, QChar(u'0'))
        .arg(colour.green(), 2, 16, QChar(u'0'))
        .arg(colour.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

// "RGB(R, G, B)": each component a number from 0 to 255 or a percentage; commas or blanks
// between them, an alpha after them ignored.
std::optional<platform::ColorRef> rgbFunction(QStringView value)
{
    const qsizetype open = value.indexOf(u'(');
    const qsizetype close = value.lastIndexOf(u')');
    const QStringView name = value.left(open).trimmed();
    if (open < 0 || close < open || (name != u"RGB" && name != u"RGBA"))
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral("[\\s,/]+"));
    const QStringList parts
        = value.mid(open + 1, close - open - 1).toString().split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts.size() > 4)
        return std::nullopt;
    int rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        QString part = parts[i];
        const bool percent = part.endsWith(u'%');
        if (percent)
            part.chop(1);
        bool ok = false;
        double number = part.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        if (percent)
            number = number * 255 / 100;
        rgb[i] = static_cast<int>(std::lround(std::clamp(number, 0.0, 255.0)));
    }
    return platform::ColorRef::fromRgb(rgb[0], rgb[1], rgb[2]);
}

// A colour as a browser reads it: a name, "#RGB", "RGB(R, G, B)", or hexadecimal digits (read
// in pairs, "#" or not, as pages have always been read). The key of its colour-table entry;
// nothing for a value that names no colour, which a browser ignores.
std::optional<QString> colourKey(QString value)
{
    value.remove(u'"');
    value = value.trimmed();
    if (const auto rgb = rgbFunction(value))
        return colourDigits(*rgb);
    if (const auto named = platform::namedColor(u16view(value)))
        return colourDigits(*named);
    if (value.size() == 4 && value.startsWith(u'#') && allHexDigits(QStringView(value).mid(1))) {
        QString digits;
        for (const QChar c : QStringView(value).mid(1))
            digits += QString(2, c);
        return digits;
    }
    value.remove(u'#');
    if (!allHexDigits(value))
        return std::nullopt;
    return value;
}

// One character for an RTF group, its byte decided first and then escaped: \ \{ \} for those
// bytes, \'hh for a control byte, \uN? for a character the code page lacks. No character makes
// a control word or a group.
void appendRtfCharacter(QString &out, char32_t ch)
{
    if (ch > 0xFFFF) {
        appendRtfCharacter(out, char32_t(QChar::highSurrogate(ch)));
        appendRtfCharacter(out, char32_t(QChar::lowSurrogate(ch)));
        return;
    }
    const auto byte = text::unicodeToByte(ch);
    if (!byte) {
        out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(ch));
    } else if (*byte == '\\' || *byte == '{' || *byte == '}') {
        out += u'\\';
        out += QLatin1Char(char(*byte));
    } else if (*byte < 0x20) {
        out += QStringLiteral("\\'%1").arg(int(*byte), 2, 16, QChar(u'0'));
    } else {
        out += QChar(text::byteToUnicode(*byte));
    }
}

// The names of HTML's elements, those of old pages too, sorted.
constexpr QStringView kElementNames[] = { u"a", u"abbr", u"acronym", u"address", u"applet", u"area",
    u"article", u"aside", u"audio", u"b", u"base", u"basefont", u"bdi", u"bdo", u"bgsound", u"big",
    u"blink", u"blockquote", u"body", u"br", u"button", u"canvas", u"caption", u"center", u"cite",
    u"code", u"col", u"colgroup", u"data", u"datalist", u"dd", u"del", u"details", u"dfn",
    u"dialog", u"dir", u"div", u"dl", u"dt", u"em", u"embed", u"fieldset", u"figcaption", u"figure",
    u"font", u"footer", u"form", u"frame", u"frameset", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6",
    u"head", u"header", u"hgroup", u"hr", u"html", u"i", u"iframe", u"image", u"img", u"input",
    u"ins", u"isindex", u"kbd", u"keygen", u"label", u"legend", u"li", u"link", u"listing", u"main",
    u"map", u"mark", u"marquee", u"math", u"menu", u"menuitem", u"meta", u"meter", u"multicol",
    u"nav", u"nextid", u"nobr", u"noembed", u"noframes", u"noscript", u"object", u"ol", u"optgroup",
    u"option", u"output", u"p", u"param", u"picture", u"plaintext", u"pre", u"progress", u"q",
    u"rb", u"rp", u"rt", u"rtc", u"ruby", u"s", u"samp", u"script", u"search", u"section",
    u"select", u"slot", u"small", u"source", u"spacer", u"span", u"strike", u"strong", u"style",
    u"sub", u"summary", u"sup", u"svg", u"table", u"tbody", u"td", u"template", u"textarea",
    u"tfoot", u"th", u"thead", u"time", u"title", u"tr", u"track", u"tt", u"u", u"ul", u"var",
    u"video", u"wbr", u"xmp" };

// A link's address as the document shows it, between "<" and ">". The web export takes that
// as mark-up, so the address is written so that, read as a tag, it carries nothing but itself:
// no element of HTML, no comment, no document tag, no attribute. Blanks, quotes, angle
// brackets, "/" and "=" are percent-encoded, so that the whole address is the tag's name (a
// placeholder in it is filled as a tag takes it); a relative address whose first part would be
// an element's or a document tag's name, or would open a comment, gets "./" in front.
QString shownAddress(QStringView address)
{
    QString out;
    out.reserve(address.size() + 2);
    // Up to its first "/", the address is a tag's name.
    const qsizetype slash = address.indexOf(u'/');
    const QString first = (slash < 0 ? address : address.left(slash)).toString().toLower();
    if (first.startsWith(u'!')
        || std::binary_search(std::begin(kElementNames), std::end(kElementNames), first)
        || isDocumentTagName(u16view(first)))
        out += QStringLiteral("./");
    for (qsizetype i = 0; i < address.size(); ++i) {
        const char16_t c = address[i].unicode();
        // A "/" in a tag's name starts its attributes.
        const bool encode = c <= 0x20 || c == 0x7F || c == u'"' || c == u'\'' || c == u'`'
            || c == u'<' || c == u'>' || c == u'=' || c == u'/';
        if (encode)
            out += QStringLiteral("%%1").arg(int(c), 2, 16, QChar(u'0')).toUpper();
        else
            out += QChar(c);
    }
    return out;
}

// A face name for the font table, written so that the document holds it as it is: the name the
// text was judged in.
QString rtfFaceName(const QString &name)
{
    return QString::fromStdString(rtf::faceNameRtf(u16view(name)));
}

// The name of the upper-cased tag ("<TD ...>", "</P>", "<BR/>"): "TD", "P", "BR".
QStringView tagName(QStringView tag)
{
    qsizetype i = 1;
    if (i < tag.size() && tag[i] == u'/')
        ++i;
    const qsizetype start = i;
    while (i < tag.size() && ((tag[i] >= u'A' && tag[i] <= u'Z') || asciiDigit(tag[i].unicode())))
        ++i;
    return tag.mid(start, i - start);
}

// A tag as its attributes are read: line breaks and tabs are blanks, or nothing inside a quoted
// value (as in an address), and no blank stands beside an "=": a browser reads
// "HREF =\r\n\"X\"" like "HREF=\"X\"".
QString tidyTag(QStringView tag)
{
    QString out;
    out.reserve(tag.size());
    bool quoted = false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        QChar c = tag[i];
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == u'\f') {
            if (quoted)
                continue;
            c = u' ';
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u' ' && !quoted) {
            qsizetype j = i + 1;
            while (j < tag.size()
                && (tag[j] == u' ' || tag[j] == u'\r' || tag[j] == u'\n' || tag[j] == u'\t'))
                ++j;
            if ((j < tag.size() && tag[j] == u'=') || out.endsWith(u'='))
                continue;
        }
        out += c;
    }
    return out;
}

bool oneOf(QStringView name, std::initializer_list<QStringView> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements a browser shows as blocks of their own: their start and end end a paragraph.
bool isBlock(QStringView name)
{
    return oneOf(name,
        { u"P", u"DIV", u"LI", u"TR", u"H1", u"H2", u"H3", u"H4", u"H5", u"H6", u"PRE",
            u"BLOCKQUOTE", u"TABLE", u"UL", u"OL", u"DL", u"DT", u"DD", u"HR", u"ADDRESS",
            u"ARTICLE", u"ASIDE", u"CAPTION", u"CENTER", u"DETAILS", u"DIR", u"FIELDSET",
            u"FIGCAPTION", u"FIGURE", u"FOOTER", u"FORM", u"HEADER", u"LEGEND", u"MAIN", u"MENU",
            u"NAV", u"SECTION", u"SUMMARY", u"XMP", u"PLAINTEXT" });
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// How a browser reads the content of an element that holds no mark-up: up to its end tag with
// references decoded (RCDATA) or as written (RAWTEXT), or all the rest of the page as written
// (PLAINTEXT); and whether the page shows it.
enum class RawText { References, AsWritten, ToTheEnd };

struct RawElement
{
    QStringView name;
    RawText reading;
    bool shown;
};

constexpr RawElement kRawElements[] = {
    { u"TITLE", RawText::References, false },
    { u"TEXTAREA", RawText::References, true },
    { u"SCRIPT", RawText::AsWritten, false },
    { u"STYLE", RawText::AsWritten, false },
    { u"XMP", RawText::AsWritten, true },
    // What a browser with frames and embedded objects shows in their place.
    { u"IFRAME", RawText::AsWritten, false },
    { u"NOEMBED", RawText::AsWritten, false },
    { u"NOFRAMES", RawText::AsWritten, false },
    { u"PLAINTEXT", RawText::ToTheEnd, true },
};

const RawElement *rawElement(QStringView name)
{
    const auto at = std::find_if(std::begin(kRawElements), std::end(kRawElements),
        [name](const RawElement &e) { return e.name == name; });
    return at == std::end(kRawElements) ? nullptr : at;
}

// Where the content of a raw element that starts at from ends: at its own end tag, "</" and its
// name in any case followed by a blank, "/" or ">"; the end of the page when it has none.
qsizetype rawTextEnd(QStringView source, qsizetype from, const RawElement &raw)
{
    if (raw.reading == RawText::ToTheEnd)
        return source.size();
    for (qsizetype at = source.indexOf(u"</", from); at >= 0; at = source.indexOf(u"</", at + 2)) {
        const qsizetype after = at + 2 + raw.name.size();
        if (after < source.size()
            && source.mid(at + 2, raw.name.size()).compare(raw.name, Qt::CaseInsensitive) == 0
            && (isBlank(source[after]) || source[after] == u'/' || source[after] == u'>'))
            return at;
    }
    return source.size();
}

// A "<" that a browser reads as the start of a tag or a comment; any other "<" is text.
bool startsTag(QStringView source, qsizetype at)
{
    if (at + 1 >= source.size())
        return false;
    return opensTag(source[at + 1].unicode());
}

// What the document holds for a paragraph end.
constexpr char32_t kParagraphEnd = 0x2029;

class Converter
{
public:
    explicit Converter(const HtmlImportProgress &progress)
        : m_progress(progress)
    {
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            m_fontIndex.insert(m_fonts[i], int(i));
        for (qsizetype i = 0; i < m_colours.size(); ++i)
            m_colourIndex.insert(m_colours[i], int(i));
    }

    QByteArray convert(QString source)
    {
        normalise(source);
        scan(source);
        QString rtf = QStringLiteral("{\\rtf1\\ansi");
        rtf += fontTable();
        rtf += QStringLiteral("\r\n");
        rtf += colourTable();
        rtf += QStringLiteral("\r\n\\pard\\plain\\tx0");
        rtf += m_body;
        rtf += u'}';
        return text::encodeText(rtf);
    }

private:
    static void normalise(QString &source)
    {
        source.replace(QStringLiteral("<STRONG>"), QStringLiteral("<B>"));
        source.replace(QStringLiteral("</STRONG>"), QStringLiteral("</B>"));
        source.replace(QStringLiteral("<EM>"), QStringLiteral("<I>"));
        source.replace(QStringLiteral("</EM>"), QStringLiteral("</I>"));
    }

    // One forward scan: text, then a tag, a comment or a hidden element's content, and so on.
    void scan(const QString &source)
    {
        const QStringView all(source);
        const qsizetype length = all.size();
        qsizetype at = 0;
        while (at < length) {
            report(at, length);
            qsizetype open = all.indexOf(u'<', at);
            while (open >= 0 && !startsTag(all, open))
                open = all.indexOf(u'<', open + 1);
            const qsizetype runEnd = open < 0 ? length : open;
            if (runEnd > at)
                textRun(all.mid(at, runEnd - at));
            if (open < 0)
                break;
            if (all.mid(open, 4) == u"<!--") {
                at = qsizetype(commentEnd(u16view(all), std::size_t(open)));
                continue;
            }
            const qsizetype close = all.indexOf(u'>', open);
            if (close < 0)
                break; // a last tag without ">": the conversion ends with what it has
            at = close + 1;
            if (const RawElement *raw = tag(all.mid(open, close - open + 1))) {
                const qsizetype end = rawTextEnd(all, at, *raw);
                if (raw->shown)
                    rawText(all.mid(at, end - at), *raw);
                at = end;
            }
        }
        report(length, length);
    }

    void report(qsizetype at, qsizetype length)
    {
        if (!m_progress || length == 0)
            return;
        const int percent = static_cast<int>(at * 100 / length);
        if (percent != m_lastPercent) {
            m_lastPercent = percent;
            m_progress(percent);
        }
    }

    // A tag's effects; for an element that holds no mark-up, how its content reads.
    const RawElement *tag(QStringView written)
    {
        const QString tag = tidyTag(text::upperCodes(written));
        const bool closing = tag.size() > 1 && tag[1] == u'/';
        const QStringView name = tagName(tag);
        const RawElement *raw = closing ? nullptr : rawElement(name);
        if (raw && !raw->shown)
            return raw;
        if (m_inHead) {
            // The head ends at its end tag, or where the body's content starts without one.
            if (name == u"HEAD" && closing) {
                m_inHead = false;
                return nullptr;
            }
            const RawElement *hidden = rawElement(name);
            if (name.isEmpty() || (hidden && !hidden->shown)
                || oneOf(name, { u"HEAD", u"META", u"LINK", u"BASE", u"NOSCRIPT", u"TEMPLATE" }))
                return nullptr;
            m_inHead = false;
        }
        if (name == u"HEAD") {
            m_inHead = !closing;
            return nullptr;
        }
        if (name == u"BR") {
            lineEnd();
        } else if (isBlock(name)) {
            paragraphEnd();
            if (name == u"TR" || name == u"TABLE")
                m_cellInRow = false;
            if (name == u"PRE") {
                m_pre = closing ? std::max(0, m_pre - 1) : m_pre + 1;
                m_skipNewline = !closing;
            }
        } else if (!closing && (name == u"TD" || name == u"TH")) {
            cellStart();
        }
        tagTable(tag);
        if (tag.contains(QStringLiteral("FONT")) && !closing)
            fontAttributes(tag);
        const int background = backgroundAttributes(tag);
        if (name == u"BODY" && !closing)
            pageColours(tag, background);
        linkAttribute(tag, name == u"A" && !closing);
        if (name == u"A" && closing && m_inLink) {
            // The link colour ends with the link.
            m_inLink = false;
            m_body += QStringLiteral("\\cf%1").arg(m_textColour);
        }
        return raw;
    }

    void tagTable(const QString &tag)
    {
        static const std::pair<const char16_t *, const char16_t *> table[] = {
            { u"<B>", u"\\b1" },
            { u"</B>", u"\\b0" },
            { u"<I>", u"\\i1" },
            { u"</I>", u"\\i0" },
            { u"<U>", u"\\ul1" },
            { u"</U>", u"\\ul0" },
        };
        for (const auto &[name, output] : table) {
            if (tag == QStringView(name)) {
                m_body += QStringView(output);
                return;
            }
        }
        if (tag == u"</FONT>") {
            // The page's colours come back with the rest of the text's format.
            m_body += QStringLiteral("\\plain\\cf%1").arg(m_pageText);
            m_face = 0;
            if (m_pageBackground > 0)
                m_body += QStringLiteral("\\highlight%1").arg(m_pageBackground);
            m_textColour = m_pageText;
            m_fontClosed = true;
        }
    }

    // A line break: always a paragraph end, an empty line too.
    void lineEnd()
    {
        hold(kParagraphEnd, u"\r\n\\par");
        m_hasContent = false;
        m_leading = true;
        m_pendingBlank = false;
        m_cellInRow = false;
    }

    // The start or end of a block ends the paragraph that has text; blocks in a row make no
    // empty paragraphs.
    void paragraphEnd()
    {
        if (m_hasContent)
            lineEnd();
        m_leading = true;
        m_pendingBlank = false;
    }

    void cellStart()
    {
        if (m_cellInRow) {
            hold(U'\t', u"\\tab");
            m_hasContent = true;
        }
        m_cellInRow = true;
        m_leading = true;
        m_pendingBlank = false;
    }

    void fontAttributes(const QString &tag)
    {
        m_fontClosed = false;
        qsizetype at = tag.indexOf(QStringLiteral("FACE="));
        if (at < 0) {
            m_faceGiven = false;
        } else {
            m_faceGiven = true;
            QString face = attributeValue(tag, at + 5, { { u'"', 1 }, { u' ', 0 }, { u'>', 0 } });
            face.remove(u'"');
            if (!face.isEmpty()) {
                auto it = m_fontIndex.constFind(face);
                if (it == m_fontIndex.cend()) {
                    it = m_fontIndex.insert(face, int(m_fonts.size()));
                    m_fonts << face;
                    if (m_firstAddedFace.isEmpty())
                        m_firstAddedFace = face;
                }
                m_face = *it;
                m_body += QStringLiteral("\\f%1").arg(m_face);
            }
        }
        at = tag.indexOf(QStringLiteral("SIZE="));
        if (at >= 0) {
            QString size = attributeValue(tag, at + 5, { { u' ', 0 }, { u'>', 0 } });
            size.remove(u'"');
            if (!size.isEmpty()) {
                const double halfPoints = roundEven(HTMLSizeToRTF(size).toDouble());
                if (halfPoints >= std::numeric_limits<qint16>::min()
                    && halfPoints <= std::numeric_limits<qint16>::max())
                    m_size = static_cast<int>(halfPoints);
            }
        }
        at = tag.indexOf(QStringLiteral("COLOR="));
        if (at >= 0) {
            if (const auto colour = colourKey(colourAttribute(tag, at + 6))) {
                m_textColour = colourIndex(*colour);
                m_body += QStringLiteral("\\cf%1").arg(m_textColour);
            }
        }
    }

    // The body's text colour ("TEXT=") and background: the text's own until the page changes
    // them, after every reset too.
    void pageColours(const QString &tag, int background)
    {
        if (background > 0)
            m_pageBackground = background;
        const qsizetype at = attributeAt(tag, QStringLiteral("TEXT="));
        if (at < 0)
            return;
        if (const auto colour = colourKey(colourAttribute(tag, at + 5))) {
            m_pageText = colourIndex(*colour);
            m_textColour = m_pageText;
            m_body += QStringLiteral("\\cf%1").arg(m_textColour);
        }
    }

    // The colour number of the last background given, 0 for none.
    int backgroundAttributes(const QString &tag)
    {
        int given = 0;
        for (const QString &name : { QStringLiteral("STYLE=\"BACKGROUND-COLOR:"),
                 QStringLiteral("BACK="), QStringLiteral("BGCOLOR=") }) {
            const qsizetype at = tag.indexOf(name);
            if (at < 0)
                continue;
            const qsizetype start = at + name.size();
            const auto colour = colourKey(
                name.endsWith(u':') ? styleColour(tag, start) : colourAttribute(tag, start));
            if (colour) {
                given = colourIndex(*colour);
                m_body += QStringLiteral("\\highlight%1").arg(given);
            }
        }
        return given;
    }

    // The address in front of the link's text, in the link colour. An anchor's text keeps that
    // colour up to its end tag; after any other tag the text's own colour comes back at once.
    void linkAttribute(const QString &tag, bool anchor)
    {
        const qsizetype at = tag.indexOf(QStringLiteral("HREF="));
        if (at < 0)
            return;
        const qsizetype start = at + 5;
        const qsizetype end = tag.indexOf(u'"', start + 1);
        if (end < 0)
            return;
        const QString address = tag.mid(start + 1, end - start - 1);
        if (address.isEmpty())
            return;
        m_body += QStringLiteral("\\ul1\\cf%1").arg(colourIndex(QStringLiteral("0000ff")));
        // The address's own "<" and ">" are the import's, which no text of the page can open.
        for (const char32_t c : (u'<' + shownLinkAddress(address) + u'>').toUcs4()) {
            m_rtf.resize(0);
            appendRtfCharacter(m_rtf, c);
            hold(publishedCharacter(c), m_rtf);
        }
        m_body += QStringLiteral("\\ul0");
        m_inLink = anchor;
        if (!anchor)
            m_body += QStringLiteral("\\cf%1").arg(m_textColour);
    }

    // The content of a raw element that the page shows: text, its white space kept, the line
    // break right after "<textarea>" none.
    void rawText(QStringView content, const RawElement &raw)
    {
        ++m_pre;
        m_skipNewline = raw.name == u"TEXTAREA";
        textRun(content, raw.reading == RawText::References);
        m_skipNewline = false;
        --m_pre;
    }

    // Text between tags, as a browser shows it: references decoded, unless it is shown as
    // written; outside "pre" every run of white space one blank, none at the start or end of a
    // paragraph or a cell.
    void textRun(QStringView run, bool references = true)
    {
        if (m_inHead) {
            if (std::all_of(run.begin(), run.end(), isBlank))
                return;
            m_inHead = false;
        }
        m_runStarted = false;
        const std::u16string_view view = u16view(run);
        for (std::size_t i = 0; i < view.size(); ++i) {
            const char16_t ch = view[i];
            if (m_pre > 0 && (ch == u'\r' || ch == u'\n')) {
                if (ch == u'\r' && i + 1 < view.size() && view[i + 1] == u'\n')
                    ++i;
                if (!m_skipNewline)
                    preLineEnd();
                m_skipNewline = false;
                continue;
            }
            m_skipNewline = false;
            if (ch != u'&' || !references) {
                character(ch);
                continue;
            }
            const CharacterReference ref = characterReference(view.substr(i));
            if (ref.length == 0) {
                character(ch);
                continue;
            }
            runStart();
            if (ref.character == U'<' && markupFace()) {
                // A "<" the page writes as a reference stays one, as written, where the web
                // export takes the text as mark-up: there it shows "<" again. With its ";", so
                // that what follows never runs into it ("&#60" and "1" are not "&#601").
                const std::u16string_view written = view.substr(i, ref.length);
                for (const char16_t c : written)
                    write(c, false);
                if (!written.ends_with(u';'))
                    write(U';', false);
            } else if (ref.character == U'\n' && m_pre > 0) {
                preLineEnd();
            } else {
                // A reference for white space is white space, as a browser shows it.
                character(ref.character == U'\r' ? U' ' : ref.character);
                if (ref.second != 0)
                    character(ref.second);
            }
            i += ref.length - 1;
        }
    }

    // One character of the page's text, decoded, as a browser shows it: outside "pre" white
    // space is a blank; a control character shows nothing.
    void character(char32_t ch)
    {
        if (ch == U'\t' && m_pre > 0) {
            runStart();
            hold(U'\t', u"\\tab ");
            m_hasContent = true;
        } else if (ch <= 0xFFFF && isBlank(QChar(char16_t(ch)))) {
            if (m_pre > 0)
                write(U' ', true);
            else
                m_pendingBlank = true;
        } else if (ch < 0x20 || ch == 0x7F) {
            return;
        } else {
            write(ch == 0xA0 ? U' ' : ch, true); // a non-breaking space is a blank that stays
        }
    }

    void runStart()
    {
        if (m_runStarted)
            return;
        m_runStarted = true;
        if (!m_faceGiven && m_fontClosed) {
            m_face = m_fontIndex.value(m_firstAddedFace, 0);
            m_body += QStringLiteral("\\f%1").arg(m_face);
        }
        m_body += QStringLiteral("\\fs%1 ").arg(m_size);
    }

    // A character of the text, after the blank that goes before it.
    void write(char32_t ch, bool fromPage)
    {
        runStart();
        if (m_pendingBlank && !m_leading)
            hold(U' ', u" ");
        m_pendingBlank = false;
        m_leading = false;
        m_hasContent = true;
        m_rtf.resize(0);
        appendRtfCharacter(m_rtf, ch);
        hold(publishedCharacter(ch), m_rtf, fromPage);
    }

    // Every character the document will hold is written here: held is that character (a
    // paragraph end is U+2029), rtf how it is written. In a face whose text the web export takes
    // as mark-up, a "<" or "&" of the page's text that what the document holds after it would
    // make a tag or a reference there becomes a reference itself, so the page shows what it
    // showed.
    void hold(char32_t held, QStringView rtf, bool fromPage = false)
    {
        const std::string_view reference = markReference(m_watch.next(held));
        if (!reference.empty())
            m_body.replace(
                m_markAt, 1, QString::fromLatin1(reference.data(), qsizetype(reference.size())));
        const qsizetype at = m_body.size();
        m_body += rtf;
        if (fromPage && opensMarkup(held, true) && markupFace()) {
            m_markAt = at;
            m_watch.watch(held);
        }
    }

    // Whether the web export takes the text of the face in use as mark-up: all but Sinhala faces.
    bool markupFace()
    {
        const QString &face = m_fonts[m_face];
        auto it = m_markupFaces.constFind(face);
        if (it == m_markupFaces.cend())
            it = m_markupFaces.insert(face, !isSinhalaFace(face));
        return *it;
    }

    void preLineEnd()
    {
        runStart();
        hold(kParagraphEnd, u"\r\n\\par ");
        m_hasContent = false;
    }

    int colourIndex(const QString &colour)
    {
        auto it = m_colourIndex.constFind(colour);
        if (it == m_colourIndex.cend()) {
            it = m_colourIndex.insert(colour, int(m_colours.size()));
            m_colours << colour;
        }
        return *it + 1;
    }

    QString fontTable() const
    {
        QString table = QStringLiteral("\\deff0{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            table += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}")
                         .arg(i)
                         .arg(rtfFaceName(m_fonts[i]));
        table += u'}';
        return table;
    }

    QString colourTable() const
    {
        QString table = QStringLiteral("{\\colortbl ;");
        for (const QString &c : m_colours)
            table += QStringLiteral("\\red%1\\green%2\\blue%3;")
                         .arg(HexRed(c))
                         .arg(HexGreen(c))
                         .arg(HexBlue(c));
        table += u'}';
        return table;
    }

    const HtmlImportProgress &m_progress;
    int m_lastPercent = -1;
    QString m_body;
    QString m_rtf; // one character as RTF, on its way into the body
    QStringList m_fonts { QStringLiteral("Times New Roman"), QStringLiteral("MS Sans Serif") };
    QStringList m_colours { QStringLiteral("000000"), QStringLiteral("ff0000"),
        QStringLiteral("00ff00"), QStringLiteral("0000ff") };
    QHash<QString, int> m_fontIndex; // of each face its first position in m_fonts
    QHash<QString, int> m_colourIndex;
    int m_size = 24;
    int m_textColour = 0; // the text's colour number outside links; 0 is the automatic one
    int m_pageText = 1; // the colour a reset gives the text: the body's, else black
    int m_pageBackground = 0; // the body's background, 0 for none
    bool m_inLink = false; // the text is in the link colour up to the link's end tag
    bool m_faceGiven = false;
    bool m_fontClosed = false;
    QString m_firstAddedFace;
    bool m_inHead = false;
    int m_pre = 0; // open "pre" elements
    bool m_skipNewline = false; // the line break right after "<pre>" shows nothing
    bool m_runStarted = false; // the run's size went out
    bool m_hasContent = false; // the paragraph has text
    bool m_leading = true; // at the start of a paragraph or cell: blanks show nothing
    bool m_pendingBlank = false;
    bool m_cellInRow = false;
    int m_face = 0; // the face of the text, in m_fonts
    QHash<QString, bool> m_markupFaces;
    MarkupWatch m_watch; // over the "<" or "&" of the text at m_markAt
    qsizetype m_markAt = -1;
};

// The page's text in the encoding a browser finds for it; Windows-1252 when it names none, as
// for the encodings the import does not read. x-user-defined pages hold the font's codes, which
// the code page gives as they are.
QString decodeHtml(const QByteArray &bytes)
{
    const SniffedEncoding sniffed
        = sniffPageEncoding(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    const QByteArrayView text = QByteArrayView(bytes).sliced(qsizetype(sniffed.bom));
    switch (sniffed.encoding.value_or(PageEncoding::Windows1252)) {
    case PageEncoding::Utf8:
        return QString::fromUtf8(text);
    case PageEncoding::Utf16Le:
        return QStringDecoder(QStringDecoder::Utf16LE)(text);
    case PageEncoding::Utf16Be:
        return QStringDecoder(QStringDecoder::Utf16BE)(text);
    case PageEncoding::Windows1252:
    case PageEncoding::UserDefined:
    case PageEncoding::Other:
        break;
    }
    return text::decodeBytes(text);
}

} // namespace

int HexRed(const QString &colour)
{
    return hexPair(colour, 0);
}

int HexGreen(const QString &colour)
{
    return hexPair(colour, 2);
}

int HexBlue(const QString &colour)
{
    return hexPair(colour, 4);
}

int IndexOfEntry(const QStringList &list, const QString &value)
{
    const qsizetype at = list.indexOf(value);
    return at < 0 ? 0 : static_cast<int>(at);
}

QString HTMLSizeToRTF(const QString &size)
{
    static const char16_t *const table[] = { u"15", u"20", u"24", u"27", u"36", u"48", u"72" };
    if (size.size() == 1 && size[0] >= u'1' && size[0] <= u'7')
        return QString::fromUtf16(table[size[0].unicode() - u'1']);
    const double value = roundEven(leadingNumber(size) * 10) / 10;
    return numberText(value * 2);
}

QByteArray HTMLToRTF(const QString &html, const HtmlImportProgress &progress)
{
    return Converter(progress).convert(html);
}

QString shownLinkAddress(const QString &href)
{
    // The address is written as the characters the document will hold, so that no symbol code
    // stands for a "<" or a quote there.
    QString held;
    const QString decoded = QString::fromStdU16String(
        decodedReferences(u16view(text::lowerCodes(href)), Context::Attribute));
    for (const char32_t c : decoded.toUcs4()) {
        const char32_t h = publishedCharacter(c);
        held += QString::fromUcs4(&h, 1);
    }
    return shownAddress(held);
}

QString readHtmlFileText(const QByteArray &bytes)
{
    const QString all = decodeHtml(bytes);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = all.split(lineBreak);
    QString joined;
    joined.reserve(all.size() + lines.size() * 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i + 1 == lines.size() && lines[i].isEmpty())
            break; // the file's last line break
        joined += lines[i];
        joined += QStringLiteral("\r\n");
    }
    return joined;
}

} // namespace pelapad::web
