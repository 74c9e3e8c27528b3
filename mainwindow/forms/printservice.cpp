#include "mainwindow/forms/printservice.h"

#include "platform/richtext/richtextmodel.h"
#include "shell/core/systemprinter.h"

#include <QPrinter>

namespace pelapad::mainwindow {

PrintService::~PrintService() = default;

bool SystemPrintService::HasPrinter() const
{
    return shell::HasPrinter();
}

bool SystemPrintService::print(richtext::RichTextModel &model, const platform::PrintAnswer &answer)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!answer.printerName.isEmpty())
        printer.setPrinterName(answer.printerName);
    printer.setCopyCount(answer.copies);
    if (!printer.isValid())
        return false;
    // The painter's origin is the top left of the printable area.
    const QRect area(
        QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    return model.selPrint(&printer, area);
}

} // namespace pelapad::mainwindow
