// Page Setup, Print Preview, Save as Image, the gradient effect and clip art.

#include "document/forms/frmdocument.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/forms/frmmain.h"
#include "mainwindow/forms/printservice.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "print/core/pagerender.h"
#include "print/forms/frmclipart.h"
#include "print/forms/frmfade.h"
#include "print/forms/frmimage.h"
#include "print/forms/frmpreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace pelapad::mainwindow {

void frmMain::pagesetup_Click()
{
    QPointer<document::frmDocument> doc = ActiveForm();
    if (!doc)
        return;
    if (!printService().HasPrinter()) {
        m_presenter->msgBox(printerMessage(), platform::MsgButtons::OKOnly, platform::MsgIcon::Critical,
            QString::fromUtf16(kPrinterErrorTitle));
        return;
    }
    shell::InitNuvexHelper(m_context.pageMetrics, *m_printerPage);
    m_pageMetricsRead = true;
    const platform::PageMetrics &page = m_context.pageMetrics;
    const auto answer = m_presenter->showPageSetup({page.width, page.height, page.orientation});
    QPointer<frmMain> self(this);
    QCoreApplication::processEvents();
    if (!self || !answer)
        return;
    // From now on the page metrics, print and preview use the chosen page.
    m_printer.chosen = platform::PageMetrics {answer->width, answer->height, answer->orientation};
    printService();
    if (m_systemPrint)
        m_systemPrint->page = m_printer.chosen;
    shell::InitNuvexHelper(m_context.pageMetrics, *m_printerPage);
    m_pageMetricsRead = true;
    if (doc)
        doc->Timer10()->setEnabled(true);
}

print::frmPreview *frmMain::frmPreviewForm()
{
    if (!m_frmPreview)
        m_frmPreview = new print::frmPreview(*Timer(12), this);
    return m_frmPreview;
}

void frmMain::mnuFilePageSetup_Click()
{
    QPointer<document::frmDocument> doc = ActiveForm();
    if (!doc || m_previewBusy)
        return;
    m_previewBusy = true;
    shell::InitNuvexHelper(m_context.pageMetrics, *m_printerPage);
    m_pageMetricsRead = true;
    print::PrintRTF(*doc->rtfText()->model(), print::Margins {}, qint16(m_context.pageMetrics.orientation),
        m_context.pageMetrics, *frmPreviewForm(), *m_presenter);
    m_previewBusy = false;
}

void frmMain::save_image_Click()
{
    if (document::frmDocument *doc = ActiveForm())
        doc->Timer2()->setEnabled(true);
}

void frmMain::showImageOutput(const QString &path)
{
    auto *window = new print::frmImage(*m_presenter, [this] { return ActiveForm(); },
        [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); });
    window->setTag(path);
    window->setPreview([this] { return frmPreviewForm(); });
    window->show();
    window->raise();
    window->activateWindow();
}

void frmMain::gradiant_Click()
{
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    if (doc->rtfText()->selText().isEmpty()) {
        m_presenter->msgBox(QStringLiteral("First select some text to insert the effect !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
        return;
    }
    // One gradient window: the command shows it again on the selection of now.
    if (m_frmFade)
        m_frmFade->takeActiveSelection();
    else
        m_frmFade = new print::frmFade(*m_presenter, [this] { return ActiveForm(); });
    m_frmFade->show();
    m_frmFade->raise();
    m_frmFade->activateWindow();
}

void frmMain::clipart_Click()
{
    auto *clipart = new print::frmClipart(*m_presenter, [this] { return ActiveForm(); });
    clipart->show();
    clipart->raise();
    clipart->activateWindow();
}

void frmMain::connectPrintCommands()
{
    const std::pair<const char16_t *, void (frmMain::*)()> items[] = {
        {u"pagesetup", &frmMain::pagesetup_Click}, {u"mnuFilePageSetup", &frmMain::mnuFilePageSetup_Click},
        {u"save_image", &frmMain::save_image_Click}, {u"gradiant", &frmMain::gradiant_Click},
        {u"clipart", &frmMain::clipart_Click}};
    for (const auto &[name, handler] : items) {
        QAction *item = m_actions.value(QString::fromUtf16(name));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
    QAction *image = m_buttons.value(QStringLiteral("image"));
    image->setEnabled(true);
    connect(image, &QAction::triggered, this, &frmMain::save_image_Click);
    for (QAction *item : m_buttons.value(QStringLiteral("Save"))->menu()->actions()) {
        if (item->data().toString() == u"a7") {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this, &frmMain::save_image_Click);
        }
    }
}

} // namespace pelapad::mainwindow
