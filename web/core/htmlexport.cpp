#include "web/core/htmlexport.h"

#include "platform/color/colorref.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/shown.h"
#include "platform/text/codec.h"
#include "web/core/htmllinks.h"
#include "web/core/htmlpictures.h"
#include "web/core/htmltags.h"
#include "web/core/htmltemplate.h"
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

namespace pelapad::web {

HtmlExportProgress::~HtmlExportProgress() = default;
void HtmlExportProgress::begin() { }
void HtmlExportProgress::end() { }
void HtmlExportProgress::setCaption(const QString &) { }
void HtmlExportProgress::setValue(int) { }
void HtmlExportProgress::yield() { }

namespace {

void appendDecimal(std::u16string &out, long long value)
{
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%lld", value);
    out.append(buf, buf + n);
}

// Automatic text in the colour readable on what is behind it, as the editor draws it.
int colorRefOf(const QTextCharFormat &f)
{
    return platform::ColorRef::of(rtf::shownTextColor(f)).value();
}

// The colour behind a run's text, -1 for none: the page's own shows there.
int backgroundRefOf(const QTextCharFormat &f)
{
    if (!f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() == Qt::NoBrush
        || f.background().color().alpha() == 0)
        return -1;
    return platform::ColorRef::of(f.background().color()).value();
}

std::u16string_view utf16(QStringView text)
{
    return { reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) };
}

std::string pageBytesOf(const QString &text)
{
    return pageBytes(std::u16string_view(
        reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())));
}

// What the walk writes for one character format of the document, worked out once.
struct RunFormat
{
    bool styles[4] = { false, false, false, false }; // bold, underline, italic, strike-through
    int run = -1; // equal for equal face, size text and colour
    bool sinhala = false; // the text is glyph codes, not mark-up
    bool picture = false;
    std::string opener; // the font element that starts the run
    std::string link; // the anchor element the run is in; empty: none
};

// The page's bytes as the walk writes them: gathered in a small buffer that goes into the body
// in pieces.
class Bytes
{
public:
    void reserve(std::size_t size) { m_out.reserve(size); }

    void byte(char b)
    {
        if (m_n == sizeof m_buffer)
            drain();
        m_buffer[m_n++] = b;
    }

    void bytes(std::string_view text)
    {
        if (text.size() > sizeof m_buffer - m_n) {
            drain();
            if (text.size() > sizeof m_buffer) {
                m_out.append(text);
                return;
            }
        }
        std::memcpy(m_buffer + m_n, text.data(), text.size());
        m_n += text.size();
    }

    void reference(char32_t ch)
    {
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "&#%lu;", static_cast<unsigned long>(ch));
        bytes(std::string_view(buf, std::size_t(n)));
    }

    std::string take()
    {
        drain();
        return std::move(m_out);
    }

private:
    void drain()
    {
        m_out.append(m_buffer, m_n);
        m_n = 0;
    }

    std::string m_out;
    char m_buffer[8192];
    std::size_t m_n = 0;
};

// The walk's remembered state: what the tags written so far express.
class Walk
{
public:
    Walk(const QTextDocument &document, const HtmlConversionOptions &options,
        HtmlExportProgress &progress, HtmlConversionResult &result, int length)
        : m_options(options)
        , m_progress(progress)
        , m_result(result)
        , m_length(length)
        , m_defaultFace(document.defaultFont().family())
        , m_defaultSize(document.defaultFont().pointSizeF())
    {
        m_clock.start();
    }

    void reserve(std::size_t size) { m_out.reserve(size); }

    // Mark-up: the blanks of the text before it go out first.
    void put(std::string_view html)
    {
        flushBlanks();
        m_out.bytes(html);
    }

    std::string take()
    {
        flushBlanks();
        return m_out.take();
    }

    // A paragraph's first position: its alignment, and its bullet when a character stands there.
    void blockStart(const QTextBlock &block, bool hasCharacter)
    {
        const int alignment = rtf::alignmentNumber(block.blockFormat());
        if (alignment != m_alignment) {
            m_alignment = alignment;
            static constexpr std::string_view tags[]
                = { "<p align=left>", "<p align=right>", "<p align=center>" };
            if (alignment >= 0 && alignment <= 2)
                put(tags[alignment]);
        }
        // Every paragraph mark before forgets the bullet, so each bulleted paragraph gets one.
        if (hasCharacter && block.textList() != nullptr)
            put("<font face=Tahoma>&#8226;</font>");
    }

