// The order of the system calls that make a write durable, and what a stop dead at each one of
// them leaves: seen through a recorder in the place of the program's file calls.

#include "platform/program/filecalls.h"
#include "platform/program/filesteps_p.h"
#include "platform/program/keptcopies.h"
#include "platform/program/pluginexchange.h"
#include "platform/program/program.h"
#include "platform/program/tests/piecewrites.h"
#include "platform/program/tests/readall.h"
#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

// The first thousand bytes of new contents go over the file, then the disk fails.
qsizetype failAfter1000(qint64 offset, qsizetype size)
{
    if (offset == 0)
        return std::min<qsizetype>(size, 1000);
    errno = EIO;
    return -1;
}

// One call that changes something on disk: what it did and the name it did it to (for a call
// on an open file, the name it was opened under; "#n" in a folder for one made without a name).
struct Call
{
    std::string op;
    QByteArray name;
    QByteArray to; // rename, link
};

// Records every call, then makes it; `stop` may stop the process dead before one.
class Recorder : public FileCalls
{
public:
    std::vector<Call> calls;
    std::function<void(const Call &)> stop;
    // Sees each write into piecesOf, until one fails (see PieceHook).
    PieceHook pieces;
    QByteArray piecesOf;
    // False: as on a file system that makes no file without a name (O_TMPFILE).
    bool unnamedFiles = true;

