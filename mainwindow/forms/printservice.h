#pragma once

// The system's printer behind the print service: a printer, or a PDF file in its place.

#include "mainwindow/core/printservice.h"

#include <optional>

class QPrinter;

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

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
    void setPage(const platform::PageMetrics &chosen) override { page = chosen; }
    // The page chosen in Page Setup; the printer's own page until then.
    std::optional<platform::PageMetrics> page;
};

} // namespace pelapad::mainwindow
