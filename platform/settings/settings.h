#pragma once

// The per-user settings store: string values addressed by application name, section and key.
// One INI file per application name under the user's config folder
// (<config>/Pelapad/<application name>.ini), opened for each call and written through at once,
// so a value written anywhere is seen by the next read everywhere, also in another instance.
// Values are stored and returned as the exact strings given.

#include "platform/settings/settingkeys.h"

#include <QString>

namespace pelapad::platform {

// The application name for an executable file name: a trailing ".exe" is dropped, and the
// delivered executable "pelapad" stands for "Pelapad 1.0".
QString appNameForExecutable(const QString &fileName);

QString settingsAppName(SettingsApp app);

QString getSetting(const QString &appName, const QString &section, const QString &key,
    const QString &defaultValue);
// False when the value could not be written.
bool saveSetting(
    const QString &appName, const QString &section, const QString &key, const QString &value);

// Reads with the key's own default.
QString readSetting(const SettingKey &key);
// Reads with a default the reader computes.
QString readSetting(const SettingKey &key, const QString &defaultValue);
bool writeSetting(const SettingKey &key, const QString &value);

QString settingsFilePath(const QString &appName);

// Tests keep their settings under root instead of the user's config folder; empty restores it.
void setSettingsRootForTesting(const QString &root);

} // namespace pelapad::platform