    int open(const QByteArray &name, int flags, mode_t mode) override
    {
        const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
        if (unnamed && !unnamedFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
        const bool makes = unnamed || (flags & (O_CREAT | O_TRUNC | O_WRONLY | O_RDWR)) != 0;
        const QByteArray shown = unnamed ? name + "/#" + QByteArray::number(++m_unnamed) : name;
        if (makes)
            note({ "open", shown, {} });
        const int fd = FileCalls::open(name, flags, mode);
        if (fd >= 0)
            m_names[fd] = shown;
        return fd;
    }
    ssize_t pwrite(int fd, const char *data, size_t size, off_t offset) override
    {
        note({ "write", m_names[fd], {} });
        if (pieces && m_names[fd] == piecesOf && !m_pieceFailed) {
            const qsizetype piece = pieces(offset, qsizetype(size));
            if (piece < 0) {
                m_pieceFailed = true;
                return -1;
            }
            size = size_t(piece);
        }
        return FileCalls::pwrite(fd, data, size, offset);
    }
    ssize_t pread(int fd, char *data, size_t size, off_t offset) override
    {
        note({ "read", m_names[fd], {} });
        return FileCalls::pread(fd, data, size, offset);
    }
    int fsync(int fd) override
    {
        note({ "sync", m_names[fd], {} });
        return FileCalls::fsync(fd);
    }
    int ftruncate(int fd, off_t size) override
    {
        note({ "truncate", m_names[fd], {} });
        return FileCalls::ftruncate(fd, size);
    }
    int fallocate(int fd, off_t size) override
    {
        note({ "allocate", m_names[fd], {} });
        return FileCalls::fallocate(fd, size);
    }
    int close(int fd) override
    {
        m_names.erase(fd);
        return FileCalls::close(fd);
    }
    int rename(const QByteArray &from, const QByteArray &to) override
    {
        note({ "rename", from, to });
        return FileCalls::rename(from, to);
    }
    int link(int fd, const QByteArray &to) override
    {
        note({ "link", m_names[fd], to });
        return FileCalls::link(fd, to);
    }
    int unlink(const QByteArray &name) override
    {
        note({ "unlink", name, {} });
        return FileCalls::unlink(name);
    }
    int mkdir(const QByteArray &name, mode_t mode) override
    {
        note({ "mkdir", name, {} });
        return FileCalls::mkdir(name, mode);
    }
    int rmdir(const QByteArray &name) override
    {
        note({ "rmdir", name, {} });
        return FileCalls::rmdir(name);
    }
    bool mkdtemp(QByteArray &name) override
    {
        const bool made = FileCalls::mkdtemp(name);
        note({ "mkdir", name, {} });
        return made;
    }

    // The first call at or after `from` that `matches`; npos when none.
    size_t find(const std::function<bool(const Call &)> &matches, size_t from = 0) const
    {
        for (size_t i = from; i < calls.size(); ++i) {
            if (matches(calls[i]))
                return i;
        }
        return std::string::npos;
    }
    size_t find(const std::string &op, const QByteArray &name, size_t from = 0) const
    {
        return find([&](const Call &c) { return c.op == op && c.name == name; }, from);
    }
    // Where `name` came to be on disk: made there, or given that name by a rename or a link,
    // with its bytes synced before, and its folder synced after. npos while it is not durable.
    size_t durable(const QByteArray &name) const
    {
        const size_t placed = find([&](const Call &c) {
            return ((c.op == "rename" || c.op == "link") && c.to == name)
                || (c.op == "mkdir" && c.name == name) || (c.op == "open" && c.name == name);
        });
        if (placed == std::string::npos)
            return placed;
        const Call &made = calls[placed];
        if (made.op != "mkdir") {
            // Synced under its own name, or under one it had before it took this one.
            std::vector<QByteArray> names { made.op == "open" ? name : made.name };
            for (size_t i = placed; i-- > 0;) {
                const Call &c = calls[i];
                if ((c.op == "rename" || c.op == "link")
                    && std::find(names.begin(), names.end(), c.to) != names.end())
                    names.push_back(c.name);
            }
            const size_t synced = find([&](const Call &c) {
                return c.op == "sync"
                    && std::find(names.begin(), names.end(), c.name) != names.end();
            });
            if (synced == std::string::npos || (made.op != "open" && synced > placed))
                return std::string::npos;
        }
        const size_t folderSynced = find("sync", folderOf(name), placed + 1);
        return folderSynced;
    }
    void note(const Call &call)
    {
        if (stop)
            stop(call);
        calls.push_back(call);
    }

private:
    std::map<int, QByteArray> m_names;
    int m_unnamed = 0;
    bool m_pieceFailed = false;
};

class Recording
{
public:
    explicit Recording(Recorder &recorder) { setFileCallsForTesting(&recorder); }
    ~Recording() { setFileCallsForTesting(nullptr); }
    Recording(const Recording &) = delete;
    Recording &operator=(const Recording &) = delete;
};

std::string shown(const std::vector<Call> &calls)
{
    std::string text;
    for (const Call &c : calls)
        text += c.op + ' ' + c.name.toStdString()
            + (c.to.isEmpty() ? "" : " > " + c.to.toStdString()) + '\n';
    return text;
}

// A data folder of its own for the kept copies, not yet made, and a folder for the file.
class Folders
{
public:
    Folders() { setDataFolderForTesting(m_data.filePath(u"Pelapad"_s)); }
    ~Folders() { setDataFolderForTesting({}); }
    Folders(const Folders &) = delete;
    Folders &operator=(const Folders &) = delete;
    bool isValid() const { return m_data.isValid() && files.isValid(); }
    // The data folder gone, as before the first write in place.
    void forget() const { QDir(dataFolder()).removeRecursively(); }
    QByteArray keptRoot() const { return QFile::encodeName(dataFolder() + u"/Kept Copies"_s); }
    // What the kept copies' folder holds, whatever it is.
    QStringList kept() const
    {
        return QDir(QFile::decodeName(keptRoot()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir files;

private:
    QTemporaryDir m_data;
};

// A name that leaves no room for a temporary one beside it: written in place, for root too.
QString longName(const QTemporaryDir &dir)
{
    return dir.filePath(QString(251, u'k') + u".rtf"_s);
}

const QByteArray kOld = QByteArray(300000, 'o') + "end of the old";
const QByteArray kNew = QByteArray(500000, 'n');

// The file as it was: a new one, made without a name beside it.
bool reset(const QString &path)
{
    QFile::remove(path);
    return writeWholeFile(path, kOld);
}

bool writeOver(const QString &path, const QByteArray &data)
{
    return writeWholeFile(path, data, nullptr, [](const QString &) {});
}

// Runs `write` in a child stopped dead (SIGKILL) just before its call number `at` (from 0);
// true when it was stopped there.
bool stoppedAt(size_t at, const std::function<void()> &write, bool unnamedFiles = true)
{
    const pid_t child = ::fork();
    if (child == 0) {
        Recorder recorder;
        recorder.unnamedFiles = unnamedFiles;
        recorder.stop = [&recorder, at](const Call &) {
            if (recorder.calls.size() == at)
                std::raise(SIGKILL);
        };
        setFileCallsForTesting(&recorder);
        write();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status)
        && WTERMSIG(status) == SIGKILL;
}

// A write in place of path stopped dead before its call `op` on the file (its sync, as the
// first write in place, by default): the file holds the new contents, not yet on disk for sure,
// and the old are kept.
bool leaveWrittenOver(const Folders &folders, const QString &path, const std::string &op = "sync")
{
    Recorder counting;
    if (!reset(path))
        return false;
    // Counted as the stopped write runs: the data folder made first.
    folders.forget();
    setFileCallsForTesting(&counting);
    const bool written = writeOver(path, kNew);
    setFileCallsForTesting(nullptr);
    if (!written || !reset(path))
        return false;
    folders.forget();
    const size_t stop = counting.find(op, QFile::encodeName(path));
    return stop != std::string::npos && stoppedAt(stop, [&] { (void)writeOver(path, kNew); });
}

// What the folder of the file holds besides it, in order.
std::string besides(const QTemporaryDir &dir, const QString &file)
{
    QStringList entries
        = QDir(dir.path())
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDir::Name);
    entries.removeOne(QFileInfo(file).fileName());
    return entries.join(u", "_s).toStdString();
}

} // namespace

// A file written in place (its name leaves no room for a temporary one beside it, for root
// too), holding the old contents, and a data folder not made yet.
class DurableWriteInPlace : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        ASSERT_TRUE(reset(path));
    }
    Folders folders;
    const QString path = longName(folders.files);
};

