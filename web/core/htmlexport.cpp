#include "web/core/htmlexport.h"

#include "platform/rtf/picture.h"
#include "web/core/htmllinks.h"
#include "web/core/htmlpictures.h"
#include "web/core/htmltags.h"
#include "web/core/htmltext.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace pelapad::web {

HtmlExportProgress::~HtmlExportProgress() = default;
void HtmlExportProgress::begin() { }
void HtmlExportProgress::end() { }
void HtmlExportProgress::setCaption(const QString &) { }
void HtmlExportProgress::setValue(int) { }
void HtmlExportProgress::yield() { }

namespace {

QString q(const std::u16string &s)
{
    return QString::fromStdU16String(s);
}

int alignmentOf(const QTextBlock &block)
{
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}

int colorRefOf(const QTextCharFormat &f)
{
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return 0;
    const QColor c = f.foreground().color();
    return (c.blue() << 16) | (c.green() << 8) | c.red();
}

QString escapedAttribute(const QString &value)
{
    QString out = value;
    out.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;")).replace(u'<', QStringLiteral("&lt;"));
    return out;
}

// The walk's remembered state: what the tags written so far express.
class Walk
{
public:
    Walk(const QTextDocument &document, const HtmlConversionOptions &options, HtmlExportProgress &progress,
         HtmlConversionResult &result, int length)
        : m_document(document), m_options(options), m_progress(progress), m_result(result), m_length(length)
        , m_defaultFace(document.defaultFont().family()), m_defaultSize(document.defaultFont().pointSizeF())
    {
        m_clock.start();
    }

    QString out;

    // A paragraph's first position: its alignment, and its bullet when a character stands there.
    void blockStart(const QTextBlock &block, bool hasCharacter)
    {
        const int alignment = alignmentOf(block);
        if (alignment != m_alignment) {
            m_alignment = alignment;
            static constexpr const char16_t *tags[] = {u"<p align=left>", u"<p align=right>", u"<p align=center>"};
            if (alignment >= 0 && alignment <= 2)
                out += QString::fromUtf16(tags[alignment]);
        }
        // Every paragraph mark before forgets the bullet, so each bulleted paragraph gets one.
        const bool bullet = block.textList() != nullptr;
        if (bullet && hasCharacter) {
            out += QStringLiteral("<font face=Tahoma>\u2022</font>");
        }
    }

    // Styles, then the font run, for the format of the next character(s).
    void format(const QTextCharFormat &f)
    {
        const bool styles[] = {f.fontWeight() >= QFont::DemiBold, f.fontUnderline(), f.fontItalic(), f.fontStrikeOut()};
        static constexpr const char16_t *open[] = {u"<b>", u"<u>", u"<i>", u"<s>"};
        static constexpr const char16_t *close[] = {u"</b>", u"</u>", u"</i>", u"</s>"};
        for (int i = 0; i < 4; ++i) {
            if (styles[i] != m_styles[i]) {
                m_styles[i] = styles[i];
                out += QString::fromUtf16(styles[i] ? open[i] : close[i]);
            }
        }
        const QStringList families = f.fontFamilies().toStringList();
        const QString face = !families.isEmpty() && !families.first().isEmpty() ? families.first() : m_defaultFace;
        const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : m_defaultSize;
        if (size != m_sizeValue || m_size.isEmpty()) {
            m_sizeValue = size;
            m_sizeText = q(web::sizeText(size));
        }
        const QString &sizeText = m_sizeText;
        const int color = colorRefOf(f);
        if (face != m_face || sizeText != m_size || color != m_color) {
            m_face = face;
            m_size = sizeText;
            m_color = color;
            m_sinhala = sinhala(face);
            const QString styleSize = size == 0 ? QStringLiteral("1") : sizeText;
            out += QStringLiteral("</font><font face=\"%1\" size=%2 style=\"font-size:%3pt\" color=#%4>")
                       .arg(escapedAttribute(face))
                       .arg(roundHalfEven(size * 4 / 18))
                       .arg(styleSize, q(colorText(color)));
        }
    }

    void text(QStringView text)
    {
        qsizetype done = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            QStringView replacement;
            switch (ch) {
            case 0x000B:
            case 0x2028:
                replacement = u"<br>\r\n";
                break;
            case u'<':
                replacement = m_sinhala ? QStringView(u"&lt;") : QStringView();
                break;
            case u'>':
                replacement = m_sinhala ? QStringView(u"&gt;") : QStringView();
                break;
            case u'&':
                replacement = m_sinhala ? QStringView(u"&amp;") : QStringView();
                break;
            case 0xFFFC:
                replacement = u" ";
                break;
            default:
                break;
            }
            if (replacement.isNull())
                continue;
            out += text.mid(done, i - done);
            out += replacement;
            done = i + 1;
        }
        out += text.mid(done);
    }

