/*
 * Maps StartupOptions to and from the settings store. The six check boxes are stored as "1" or
 * "0", while the face and size are stored as plain text. Reading and writing use the same keys,
 * and startupOptionWrites fixes the order in which writeStartupOptions applies them.
 */
#include "shell/core/options.h"

#include "platform/settings/settings.h"

namespace pelapad::shell {

namespace keys = platform::keys;

namespace {

bool ticked(const platform::SettingKey &key)
{
    bool ok = false;
    // Surrounding blanks are ignored and any nonzero number ticks the box, so " 1 " and "2" tick
    // it while "yes" or a missing value clears it, whatever the struct's default.
    const int value = platform::readSetting(key).trimmed().toInt(&ok);
    return ok && value != 0;
}

QString boxValue(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

StartupOptions readStartupOptions()
{
    StartupOptions options;
    options.showTips = ticked(keys::ShowTipsAtStartup);
    options.openNewWindow = ticked(keys::OpenNewWindow);
    options.openNewWindowSeparate = ticked(keys::OpenNewWindowSeparateDeferred);
    options.showTipsWithFile = ticked(keys::ShowTipsAtStartupFile);
    options.closeQuickList = ticked(keys::QuickList);
    options.closeRelatedList = ticked(keys::RelatedFontsList);
    options.face = platform::readSetting(keys::FontType);
    options.size = platform::readSetting(keys::FontSize);
    return options;
}

QList<std::pair<platform::SettingKey, QString>> startupOptionWrites(const StartupOptions &options)
{
    QList<std::pair<platform::SettingKey, QString>> writes = {
        { keys::ShowTipsAtStartup, boxValue(options.showTips) },
        { keys::OpenNewWindow, boxValue(options.openNewWindow) },
        { keys::OpenNewWindowSeparateDeferred, boxValue(options.openNewWindowSeparate) },
        { keys::ShowTipsAtStartupFile, boxValue(options.showTipsWithFile) },
        { keys::QuickList, boxValue(options.closeQuickList) },
        { keys::RelatedFontsList, boxValue(options.closeRelatedList) },
    };
    if (!options.face.isEmpty())
        writes.append({ keys::FontType, options.face });
    // The size is written even when empty, unlike the face.
    writes.append({ keys::FontSize, options.size });
    return writes;
}

void writeStartupOptions(const StartupOptions &options)
{
    for (const auto &[key, value] : startupOptionWrites(options))
        platform::writeSetting(key, value);
}

QStringList startupSizeList(const QString &storedSize)
{
    // The stored size is appended even when it is empty or already among the built-in sizes.
    return { QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
        QStringLiteral("18"), QStringLiteral("20"), storedSize };
}

} // namespace pelapad::shell
