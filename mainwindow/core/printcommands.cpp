/*
 * Runs the print commands on the active document over one shared set of page metrics, read through
 * m_page, which follows the printer until Page Setup stores a chosen page in it. pageWidth reads
 * the metrics only the first time, while print, pageSetup and preview read them again around their
 * dialogs. pageLayout joins the last-read metrics with m_page's margins. After each dialog a false
 * answer from letEventsRun ends the command, and print also stops when the document is no longer
 * alive.
 */
#include "mainwindow/core/printcommands.h"

#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/formatcommands.h"
#include "mainwindow/core/printservice.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "print/core/pagerender.h"

namespace pelapad::mainwindow {

PrintCommands::PrintCommands(Frame &frame, const Services &services, platform::PageMetrics &metrics)
    : m_frame(frame)
    , m_services(services)
    , m_metrics(metrics)
    , m_page(*services.printerPage)
{ }

void PrintCommands::readPageMetrics()
{
    shell::InitNuvexHelper(m_metrics, m_page);
    // Lets pageWidth and print skip the slow read once the metrics have been read.
    m_metricsRead = true;
}

platform::PageLayout PrintCommands::pageLayout() const
{
    return { m_metrics, m_page.margins() };
}

int PrintCommands::pageWidth()
{
    if (!m_metricsRead)
        readPageMetrics();
    return m_metrics.width;
}

void PrintCommands::printerError()
{
    m_frame.presenter().msgBox(printerMessage(), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Critical, QString::fromUtf16(kPrinterErrorTitle));
}

void PrintCommands::print()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    PrintService &printer = *m_services.printer;
    const bool hasPrinter = printer.HasPrinter();
    // A missing printer is reported only when no PDF file can stand in for it either.
    if (!hasPrinter && !printer.CanPrintToFile()) {
        printerError();
        return;
    }
    if (!m_metricsRead)
        readPageMetrics();
    platform::PrintRequest request;
    request.selectionAvailable = doc->text().selLength() != 0;
    if (!hasPrinter)
        request.outputFile = pdfOutputFile(doc->caption());
    request.page = pageLayout();
    const auto answer = m_frame.presenter().showPrinter(request);
    // The answer is dropped when the dialog was cancelled, when letEventsRun says stop, or when
    // the document went while the dialog was up.
    if (!letEventsRun(m_frame) || !answer || !doc->alive())
        return;
    // The dialog may have changed the printer's settings.
    readPageMetrics();
    // The document is armed to refresh its page, since the metrics may have just changed.
    doc->arm(DocumentHandle::Step::RefreshPage);
    bool printed = false;
    // The selection is printed only when the dialog could offer it (a non-zero selection length
    // when it opened) and the user chose it.
    if (answer->range == platform::PrintAnswer::Range::Selection && request.selectionAvailable) {
        printed = printer.print(doc->text(), *answer, pageLayout());
    } else {
        // All pages, whatever is selected: print a copy that has no selection.
        richtext::RichTextModel whole;
        // An RTF round trip into a fresh model leaves no selection, so the service prints every
        // page.
        whole.setTextRTF(doc->text().textRTF());
        printed = printer.print(whole, *answer, pageLayout());
    }
    if (!printed)
        printerError();
}

void PrintCommands::pageSetup()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    // Unlike print, Page Setup has no PDF fallback: it needs a real printer.
    if (!m_services.printer->HasPrinter()) {
        printerError();
        return;
    }
    readPageMetrics();
    const auto answer = m_frame.presenter().showPageSetup(pageLayout());
    if (!letEventsRun(m_frame) || !answer)
        return;
    // From now on the page metrics, print and preview use the chosen page.
    m_page.chosen = *answer;
    readPageMetrics();
    // The chosen page is stored even when the document closed during the dialog; only the refresh
    // needs a living document.
    if (doc->alive())
        doc->arm(DocumentHandle::Step::RefreshPage);
}

void PrintCommands::preview()
{
    const DocumentRef doc = m_frame.activeDocument();
    // While one preview is still being drawn, a second request is ignored.
    if (!doc || m_previewBusy)
        return;
    m_previewBusy = true;
    readPageMetrics();
    print::PrintRTF(doc->text(), m_page.margins(), qint16(m_metrics.orientation), m_metrics,
        m_frame.previewSurface(), m_frame.presenter());
    m_previewBusy = false;
}

void PrintCommands::savePicture()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        doc->arm(DocumentHandle::Step::SavePicture);
}

void PrintCommands::gradient()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    // An empty selection only gets the "select first" message, and no window opens.
    if (doc->text().selText().isEmpty()) {
        m_frame.presenter().msgBox(FormatCommands::selectFirstMessage(),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None,
            QString::fromUtf16(platform::kProgramTitle));
        return;
    }
    m_frame.showGradientWindow();
}

} // namespace pelapad::mainwindow
