#include "shell/core/systemprinter.h"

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
    // 20 twips per point; the full page as the printer holds it (turned when landscape).
    const QRectF page = layout.fullRect(QPageLayout::Point);
    return platform::PageMetrics { qRound(page.width() * 20), qRound(page.height() * 20),
        layout.orientation() == QPageLayout::Landscape ? 2 : 1 };
}

} // namespace pelapad::shell
