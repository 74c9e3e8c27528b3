#pragma once

#include "shell/core/pagemetrics.h"

namespace pelapad::shell {

// True when the system has a default printer.
bool HasPrinter();

// The system's default printer through Qt's print support.
class SystemPrinter : public PrinterPage
{
public:
    bool HasPrinter() const override;
    std::optional<platform::PageMetrics> defaultPage() const override;
};

} // namespace pelapad::shell
