#pragma once

// The printer as the File menu uses it; tests put a recording fake in its place.

#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"

#include <optional>

class QPrinter;

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

class PrintService
{
public:
    virtual ~PrintService();
    virtual bool HasPrinter() const = 0;
    // Whether a PDF file can stand in for a missing printer.
    virtual bool CanPrintToFile() const { return false; }
    // Prints the model's selection, or all of it when nothing is selected, as chosen.
    virtual bool print(richtext::RichTextModel &model, const platform::PrintAnswer &answer) = 0;
};

// Prints to printer: the model's selection, or all of it when nothing is selected, and of that
// only the chosen pages when the answer names a page range. Pages fill the printable area.
bool printPages(
    richtext::RichTextModel &model, QPrinter &printer, const platform::PrintAnswer &answer);

class SystemPrintService : public PrintService
{
public:
    bool HasPrinter() const override;
    // On Linux a PDF file is always a place to print to, as a PDF printer is on other desktops.
    bool CanPrintToFile() const override;
    bool print(richtext::RichTextModel &model, const platform::PrintAnswer &answer) override;
    // The page chosen in Page Setup; the printer's own page until then.
    std::optional<platform::PageMetrics> page;
};

} // namespace pelapad::mainwindow
