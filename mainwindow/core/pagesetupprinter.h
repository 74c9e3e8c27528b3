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

    std::optional<platform::PageMetrics> chosen;

    bool HasPrinter() const override { return chosen || m_printer.HasPrinter(); }
    std::optional<platform::PageMetrics> defaultPage() const override
    {
        return chosen ? chosen : m_printer.defaultPage();
    }

private:
    const shell::PrinterPage &m_printer;
};

} // namespace pelapad::mainwindow