// The copy, its record and both folders are on disk before the first byte of the file is
// written over; the file is synced before the record goes, and the record before the copy.
TEST_F(DurableWriteInPlace, AWriteInPlaceKeepsTheOldContentsDurablyFirst)
{
    Recorder recorder;
    {
        Recording recording(recorder);
        ASSERT_TRUE(writeWholeFile(path, kNew, nullptr, [&recorder](const QString &) {
            recorder.calls.push_back({ "notice", {}, {} });
        }));
    }
    EXPECT_EQ(readAll(path), kNew);
    const std::vector<Call> &calls = recorder.calls;
    SCOPED_TRACE(shown(calls));
    const QByteArray file = QFile::encodeName(path);
    const size_t firstByte = recorder.find("write", file);
    ASSERT_NE(firstByte, std::string::npos);
    // The first write in place makes the data folder and "Kept Copies" in it.
    const QByteArray root = folders.keptRoot();
    for (const QByteArray &folder : { folderOf(root), root })
        EXPECT_LT(recorder.durable(folder), firstByte) << folder.toStdString();
    const size_t made
        = recorder.find([&](const Call &c) { return c.op == "mkdir" && folderOf(c.name) == root; });
    ASSERT_NE(made, std::string::npos);
    const QByteArray copyFolder = calls[made].name;
    const QByteArray copy = copyFolder + '/' + QFileInfo(path).fileName().toUtf8();
    const QByteArray record = copyFolder + ".from";
    for (const QByteArray &name : { copyFolder, copy, record })
        EXPECT_LT(recorder.durable(name), firstByte) << name.toStdString();
    // The user is told before the old contents are read and kept: what is kept is the file as
    // it is once the user has seen that.
    const size_t notice = recorder.find([](const Call &c) { return c.op == "notice"; });
    EXPECT_LT(notice, recorder.find("read", file));
    EXPECT_LT(notice, made);
    // At the end.
    const size_t fileSynced = recorder.find("sync", file, firstByte);
    const size_t recordGone = recorder.find("unlink", record);
    const size_t copyGone = recorder.find("unlink", copy);
    ASSERT_NE(fileSynced, std::string::npos);
    EXPECT_LT(fileSynced, recordGone);
    EXPECT_LT(recordGone, copyGone);
    EXPECT_NE(copyGone, std::string::npos);
    EXPECT_EQ(folders.kept(), QStringList());
}

