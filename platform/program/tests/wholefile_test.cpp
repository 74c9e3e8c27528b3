#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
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

namespace {

// What a write where no temporary file can be made gives: the file's contents after it, whether
// it was written, and the notices given before.
struct InPlaceRun
{
    bool written = false;
    int notices = 0;
    bool noticeNamesTheFile = false;
    QByteArray contents;
    QString error;
};

constexpr uid_t kNobody = 65534;

// The write, with the notices it gives when it may tell (and files limited in size, when given).
InPlaceRun recordedWrite(const QString &path, const QByteArray &data, bool tell, rlim_t limit)
{
    InPlaceRun run;
    std::optional<FileSizeLimit> sizeLimit;
    if (limit)
        sizeLimit.emplace(limit);
    run.written = writeWholeFile(path, data, &run.error,
        tell ? InPlaceNotice([&](const QString &text) {
            ++run.notices;
            run.noticeNamesTheFile = text.startsWith(path + u"\r\n"_s);
        })
             : InPlaceNotice());
    return run;
}

// `path` holds "old" in a folder this user may read but not write, the file itself writable.
// Root writes anywhere, so the write runs as nobody, who owns the file.
InPlaceRun writeInReadOnlyFolder(
    const QString &path, const QByteArray &data, bool tell, bool &ran, rlim_t limit = 0)
{
    InPlaceRun run;
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray name = QFile::encodeName(path);
    const bool root = ::geteuid() == 0;
    if (!writeWholeFile(path, "old")
        || (root
            && (::chown(name.constData(), kNobody, kNobody) != 0
                || ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0))
        || ::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
        return run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        const InPlaceRun result = recordedWrite(path, data, tell, limit);
        const QByteArray report = QByteArray::number(int(result.written)) + ' '
            + QByteArray::number(result.notices) + ' '
            + QByteArray::number(int(result.noticeNamesTheFile)) + ' ' + result.error.toUtf8();
        const bool sent
            = ::write(pipeEnds[1], report.constData(), std::size_t(report.size())) == report.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ran = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QList<QByteArray> parts = report.split(' ');
    if (parts.size() >= 3) {
        run.written = parts[0] == "1";
        run.notices = parts[1].toInt();
        run.noticeNamesTheFile = parts[2] == "1";
        run.error = QString::fromUtf8(
            report.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3));
    }
    run.contents = readAll(path);
    return run;
}

// A name as long as the system allows leaves no room for a temporary file's longer one.
InPlaceRun writeUnderTheLongestName(
    const QString &path, const QByteArray &data, bool tell, bool &ran, rlim_t limit = 0)
{
    ran = writeWholeFile(path, "old");
    if (!ran)
        return {};
    InPlaceRun run = recordedWrite(path, data, tell, limit);
    run.contents = readAll(path);
    return run;
}

struct InPlaceCase
{
    const char *what;
    InPlaceRun (*write)(const QString &, const QByteArray &, bool, bool &, rlim_t);
    const char *name;
};

const InPlaceCase kInPlaceCases[] = {
    { "a folder this user may not write", writeInReadOnlyFolder, "a.rtf" },
    { "a name as long as the system allows", writeUnderTheLongestName, nullptr },
};

QString caseFile(const QTemporaryDir &dir, const InPlaceCase &c)
{
    return dir.filePath(c.name ? QString::fromLatin1(c.name) : QString(251, u'n') + u".rtf"_s);
}

} // namespace

TEST(WholeFile, WhereNoFileCanBeMadeBesideItTheFileIsWrittenInPlaceOnceTheUserIsTold)
{
    for (const InPlaceCase &c : kInPlaceCases) {
        for (const bool tell : { true, false }) {
            SCOPED_TRACE(std::string(c.what) + (tell ? ", told" : ", not told"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = caseFile(dir, c);
            bool ran = false;
            const InPlaceRun run = c.write(path, "{\\rtf1 new}", tell, ran, 0);
            ASSERT_TRUE(ran);
            EXPECT_EQ(run.written, tell) << run.error.toStdString();
            EXPECT_EQ(run.notices, tell ? 1 : 0);
            EXPECT_EQ(run.noticeNamesTheFile, tell);
            EXPECT_EQ(run.contents, tell ? QByteArray("{\\rtf1 new}") : QByteArray("old"));
            EXPECT_EQ(run.error.isEmpty(), tell);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }
}

// In place, a write that cannot be whole (a full disk) keeps the old contents.
TEST(WholeFile, AFailedWriteInPlaceKeepsTheOldContents)
{
    for (const InPlaceCase &c : kInPlaceCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        bool ran = false;
        const InPlaceRun run = c.write(caseFile(dir, c), QByteArray(10000, 'n'), true, ran, 4096);
        ASSERT_TRUE(ran);
        EXPECT_FALSE(run.written);
        EXPECT_EQ(run.error.toStdString(), std::string(std::strerror(EFBIG)));
        EXPECT_EQ(run.contents, QByteArray("old"));
    }
}

TEST(WholeFile, AFolderThatIsNotThereIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    EXPECT_FALSE(writeWholeFile(dir.filePath(u"no/such/folder/x.rtf"_s), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}
