/*
 * Fills page metrics from the printer's default page, and resets them to a default-constructed
 * PageMetrics when none is available.
 */
#include "shell/core/pagemetrics.h"

namespace pelapad::shell {

PrinterPage::~PrinterPage() = default;

void InitNuvexHelper(platform::PageMetrics &metrics, const PrinterPage &printer)
{
    if (printer.HasPrinter()) {
        if (const std::optional<platform::PageMetrics> page = printer.defaultPage()) {
            metrics = *page;
            return;
        }
    }
    metrics = platform::PageMetrics {};
}

} // namespace pelapad::shell