// A write in place that fails part-way syncs the old contents back into the file before their
// copy goes.
TEST_F(DurableWriteInPlace, AFailedWriteInPlaceSyncsTheOldContentsBackBeforeTheCopyGoes)
{
    Recorder recorder;
    recorder.piecesOf = QFile::encodeName(path);
    recorder.pieces = failAfter1000;
    {
        Recording recording(recorder);
        EXPECT_FALSE(writeOver(path, kNew));
    }
    SCOPED_TRACE(shown(recorder.calls));
    EXPECT_TRUE(readAll(path) == kOld);
    const QByteArray file = QFile::encodeName(path);
    const size_t recordGone
        = recorder.find([](const Call &c) { return c.op == "unlink" && c.name.endsWith(".from"); });
    ASSERT_NE(recordGone, std::string::npos);
    size_t lastWrite = 0;
    for (size_t i = 0; i < recordGone; ++i) {
        if (recorder.calls[i].op == "write" && recorder.calls[i].name == file)
            lastWrite = i;
    }
    const size_t synced = recorder.find("sync", file, lastWrite);
    EXPECT_LT(synced, recordGone);
    EXPECT_EQ(folders.kept(), QStringList());
}

// The old contents that cannot be read for an input/output error are reported as that, and
// nothing is kept or written. The user heard of the write in place before the read.
TEST_F(DurableWriteInPlace, AReadErrorOnTheOldContentsIsReportedAsOne)
{
    struct FailingRead : Recorder
    {
        ssize_t pread(int, char *, size_t, off_t) override
        {
            errno = EIO;
            return -1;
        }
    } failing;
    QString error;
    int notices = 0;
    {
        Recording recording(failing);
        EXPECT_FALSE(
            writeWholeFile(path, kNew, &error, [&notices](const QString &) { ++notices; }));
    }
    EXPECT_EQ(error,
        u"Its contents could not be read ("_s + qt_error_string(EIO)
            + u"): nothing was written."_s);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(readAll(path) == kOld);
    EXPECT_EQ(failing.find("write", QFile::encodeName(path)), std::string::npos);
    EXPECT_EQ(folders.kept(), QStringList());
}

// Every whole-file write, the exchange file's too, syncs its new file before it takes the
// name and the folder after.
TEST(DurableWrite, ANewFileIsSyncedBeforeItTakesTheNameAndItsFolderAfter)
{
    Folders folders;
    ASSERT_TRUE(folders.isValid());
    const struct
    {
        const char *what;
        QString at;
        std::function<bool(const QString &)> write;
    } cases[] = {
        { "a document", folders.files.filePath(u"letter.rtf"_s),
            [](const QString &at) { return writeWholeFile(at, "{\\rtf1 new}"); } },
        { "the exchange file", folders.files.filePath(u"Sinhala.rtf"_s),
            [](const QString &at) { return PluginExchange::write(at, "{\\rtf1 new}"); } },
    };
    for (const auto &c : cases) {
        for (const bool existed : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (existed ? ", over an old one" : ", new"));
            QFile::remove(c.at);
            if (existed) {
                ASSERT_TRUE(writeWholeFile(c.at, "old"));
            }
            Recorder recorder;
            {
                Recording recording(recorder);
                ASSERT_TRUE(c.write(c.at));
            }
            SCOPED_TRACE(shown(recorder.calls));
            EXPECT_EQ(readAll(c.at), QByteArray("{\\rtf1 new}"));
            EXPECT_NE(recorder.durable(QFile::encodeName(c.at)), std::string::npos);
            EXPECT_EQ(QDir(folders.files.path())
                          .entryList({ QFileInfo(c.at).fileName() + u".*"_s },
                              QDir::AllEntries | QDir::Hidden | QDir::System),
                QStringList())
                << "left beside it";
        }
    }
}

