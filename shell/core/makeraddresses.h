#pragma once

// The maker's home, font download and update pages and the support mail address. The program
// ships a small home page and a font page; the defaults are those pages in the program folder,
// as file:// addresses. A user who publishes sets their own site's addresses in the settings.

#include "platform/context/appcontext.h"

#include <QUrl>

namespace pelapad::shell {

// The shipped pages, under the program folder.
inline constexpr char16_t kSiteFolder[] = u"site";
inline constexpr char16_t kHomePageFile[] = u"index.html";
inline constexpr char16_t kFontPageFile[] = u"download.htm";

platform::MakerAddresses defaultMakerAddresses();
// Read from the settings with the shipped pages as defaults; a home page is given its
// closing "/".
platform::MakerAddresses readMakerAddresses();

// The address a browser is sent to: a home page that is a local folder opens its index page.
QUrl pageToOpen(const QString &address);
// "Report Bug": a new message to the support address.
QUrl bugReportUrl(const QString &supportMail);

} // namespace pelapad::shell
