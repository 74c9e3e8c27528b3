/*
 * Checks the settings store against a temporary root: isolation by application name and section,
 * the readers' defaults, the blank in the text-history keys, exact round-trips of awkward strings,
 * and which file each key kind reads after the executable is renamed.
 */
#include "platform/program/program.h"
#include "platform/settings/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Each test writes under its own temporary folder and runs as the delivered executable, so
        // Executable keys resolve to "Pelapad 1.0".
        setSettingsRootForTesting(m_root.path());
        setExecutableFileNameForTesting(u"pelapad"_s);
    }
    void TearDown() override
    {
        // Both overrides are cleared so that later code uses the real config folder and executable
        // name.
        setSettingsRootForTesting({});
        setExecutableFileNameForTesting({});
    }
    QTemporaryDir m_root;
};

} // namespace

TEST_F(Settings, AValueUnderOneApplicationIsNotSeenUnderAnother)
{
    ASSERT_TRUE(saveSetting(u"Pelapad 1.0"_s, u"Options"_s, u"Typing"_s, u"1"_s));
    EXPECT_EQ(getSetting(u"Pelapad 1.0"_s, u"Options"_s, u"Typing"_s, u"0"_s), u"1"_s);
    // The same section and key under another application name means another file.
    EXPECT_EQ(getSetting(u"Pelapad"_s, u"Options"_s, u"Typing"_s, u"0"_s), u"0"_s);
    EXPECT_EQ(getSetting(u"MyPad"_s, u"Options"_s, u"Typing"_s, u"0"_s), u"0"_s);
    // A different section in the same file is also a miss.
    EXPECT_EQ(getSetting(u"Pelapad 1.0"_s, u"View"_s, u"Typing"_s, u"0"_s), u"0"_s);
    EXPECT_TRUE(QFile::exists(m_root.path() + u"/Pelapad/Pelapad 1.0.ini"_s));
}

TEST_F(Settings, AMissingKeyReturnsTheReadersDefault)
{
    EXPECT_EQ(readSetting(keys::OpenNewWindowSeparate), u"1"_s);
    // These two constants share one key and differ only in their default.
    EXPECT_EQ(readSetting(keys::OpenNewWindowSeparateDeferred), u"0"_s);
    EXPECT_EQ(readSetting(keys::LastPlugin), u"None"_s);
    EXPECT_EQ(readSetting(keys::LastPluginToRun), u""_s);
    EXPECT_EQ(readSetting(keys::FontType), u"dUderuVud"_s);
    // A computed key's default comes from the caller.
    EXPECT_EQ(readSetting(keys::MainWidth, u"15360"_s), u"15360"_s);
    // A written value replaces every reader's default.
    ASSERT_TRUE(writeSetting(keys::OpenNewWindowSeparateDeferred, u"0"_s));
    EXPECT_EQ(readSetting(keys::OpenNewWindowSeparate), u"0"_s);
    ASSERT_TRUE(writeSetting(keys::MainWidth, u"9000"_s));
    EXPECT_EQ(readSetting(keys::MainWidth, u"15360"_s), u"9000"_s);
}

TEST_F(Settings, TextHistoryKeysKeepTheirBlank)
{
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(keys::findTextKey(i).key, u"Text "_s + QString::number(i));
        EXPECT_EQ(keys::replaceTextKey(i).section, u"ReplaceText"_s);
    }
    ASSERT_TRUE(writeSetting(keys::findTextKey(3), u"find me"_s));
    EXPECT_EQ(getSetting(u"Pelapad 1.0"_s, u"FindText"_s, u"Text 3"_s, {}), u"find me"_s);
    // Without the blank it is a different key, so the read falls back to "-".
    EXPECT_EQ(getSetting(u"Pelapad 1.0"_s, u"FindText"_s, u"Text3"_s, u"-"_s), u"-"_s);
    // The replace history lives in its own section, so the find entry does not show up there.
    EXPECT_EQ(readSetting(keys::replaceTextKey(3)), u""_s);
}

TEST_F(Settings, ValuesComeBackAsTheExactStrings)
{
    // Each value holds something that INI or QSettings treats specially: surrounding blanks,
    // commas, a leading @, quotes, semicolons, = and #, a backslash path, a line break, and
    // non-ASCII text. Numbers and booleans must come back as the same strings.
    const QString values[] = {
        u""_s,
        u" leading"_s,
        u"trailing "_s,
        u"a,b"_s,
        u"a, b"_s,
        u"@Variant(x)"_s,
        u"@@"_s,
        u"1.5"_s,
        u"True"_s,
        u"true"_s,
        u"007"_s,
        u"C:\\Program Files\\x.sdll"_s,
        u"semi;colon"_s,
        u"quote\"s"_s,
        u"=eq"_s,
        u"#hash"_s,
        u"two\r\nlines"_s,
        u"\u0DC1\u0DCA\u200D\u0DBB\u0DD3"_s,
        u"\u00E9\u0081\u20AC"_s,
    };
    for (const QString &v : values) {
        ASSERT_TRUE(writeSetting(keys::MailName, v));
        EXPECT_EQ(readSetting(keys::MailName), v) << v.toStdString();
    }
}

TEST_F(Settings, DeliveredAndRenamedExecutables)
{
    struct Row
    {
        QString file, app;
    };
    // The name comparison is case-sensitive, so "Pelapad" is not the delivered executable; dots
    // other than a final ".exe" are kept.
    const Row rows[] = {
        { u"pelapad"_s, u"Pelapad 1.0"_s },
        { u"pelapad.exe"_s, u"Pelapad 1.0"_s },
        { u"MyPad"_s, u"MyPad"_s },
        { u"MyPad.exe"_s, u"MyPad"_s },
        { u"MyPad.EXE"_s, u"MyPad"_s },
        { u"my.pad.sh"_s, u"my.pad.sh"_s },
        { u"Pelapad"_s, u"Pelapad"_s },
    };
    for (const Row &r : rows)
        EXPECT_EQ(appNameForExecutable(r.file), r.app) << r.file.toStdString();

    ASSERT_TRUE(writeSetting(keys::MainLeft, u"120"_s));
    ASSERT_TRUE(writeSetting(keys::Typing, u"1"_s));
    ASSERT_TRUE(writeSetting(keys::FontSize, u"14"_s));
    // From here on, Executable keys resolve to MyPad.ini, which has no values yet.
    setExecutableFileNameForTesting(u"MyPad"_s);
    EXPECT_EQ(settingsAppName(SettingsApp::Executable), u"MyPad"_s);
    EXPECT_EQ(readSetting(keys::MainLeft), u"120"_s); // placement stays under the title
    EXPECT_EQ(readSetting(keys::Typing), u"0"_s); // options follow the new name
    EXPECT_EQ(readSetting(keys::FontSize), u"14"_s); // the fixed name never changes
    // The fixed name's file was created by the FontSize write.
    EXPECT_TRUE(QFile::exists(m_root.path() + u"/Pelapad/Pelapad.ini"_s));
}