// A write in place stopped dead at any call leaves the old file, the new one, or the old
// contents offered back once, naming the file and the copy; nothing else is left behind.
TEST_F(DurableWriteInPlace, AWriteInPlaceStoppedAtAnyCallLeavesOneOfTheTwoOrTheCopyOffered)
{
    Recorder recorder;
    {
        Recording recording(recorder);
        QString error;
        ASSERT_TRUE(writeWholeFile(path, kNew, &error, [](const QString &) {}))
            << error.toStdString();
    }
    ASSERT_TRUE(reset(path));
    const std::vector<Call> calls = recorder.calls;
    // The stops the table must hold.
    const QByteArray file = QFile::encodeName(path);
    const auto isRecord = [](const QByteArray &name) { return name.endsWith(".from"); };
    EXPECT_NE(recorder.find([&](const Call &c) {
        return c.op == "write" && c.name.contains("/#") && recorder.find([&](const Call &l) {
            return l.op == "link" && isRecord(l.to);
        }) != std::string::npos;
    }),
        std::string::npos)
        << "the record's write";
    const size_t recordGone
        = recorder.find([&](const Call &c) { return c.op == "unlink" && isRecord(c.name); });
    ASSERT_NE(recordGone, std::string::npos);
    EXPECT_EQ(calls[recordGone + 1].op, "unlink") << "the two removals";

    int offered = 0;
    for (size_t at = 0; at < calls.size(); ++at) {
        const Call &c = calls[at];
        SCOPED_TRACE("stopped before " + c.op + ' ' + c.name.toStdString());
        folders.forget();
        ASSERT_TRUE(stoppedAt(at, [&] { (void)writeOver(path, kNew); }));
        const QByteArray now = readAll(path);
        const QList<KeptCopy> copies = keptCopies();
        if (copies.isEmpty()) {
            EXPECT_TRUE(now == kOld || now == kNew);
        } else {
            ++offered;
            ASSERT_EQ(copies.size(), 1);
            EXPECT_EQ(copies[0].file, path);
            EXPECT_EQ(QFileInfo(copies[0].copy).fileName(), QFileInfo(path).fileName());
            EXPECT_TRUE(readAll(copies[0].copy) == kOld);
            discardKeptCopy(copies[0]);
            EXPECT_EQ(keptCopies().size(), 0) << "asked again";
        }
        EXPECT_EQ(folders.kept(), QStringList()) << "left behind";
        EXPECT_EQ(QDir(folders.files.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        ASSERT_TRUE(reset(path));
        // Before the room for the new contents is taken, nothing is offered: the file is as it
        // was.
        if (at <= recorder.find("allocate", file)) {
            EXPECT_TRUE(copies.isEmpty());
        }
    }
    EXPECT_GT(offered, 0);
}

// The exchange file stopped dead at any call is the old one or the new one, and what the stop
// left beside it goes once the next copy takes the lock.
TEST(DurableWrite, AnExchangeWriteStoppedAtAnyCallLeavesTheOldOrTheNewAndNothingBeside)
{
    Folders folders;
    ASSERT_TRUE(folders.isValid());
    QDir().mkpath(QFileInfo(PluginExchange::path()).absolutePath());
    const QString at = PluginExchange::path();
    ASSERT_TRUE(PluginExchange::write("old"));
    Recorder recorder;
    {
        Recording recording(recorder);
        ASSERT_TRUE(PluginExchange::write("new"));
    }
    SCOPED_TRACE(shown(recorder.calls));
    EXPECT_NE(recorder.find("sync", QFileInfo(at).absolutePath().toUtf8()), std::string::npos);
    for (size_t call = 0; call < recorder.calls.size(); ++call) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(PluginExchange::write("old"));
        ASSERT_TRUE(stoppedAt(call, [] { (void)PluginExchange::write("new"); }));
        const QByteArray now = readAll(at);
        EXPECT_TRUE(now == "old" || now == "new") << now.toStdString();
        PluginExchange exchange;
        ASSERT_TRUE(exchange.lock());
        EXPECT_EQ(QDir(QFileInfo(at).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            (QStringList { u"Sinhala.rtf"_s, u"Sinhala.rtf.lock"_s }));
    }
}

// A record that cannot be read now (too many open files, an input/output error, no
// permission) leaves the copy where it is, for a later look.
TEST(DurableWrite, ACopyWhoseRecordCannotBeReadStays)
{
    for (const int code : { EMFILE, EIO, EACCES }) {
        SCOPED_TRACE(code);
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = longName(folders.files);
        ASSERT_TRUE(leaveWrittenOver(folders, path));
        const QStringList left = folders.kept();
        ASSERT_EQ(left.size(), 2);
        struct Unreadable : FileCalls
        {
            int code = 0;
            int open(const QByteArray &name, int flags, mode_t mode) override
            {
                if (name.endsWith(".from") && (flags & O_ACCMODE) == O_RDONLY) {
                    errno = code;
                    return -1;
                }
                return FileCalls::open(name, flags, mode);
            }
        } unreadable;
        unreadable.code = code;
        setFileCallsForTesting(&unreadable);
        const QList<KeptCopy> none = keptCopies();
        setFileCallsForTesting(nullptr);
        EXPECT_TRUE(none.isEmpty());
        EXPECT_EQ(folders.kept(), left);
        const QList<KeptCopy> copies = keptCopies();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(readAll(copies[0].copy) == kOld);
    }
}

// The answer to a copy: its contents back, or the file as it is; either way it is not asked
// about again. One that cannot be put back stays where it is, and is not asked about either.
TEST(DurableWrite, AKeptCopyIsPutBackOrDroppedOnce)
{
    for (const char *answer : { "put back", "kept as it is", "cannot be put back" }) {
        SCOPED_TRACE(answer);
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = longName(folders.files);
        ASSERT_TRUE(leaveWrittenOver(folders, path));
        const QByteArray spliced = readAll(path);
        const QList<KeptCopy> copies = keptCopies();
        ASSERT_EQ(copies.size(), 1);
        const std::string what = answer;
        if (what == "put back") {
            QString error;
            EXPECT_TRUE(restoreKeptCopy(copies[0], &error)) << error.toStdString();
            EXPECT_TRUE(readAll(path) == kOld);
            EXPECT_EQ(folders.kept(), QStringList());
        } else if (what == "kept as it is") {
            discardKeptCopy(copies[0]);
            EXPECT_TRUE(readAll(path) == spliced);
            EXPECT_EQ(folders.kept(), QStringList());
        } else {
            // Its folder went meanwhile.
            ASSERT_TRUE(QDir(folders.files.path()).removeRecursively());
            QString error;
            EXPECT_FALSE(restoreKeptCopy(copies[0], &error));
            EXPECT_EQ(error, qt_error_string(ENOENT));
            EXPECT_TRUE(readAll(copies[0].copy) == kOld);
        }
        EXPECT_EQ(keptCopies().size(), 0);
    }
}

// Putting a copy back (the Yes at the next start) writes the file over in place as a save does,
// but keeps nothing of its own: stopped dead at any call, it leaves the file with the old
// contents, or offered once more with the same copy, and Yes then gives the old contents.
TEST_F(DurableWriteInPlace, PuttingACopyBackStoppedAtAnyCallLeavesItOfferedOnce)
{
    const QByteArray file = QFile::encodeName(path);
    ASSERT_TRUE(leaveWrittenOver(folders, path, "truncate"));
    const QList<KeptCopy> copies = keptCopies();
    ASSERT_EQ(copies.size(), 1);
    Recorder recorder;
    {
        Recording recording(recorder);
        QString error;
        ASSERT_TRUE(restoreKeptCopy(copies[0], &error)) << error.toStdString();
    }
    EXPECT_TRUE(readAll(path) == kOld);
    const std::vector<Call> calls = recorder.calls;
    SCOPED_TRACE(shown(calls));
    // The stops the table must hold: the file written over, cut to size and synced, and the
    // copy removed.
    for (const char *op : { "write", "truncate", "sync" })
        EXPECT_NE(recorder.find(op, file), std::string::npos) << op;
    EXPECT_NE(recorder.find("unlink", QFile::encodeName(copies[0].copy)), std::string::npos);

    int offered = 0;
    for (size_t at = 0; at < calls.size(); ++at) {
        const Call &c = calls[at];
        SCOPED_TRACE("stopped before " + c.op + ' ' + c.name.toStdString());
        ASSERT_TRUE(leaveWrittenOver(folders, path, "truncate"));
        const QList<KeptCopy> before = keptCopies();
        ASSERT_EQ(before.size(), 1);
        ASSERT_TRUE(stoppedAt(at, [&] { (void)restoreKeptCopy(before[0]); }));
        const QList<KeptCopy> after = keptCopies();
        if (after.isEmpty()) {
            EXPECT_TRUE(readAll(path) == kOld) << "the old contents are lost";
        } else {
            ++offered;
            ASSERT_EQ(after.size(), 1);
            EXPECT_EQ(after[0].file, path);
            EXPECT_EQ(after[0].copy, before[0].copy);
            EXPECT_TRUE(readAll(after[0].copy) == kOld);
            QString error;
            EXPECT_TRUE(restoreKeptCopy(after[0], &error)) << error.toStdString();
            EXPECT_TRUE(readAll(path) == kOld);
            EXPECT_EQ(keptCopies().size(), 0) << "asked again";
        }
        EXPECT_EQ(folders.kept(), QStringList()) << "left behind";
        EXPECT_EQ(besides(folders.files, path), "");
    }
    EXPECT_GT(offered, 0);
}

// A save stopped dead at any call leaves the old file or the new one, and whatever it left
// beside the file goes with the next save of it, whether the system makes files without a name
// or not. A file of the user's that only has the shape of a temporary one stays.
TEST(DurableWrite, AStoppedSaveLeavesNothingBesideTheFileOnceTheNextSaveIsWhole)
{
    for (const bool unnamedFiles : { true, false }) {
        SCOPED_TRACE(unnamedFiles ? "files without a name" : "no files without a name");
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = folders.files.filePath(u"letter.rtf"_s);
        const QStringList users { u"letter.rtf.062618"_s, u"letter.rtf.Ab3xYz"_s,
            u"letter.rtf.backup"_s, u"letter.rtf~"_s };
        for (const QString &name : users)
            ASSERT_TRUE(writeWholeFile(folders.files.filePath(name), "the user's"));
        ASSERT_TRUE(writeWholeFile(path, "old"));
        Recorder recorder;
        recorder.unnamedFiles = unnamedFiles;
        {
            Recording recording(recorder);
            ASSERT_TRUE(writeWholeFile(path, "new"));
        }
        SCOPED_TRACE(shown(recorder.calls));
        int leftBeside = 0;
        for (size_t at = 0; at < recorder.calls.size(); ++at) {
            SCOPED_TRACE("stopped before " + recorder.calls[at].op + ' '
                + recorder.calls[at].name.toStdString());
            ASSERT_TRUE(writeWholeFile(path, "old"));
            ASSERT_TRUE(stoppedAt(
                at, [&] { (void)writeWholeFile(path, "new"); }, unnamedFiles));
            const QByteArray now = readAll(path);
            EXPECT_TRUE(now == "old" || now == "new") << now.toStdString();
            if (besides(folders.files, path) != users.join(u", "_s).toStdString())
                ++leftBeside;
            ASSERT_TRUE(writeWholeFile(path, "newer"));
            EXPECT_EQ(readAll(path), QByteArray("newer"));
            EXPECT_EQ(besides(folders.files, path), users.join(u", "_s).toStdString());
        }
        EXPECT_GT(leftBeside, 0) << "no stop left anything beside the file";
    }
}

// A save that comes while another save of the same file is between naming its new file and
// renaming it leaves that new file be: both end whole, the one renamed last in place.
TEST(DurableWrite, ASaveLeavesTheNewFileOfOneThatRunsBe)
{
    for (const bool unnamedFiles : { true, false }) {
        SCOPED_TRACE(unnamedFiles ? "files without a name" : "no files without a name");
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = folders.files.filePath(u"letter.rtf"_s);
        ASSERT_TRUE(writeWholeFile(path, "old"));
        Recorder first;
        first.unnamedFiles = unnamedFiles;
        bool secondRan = false;
        first.stop = [&](const Call &c) {
            if (c.op != "rename" || secondRan)
                return;
            secondRan = true;
            setFileCallsForTesting(nullptr);
            EXPECT_TRUE(writeWholeFile(path, "second"));
            setFileCallsForTesting(&first);
        };
        {
            Recording recording(first);
            QString error;
            EXPECT_TRUE(writeWholeFile(path, "first", &error)) << error.toStdString();
        }
        EXPECT_TRUE(secondRan);
        EXPECT_EQ(readAll(path), QByteArray("first"));
        EXPECT_EQ(besides(folders.files, path), "");
    }
}

// A copy of a file named "from" whose bytes look like a path, or like an earlier version's
// record, is offered while its record is there, and cleared once it is not (a stop before the
// record was whole, or after it went): never kept for good.
TEST(DurableWrite, ACopyOfAFileNamedFromIsOfferedOrCleared)
{
    enum class Left { WholeRecord, PartOfARecord, NoRecord };
    for (const QByteArray &old : { QByteArray("/shelf/"), QByteArray("/"), QByteArray("/shelf/."),
             QByteArray("/shelf/.."), QByteArray("/shelf/from") }) {
        for (const Left left : { Left::WholeRecord, Left::PartOfARecord, Left::NoRecord }) {
            SCOPED_TRACE(old.toStdString() + ", " + std::to_string(int(left)));
            Folders folders;
            ASSERT_TRUE(folders.isValid());
            const QString file = folders.files.filePath(u"from"_s);
            ASSERT_TRUE(writeWholeFile(file, "new contents"));
            const QString root = QFile::decodeName(folders.keptRoot());
            ASSERT_TRUE(QDir().mkpath(root + u"/Ab3xYz"_s));
            ASSERT_TRUE(writeWholeFile(root + u"/Ab3xYz/from"_s, old));
            if (left == Left::WholeRecord) {
                ASSERT_TRUE(
                    writeWholeFile(root + u"/Ab3xYz.from"_s, QFile::encodeName(file) + '\0'));
            }
            if (left == Left::PartOfARecord) {
                ASSERT_TRUE(writeWholeFile(root + u"/Ab3xYz.from.Qw9Er5"_s, "/sh"));
            }
            const QList<KeptCopy> copies = keptCopies();
            if (left == Left::WholeRecord) {
                ASSERT_EQ(copies.size(), 1);
                EXPECT_EQ(copies[0].file, file);
                EXPECT_EQ(copies[0].copy, root + u"/Ab3xYz/from"_s);
                discardKeptCopy(copies[0]);
            } else {
                EXPECT_TRUE(copies.isEmpty());
            }
            EXPECT_EQ(folders.kept(), QStringList());
            EXPECT_EQ(readAll(file), QByteArray("new contents"));
        }
    }
}

// The folders on the way to the exchange file are made as the kept copies' are: each synced
// into its parent.
TEST(DurableWrite, TheExchangeFilesFoldersAreSyncedIntoTheirParents)
{
    Folders folders;
    ASSERT_TRUE(folders.isValid());
    Recorder recorder;
    {
        Recording recording(recorder);
        PluginExchange exchange;
        ASSERT_TRUE(exchange.lock());
    }
    SCOPED_TRACE(shown(recorder.calls));
    const QByteArray plugins = QFile::encodeName(QFileInfo(PluginExchange::path()).absolutePath());
    for (const QByteArray &folder : { QFile::encodeName(dataFolder()), plugins })
        EXPECT_NE(recorder.durable(folder), std::string::npos) << folder.toStdString();
}

// The user is told of a write in place before the old contents are read and kept: what another
// program wrote while the notice was up is what a failed write puts back.
TEST_F(DurableWriteInPlace, AFailedWriteInPlacePutsBackTheFileAsItWasOnceTheUserWasTold)
{
    const QByteArray meanwhile = "written by another program while the notice was up";
    PieceWrites failing(QFile::encodeName(path), failAfter1000);
    QStringList keptWhileTold;
    QString error;
    setFileCallsForTesting(&failing);
    const bool written = writeWholeFile(path, kNew, &error, [&](const QString &) {
        keptWhileTold = folders.kept();
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write(meanwhile) == meanwhile.size());
    });
    setFileCallsForTesting(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(error.toStdString(), std::string(std::strerror(EIO)));
    EXPECT_EQ(readAll(path), meanwhile);
    EXPECT_EQ(keptWhileTold, QStringList());
    EXPECT_EQ(folders.kept(), QStringList());
}

// A copy is dropped when its file holds the same bytes again, as after a stop that came once
// they were written back: they are synced in the file before the copy goes.
TEST_F(DurableWriteInPlace, ACopyWhoseFileHoldsItsBytesAgainGoesOnceTheFileIsSynced)
{
    ASSERT_TRUE(leaveWrittenOver(folders, path));
    ASSERT_EQ(keptCopies().size(), 1);
    {
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::WriteOnly) && back.write(kOld) == kOld.size());
    }
    Recorder recorder;
    {
        Recording recording(recorder);
        EXPECT_EQ(keptCopies().size(), 0);
    }
    SCOPED_TRACE(shown(recorder.calls));
    const size_t synced = recorder.find("sync", QFile::encodeName(path));
    const size_t recordGone
        = recorder.find([](const Call &c) { return c.op == "unlink" && c.name.endsWith(".from"); });
    ASSERT_NE(recordGone, std::string::npos);
    EXPECT_LT(synced, recordGone);
    EXPECT_EQ(folders.kept(), QStringList());
}
