// The main window's other openers: a plain text file as a new document, a text or RTF file
// inserted at the caret, and the keyword help of the web export.

#include "document/forms/frmdocument.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"

namespace pelapad::mainwindow {

QString frmMain::keywordHelpText()
{
    // The lines are separated by CRLF pairs; using_keywords_Click shows this text in an
    // information box.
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

void frmMain::open_text_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    // A filter is written as description|pattern pairs.
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt");
    const auto answer = m_presenter->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    // The setup lambda gives the new document Courier New at size 10. The caption is set only if a
    // document comes back.
    document::frmDocument *doc = openIntoDocument(answer->fileName, Opener::MenuOpener, [](document::frmDocument *into) {
        into->rtfText()->setFontName(QStringLiteral("Courier New"));
        into->rtfText()->setFontSize(10);
    });
    if (doc)
        doc->setCaption(QStringLiteral("New Sinhala Document (Text File)"));
}

void frmMain::insertFile(bool rtf)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = rtf ? QStringLiteral("RTF Files (*.rtf)|*.rtf") : QStringLiteral("Text Files (*.txt)|*.txt");
    // The shared dialog keeps the filter last set on it.
    if (rtf)
        m_dlgCommonDialogFilter = request.filter;
    const auto answer = m_presenter->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    // m_rtf1 is a scratch model: the file is loaded into it and copied into the active document's
    // selection. If loading fails, the method returns before the model is cleared.
    richtext::RichTextModel &rtf1 = m_rtf1;
    if (!rtf1.loadFile(answer->fileName).ok)
        return;
    if (document::frmDocument *doc = ActiveForm()) {
        if (rtf) {
            // The selection is replaced with the formatted RTF content.
            doc->rtfText()->setSelRTF(rtf1.textRTF());
        } else {
            // Plain text takes the format at the caret.
            doc->rtfText()->setSelText(rtf1.text());
        }
    }
    // The model is cleared so it no longer holds the inserted file. Without an active document,
    // the file is loaded and then dropped.
    rtf1.setText(QString());
}

void frmMain::astext_Click()
{
    insertFile(false);
}

void frmMain::asrtf_Click()
{
    insertFile(true);
}

void frmMain::using_keywords_Click()
{
    // The main window is raised and activated first, so the message box appears over it.
    raise();
    activateWindow();
    m_presenter->msgBox(keywordHelpText(), platform::MsgButtons::OKOnly, platform::MsgIcon::Information,
        QString::fromUtf16(platform::kProgramTitle));
}

void frmMain::mnu_keywords_Click()
{
    using_keywords_Click();
}

} // namespace pelapad::mainwindow
