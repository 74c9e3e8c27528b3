#include "platform/program/pluginexchange.h"

#include "platform/program/program.h"
#include "platform/program/tests/readall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

// What can stand at an exchange name before a write or a lock: what the user, another program
// or an attacker may have put there, each aimed outside the data folder where it can aim.
enum class Standing {
    Nothing,
    OldFile,
    LinkToFile,
    DanglingLink,
    LinkToFolder,
    HardLink,
    EmptyFolder,
    FullFolder,
    Pipe
};

struct Case
{
    const char *name;
    Standing standing;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

const Case kCases[] = {
    { "nothing", Standing::Nothing },
    { "old_file", Standing::OldFile },
    { "link_to_a_file_outside", Standing::LinkToFile },
    { "dangling_link", Standing::DanglingLink },
    { "link_to_a_folder_outside", Standing::LinkToFolder },
    { "hard_link_to_a_file_outside", Standing::HardLink },
    { "empty_folder", Standing::EmptyFolder },
    { "folder_with_a_file", Standing::FullFolder },
    { "pipe", Standing::Pipe },
};

std::string caseName(const testing::TestParamInfo<Case> &param)
{
    return param.param.name;
}

mode_t kindAt(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A data folder and, beside it, what the links point at.
class ExchangeTable : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setDataFolderForTesting(m_dir.filePath(u"data"_s));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(u"data/Plugins"_s)));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(u"outside/folder"_s)));
        ASSERT_TRUE(writeFile(outsideFile(), "someone else's file"));
        ASSERT_TRUE(writeFile(m_dir.filePath(u"outside/folder/kept.txt"_s), "kept"));
    }
    void TearDown() override { setDataFolderForTesting(QString()); }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QString outsideFile() const { return m_dir.filePath(u"outside/file.txt"_s); }
    QString danglingTarget() const { return m_dir.filePath(u"outside/created.txt"_s); }
    QString fullFolderFile(const QString &at) const { return at + u"/kept.txt"_s; }

    void put(Standing standing, const QString &at)
    {
        const QByteArray name = QFile::encodeName(at);
        switch (standing) {
        case Standing::Nothing:
            break;
        case Standing::OldFile:
            ASSERT_TRUE(writeFile(at, "an old run's file"));
            break;
        case Standing::LinkToFile:
            ASSERT_TRUE(QFile::link(outsideFile(), at));
            break;
        case Standing::DanglingLink:
            ASSERT_TRUE(QFile::link(danglingTarget(), at));
            break;
        case Standing::LinkToFolder:
            ASSERT_TRUE(QFile::link(m_dir.filePath(u"outside/folder"_s), at));
            break;
        case Standing::HardLink:
            ASSERT_EQ(::link(QFile::encodeName(outsideFile()).constData(), name.constData()), 0);
            break;
        case Standing::EmptyFolder:
            ASSERT_TRUE(QDir().mkdir(at));
            break;
        case Standing::FullFolder:
            ASSERT_TRUE(QDir().mkdir(at));
            ASSERT_TRUE(writeFile(fullFolderFile(at), "the user's"));
            break;
        case Standing::Pipe:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            break;
        }
    }
    // Nothing outside the data folder changed or came into being.
    void expectOutsideUntouched(Standing standing, const QString &at) const
    {
        EXPECT_EQ(readAll(outsideFile()), QByteArray("someone else's file"));
        EXPECT_FALSE(QFileInfo::exists(danglingTarget()));
        EXPECT_EQ(QDir(m_dir.filePath(u"outside/folder"_s))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { u"kept.txt"_s });
        EXPECT_EQ(readAll(m_dir.filePath(u"outside/folder/kept.txt"_s)), QByteArray("kept"));
        if (standing == Standing::FullFolder) {
            EXPECT_EQ(readAll(fullFolderFile(at)), QByteArray("the user's"));
        }
    }
    // Only the exchange file and its lock: no temporary file is left behind.
    QStringList pluginsFolder() const
    {
        return QDir(m_dir.filePath(u"data/Plugins"_s))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_dir;
};

using ExchangeFileTable = ExchangeTable;

