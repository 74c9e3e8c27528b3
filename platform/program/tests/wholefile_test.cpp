#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Files of this process may grow to `bytes` and no further, as on a disk that is nearly full:
// a write past it fails with the system's EFBIG instead of a signal. Root is bound by it too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old {};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

} // namespace

TEST(WholeFile, ReplacesTheFileAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"letter.rtf"_s);
    ASSERT_TRUE(writeWholeFile(path, "old"));
    ASSERT_TRUE(writeWholeFile(path, "{\\rtf1 new}"));
    EXPECT_EQ(readAll(path), QByteArray("{\\rtf1 new}"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { u"letter.rtf"_s });
}

// A full disk: the write fails part-way, or only when the last buffered bytes go out.
TEST(WholeFile, AFailedWriteKeepsTheOldFileAndGivesTheSystemsReason)
{
    const QByteArray old(3000, 'o');
    for (const qsizetype size : { qsizetype(10000), qsizetype(300000) }) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(u"letter.rtf"_s);
        ASSERT_TRUE(writeWholeFile(path, old));
        QString error;
        bool written = true;
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.isSet());
            written = writeWholeFile(path, QByteArray(size, 'n'), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), std::string(std::strerror(EFBIG)));
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { u"letter.rtf"_s });
    }
}

TEST(WholeFile, AFolderThisUserMayNotWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"a.rtf"_s);
    ASSERT_TRUE(writeWholeFile(path, "old"));
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // A folder this user may read but not write; root writes anywhere, so it asks as nobody.
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        QString error;
        const bool written = writeWholeFile(path, "new", &error);
        ::_exit(written ? 1 : error.isEmpty() ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: no other user, 3: no reason given";
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

TEST(WholeFile, AFolderThatIsNotThereIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    EXPECT_FALSE(writeWholeFile(dir.filePath(u"no/such/folder/x.rtf"_s), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}
