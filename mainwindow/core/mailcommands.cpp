/*
 * Implements the send and web-page commands and the HTML import. Each send writes the active
 * document under a fixed name in the Temp folder, or takes the file names the web export reports,
 * and sendTempFiles hands that folder and those names to the default mail program, reporting any
 * result other than Started. Web-page save, preview and mail each build a fresh WebPageExport and
 * hold an export progress object for the length of the work. openHtml converts an HTML file to RTF
 * here or through FileCommands' converter, then marks the new document filled so that closing it
 * asks.
 */
#include "mainwindow/core/mailcommands.h"

#include "mainwindow/core/filecommands.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "web/core/htmltortf.h"
#include "web/core/mail.h"
#include "web/core/webpageexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace pelapad::mainwindow {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

const QTextDocument *documentOf(const DocumentRef &doc)
{
    // Gives nullptr without a document; the export calls below pass that on unchanged.
    return doc ? doc->text().document() : nullptr;
}

} // namespace

QString howToSendMessage()
{
    return QStringLiteral("There are two ways to send a message in sinhala !") + kCrLf + kCrLf
        + QStringLiteral(
            "1. If the recipient does not have the font type you have used for the document,")
        + kCrLf
        + QStringLiteral("    Send using our Web Component or Send as a picture attachment.")
        + kCrLf + kCrLf + QStringLiteral("2. If the recipient has the font you are using,") + kCrLf
        + QStringLiteral("    Save your file and send as a rich text attachment.");
}

QString keywordHelpText()
{
    return QStringLiteral(
        "Keywords for web pages\r\n\r\n"
        "When a document is saved as a web page, addresses typed as plain text become links:\r\n"
        "  http://www.example.com, ftp://ftp.example.com and www.example.com (after a blank)\r\n"
        "  URL:www.example.com - the URL: keyword makes a web link of any address\r\n"
        "  MailTo:someone@example.com - the MailTo: keyword makes a mail link\r\n"
        "Type <nourl> anywhere in the document to keep every address as plain text.\r\n\r\n"
        "Tags (type them in the document; they work when the document also holds <keywords_on>,\r\n"
        "or when Use Keywords is ticked in the web options):\r\n"
        "  <keywords_on>  turns the tags below on for this document\r\n"
        "  <time>         the time of the export\r\n"
        "  <date>         the date of the export\r\n"
        "  <pdz>          a line saying the page was made with Pelapad, with a link\r\n"
        "  <fonts>        a link to the page where readers can download the fonts\r\n"
        "  <filelen>      the size of the page in bytes\r\n"
        "  <path>         the folder the page is saved in\r\n"
        "  <nourl>        no addresses become links\r\n"
        "  <noimg>        no pictures are written for the page");
}

MailCommands::MailCommands(
    Frame &frame, const Services &services, platform::AppContext &context, FileCommands &files)
    : m_frame(frame)
    , m_services(services)
    , m_context(context)
    , m_files(files)
{ }

QString MailCommands::tempFolder()
{
    const QString folder = platform::dataFile(u"Temp");
    // mkpath also succeeds when the folder already exists, so every call just makes sure it is
    // there before a file is written into it.
    QDir().mkpath(folder);
    return folder;
}

void MailCommands::report(const QString &text)
{
    platform::MessageRequest request;
    request.prompt = text;
    request.icon = platform::MsgIcon::Exclamation;
    request.title = title();
    m_frame.presenter().msgBox(request);
}

void MailCommands::mnuFileSend1_Click()
{
    platform::MessageRequest request;
    request.prompt = howToSendMessage();
    request.icon = platform::MsgIcon::Information;
    request.title = title();
    m_frame.presenter().msgBox(request);
}

void MailCommands::keywordHelp()
{
    m_frame.presenter().msgBox(
        keywordHelpText(), platform::MsgButtons::OKOnly, platform::MsgIcon::Information, title());
}

void MailCommands::sendRichText()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    // The name is fixed, so each send overwrites the copy of the previous one.
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Sinhala.rtf"));
    QString error;
    if (!doc->text().saveFile(path, &error)) {
        // The mail program is never handed an older copy.
        QFile::remove(path);
        report(saveFailedMessage(path, error));
        return;
    }
    // Only the name is passed; sendTempFiles supplies the folder.
    sendTempFiles(QStringLiteral("Sinhala.rtf"));
}

void MailCommands::sendPicture()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    const QString jpeg = QDir(tempFolder()).filePath(QStringLiteral("Sinhala.jpg"));
    // The old picture is removed first, so a screenshot that fails to be written cannot leave an
    // older one to be attached.
    QFile::remove(jpeg);
    doc->saveScreenShot(jpeg);
    sendTempFiles(QStringLiteral("Sinhala.jpg"));
}

