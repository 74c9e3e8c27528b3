#include "web/core/htmltortf.h"

#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace pelapad::web {

namespace {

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
        if (c.isDigit() && c.unicode() < 128) {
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
QString attributeValue(const QString &tag, qsizetype valueStart, std::initializer_list<std::pair<QChar, int>> ends)
{
    for (const auto &[end, skip] : ends) {
        const qsizetype at = tag.indexOf(end, valueStart + skip);
        if (at >= 0)
            return tag.mid(valueStart, at - valueStart);
    }
    return tag.mid(valueStart);
}

// Escapes a text for an RTF group: \ { } escaped; characters the code page has not become \uN?.
QString rtfText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else {
            if (text::unicodeToByte(u))
                out += c;
            else
                out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
    }
    return out;
}

// A face name for the font table: escaped, and without ";" (which would end the entry).
QString rtfFaceName(QString name)
{
    name.remove(u';');
    return rtfText(name);
}

class Converter
{
public:
    explicit Converter(const HtmlImportProgress &progress)
        : m_progress(progress)
    {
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
        source.replace(QStringLiteral("\r\n"), QString());
        source.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        source.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    }

    void scan(const QString &source)
    {
        const qsizetype length = source.size();
        qsizetype from = 0;
        int lastPercent = -1;
        for (qsizetype pass = 1; pass <= length; ++pass) {
            if (m_progress) {
                const int percent = static_cast<int>(pass * 100 / length);
                if (percent != lastPercent) {
                    lastPercent = percent;
                    m_progress(percent);
                }
            }
            const qsizetype open = source.indexOf(u'<', from);
            if (open < 0)
                return;
            const qsizetype close = source.indexOf(u'>', open);
            if (close < 0)
                return; // a last "<" without ">": the conversion ends with what it has
            const QString tag = text::upperCodes(QStringView(source).mid(open, close - open + 1));
            tagTable(tag);
            if (tag.contains(QStringLiteral("FONT")) && tag.size() > 1 && tag[1] != u'/')
                fontAttributes(tag);
            backgroundAttributes(tag);
            linkAttribute(tag);
            const qsizetype next = source.indexOf(u'<', close);
            if (next < 0)
                return;
            if (next - close > 1)
                textRun(QStringView(source).mid(close + 1, next - close - 1));
            from = next;
        }
    }

    void tagTable(const QString &tag)
    {
        static const std::pair<const char16_t *, const char16_t *> table[] = {
            {u"<B>", u"\\b1"}, {u"</B>", u"\\b0"}, {u"<I>", u"\\i1"}, {u"</I>", u"\\i0"},
            {u"<U>", u"\\ul1"}, {u"</U>", u"\\ul0"}, {u"<BR>", u"\r\n\\par"}, {u"</P>", u"\r\n\\par"},
        };
        for (const auto &[name, output] : table) {
            if (tag == QStringView(name)) {
                m_body += QStringView(output);
                return;
            }
        }
        if (tag == u"</FONT>") {
            m_body += QStringLiteral("\\plain\\cf1");
            m_fontClosed = true;
        }
    }

    void fontAttributes(const QString &tag)
    {
        m_fontClosed = false;
        qsizetype at = tag.indexOf(QStringLiteral("FACE="));
        if (at < 0) {
            m_faceGiven = false;
        } else {
            m_faceGiven = true;
            QString face = attributeValue(tag, at + 5, {{u'"', 1}, {u' ', 0}, {u'>', 0}});
            face.remove(u'"');
            if (!face.isEmpty()) {
                if (!m_fonts.contains(face)) {
                    m_fonts << face;
                    if (m_firstAddedFace.isEmpty())
                        m_firstAddedFace = face;
                }
                m_body += QStringLiteral("\\f%1").arg(IndexOfEntry(m_fonts, face));
            }
        }
        at = tag.indexOf(QStringLiteral("SIZE="));
        if (at >= 0) {
            QString size = attributeValue(tag, at + 5, {{u' ', 0}, {u'>', 0}});
            size.remove(u'"');
            if (!size.isEmpty()) {
                const double halfPoints = roundEven(HTMLSizeToRTF(size).toDouble());
                if (halfPoints >= std::numeric_limits<qint16>::min() && halfPoints <= std::numeric_limits<qint16>::max())
                    m_size = static_cast<int>(halfPoints);
            }
        }
        at = tag.indexOf(QStringLiteral("COLOR="));
        if (at >= 0) {
            QString colour = attributeValue(tag, at + 6, {{u' ', 0}, {u'>', 0}});
            colour.remove(u'"');
            colour.remove(u'#');
            if (!colour.isEmpty())
                m_body += QStringLiteral("\\cf%1").arg(colourIndex(colour));
        }
    }

