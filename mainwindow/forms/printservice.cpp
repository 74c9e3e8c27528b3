#include "mainwindow/forms/printservice.h"

#include "print/core/pagerender.h"

#include <QPrinter>

namespace pelapad::mainwindow {

bool SystemPrintService::HasPrinter() const
{
    // Printing to a PDF file is always there, with or without a printer installed.
    return true;
}

bool SystemPrintService::CanPrintToFile() const
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.isValid();
}

bool SystemPrintService::print(richtext::RichTextModel &model, const platform::PrintAnswer &answer,
    const platform::PageLayout &layout)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!answer.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.outputFile);
    } else if (!answer.printerName.isEmpty()) {
        printer.setPrinterName(answer.printerName);
    }
    printer.setCopyCount(answer.copies);
    // The pages are measured from the page's corner, as the preview's are.
    printer.setFullPage(true);
    if (!printer.isValid())
        return false;
    return print::printPages(model, printer, layout, answer);
}

} // namespace pelapad::mainwindow
