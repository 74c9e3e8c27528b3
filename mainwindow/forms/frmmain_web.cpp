// The File menu's web-page commands: Save as HTML through the options window, and the preview
// in the desktop's browser. The work is WebPageExport's; the frame lends its document, its
// Enabled and its progress.

#include "document/forms/frmdocument.h"
#include "mainwindow/forms/frmmain.h"

#include "mainwindow/core/mailcommands.h"
#include "platform/desktop/desktopopener.h"
#include "platform/richtext/richtextbox.h"
#include "web/core/webpageexport.h"
#include "web/forms/exportprogress.h"
#include "web/forms/frmhtml.h"

#include <QAction>
#include <QMenu>

namespace pelapad::mainwindow {

namespace {

// Gives the text document behind a window's rich-text control, or null when no document is active.
// The export calls receive it as it is.
const QTextDocument *documentOf(document::frmDocument *doc)
{
    return doc ? doc->rtfText()->model()->document() : nullptr;
}

} // namespace

// Enables and wires shtml and previewhtml, the html button, and the Save button's menu entries
// whose data is a6. Each lambda holds its own copy of the member pointer.
void frmMain::connectWebCommands()
{
    for (const auto &[name, handler] : {std::pair{QStringLiteral("shtml"), &frmMain::shtml_Click},
                                        std::pair{QStringLiteral("previewhtml"), &frmMain::previewhtml_Click}}) {
        QAction *item = m_actions.value(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
    m_buttons.value(QStringLiteral("html"))->setEnabled(true);
    for (QAction *item : m_buttons.value(QStringLiteral("Save"))->menu()->actions()) {
        if (item->data().toString() == u"a6")
            item->setEnabled(true);
    }
}

web::frmHTML *frmMain::frmHTMLForm() const
{
    return m_frmHTML;
}

// Flags are reset first on a short-lived WebPageExport. The options window is built once. Its
// Frame gives it the active text (empty with no document), a way to lock the frame's Enabled, and
// shtml2_Click as the export step.
void frmMain::shtml_Click()
{
    web::WebPageExport(m_context, *m_presenter, desktopOpener()).resetFlags();
    if (!m_frmHTML) {
        web::frmHTML::Frame frame{
            [this] { return ActiveForm() ? ActiveForm()->rtfText()->text() : QString(); },
            [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); },
            [this](bool embedFonts, int viewMode, bool direct) { shtml2_Click(embedFonts, viewMode, direct); },
        };
        m_frmHTML = new web::frmHTML(std::move(frame), m_context, *m_presenter);
    }
    m_frmHTML->show();
    m_frmHTML->raise();
    m_frmHTML->activateWindow();
}

void frmMain::shtml2_Click(bool &embedFonts, int viewMode, bool linkStyleSheetDirectly)
{
    // Asked to disable, the callback takes m_enabledLock; asked to enable, it releases it. The
    // progress object lives only for this export.
    web::FrameExportProgress progress(m_context, this, [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); });
    web::WebPageExport(m_context, *m_presenter, desktopOpener())
        .shtml2(documentOf(ActiveForm()), embedFonts, viewMode, linkStyleSheetDirectly, progress);
}

void frmMain::previewhtml_Click()
{
    web::FrameExportProgress progress(m_context, this, [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); });
    web::WebPageExport(m_context, *m_presenter, desktopOpener()).preview(documentOf(ActiveForm()), progress);
}

// Flags are reset even when no document is active, and in that case nothing more happens.
void frmMain::mnuMail4_Click()
{
    web::WebPageExport page(m_context, *m_presenter, desktopOpener());
    page.resetFlags();
    if (!ActiveForm())
        return;
    std::optional<QString> files;
    {
        // The block ends the progress object's life before the mail step starts. sendTempFiles
        // runs only if mailPage returned files.
        web::FrameExportProgress progress(
            m_context, this, [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); });
        files = page.mailPage(documentOf(ActiveForm()), progress);
    }
    if (files)
        MailCommands(*m_presenter, processService(), m_services.findExecutable).sendTempFiles(*files);
}

} // namespace pelapad::mainwindow
