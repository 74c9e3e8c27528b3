#pragma once

// The printer's page as the program uses it: the page chosen in Page Setup once the user has
// chosen one, otherwise the default printer's.

#include "platform/context/appcontext.h"
#include "shell/core/systemprinter.h"

#include <optional>

namespace pelapad::mainwindow {

class PageSetupPrinter : public shell::SystemPrinter
{
public:
    std::optional<platform::PageMetrics> chosen;

    bool HasPrinter() const override { return chosen || shell::SystemPrinter::HasPrinter(); }
    std::optional<platform::PageMetrics> defaultPage() const override
    {
        return chosen ? chosen : shell::SystemPrinter::defaultPage();
    }
};

} // namespace pelapad::mainwindow
