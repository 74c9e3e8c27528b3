#pragma once

// The page layout as Qt's print devices and dialogs hold it.

#include "platform/units/page.h"

#include <QPageLayout>

namespace pelapad::platform {

// In points; a size that is not a standard paper's is kept as it is.
QPageLayout toQPageLayout(const PageLayout &layout);
// The page as it lies, with its orientation and margins, in whole twips.
PageLayout fromQPageLayout(const QPageLayout &layout);

} // namespace pelapad::platform
