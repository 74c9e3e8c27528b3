#include "shell/core/systemprinter.h"

#include "platform/units/qpagelayout.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace pelapad::shell {

bool HasPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool SystemPrinter::HasPrinter() const
{
    return shell::HasPrinter();
}

std::optional<platform::PageMetrics> SystemPrinter::defaultPage() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info);
    const QPageLayout layout = printer.pageLayout();
    if (!layout.isValid())
        return std::nullopt;
    // The full page as the printer holds it (turned when landscape); its margins are the
    // program's own, not the printer's.
    return platform::fromQPageLayout(layout).page;
}

} // namespace pelapad::shell
