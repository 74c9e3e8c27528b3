#pragma once

// The system's printer behind the print service: a printer, or a PDF file in its place.

#include "mainwindow/core/printservice.h"

namespace pelapad::mainwindow {

class SystemPrintService : public PrintService
{
public:
    bool HasPrinter() const override;
    // On Linux a PDF file is always a place to print to, as a PDF printer is on other desktops.
    bool CanPrintToFile() const override;
    bool print(richtext::RichTextModel &model, const platform::PrintAnswer &answer,
        const platform::PageLayout &layout) override;
};

} // namespace pelapad::mainwindow
