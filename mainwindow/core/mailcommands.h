#pragma once

// The web and mail commands: the document saved as a web page, previewed in the browser, and
// sent by e-mail as rich text, as a picture or as a web page (the mail program gets the files
// from Temp as attachments); an HTML file opened; Help's "How To Send" and "Using Keywords".

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/documentopener.h"
#include "mainwindow/core/services.h"
#include "platform/dialogs/dialogs.h"

#include <QString>

#include <memory>

namespace pelapad::platform {
struct AppContext;
}
namespace pelapad::web {
class HtmlExportProgress;
}

namespace pelapad::mainwindow {

class FileCommands;

QString howToSendMessage();
// What the web export makes of keywords and tags typed in the document (Text7).
QString keywordHelpText();

class MailCommands
{
public:
    // A progress window while it lives.
    class Progress
    {
    public:
        virtual ~Progress() = default;
        virtual void setValue(int percent) = 0;
    };

    class Frame : public CommandFrame
    {
    public:
        // The web export's progress: the frame held and its progress window up while it lives.
        virtual std::unique_ptr<web::HtmlExportProgress> exportProgress() = 0;
        // The web-page options window; its Continue comes back as saveWebPage(...).
        virtual void showWebPageOptions() = 0;
        virtual std::unique_ptr<Progress> showProgress(const QString &text) = 0;
    };

    // files: the Word converter's import, which reads HTML too.
    MailCommands(
        Frame &frame, const Services &services, platform::AppContext &context, FileCommands &files);

    // The folder of the exchange files: Temp in the user's data folder, made when missing.
    static QString tempFolder();

    void mnuFileSend1_Click();
    // Help > Using Keywords.
    void keywordHelp();
    // The whole active document, not the selection, as Temp/Sinhala.rtf.
    void sendRichText();
    // The picture of the visible text, as Temp/Sinhala.jpg; an older picture is never sent.
    void sendPicture();
    // The page of the web export with its pictures.
    void sendWebPage();
    // Files of the Temp folder, "|"-separated, as the page and picture commands name them.
    void sendTempFiles(const QString &fileNames);

    // Save as HTML: the export's flags reset, then the options window.
    void saveWebPage();
    // The options window's Continue; embedFonts is cleared when the document has no font to embed.
    void saveWebPage(bool &embedFonts, int viewMode, bool linkStyleSheetDirectly);
    void previewWebPage();
    // Open HTML File: by the built-in importer or, answered No, the Word converter; the text is in
    // no file of Pelapad's yet.
    void openHtml();

private:
    // The built-in importer into doc; false when the file could not be read or doc went.
    bool importHtml(const DocumentRef &doc, const QString &path);
    void report(const QString &text);

    Frame &m_frame;
    const Services &m_services;
    platform::AppContext &m_context;
    FileCommands &m_files;
};

} // namespace pelapad::mainwindow