// The file is written as a new one in the place of what stood there; a folder with something in
// it is the only thing that refuses it, saying so, with nothing written.
TEST_P(ExchangeFileTable, TheWriteTakesThePlaceAndNeverGoesThroughIt)
{
    const Standing standing = GetParam().standing;
    const QString at = PluginExchange::path();
    put(standing, at);
    const QByteArray text("{\\rtf1\\ansi the text handed over}");
    QString error;
    const bool written = PluginExchange::write(text, &error);
    expectOutsideUntouched(standing, at);
    if (standing == Standing::FullFolder) {
        EXPECT_FALSE(written);
        EXPECT_EQ(error,
            u"A folder stands where the plugin's exchange file goes. Please remove it:\r\n"_s
                + QDir::toNativeSeparators(at));
        EXPECT_EQ(pluginsFolder(), QStringList { u"Sinhala.rtf"_s });
        return;
    }
    EXPECT_TRUE(written) << error.toStdString();
    EXPECT_EQ(kindAt(at), mode_t(S_IFREG));
    const PluginExchange::Result result = PluginExchange::readResult();
    EXPECT_EQ(result.kind, PluginExchange::Result::Kind::File);
    EXPECT_EQ(result.bytes, text);
    EXPECT_EQ(pluginsFolder(), QStringList { u"Sinhala.rtf"_s });
}

INSTANTIATE_TEST_SUITE_P(Standing, ExchangeFileTable, testing::ValuesIn(kCases), caseName);

using ExchangeLockTable = ExchangeTable;

// The lock is a file of its own; a folder with something in it at its name is the user's, and
// no lock is taken, saying so, until it goes.
TEST_P(ExchangeLockTable, TheLockIsAFileOfItsOwnAndGoesNowhereElse)
{
    const Standing standing = GetParam().standing;
    const QString at = PluginExchange::lockPath();
    put(standing, at);
    PluginExchange exchange;
    if (standing == Standing::FullFolder) {
        QString error;
        EXPECT_FALSE(exchange.lock(&error));
        EXPECT_FALSE(exchange.isLocked());
        EXPECT_EQ(error,
            u"A folder stands where the plugin's lock file goes. Please remove it:\r\n"_s
                + QDir::toNativeSeparators(at));
        expectOutsideUntouched(standing, at);
        EXPECT_EQ(kindAt(at), mode_t(S_IFDIR));
        return;
    }
    ASSERT_TRUE(exchange.lock());
    expectOutsideUntouched(standing, at);
    EXPECT_EQ(kindAt(at), mode_t(S_IFREG));
    // It holds against another copy.
    {
        PluginExchange other;
        EXPECT_FALSE(other.lock());
    }
    EXPECT_TRUE(PluginExchange::write("{\\rtf1 handed over}"));
    EXPECT_EQ(PluginExchange::readResult().bytes, QByteArray("{\\rtf1 handed over}"));
    exchange.unlock();
    PluginExchange other;
    EXPECT_TRUE(other.lock());
    expectOutsideUntouched(standing, at);
}

INSTANTIATE_TEST_SUITE_P(Standing, ExchangeLockTable, testing::ValuesIn(kCases), caseName);

} // namespace

// A plug-in writes where it was told and makes no folder on the way: one that is gone is reported.
TEST(PluginExchange, AFolderThatIsNotThereIsReportedAndNothingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString at = dir.filePath(u"gone/Sinhala.rtf"_s);
    QString error;
    EXPECT_FALSE(PluginExchange::write(at, "x", &error));
    EXPECT_EQ(error, qt_error_string(ENOENT));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"gone"_s)));
}

// The host's write makes the exchange file's folders; one that cannot be made is reported, and
// nothing is written.
TEST(PluginExchange, TheHostsWriteMakesItsFolderOrSaysWhyNot)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    setDataFolderForTesting(data.filePath(u"Pelapad"_s));
    QString error;
    EXPECT_TRUE(PluginExchange::write("{\\rtf1 x}", &error)) << error.toStdString();
    EXPECT_EQ(readAll(PluginExchange::path()), QByteArray("{\\rtf1 x}"));

    // A file stands where the folder goes.
    setDataFolderForTesting(data.filePath(u"Other"_s));
    ASSERT_TRUE(QDir().mkpath(data.filePath(u"Other"_s)));
    {
        QFile plugins(data.filePath(u"Other/Plugins"_s));
        ASSERT_TRUE(plugins.open(QIODevice::WriteOnly));
    }
    error.clear();
    EXPECT_FALSE(PluginExchange::write("{\\rtf1 y}", &error));
    EXPECT_TRUE(error.endsWith(qt_error_string(ENOTDIR))) << error.toStdString();
    EXPECT_EQ(QFileInfo(data.filePath(u"Other/Plugins"_s)).size(), 0);
    setDataFolderForTesting({});
}
