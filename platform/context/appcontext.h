#pragma once

// What the windows share besides the settings store: the main window, the printer's page,
// the web export's output folder and flags, and the dialog presenter. One instance, made at
// start-up and handed to every form.

#include "platform/context/mainframe.h"
#include "platform/dialogs/dialogs.h"
#include "platform/units/page.h"

#include <QString>

namespace pelapad::platform {

// Every web-page command resets them to on, on, off; the web-page options window changes them.
struct HtmlExportFlags
{
    bool LinksOn = true;
    bool ImagesOn = true;
    bool KeywordsOn = false;
    bool operator==(const HtmlExportFlags &) const = default;
};

// The maker's addresses, read once from the settings when the main window loads.
struct MakerAddresses
{
    QString HomePageUrl; // ends in "/"
    QString FontDownloadUrl;
    QString UpdatePageUrl;
    QString SupportMail;
    bool operator==(const MakerAddresses &) const = default;
};

struct AppContext
{
    // The one main window while it exists; it sets and clears this itself.
    MainFrame *frame = nullptr;
    PageMetrics pageMetrics;
    QString HtmlOutputFolder;
    HtmlExportFlags htmlExportFlags;
    DialogPresenter *dialogs = nullptr;
    MakerAddresses makerAddresses;

    // The frame's active document; nullptr without a frame or a document.
    document::frmDocument *activeDocument() const
    {
        return frame ? frame->activeDocument() : nullptr;
    }
};

} // namespace pelapad::platform