void MailCommands::sendWebPage()
{
    web::WebPageExport page(m_context, m_frame.presenter(), *m_services.desktop);
    // The flags are reset before the document check, so they are reset even when nothing is sent.
    page.resetFlags();
    if (!m_frame.activeDocument())
        return;
    std::optional<QString> files;
    {
        // The progress object lives only in this block and is gone before the mail program starts.
        const auto progress = m_frame.exportProgress();
        files = page.mailPage(documentOf(m_frame.activeDocument()), *progress);
    }
    // mailPage gives the names of the files to send, or nothing, in which case no mail is started.
    if (files)
        sendTempFiles(*files);
}

void MailCommands::sendTempFiles(const QString &fileNames)
{
    web::MailSender sender(*m_services.processes, m_services.findExecutable);
    const web::MailSender::Result result = sender.SendToDefaultEmail(tempFolder(), fileNames);
    // Any result other than Started is reported together with the attachments the sender
    // collected.
    if (result != web::MailSender::Result::Started)
        report(web::mailFailureMessage(result, sender.attachments()));
}

void MailCommands::saveWebPage()
{
    // A temporary exporter only resets the flags before the options dialog opens; the overload
    // below builds its own exporter when it is called.
    web::WebPageExport(m_context, m_frame.presenter(), *m_services.desktop).resetFlags();
    m_frame.showWebPageOptions();
}

void MailCommands::saveWebPage(bool &embedFonts, int viewMode, bool linkStyleSheetDirectly)
{
    const auto progress = m_frame.exportProgress();
    // embedFonts is passed on by reference, so shtml2 can change the caller's value.
    web::WebPageExport(m_context, m_frame.presenter(), *m_services.desktop)
        .shtml2(documentOf(m_frame.activeDocument()), embedFonts, viewMode, linkStyleSheetDirectly,
            *progress);
}

void MailCommands::previewWebPage()
{
    const auto progress = m_frame.exportProgress();
    web::WebPageExport(m_context, m_frame.presenter(), *m_services.desktop)
        .preview(documentOf(m_frame.activeDocument()), *progress);
}

void MailCommands::openHtml()
{
    const auto chosen = askOpen(m_frame, QStringLiteral("Open"),
        QStringLiteral("HTML Files (*.html)|*.html|HTM Files(*.htm)|*.htm"));
    if (!chosen)
        return;
    const QString path = *chosen;
    const DocumentRef doc = DocumentOpener(m_frame).ruleDocument(Opener::MenuOpener);
    // When no document can be opened or the chosen path is not a regular file, the function
    // returns before asking anything.
    if (!isOpen(doc) || !QFileInfo(path).isFile())
        return;
    // Set before either import route runs.
    doc->setModifiedState(document::ModifiedState::Loading);
    platform::MessageRequest ask;
    ask.prompt = QStringLiteral("Do you want to use the built-in system to import the HTML File ?")
        + kCrLf + kCrLf + QStringLiteral("Or click No to use LibreOffice to import the HTML file !")
        + kCrLf + QStringLiteral(" You need to have LibreOffice installed to do it !");
    ask.buttons = platform::MsgButtons::YesNo;
    ask.title = title();
    ask.rightToLeft = true;
    // Yes imports here; No, or any other answer, goes to the converter.
    if (m_frame.presenter().msgBox(ask) == platform::MsgAnswer::Yes) {
        if (!importHtml(doc, path))
            return;
    } else {
        // The Word-document converter reads HTML too, and reports its own failures.
        m_files.openWordDocument(path, FileCommands::Converted::WebPage);
        // The converter can run long enough for the document to be closed, so it is checked before
        // being touched.
        if (!doc->alive())
            return;
    }
    // Reached by either route once the text is in place.
    doc->arm(DocumentHandle::Step::Settle);
    // Imported text is in no file of Pelapad's yet: closing it asks.
    doc->markFilled();
    doc->setCaption(QStringLiteral("New Sinhala Document (HTML File)"));
}

bool MailCommands::importHtml(const DocumentRef &doc, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_frame.presenter().msgBox(openFailedMessage(path, file.errorString()),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation, title());
        return false;
    }
    const QString html = web::readHtmlFileText(file.readAll());
    // The notice is modal, so the conversion starts only after the user closes it.
    m_frame.presenter().msgBox(
        QStringLiteral("This could take some time ! Please wait until it is completed !"),
        platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
    QByteArray rtf;
    {
        const std::unique_ptr<Progress> progress
            = m_frame.showProgress(QStringLiteral("Coverting HTML To RTF ...."));
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        // The callback updates the progress and processes events at most every 30 ms, so the
        // window stays responsive without a repaint for each percent. Example: calls at 10 ms and
        // 25 ms do nothing; one at 31 ms shows its percent and restarts the timer.
        rtf = web::HTMLToRTF(html, [&](int percent) {
            if (sinceEvents.elapsed() >= 30) {
                progress->setValue(percent);
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
        });
    }
    // Events are processed once more after the progress closes; they can close the document, so
    // alive() is checked before the text is replaced.
    QCoreApplication::processEvents();
    if (!doc->alive())
        return false;
    // Painting is held while the whole text is replaced by the converted RTF.
    const auto hold = doc->holdPainting();
    doc->text().setTextRTF(rtf);
    return true;
}

} // namespace pelapad::mainwindow
