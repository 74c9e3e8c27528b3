#include "platform/program/wholefile.h"

#include "platform/program/filecalls.h"
#include "platform/program/keptcopies.h"
#include "platform/program/program.h"
#include "platform/program/tests/piecewrites.h"
#include "platform/program/tests/readall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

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

// A file object that does not take the descriptor (it is open already) leaves none open.
TEST(WholeFile, ARegularFileThatCannotBeOpenedLeavesNoDescriptorOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"letter.rtf"_s);
    ASSERT_TRUE(writeWholeFile(path, "words"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    struct Counting : FileCalls
    {
        std::set<int> opened;
        int open(const QByteArray &name, int flags, mode_t mode) override
        {
            const int fd = FileCalls::open(name, flags, mode);
            if (fd >= 0)
                opened.insert(fd);
            return fd;
        }
        int close(int fd) override
        {
            opened.erase(fd);
            return FileCalls::close(fd);
        }
    } counting;
    setFileCallsForTesting(&counting);
    QString error;
    const bool opened = openRegularFile(file, path, &error);
    setFileCallsForTesting(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(counting.opened.empty()) << counting.opened.size() << " left open";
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

constexpr uid_t kNobody = 65534;

// A folder for the file written in place, and the user's data folder, where the write keeps the
// old contents, in a temporary folder that the user the write runs as (nobody, for root) may
// write.
class KeptFolder
{
public:
    KeptFolder()
    {
        m_ready = dir.isValid() && m_dir.isValid()
            && (::geteuid() != 0
                || ::chown(QFile::encodeName(m_dir.path()).constData(), kNobody, kNobody) == 0);
        setDataFolderForTesting(m_dir.path());
    }
    ~KeptFolder() { setDataFolderForTesting({}); }
    KeptFolder(const KeptFolder &) = delete;
    KeptFolder &operator=(const KeptFolder &) = delete;
    bool isReady() const { return m_ready; }
    QTemporaryDir dir;
    // The copies' folders that are there.
    QStringList copies() const
    {
        return QDir(m_dir.filePath(u"Kept Copies"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// How a write in place is made to run.
struct InPlaceSetup
{
    bool tell = true;
    rlim_t limit = 0; // files may grow no further (0: no limit)
    mode_t fileMode = 0; // the old file's mode (0: as made)
    PieceHook hook; // sees every piece of the new contents
};

// What a write where no temporary file can be made gives: the file's contents after it, whether
// it was written, the notices given before and the pieces of new contents that went over it.
struct InPlaceRun
{
    bool written = false;
    int notices = 0;
    QString notice;
    int pieces = 0;
    QByteArray contents;
    QString error;
};

// The write, with the notices it gives when it may tell (and files limited in size, when given).
InPlaceRun recordedWrite(const QString &path, const QByteArray &data, const InPlaceSetup &setup)
{
    InPlaceRun run;
    std::optional<FileSizeLimit> sizeLimit;
    if (setup.limit)
        sizeLimit.emplace(setup.limit);
    PieceWrites pieces(QFile::encodeName(path), [&](qint64 offset, qsizetype size) {
        ++run.pieces;
        return setup.hook ? setup.hook(offset, size) : size;
    });
    setFileCallsForTesting(&pieces);
    run.written = writeWholeFile(path, data, &run.error,
        setup.tell ? InPlaceNotice([&](const QString &text) {
            ++run.notices;
            run.notice = text;
        })
                   : InPlaceNotice());
    setFileCallsForTesting(nullptr);
    return run;
}

// Runs `write` as the user who owns `path` and its folder: nobody, for root, who otherwise
// writes anywhere. Its exit status, or -1.
int asOwner(const QString &path, const std::function<int()> &write)
{
    const bool root = ::geteuid() == 0;
    if (root
        && (::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0
            || ::chown(
                   QFile::encodeName(QFileInfo(path).absolutePath()).constData(), kNobody, kNobody)
                != 0))
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        ::_exit(write());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status)  ? WEXITSTATUS(status)
        : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                              : -1;
}

// `path` holds `old` in a folder this user may read but not write, the file itself writable.
// Root writes anywhere, so the write runs as nobody, who owns the file.
InPlaceRun writeInReadOnlyFolder(const QString &path, const QByteArray &old, const QByteArray &data,
    const InPlaceSetup &setup, bool &ran)
{
    InPlaceRun run;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (!writeWholeFile(path, old)
        || (setup.fileMode && ::chmod(QFile::encodeName(path).constData(), setup.fileMode) != 0))
        return run;
    int pipeEnds[2];
    if (::chmod(folder.constData(), 0555) != 0 || ::pipe(pipeEnds) != 0)
        return run;
    const int status = asOwner(path, [&] {
        ::close(pipeEnds[0]);
        const InPlaceRun result = recordedWrite(path, data, setup);
        QByteArray report;
        for (const QByteArray &field :
            { QByteArray::number(int(result.written)), QByteArray::number(result.notices),
                QByteArray::number(result.pieces), result.notice.toUtf8(), result.error.toUtf8() })
            report += field + '\0';
        const bool sent
            = ::write(pipeEnds[1], report.constData(), std::size_t(report.size())) == report.size();
        return sent ? 0 : 3;
    });
    ::close(pipeEnds[1]);
    const QByteArray report = readAllFrom(pipeEnds[0]);
    ran = status == 0;
    ::chmod(folder.constData(), 0700);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    const QList<QByteArray> parts = report.split('\0');
    if (parts.size() >= 5) {
        run.written = parts[0] == "1";
        run.notices = parts[1].toInt();
        run.pieces = parts[2].toInt();
        run.notice = QString::fromUtf8(parts[3]);
        run.error = QString::fromUtf8(parts[4]);
    }
    run.contents = readAll(path);
    return run;
}

// A name as long as the system allows leaves no room for a temporary file's longer one.
InPlaceRun writeUnderTheLongestName(const QString &path, const QByteArray &old,
    const QByteArray &data, const InPlaceSetup &setup, bool &ran)
{
    ran = writeWholeFile(path, old)
        && (!setup.fileMode || ::chmod(QFile::encodeName(path).constData(), setup.fileMode) == 0);
    if (!ran)
        return {};
    InPlaceRun run = recordedWrite(path, data, setup);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    run.contents = readAll(path);
    return run;
}

struct InPlaceCase
{
    const char *what;
    InPlaceRun (*write)(
        const QString &, const QByteArray &, const QByteArray &, const InPlaceSetup &, bool &);
    const char *name;
    const char *reason; // what the notice says stops a file beside it
};

const InPlaceCase kInPlaceCases[] = {
    { "a folder this user may not write", writeInReadOnlyFolder, "a.rtf",
        "(its folder does not allow that)" },
    { "a name as long as the system allows", writeUnderTheLongestName, nullptr,
        "(its name is too long to leave room for a temporary one)" },
    // The name the copies' records once had.
    { "a file named from", writeInReadOnlyFolder, "from", "(its folder does not allow that)" },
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
            KeptFolder kept;
            ASSERT_TRUE(kept.isReady());
            const QTemporaryDir &dir = kept.dir;
            const QString path = caseFile(dir, c);
            bool ran = false;
            InPlaceSetup setup;
            setup.tell = tell;
            const InPlaceRun run = c.write(path, "old", "{\\rtf1 new}", setup, ran);
            ASSERT_TRUE(ran);
            EXPECT_EQ(run.written, tell) << run.error.toStdString();
            EXPECT_EQ(run.notices, tell ? 1 : 0);
            if (tell) {
                EXPECT_EQ(run.notice.toStdString(),
                    (path + u"\r\nCannot be saved through a new file beside it "_s
                        + QString::fromLatin1(c.reason) + u": it is written in place."_s)
                        .toStdString());
            }
            EXPECT_EQ(run.contents, tell ? QByteArray("{\\rtf1 new}") : QByteArray("old"));
            EXPECT_EQ(run.error.isEmpty(), tell);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
            // The old contents were kept only while the write ran.
            EXPECT_EQ(kept.copies(), QStringList());
        }
    }
}

// In place, a write that cannot be whole (a full disk) keeps the old contents: the room is
// taken first, so no byte of them is written over.
TEST(WholeFile, AFailedWriteInPlaceKeepsTheOldContents)
{
    for (const InPlaceCase &c : kInPlaceCases) {
        SCOPED_TRACE(c.what);
        KeptFolder kept;
        ASSERT_TRUE(kept.isReady());
        const QTemporaryDir &dir = kept.dir;
        bool ran = false;
        InPlaceSetup setup;
        setup.limit = 40000;
        const InPlaceRun run = c.write(
            caseFile(dir, c), QByteArray(30000, 'o'), QByteArray(100000, 'n'), setup, ran);
        ASSERT_TRUE(ran);
        EXPECT_FALSE(run.written);
        EXPECT_EQ(run.error.toStdString(), std::string(std::strerror(EFBIG)));
        EXPECT_EQ(run.contents, QByteArray(30000, 'o'));
        EXPECT_EQ(run.pieces, 0) << "new contents went over the old before the room was taken";
        EXPECT_EQ(kept.copies(), QStringList());
    }
}

// A write that fails part-way (an input/output error) puts the old contents back.
TEST(WholeFile, AWriteInPlaceThatFailsPartWayPutsTheOldContentsBack)
{
    const QByteArray old = QByteArray(150000, 'o') + "end of the old";
    for (const InPlaceCase &c : kInPlaceCases) {
        for (const qsizetype size : { qsizetype(100000), qsizetype(3 << 20) }) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " bytes");
            KeptFolder kept;
            ASSERT_TRUE(kept.isReady());
            const QTemporaryDir &dir = kept.dir;
            bool ran = false;
            InPlaceSetup setup;
            const qint64 failAt = size / 2;
            setup.hook = [failAt](qint64 offset, qsizetype piece) -> qsizetype {
                if (offset < failAt)
                    return qsizetype(std::min<qint64>(piece, failAt - offset));
                errno = EIO;
                return -1;
            };
            const InPlaceRun run
                = c.write(caseFile(dir, c), old, QByteArray(size, 'n'), setup, ran);
            ASSERT_TRUE(ran);
            EXPECT_FALSE(run.written);
            EXPECT_GE(run.pieces, 2) << "the write did not reach the old contents";
            EXPECT_EQ(run.error.toStdString(), std::string(std::strerror(EIO)));
            EXPECT_EQ(run.contents.size(), old.size());
            EXPECT_TRUE(run.contents == old) << "spliced: " << run.contents.count('n') << " new";
            EXPECT_EQ(kept.copies(), QStringList());
        }
    }
}

// Without a way to read the old contents, nothing could be kept or put back: the file is not
// written over, and the user is not told that it is.
TEST(WholeFile, AFileThatCanBeWrittenButNotReadIsNotWrittenInPlace)
{
    for (const InPlaceCase &c : kInPlaceCases) {
        SCOPED_TRACE(c.what);
        if (!c.name && ::geteuid() == 0) // root reads any file under its own name
            continue;
        KeptFolder kept;
        ASSERT_TRUE(kept.isReady());
        const QTemporaryDir &dir = kept.dir;
        bool ran = false;
        InPlaceSetup setup;
        setup.fileMode = 0200;
        const InPlaceRun run = c.write(caseFile(dir, c), "old", "new", setup, ran);
        ASSERT_TRUE(ran);
        EXPECT_FALSE(run.written);
        EXPECT_EQ(run.notices, 0);
        EXPECT_TRUE(run.error.contains(u"can be written but not read"_s))
            << run.error.toStdString();
        EXPECT_EQ(run.contents, QByteArray("old"));
    }
}

// A write in place that the system stops dead part-way (a crash, kill -9) leaves the file
// spliced, and the old contents kept, synced, where the next start finds them.
TEST(WholeFile, AWriteInPlaceStoppedDeadLeavesTheOldContentsKept)
{
    const QByteArray old = QByteArray(400000, 'o') + "end of the old";
    const QByteArray data = QByteArray(900000, 'n');
    const qint64 killAt = 250000;
    for (const InPlaceCase &c : kInPlaceCases) {
        SCOPED_TRACE(c.what);
        KeptFolder kept;
        ASSERT_TRUE(kept.isReady());
        const QTemporaryDir &dir = kept.dir;
        const QString path = caseFile(dir, c);
        const QString newFile = dir.filePath(u"new"_s);
        // A copy of the helper that nobody may run, wherever the build is.
        const QString helper = dir.filePath(u"crashwrite"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(CRASHWRITE_EXE), helper));
        ASSERT_TRUE(writeWholeFile(newFile, data));
        ASSERT_TRUE(writeWholeFile(path, old));
        ASSERT_EQ(::chmod(QFile::encodeName(newFile).constData(), 0644), 0);
        const bool readOnlyFolder = c.name != nullptr;
        const QByteArray folder = QFile::encodeName(dir.path());
        ASSERT_EQ(::chmod(folder.constData(), readOnlyFolder ? 0555 : 0755), 0);
        const int status = asOwner(path, [&] {
            const QByteArray args[] = { QFile::encodeName(helper), QFile::encodeName(dataFolder()),
                QFile::encodeName(path), QFile::encodeName(newFile), QByteArray::number(killAt) };
            char *argv[] = { const_cast<char *>(args[0].constData()),
                const_cast<char *>(args[1].constData()), const_cast<char *>(args[2].constData()),
                const_cast<char *>(args[3].constData()), const_cast<char *>(args[4].constData()),
                nullptr };
            ::execv(argv[0], argv);
            return 4;
        });
        ::chmod(folder.constData(), 0700);
        ASSERT_EQ(status, 128 + SIGKILL) << "the writer was not stopped in the middle";
        const QByteArray spliced = readAll(path);
        ASSERT_TRUE(spliced.startsWith(data.left(killAt))
            && spliced.mid(killAt, old.size() - killAt) == old.mid(killAt))
            << "not stopped part-way";

        const QList<KeptCopy> copies = keptCopies();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(copies[0].file, path);
        EXPECT_EQ(QFileInfo(copies[0].copy).fileName(), QFileInfo(path).fileName());
        EXPECT_TRUE(readAll(copies[0].copy) == old);
        // Still there at the next look, until the file holds those bytes again.
        EXPECT_EQ(keptCopies().size(), 1);
        ASSERT_TRUE(writeWholeFile(path, old, nullptr, [](const QString &) {}));
        EXPECT_EQ(keptCopies().size(), 0);
        EXPECT_EQ(kept.copies(), QStringList());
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