    void backgroundAttributes(const QString &tag)
    {
        for (const QString &name : {QStringLiteral("STYLE=\"BACKGROUND-COLOR:"), QStringLiteral("BACK="),
                 QStringLiteral("BGCOLOR=")}) {
            const qsizetype at = tag.indexOf(name);
            if (at < 0)
                continue;
            QString colour = attributeValue(tag, at + name.size(), {{u' ', 0}, {u'>', 0}});
            colour.remove(u'"');
            colour.remove(u' ');
            colour.remove(u'#');
            if (!colour.isEmpty())
                m_body += QStringLiteral("\\highlight%1").arg(colourIndex(colour));
        }
    }

    void linkAttribute(const QString &tag)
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
        m_body += QStringLiteral("\\ul1\\cf%1<").arg(IndexOfEntry(m_colours, QStringLiteral("0000ff")) + 1);
        m_body += rtfText(text::lowerCodes(address));
        m_body += QStringLiteral(">\\ul0");
    }

    void textRun(QStringView run)
    {
        if (!m_faceGiven && m_fontClosed)
            m_body += QStringLiteral("\\f%1").arg(IndexOfEntry(m_fonts, m_firstAddedFace));
        m_body += QStringLiteral("\\fs%1 ").arg(m_size);
        m_body += rtfText(run);
    }

    int colourIndex(const QString &colour)
    {
        if (!m_colours.contains(colour))
            m_colours << colour;
        return IndexOfEntry(m_colours, colour) + 1;
    }

    QString fontTable() const
    {
        QString table = QStringLiteral("\\deff0{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            table += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(rtfFaceName(m_fonts[i]));
        table += u'}';
        return table;
    }

    QString colourTable() const
    {
        QString table = QStringLiteral("{\\colortbl ;");
        for (const QString &c : m_colours)
            table += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(HexRed(c)).arg(HexGreen(c)).arg(HexBlue(c));
        table += u'}';
        return table;
    }

    const HtmlImportProgress &m_progress;
    QString m_body;
    QStringList m_fonts{QStringLiteral("Times New Roman"), QStringLiteral("MS Sans Serif")};
    QStringList m_colours{QStringLiteral("000000"), QStringLiteral("ff0000"), QStringLiteral("00ff00"),
        QStringLiteral("0000ff")};
    int m_size = 24;
    bool m_faceGiven = false;
    bool m_fontClosed = false;
    QString m_firstAddedFace;
};

// The character set a page declares in its first few kilobytes, lower case; empty when none.
QByteArray declaredCharset(const QByteArray &bytes)
{
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_:.\\-]+)"), QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(4096));
    const QRegularExpressionMatch match = charset.match(head);
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}

QString decodeHtml(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16(bytes);
    }
    const QByteArray name = declaredCharset(bytes);
    if (name == "utf-8" || name == "utf8")
        return QString::fromUtf8(bytes);
    if (name == "iso-8859-1" || name == "latin1" || name == "latin-1")
        return QString::fromLatin1(bytes);
    // Windows-1252, and the legacy pages' x-user-defined, whose bytes are the font's codes.
    return text::decodeBytes(bytes);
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
    static const char16_t *const table[] = {u"15", u"20", u"24", u"27", u"36", u"48", u"72"};
    if (size.size() == 1 && size[0] >= u'1' && size[0] <= u'7')
        return QString::fromUtf16(table[size[0].unicode() - u'1']);
    const double value = roundEven(leadingNumber(size) * 10) / 10;
    return numberText(value * 2);
}

QByteArray HTMLToRTF(const QString &html, const HtmlImportProgress &progress)
{
    return Converter(progress).convert(html);
}

QString readHtmlFileText(const QByteArray &bytes)
{
    const QString all = decodeHtml(bytes);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = all.split(lineBreak);
    QString joined;
    joined.reserve(all.size() + lines.size() * 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (i + 1 == lines.size() && line.isEmpty())
            break; // the file's last line break
        joined += line;
        const bool inText = i + 1 < lines.size() && !line.isEmpty() && !line.endsWith(u'>') && !line.endsWith(u' ')
            && !lines[i + 1].isEmpty() && !lines[i + 1].startsWith(u'<') && !lines[i + 1].startsWith(u' ');
        if (inText)
            joined += u' ';
        joined += QStringLiteral("\r\n");
    }
    return joined;
}

} // namespace pelapad::web
