#pragma once

#include "platform/context/appcontext.h"

#include <optional>

namespace pelapad::shell {

// The default printer, as page metrics need it. The program uses SystemPrinter
// (systemprinter.h); tests use a fake.
class PrinterPage
{
public:
    virtual ~PrinterPage();
    virtual bool HasPrinter() const = 0;
    // The default printer's page in twips with its orientation; nullopt when it cannot be read.
    virtual std::optional<platform::PageMetrics> defaultPage() const = 0;
};

// Refreshes metrics from the default printer's page, or sets the portrait 12240 x 15240
// default when there is no printer or its page cannot be read.
void InitNuvexHelper(platform::PageMetrics &metrics, const PrinterPage &printer);

} // namespace pelapad::shell