    void picture(int position, const QTextFormat &f)
    {
        m_result.outputFolderUsed = true;
        m_progress.setCaption(QString::fromUtf16(kCaptionImages));
        m_progress.yield();
        const QString name = pictureFileName(position);
        const QString path = m_options.outputFolder + name;
        const rtf::PictureInfo info = rtf::pictureInfo(f);
        m_result.ExportImageList += u'|' + name;
        if (!writePictureJpeg(info, path, m_options.jpegQuality))
            m_result.failedPictures << path;
        out += pictureElement(position, QFileInfo(path).exists() ? QFileInfo(path).size() : 0, pagePictureSize(info));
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
    bool sinhala(const QString &face)
    {
        if (!m_options.isSinhalaFace)
            return false;
        auto it = m_sinhalaFaces.constFind(face);
        if (it == m_sinhalaFaces.cend())
            it = m_sinhalaFaces.insert(face, m_options.isSinhalaFace(face));
        return *it;
    }

    const QTextDocument &m_document;
    const HtmlConversionOptions &m_options;
    HtmlExportProgress &m_progress;
    HtmlConversionResult &m_result;
    const int m_length;
    const QString m_defaultFace;
    const double m_defaultSize;
    QElapsedTimer m_clock;
    int m_alignment = -1;
    bool m_styles[4] = {false, false, false, false};
    QString m_face;
    QString m_size;
    double m_sizeValue = -1;
    QString m_sizeText;
    int m_color = -1;
    bool m_sinhala = false;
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

HtmlConversionResult ConvertRTFToHTML(const QTextDocument &document, const HtmlConversionOptions &options,
                                      HtmlExportProgress &progress)
{
    HtmlConversionResult result;
    progress.begin();
    progress.setCaption(QString::fromUtf16(kCaptionStart));
    progress.setValue(0);
    progress.yield();

    const int length = exportedLength(document);
    const bool imagesOn = options.imagesOn && !document.toPlainText().contains(u"<noimg>", Qt::CaseInsensitive);
    Walk walk(document, options, progress, result, length);
    walk.out.reserve(qsizetype(length) * 2 + 4096);

    int position = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        const bool empty = block.length() <= 1;
        walk.blockStart(block, !(last && empty));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QString text = fragment.text();
            if (f.isImageFormat() && rtf::isPicture(f)) {
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (imagesOn)
                        walk.picture(position + static_cast<int>(i), f);
                    walk.format(f);
                    walk.text(u" ");
                }
            } else {
                walk.format(f);
                walk.text(text);
            }
            position += static_cast<int>(text.size());
            walk.moved(position);
        }
        if (empty)
            walk.format(block.charFormat());
        if (!last) {
            walk.out += QStringLiteral("<br>\r\n\r\n");
            position += 3;
        }
    }
    progress.setValue(100);

    std::u16string html = nonBreakingSpaces(walk.out.toStdU16String());
    walk.out.clear();
    progress.setCaption(QString::fromUtf16(kCaptionLinks));
    progress.yield();
    replaceAll(html, u"::font_download::", options.addresses.fontDownload, Case::Exact);
    replaceAll(html, u"::home::", options.addresses.homePage, Case::Exact);
    ConvertLinks(html, options.linksOn);
    if (options.keywordsOn || containsText(html, u"<keywords_on>", Case::Any)) {
        progress.setCaption(QString::fromUtf16(kCaptionKeywords));
        progress.yield();
        result.outputFolderUsed = true;
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale = QLocale::system();
        TagValues values;
        values.time = (options.timeText ? options.timeText() : locale.toString(now.time(), QLocale::ShortFormat)).toStdU16String();
        values.date = (options.dateText ? options.dateText() : locale.toString(now.date(), QLocale::ShortFormat)).toStdU16String();
        values.homePageUrl = options.addresses.homePage;
        values.outputFolder = options.outputFolder.toStdU16String();
        ReplaceTemplateTags(html, values);
    }
    result.body = q(expandTabs(html));
    progress.setCaption(QString::fromUtf16(kCaptionEnd));
    progress.yield();
    progress.end();
    return result;
}

} // namespace pelapad::web
