/*
 * Exports a document as a web page: it picks a template, converts a copy of the document to HTML,
 * fills the template and writes the page. shtml2 saves where the user chooses and may open the
 * result; preview and mailPage go through writeTempPage into the program's temp folder. Each run
 * works on a clone, so the document may change while the export runs. HtmlOutputFolder in the
 * shared context sets the conversion's output folder, and mailPage returns the image list that the
 * last writeTempPage kept.
 */
#include "web/core/webpageexport.h"

#include "encodings/core/fontfamily.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/settings/settings.h"
#include "shell/core/fileprocs.h"
#include "web/core/htmlpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace pelapad::web {

namespace {

namespace keys = platform::keys;

QString q(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QString faceOf(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

WebPage buildWebPage(const QTextDocument &document, std::u16string templateText,
    const AssemblyOptions &assembly, const HtmlConversionOptions &conversion,
    HtmlExportProgress &progress)
{
    WebPage result;
    AssemblyResult filled = assembleTemplate(std::move(templateText), assembly);
    result.messages = std::move(filled.messages);
    result.conversion = ConvertRTFToHTML(document, conversion, progress);
    // The local addresses leave the template only: the body holds none but the document's text.
    const std::string frame = withoutLocalAddresses(pageBytes(filled.page), assembly.addresses);
    // The body is moved into the page; clear then leaves the moved-from string empty.
    result.page = pageWithBody(std::string_view(frame), std::move(result.conversion.body));
    result.conversion.body.clear();
    return result;
}

bool usesEmbeddableFont(const QTextDocument &document)
{
    // The faces text is written in: a run without a face of its own shows the document's.
    const QString base = document.defaultFont().family();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Pictures carry no text, so their format's face does not count.
            if (f.isImageFormat())
                continue;
            const QString face = faceOf(f);
            if (isEmbeddableFace((face.isEmpty() ? base : face).toStdU16String()))
                return true;
        }
    }
    return false;
}

WebAddresses webAddresses(const platform::MakerAddresses &maker)
{
    WebAddresses addresses;
    addresses.homePage = maker.HomePageUrl.toStdU16String();
    addresses.fontDownload = maker.FontDownloadUrl.toStdU16String();
    return addresses;
}

QString tempFolder()
{
    return platform::dataFile(u"Temp") + u'/';
}

WebPageExport::WebPageExport(platform::AppContext &context, platform::DialogPresenter &dialogs,
    platform::DesktopOpener &opener)
    : m_context(context)
    , m_dialogs(dialogs)
    , m_opener(opener)
{ }

void WebPageExport::resetFlags()
{
    m_context.htmlExportFlags = platform::HtmlExportFlags {};
}

void WebPageExport::message(const QString &text, int icon)
{
    m_dialogs.msgBox(text, platform::MsgButtons::OKOnly, static_cast<platform::MsgIcon>(icon),
        QString::fromUtf16(platform::kProgramTitle));
}

void WebPageExport::showMessages(const std::vector<std::u16string> &messages)
{
    // Each message gets its own box, in order.
    for (const std::u16string &text : messages)
        message(q(text));
}

std::u16string WebPageExport::chooseTemplate()
{
    const QString name = platform::readSetting(keys::WebTemplate);
    // The built-in template's name is not looked up as a file.
    if (name == q(kTemplateName))
        return BuiltInTemplate();
    // Only a file of the templates folder itself: a name cannot lead elsewhere.
    const bool plainName
        = !name.isEmpty() && QFileInfo(name).fileName() == name && name != u".." && name != u".";
    const QString path = platform::programFile(QStringLiteral("web_templates/") + name);
    QFile file(path);
    // The file is opened only for a plain name that exists. A template without placeholders is
    // still used, after a warning.
    if (plainName && shell::FileExists(path) && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        std::u16string text = templateFromFile(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (templateLacksPlaceholders(text))
            message(q(kMsgTemplateVariables));
        return text;
    }
    // A missing or unreadable template resets the setting to the built-in one, so the next export
    // does not warn again.
    message(q(kMsgTemplateMissing));
    platform::writeSetting(keys::WebTemplate, q(kTemplateName));
    return BuiltInTemplate();
}

HtmlConversionOptions WebPageExport::conversionOptions(const QString &pagePath) const
{
    HtmlConversionOptions options;
    // completeBaseName drops only the last suffix: "notes.v2.html" gives "notes.v2".
    options.pageName = QFileInfo(pagePath).completeBaseName();
    options.imagesOn = m_context.htmlExportFlags.ImagesOn;
    options.linksOn = m_context.htmlExportFlags.LinksOn;
    options.keywordsOn = m_context.htmlExportFlags.KeywordsOn;
    // Without a folder in the context, the conversion writes to the temp folder.
    options.outputFolder
        = m_context.HtmlOutputFolder.isEmpty() ? tempFolder() : m_context.HtmlOutputFolder;
    options.jpegQuality = webPicQuality(platform::readSetting(keys::WebPic));
    options.isSinhalaFace = isSinhalaFace;
    options.addresses = webAddresses(m_context.makerAddresses);
    return options;
}

bool WebPageExport::writePage(const QString &path, const WebPage &page)
{
    const std::string &bytes = page.page;
    QString error;
    if (!platform::writeWholeFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())),
            &error, platform::informer(m_dialogs, QString::fromUtf16(platform::kProgramTitle)))) {
        // A failed write ends the export with one critical message naming the path and the error.
        message(path + QStringLiteral("\r\nCould Not Be Saved !\r\n") + error,
            static_cast<int>(platform::MsgIcon::Critical));
        return false;
    }
    // Pictures that failed make the export report failure even though the page file itself was
    // written.
    if (!page.conversion.failedPictures.isEmpty()) {
        message(QStringLiteral("These pictures of the page could not be saved:\r\n")
                + page.conversion.failedPictures.join(QStringLiteral("\r\n")),
            static_cast<int>(platform::MsgIcon::Critical));
        return false;
    }
    return true;
}

