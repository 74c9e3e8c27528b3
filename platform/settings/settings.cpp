/*
 * Maps a SettingKey's application kind to an application name, that name to an INI file under the
 * config root, and reads or writes one value per call through a fresh QSettings. The executable's
 * file name picks the name for Executable keys, so a renamed copy keeps its own options while
 * Title and Fixed keys stay shared. A test can redirect the root through the override string.
 */
#include "platform/settings/settings.h"

#include "platform/program/program.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace pelapad::platform {

namespace {

QString &rootOverride()
{
    // A function-local static exists before any test sets it; empty means the standard location.
    static QString root;
    return root;
}

QString configRoot()
{
    if (!rootOverride().isEmpty())
        return rootOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

QString appNameForExecutable(const QString &fileName)
{
    QString name = fileName;
    // The suffix test ignores case but the name test does not: "pelapad.EXE" becomes the title,
    // while "Pelapad" stays as it is.
    if (name.endsWith(u".exe", Qt::CaseInsensitive))
        name.chop(4);
    if (name == u"pelapad")
        return QString::fromUtf16(kProgramTitle);
    return name;
}

QString settingsAppName(SettingsApp app)
{
    switch (app) {
    case SettingsApp::Executable:
        return appNameForExecutable(executableFileName());
    case SettingsApp::Title:
        return QString::fromUtf16(kProgramTitle);
    case SettingsApp::Fixed:
        return QStringLiteral("Pelapad");
    }
    // Reached only for a value outside the enum.
    return QString::fromUtf16(kProgramTitle);
}

QString settingsFilePath(const QString &appName)
{
    return configRoot() + QStringLiteral("/Pelapad/") + appName + QStringLiteral(".ini");
}

QString getSetting(
    const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    const QString path = settingsFilePath(appName);
    // A missing file gives the default without opening a store.
    if (!QFileInfo::exists(path))
        return defaultValue;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(section);
    const QVariant value = store.value(key);
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with bare commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool saveSetting(
    const QString &appName, const QString &section, const QString &key, const QString &value)
{
    const QString path = settingsFilePath(appName);
    // The folder is made first; sync() writes the file now, so status() reflects this write rather
    // than a later one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

QString readSetting(const SettingKey &key)
{
    // Computed keys carry an empty fallback, so they must go through the two-argument overload.
    Q_ASSERT_X(!key.computed, "readSetting", "this key's reader computes its default");
    return readSetting(key, key.fallback.toString());
}

QString readSetting(const SettingKey &key, const QString &defaultValue)
{
    return getSetting(
        settingsAppName(key.app), key.section.toString(), key.key.toString(), defaultValue);
}

bool writeSetting(const SettingKey &key, const QString &value)
{
    return saveSetting(settingsAppName(key.app), key.section.toString(), key.key.toString(), value);
}

void setSettingsRootForTesting(const QString &root)
{
    rootOverride() = root;
}

} // namespace pelapad::platform
