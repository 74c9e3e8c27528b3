/*
 * Builds the default addresses of the maker pages from the program folder, and reads the user's
 * overrides from the settings with those defaults as fallbacks. pageToOpen and bugReportUrl turn
 * stored strings into URLs for the browser and the mail client.
 */
#include "shell/core/makeraddresses.h"

#include "platform/program/program.h"
#include "platform/settings/settings.h"

#include <QFileInfo>
#include <QUrlQuery>

namespace pelapad::shell {

namespace {

QString siteFile(const char16_t *name)
{
    return QString::fromUtf16(kSiteFolder) + u'/' + QString::fromUtf16(name);
}

QString withClosingSlash(QString address)
{
    if (!address.isEmpty() && !address.endsWith(u'/'))
        address += u'/';
    return address;
}

} // namespace

platform::MakerAddresses defaultMakerAddresses()
{
    platform::MakerAddresses pages;
    const QString home = platform::programFile(QString::fromUtf16(kSiteFolder));
    // The home page is the site folder itself, as a file URL with a closing slash; FullyEncoded
    // turns characters such as spaces into percent escapes.
    pages.HomePageUrl = withClosingSlash(QUrl::fromLocalFile(home).toString(QUrl::FullyEncoded));
    pages.FontDownloadUrl = QUrl::fromLocalFile(platform::programFile(siteFile(kFontPageFile)))
                                .toString(QUrl::FullyEncoded);
    // The update page points at the shipped index page.
    pages.UpdatePageUrl = QUrl::fromLocalFile(platform::programFile(siteFile(kHomePageFile)))
                              .toString(QUrl::FullyEncoded);
    return pages;
}

platform::MakerAddresses readMakerAddresses()
{
    namespace keys = platform::keys;
    const platform::MakerAddresses shipped = defaultMakerAddresses();
    platform::MakerAddresses pages;
    pages.HomePageUrl
        = withClosingSlash(platform::readSetting(keys::HomePageUrl, shipped.HomePageUrl));
    pages.FontDownloadUrl = platform::readSetting(keys::FontDownloadUrl, shipped.FontDownloadUrl);
    pages.UpdatePageUrl = platform::readSetting(keys::UpdatePageUrl, shipped.UpdatePageUrl);
    // The support address has no shipped fallback.
    pages.SupportMail = platform::readSetting(keys::SupportMail);
    return pages;
}

QUrl pageToOpen(const QString &address)
{
    QUrl url(address);
    // Only a local file URL that names an existing folder changes; for example, a file URL of the
    // site folder becomes that folder's index.html, while web addresses pass through unchanged.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
        url = QUrl::fromLocalFile(
            withClosingSlash(url.toLocalFile()) + QString::fromUtf16(kHomePageFile));
    return url;
}

QUrl bugReportUrl(const QString &supportMail)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The trimmed address becomes the mailto path, and the subject goes in the query.
    url.setPath(supportMail.trimmed());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
        QString::fromUtf16(platform::kProgramTitle) + QStringLiteral(" bug report"));
    url.setQuery(query);
    return url;
}

} // namespace pelapad::shell