    // The format of a fragment or of an empty paragraph, worked out on its first use.
    template <typename Piece> const RunFormat &formatOf(const Piece &piece)
    {
        const int index = piece.charFormatIndex();
        if (index < 0) {
            m_scratch = describe(piece.charFormat());
            return m_scratch;
        }
        if (std::size_t(index) >= m_slots.size())
            m_slots.resize(std::size_t(index) + 1, -1);
        int &slot = m_slots[std::size_t(index)];
        if (slot < 0) {
            slot = static_cast<int>(m_formats.size());
            m_formats.push_back(describe(piece.charFormat()));
        }
        return m_formats[std::size_t(slot)];
    }

    // The document's link around the next character(s): the one before closes, another opens.
    void link(const std::string &element)
    {
        if (element == m_link)
            return;
        if (!m_link.empty())
            put("</a>");
        m_link = element;
        if (!m_link.empty())
            put(m_link);
    }

    // Styles, then the font run, for the format of the next character(s).
    void format(const RunFormat &f)
    {
        static constexpr std::string_view open[] = { "<b>", "<u>", "<i>", "<s>" };
        static constexpr std::string_view close[] = { "</b>", "</u>", "</i>", "</s>" };
        for (int i = 0; i < 4; ++i) {
            if (f.styles[i] != m_styles[i]) {
                m_styles[i] = f.styles[i];
                put(f.styles[i] ? open[i] : close[i]);
            }
        }
        if (f.run != m_run) {
            m_run = f.run;
            put(f.opener);
        }
    }

