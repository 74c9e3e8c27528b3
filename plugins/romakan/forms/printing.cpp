/*
 * Prints a text document through a Qt print dialog that offers only whole-document printing, and
 * reports the outcome to callers of the Printing interface as Printed, Cancelled or Failed.
 */
#include "plugins/romakan/forms/printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace romakan::forms {

Printing::Result DialogPrinting::print(QTextDocument &document, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return Result::Cancelled;
    if (!printer.isValid())
        return Result::Failed;
    document.print(&printer);
    // A printer left in its error state after printing counts as a failure even though the dialog
    // was accepted.
    return printer.printerState() == QPrinter::Error ? Result::Failed : Result::Printed;
}

} // namespace romakan::forms
