#pragma once

// Saving the active document as a web page, and previewing it in the browser: the template
// chosen in the options, its placeholders and blocks, the document's body and pictures. The
// document itself is only read: nothing is written back into it and nothing goes through the
// clipboard.

#include "web/core/htmlexport.h"
#include "web/core/htmltemplate.h"
#include "web/core/sinhalafaces.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QTextDocument;

namespace pelapad::platform {
struct AppContext;
struct MakerAddresses;
class DesktopOpener;
class DialogPresenter;
}

namespace pelapad::web {

struct WebPage
{
    std::string page; // the bytes of the page's file
    HtmlConversionResult conversion; // its body is in the page
    std::vector<std::u16string> messages; // of the template's blocks, OK button only
};

// Steps after the template is chosen: placeholders, blocks, then the body; a page for readers
// keeps no address of the author's own machine.
WebPage buildWebPage(const QTextDocument &document, std::u16string templateText,
    const AssemblyOptions &assembly, const HtmlConversionOptions &conversion,
    HtmlExportProgress &progress);

// A document with text in dUderuVud, MenduvakWeb or Dadode: the face of a run, or the
// document's own face for a run without one. Pictures and empty paragraphs hold no text.
bool usesEmbeddableFont(const QTextDocument &document);

// The maker's pages as the main window read them from the settings ("Links").
WebAddresses webAddresses(const platform::MakerAddresses &maker);

// The Temp folder in the user's data folder, with a trailing separator.
QString tempFolder();

inline constexpr char16_t kSaveFilter[] = u"HTML Files (*.html)|*.html|HTM Files(*.htm)|*.htm";

class WebPageExport
{
public:
    WebPageExport(platform::AppContext &context, platform::DialogPresenter &dialogs,
        platform::DesktopOpener &opener);

    // What every web-page command starts with: links and pictures on, keywords off.
    void resetFlags();

    // Save as web page, after the options window: asks for a file name, writes the page, and
    // with viewMode 1 opens it. embedFonts becomes false when the document uses none of the
    // fonts a page can fetch. Nothing without a document.
    void shtml2(const QTextDocument *document, bool &embedFonts, int viewMode,
        bool linkStyleSheetDirectly, HtmlExportProgress &progress);

    // Writes the page to Temp/temp.html and opens it.
    void preview(const QTextDocument *document, HtmlExportProgress &progress);

    // The page for mail: as the preview builds it, written to Temp/Sinhala.html. The files to
    // attach, "|"-separated in Temp: "Sinhala.html" and its pictures; nullopt when nothing was
    // written.
    std::optional<QString> mailPage(const QTextDocument *document, HtmlExportProgress &progress);

    // The template setting's text (step 1 and 2): the built-in template, or the named file.
    std::u16string chooseTemplate();

private:
    bool writePage(const QString &path, const WebPage &page);
    bool writeTempPage(
        const QTextDocument *document, const QString &path, HtmlExportProgress &progress);
    void message(const QString &text, int icon = 0);
    HtmlConversionOptions conversionOptions(const QString &pagePath) const;
    void showMessages(const std::vector<std::u16string> &messages);

    platform::AppContext &m_context;
    platform::DialogPresenter &m_dialogs;
    platform::DesktopOpener &m_opener;
    QString m_lastImageList;
};

} // namespace pelapad::web
