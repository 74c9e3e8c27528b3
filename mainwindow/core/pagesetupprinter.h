#pragma once

// The printer's page as the program uses it: the page chosen in Page Setup once the user has
// chosen one, otherwise the printer's own.

#include "platform/context/appcontext.h"
#include "shell/core/pagemetrics.h"

#include <optional>

namespace pelapad::mainwindow {

class PageSetupPrinter : public shell::PrinterPage
{
public:
    explicit PageSetupPrinter(const shell::PrinterPage &printer)
        : m_printer(printer)
    { }

    // The page and margins chosen in Page Setup.
    std::optional<platform::PageLayout> chosen;

    bool HasPrinter() const override { return chosen || m_printer.HasPrinter(); }
    std::optional<platform::PageMetrics> defaultPage() const override
    {
        return chosen ? chosen->page : m_printer.defaultPage();
    }
    // The margins chosen in Page Setup, else the program's own.
    platform::PageMargins margins() const
    {
        return chosen ? chosen->margins : platform::PageMargins {};
    }

private:
    const shell::PrinterPage &m_printer;
};

} // namespace pelapad::mainwindow
