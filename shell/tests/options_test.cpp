/*
 * Tests the startup options, maker addresses and system information launcher against settings and
 * a program folder that the fixture redirects into a temporary folder. readStartupOptions gives
 * defaults for keys never written, and startupOptionWrites lists the key and value pairs that
 * writeStartupOptions stores. readMakerAddresses falls back to pages in the program folder.
 * StartSysInfo looks up tools through a given function and starts one with the fake process
 * service, or shows a message through the fake dialog presenter.
 */
#include "shell/core/makeraddresses.h"
#include "shell/core/options.h"
#include "shell/core/systeminfo.h"

#include "platform/dialogs/fakedialogs.h"
#include "platform/process/fakeprocess.h"
#include "platform/program/program.h"
#include "platform/settings/settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad;
using namespace pelapad::shell;
using namespace Qt::StringLiterals;
namespace keys = platform::keys;

namespace {

class Preferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::setProgramFolderForTesting(m_dir.path());
        platform::setSettingsRootForTesting(m_dir.filePath(u"config"_s));
    }
    // Clears both overrides so later tests in the process use the normal folders again.
    void TearDown() override
    {
        platform::setProgramFolderForTesting({});
        platform::setSettingsRootForTesting({});
    }
    QTemporaryDir m_dir;
};

// Flattens the writes into key=value strings in their order, so one comparison checks both
// contents and order.
QStringList written(const StartupOptions &options)
{
    QStringList list;
    for (const auto &[key, value] : startupOptionWrites(options))
        list << key.key.toString() + u'=' + value;
    return list;
}

TEST_F(Preferences, UntouchedOptionsAreTheDefaultsAndApplyWritesThemInOrder)
{
    const StartupOptions options = readStartupOptions();
    EXPECT_TRUE(options.showTips);
    EXPECT_TRUE(options.openNewWindow);
    EXPECT_FALSE(options.openNewWindowSeparate);
    EXPECT_FALSE(options.showTipsWithFile);
    EXPECT_FALSE(options.closeQuickList);
    EXPECT_TRUE(options.closeRelatedList);
    EXPECT_EQ(options.face, u"dUderuVud"_s);
    EXPECT_EQ(options.size, u"12"_s);
    const QStringList expected = { u"Show Tips at Startup=1"_s, u"Open New Window=1"_s,
        u"Open New Window Separate=0"_s, u"Show Tips at Startup File=0"_s, u"Quick List=0"_s,
        u"Related Fonts List=1"_s, u"Type=dUderuVud"_s, u"Size=12"_s };
    EXPECT_EQ(written(options), expected);
}

TEST_F(Preferences, NoFaceKeepsTheStoredFace)
{
    platform::writeSetting(keys::FontType, u"DL-Manel"_s);
    StartupOptions options = readStartupOptions();
    options.face.clear();
    options.size = u"18"_s;
    writeStartupOptions(options);
    EXPECT_EQ(platform::readSetting(keys::FontType), u"DL-Manel"_s);
    EXPECT_EQ(platform::readSetting(keys::FontSize), u"18"_s);
}

// A value that is not a number reads as unchecked, while the number 2 reads as checked, not only
// 1.
TEST_F(Preferences, StoredBoxValuesThatAreNotNumbersLeaveTheBoxClear)
{
    platform::writeSetting(keys::ShowTipsAtStartup, u"yes"_s);
    platform::writeSetting(keys::QuickList, u"2"_s);
    const StartupOptions options = readStartupOptions();
    EXPECT_FALSE(options.showTips);
    EXPECT_TRUE(options.closeQuickList);
}

TEST_F(Preferences, SizeListEndsWithTheStoredSize)
{
    // The fixed sizes come first, and the stored size is appended even when it is already among
    // them.
    EXPECT_EQ(startupSizeList(u"12"_s),
        (QStringList { u"8"_s, u"10"_s, u"12"_s, u"14"_s, u"18"_s, u"20"_s, u"12"_s }));
}

TEST_F(Preferences, MakerAddressesDefaultToTheShippedPages)
{
    QDir(m_dir.path()).mkpath(u"site"_s);
    const platform::MakerAddresses pages = readMakerAddresses();
    // The default home page is the program folder's site folder as a file URL with a trailing
    // slash, and pageToOpen adds index.html to it. A published home page only gets the trailing
    // slash added and is opened as it is.
    const QString site = QUrl::fromLocalFile(m_dir.path() + u"/site/"_s).toString();
    EXPECT_EQ(pages.HomePageUrl, site);
    EXPECT_EQ(pages.FontDownloadUrl, site + u"download.htm"_s);
    EXPECT_EQ(pageToOpen(pages.HomePageUrl), QUrl(site + u"index.html"_s));
    EXPECT_EQ(pageToOpen(pages.FontDownloadUrl), QUrl(site + u"download.htm"_s));

    platform::writeSetting(keys::HomePageUrl, u"https://example.org/pelapad"_s);
    platform::writeSetting(keys::SupportMail, u"bugs@example.org"_s);
    const platform::MakerAddresses published = readMakerAddresses();
    EXPECT_EQ(published.HomePageUrl, u"https://example.org/pelapad/"_s);
    EXPECT_EQ(pageToOpen(published.HomePageUrl), QUrl(u"https://example.org/pelapad/"_s));
    EXPECT_EQ(bugReportUrl(published.SupportMail).toString(),
        u"mailto:bugs@example.org?subject=Pelapad 1.0 bug report"_s);
}

TEST_F(Preferences, SystemInfoStartsTheFirstInstalledToolOrSaysItIsUnavailable)
{
    platform::FakeProcessService processes;
    platform::FakeDialogPresenter dialogs;
    StartSysInfo(processes, dialogs, [](const QString &name) {
        return name == u"kinfocenter"_s || name == u"gnome-system-monitor"_s ? u"/usr/bin/"_s + name
                                                                             : QString();
    });
    ASSERT_EQ(processes.starts().size(), 1);
    EXPECT_EQ(processes.starts().first().program, u"/usr/bin/kinfocenter"_s);
    EXPECT_TRUE(processes.starts().first().arguments.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // With no tool found, or with every name found but the hardinfo start failing, the unavailable
    // message appears. Since kinfocenter would have started in the second case, hardinfo is tried
    // before it, and a failed start is not followed by another tool.
    StartSysInfo(processes, dialogs, [](const QString &) { return QString(); });
    processes.failStartOf(u"/usr/bin/hardinfo"_s);
    StartSysInfo(processes, dialogs, [](const QString &name) { return u"/usr/bin/"_s + name; });
    const platform::MessageRequest unavailable {
        u"System Information Is Unavailable At This Time"_s, platform::MsgButtons::OKOnly,
        platform::MsgIcon::None, platform::MsgDefault::Button1, u"Pelapad 1.0"_s
    };
    EXPECT_EQ(dialogs.messages(), (QList<platform::MessageRequest> { unavailable, unavailable }));
}

} // namespace