void WebPageExport::shtml2(const QTextDocument *document, bool &embedFonts, int viewMode,
    bool linkStyleSheetDirectly, HtmlExportProgress &progress)
{
    if (!document)
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QString::fromUtf16(kSaveFilter);
    const auto answer = m_dialogs.showSave(request);
    // A cancelled dialog or an empty name ends the export with nothing written.
    if (!answer || answer->fileName.isEmpty())
        return;
    const QString path = answer->fileName;
    // The chosen folder is the output folder for this export only; both returns after this line
    // clear it again.
    m_context.HtmlOutputFolder = QFileInfo(path).absolutePath() + u'/';
    if (!shell::IsFileWritable(path)) {
        message(path + QStringLiteral("\r\nIs Read Only ! Please Select Another File To Save !"));
        m_context.HtmlOutputFolder.clear();
        return;
    }
    // The page is made from a copy: the document may change while the export lets events run.
    const std::unique_ptr<QTextDocument> copy(document->clone());
    std::u16string templateText = chooseTemplate();
    // embedFonts is cleared for the caller as well when no run uses an embeddable face.
    if (!usesEmbeddableFont(*copy))
        embedFonts = false;
    AssemblyOptions assembly;
    assembly.addresses = webAddresses(m_context.makerAddresses);
    // Only the saved page asks for the charset block; writeTempPage leaves it at its default.
    assembly.charsetBlock = true;
    assembly.embedFonts = embedFonts;
    assembly.directScript = linkStyleSheetDirectly;
    const WebPage page
        = buildWebPage(*copy, std::move(templateText), assembly, conversionOptions(path), progress);
    showMessages(page.messages);
    // The browser is opened only for viewMode 1, and only when the page and every picture were
    // saved.
    if (writePage(path, page) && viewMode == 1 && !m_opener.openFile(path))
        message(platform::noBrowserMessage(path), static_cast<int>(platform::MsgIcon::Exclamation));
    m_context.HtmlOutputFolder.clear();
}

void WebPageExport::preview(const QTextDocument *document, HtmlExportProgress &progress)
{
    // Each preview writes over the same temp.html.
    const QString path = tempFolder() + QStringLiteral("temp.html");
    if (writeTempPage(document, path, progress) && !m_opener.openFile(path))
        message(platform::noBrowserMessage(path), static_cast<int>(platform::MsgIcon::Exclamation));
}

std::optional<QString> WebPageExport::mailPage(
    const QTextDocument *document, HtmlExportProgress &progress)
{
    const QString path = tempFolder() + QStringLiteral("Sinhala.html");
    if (!writeTempPage(document, path, progress))
        return std::nullopt;
    // The file name comes first, followed by the image list that writeTempPage kept.
    return QStringLiteral("Sinhala.html") + m_lastImageList;
}

bool WebPageExport::writeTempPage(
    const QTextDocument *document, const QString &path, HtmlExportProgress &progress)
{
    // The export flags are reset on every call, even with no document, so conversionOptions reads
    // them at their defaults.
    resetFlags();
    if (!document)
        return false;
    // The template named here is the setting as it stands before chooseTemplate may reset it to
    // the built-in one.
    const QString name = platform::readSetting(keys::WebTemplate);
    message(QStringLiteral("This may take a few moments ! Please wait until it is completed !\r\n "
                           "Web Template Used : ")
            + name,
        static_cast<int>(platform::MsgIcon::Information));
    const std::unique_ptr<QTextDocument> copy(document->clone());
    std::u16string templateText = chooseTemplate();
    AssemblyOptions assembly;
    assembly.addresses = webAddresses(m_context.makerAddresses);
    // The user is asked about embedding fonts only when the document uses an embeddable face;
    // otherwise embedFonts keeps its default.
    if (usesEmbeddableFont(*copy)) {
        platform::MessageRequest question { q(WeftQuestion()), platform::MsgButtons::YesNo,
            platform::MsgIcon::Information, platform::MsgDefault::Button1,
            QString::fromUtf16(platform::kProgramTitle) };
        question.rightToLeft = true;
        assembly.embedFonts = m_dialogs.msgBox(question) == platform::MsgAnswer::Yes;
    }
    const HtmlConversionOptions options = conversionOptions(path);
    const WebPage page = buildWebPage(*copy, std::move(templateText), assembly, options, progress);
    showMessages(page.messages);
    // A folder the conversion used is kept in the context when none was set, and unlike shtml2,
    // this method does not clear it.
    if (page.conversion.outputFolderUsed && m_context.HtmlOutputFolder.isEmpty())
        m_context.HtmlOutputFolder = options.outputFolder;
    QDir().mkpath(platform::dataFolder() + QStringLiteral("/Temp"));
    // The image list is kept even when writing fails below.
    m_lastImageList = page.conversion.ExportImageList;
    return writePage(path, page);
}

} // namespace pelapad::web
