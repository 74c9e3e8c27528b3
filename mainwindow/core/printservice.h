#pragma once

// The printer as the File menu uses it; tests put a recording fake in its place.

#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

class PrintService
{
public:
    virtual ~PrintService() = default;
    virtual bool HasPrinter() const = 0;
    // Whether a PDF file can stand in for a missing printer.
    virtual bool CanPrintToFile() const { return false; }
    // Prints the model's selection, or all of it when nothing is selected, as chosen, on the
    // pages of the layout.
    virtual bool print(richtext::RichTextModel &model, const platform::PrintAnswer &answer,
        const platform::PageLayout &layout)
        = 0;
};

} // namespace pelapad::mainwindow