    // The text of a run, as the page's bytes. A run of blanks, also one that goes on in the next
    // run, becomes as many non-breaking spaces (a lone blank after a run of sixes stays a
    // blank); a single blank stays. Each character is judged as the byte the page holds for it.
    // In a Sinhala face "<", ">" and "&" are letters and every code goes out as it is, and so do
    // the symbol fonts' codes (U+F03C is a glyph at "<") in any face; elsewhere the code page's
    // letters above 0x7F are references, since the page's own character set is the font's. A
    // character the code page lacks is a reference in any face.
    void text(QStringView text, bool sinhala)
    {
        const char16_t *const chars = reinterpret_cast<const char16_t *>(text.utf16());
        const std::size_t n = static_cast<std::size_t>(text.size());
        for (std::size_t i = 0; i < n; ++i) {
            const char16_t ch = chars[i];
            const auto code = text::unicodeToByte(ch);
            if (ch == 0xFFFC || (code && *code == ' ')) {
                ++m_blanks;
                continue;
            }
            flushBlanks();
            if (code && *code < 0x80) {
                // A glyph at "<", ">" or "&" is a letter, never mark-up.
                const bool glyph = writtenAsGlyph(ch, !sinhala);
                if (*code == 0x0B)
                    m_out.bytes("<br>\r\n");
                else if (glyph && *code == '<')
                    m_out.bytes("&lt;");
                else if (glyph && *code == '>')
                    m_out.bytes("&gt;");
                else if (glyph && *code == '&')
                    m_out.bytes("&amp;");
                else
                    m_out.byte(static_cast<char>(*code));
                continue;
            }
            if (ch == 0x2028) {
                m_out.bytes("<br>\r\n");
                continue;
            }
            if (code && writtenAsGlyph(ch, !sinhala)) {
                m_out.byte(static_cast<char>(*code));
                continue;
            }
            char32_t cp = ch;
            if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < n && chars[i + 1] >= 0xDC00
                && chars[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((ch - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
                ++i;
            }
            m_out.reference(cp);
        }
    }

    void picture(int position, const QTextFormat &f)
    {
        m_result.outputFolderUsed = true;
        m_progress.setCaption(QString::fromUtf16(kCaptionImages));
        m_progress.yield();
        const QString name = pictureFileName(m_options.pageName, position);
        const QString path = m_options.outputFolder + name;
        const rtf::PictureInfo info = rtf::pictureInfo(f);
        m_result.ExportImageList += u'|' + name;
        if (!writePictureJpeg(info, path, m_options.jpegQuality))
            m_result.failedPictures << path;
        put(pageBytesOf(pictureElement(
            name, QFileInfo(path).exists() ? QFileInfo(path).size() : 0, pagePictureSize(info))));
        m_progress.setCaption(QString::fromUtf16(kCaptionAfterImage));
        m_progress.yield();
    }

    void moved(int position)
    {
        if (m_clock.elapsed() < 30)
            return;
        m_clock.restart();
        if (m_length > 0)
            m_progress.setValue(static_cast<int>(static_cast<qint64>(position) * 100 / m_length));
        m_progress.yield();
    }

private:
    void flushBlanks()
    {
        if (m_blanks == 0)
            return;
        // Sixes first, then the one longest run of five to two that is left; a lone blank stays.
        const bool lone = m_blanks % 6 == 1;
        for (std::size_t k = 0; k < m_blanks - (lone ? 1 : 0); ++k)
            m_out.bytes("&nbsp;");
        if (lone)
            m_out.byte(' ');
        m_blanks = 0;
    }

    RunFormat describe(const QTextCharFormat &f)
    {
        RunFormat r;
        r.styles[0] = f.fontWeight() >= QFont::DemiBold;
        r.styles[1] = f.fontUnderline();
        r.styles[2] = f.fontItalic();
        r.styles[3] = f.fontStrikeOut();
        r.picture = f.isImageFormat() && rtf::isPicture(f);
        const QStringList families = f.fontFamilies().toStringList();
        const QString face
            = !families.isEmpty() && !families.first().isEmpty() ? families.first() : m_defaultFace;
        const double size
            = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : m_defaultSize;
        const std::u16string sizeText = web::sizeText(size);
        const int color = colorRefOf(f);
        const int background = backgroundRefOf(f);
        r.sinhala = !textIsMarkup(f, face, [this](const QString &name) { return sinhala(name); });

        QString key = face;
        key += QChar(0);
        key += QString::fromStdU16String(sizeText);
        key += QChar(0);
        key += QString::number(color);
        key += QChar(0);
        key += QString::number(background);
        auto it = m_runs.constFind(key);
        if (it == m_runs.cend())
            it = m_runs.insert(key, static_cast<int>(m_runs.size()));
        r.run = *it;

        std::u16string opener = u"</font><font face=\"";
        appendValueText(opener, utf16(face));
        opener.append(u"\" size=");
        appendDecimal(opener, roundHalfEven(size * 4 / 18));
        opener.append(u" style=\"font-size:");
        // No page shows a size below 1 pt.
        opener.append(size < 1 ? std::u16string(u"1") : sizeText);
        opener.append(u"pt");
        if (background >= 0) {
            opener.append(u";background-color:#");
            opener.append(colorText(background));
        }
        opener.append(u"\" color=#");
        opener.append(colorText(color));
        opener.push_back(u'>');
        r.opener = pageBytes(opener);

        const QString link = f.isAnchor() ? f.anchorHref() : QString();
        const auto href = publishedAddress(std::u16string_view(
            reinterpret_cast<const char16_t *>(link.utf16()), std::size_t(link.size())));
        if (href) {
            std::u16string element = u"<a href=\"";
            appendValueText(element, *href);
            element.append(u"\">");
            r.link = pageBytes(element);
        }
        return r;
    }

    bool sinhala(const QString &face)
    {
        if (!m_options.isSinhalaFace)
            return false;
        auto it = m_sinhalaFaces.constFind(face);
        if (it == m_sinhalaFaces.cend())
            it = m_sinhalaFaces.insert(face, m_options.isSinhalaFace(face));
        return *it;
    }

    const HtmlConversionOptions &m_options;
    HtmlExportProgress &m_progress;
    HtmlConversionResult &m_result;
    const int m_length;
    const QString m_defaultFace;
    const double m_defaultSize;
    QElapsedTimer m_clock;
    Bytes m_out;
    std::size_t m_blanks = 0; // blanks of the text not written yet
    int m_alignment = -1;
    bool m_styles[4] = { false, false, false, false };
    int m_run = -1;
    std::string m_link;
    std::vector<int> m_slots; // by the document's format index: where its RunFormat is
    std::deque<RunFormat> m_formats; // stays where it is while more are added
    RunFormat m_scratch;
    QHash<QString, int> m_runs;
    QHash<QString, bool> m_sinhalaFaces;
};

// The length of the exported text: the paragraphs, each but the last followed by a
// placeholder and CR LF.
int exportedLength(const QTextDocument &document)
{
    const int blocks = document.blockCount();
    return document.characterCount() - 1 - (blocks - 1) + 3 * (blocks - 1);
}

} // namespace

HtmlConversionResult ConvertRTFToHTML(const QTextDocument &document,
    const HtmlConversionOptions &options, HtmlExportProgress &progress)
{
    HtmlConversionResult result;
    progress.begin();
    progress.setCaption(QString::fromUtf16(kCaptionStart));
    progress.setValue(0);
    progress.yield();

    const int length = exportedLength(document);
    // Whether "<noimg>" stands anywhere: asked at the first picture, as most documents have none.
    std::optional<bool> imagesOn;
    Walk walk(document, options, progress, result, length);
    // Mark-up makes the body a few times the text; room that is never used is never touched.
    walk.reserve(std::size_t(document.characterCount()) * 4 + 4096);

    int position = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        const bool empty = block.length() <= 1;
        walk.blockStart(block, !(last && empty));
        const QString blockText = block.text();
        qsizetype offset = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const RunFormat &f = walk.formatOf(fragment);
            const QStringView text = QStringView(blockText).mid(offset, fragment.length());
            offset += text.size();
            if (f.picture) {
                const QTextCharFormat picture = fragment.charFormat();
                if (!imagesOn)
                    imagesOn
                        = options.imagesOn && document.find(QStringLiteral("<noimg>")).isNull();
                walk.link(f.link);
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (*imagesOn)
                        walk.picture(position + static_cast<int>(i), picture);
                    walk.format(f);
                    walk.text(u" ", f.sinhala);
                }
            } else {
                walk.link(f.link);
                walk.format(f);
                walk.text(text, f.sinhala);
            }
            position += static_cast<int>(text.size());
            walk.moved(position);
        }
        walk.link({});
        if (empty)
            walk.format(walk.formatOf(block));
        if (!last) {
            walk.put("<br>\r\n\r\n");
            position += 3;
        }
    }
    progress.setValue(100);

    std::string html = walk.take();
    progress.setCaption(QString::fromUtf16(kCaptionLinks));
    progress.yield();
    // The body's placeholders are filled here, once: no later step changes its text.
    fillPlaceholder(
        html, "::font_download::", options.addresses.fontDownload, LocalAddress::LeftOut);
    fillPlaceholder(html, "::home::", options.addresses.homePage, LocalAddress::LeftOut);
    ConvertLinks(html, options.linksOn);
    if (options.keywordsOn || containsText(html, "<keywords_on>", Case::Any)) {
        progress.setCaption(QString::fromUtf16(kCaptionKeywords));
        progress.yield();
        result.outputFolderUsed = true;
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale = QLocale::system();
        TagValues values;
        values.time = (options.timeText ? options.timeText()
                                        : locale.toString(now.time(), QLocale::ShortFormat))
                          .toStdU16String();
        values.date = (options.dateText ? options.dateText()
                                        : locale.toString(now.date(), QLocale::ShortFormat))
                          .toStdU16String();
        values.homePageUrl = options.addresses.homePage;
        values.outputFolder = options.outputFolder.toStdU16String();
        ReplaceTemplateTags(html, values);
    }
    expandTabs(html);
    result.body = std::move(html);
    progress.setCaption(QString::fromUtf16(kCaptionEnd));
    progress.yield();
    progress.end();
    return result;
}

bool textIsMarkup(const QTextCharFormat &format, const QString &face,
    const std::function<bool(const QString &face)> &isSinhalaFace)
{
    const int charset = format.intProperty(rtf::FontCharsetProperty);
    return markupText(charset, charset != kSymbolCharset && isSinhalaFace && isSinhalaFace(face));
}

} // namespace pelapad::web
