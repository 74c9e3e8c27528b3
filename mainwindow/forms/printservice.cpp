#include "mainwindow/forms/printservice.h"

#include "platform/richtext/richtextmodel.h"
#include "shell/core/systemprinter.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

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

bool SystemPrintService::print(richtext::RichTextModel &model, const platform::PrintAnswer &answer)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!answer.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.outputFile);
    } else if (!answer.printerName.isEmpty()) {
        printer.setPrinterName(answer.printerName);
    }
    printer.setCopyCount(answer.copies);
    if (page) {
        // Twips are twentieths of a point; the size is given upright and turned by the orientation.
        const QSizeF upright(
            std::min(page->width, page->height) / 20.0, std::max(page->width, page->height) / 20.0);
        printer.setPageSize(
            QPageSize(upright, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch));
        printer.setPageOrientation(
            page->orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    if (!printer.isValid())
        return false;
    return printPages(model, printer, answer);
}

bool printPages(
    richtext::RichTextModel &model, QPrinter &printer, const platform::PrintAnswer &answer)
{
    // The painter's origin is the top left of the printable area; the model measures in twips.
    const QSizeF points = printer.pageLayout().paintRect(QPageLayout::Point).size();
    const QRect area(0, 0, qRound(points.width() * 20), qRound(points.height() * 20));
    if (area.isEmpty())
        return false;
    const bool pageRange
        = answer.range == platform::PrintAnswer::Range::Pages && answer.fromPage > 0;
    auto wanted = [&](int page) {
        return !pageRange
            || (page >= answer.fromPage && (answer.toPage <= 0 || page <= answer.toPage));
    };
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int length = model.selLength();
    int from = length > 0 ? model.selStart() : 0;
    const int to = length > 0 ? from + length : model.textLength();
    bool printedAny = false;
    for (int page = 1;; ++page) {
        const bool print = wanted(page);
        if (print && printedAny)
            printer.newPage();
        // Pages before the range are only measured.
        const int next = model.formatRange(
            print ? &painter : static_cast<QPainter *>(nullptr), area, area, from, to);
        printedAny = printedAny || print;
        if (next >= to || next <= from || (pageRange && answer.toPage > 0 && page >= answer.toPage))
            break;
        from = next;
    }
    painter.end();
    model.formatRangeDone();
    return true;
}

} // namespace pelapad::mainwindow
