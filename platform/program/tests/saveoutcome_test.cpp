// What a save reports against what it did: a failure at any one call leaves the old file, a
// save that put the new file in place is reported saved, leftovers go by their names alone and
// never take a file of the user's, and two writes in place of one file come one after the other.

#include "platform/program/filecalls.h"
#include "platform/program/filesteps_p.h"
#include "platform/program/keptcopies.h"
#include "platform/program/lockfile.h"
#include "platform/program/program.h"
#include "platform/program/tests/readall.h"
#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

// The program's file calls with the faults a test chooses. The call numbered failAt (from 0)
// fails with `code`. The folder may refuse new files, as one the user may not write does (for
// root too), and refuse to be opened, as one the user may enter but not list does (mode 0333).
class Faults : public FileCalls
{
public:
    long failAt = -1;
    int code = EIO;
    QByteArray folder;
    bool noNewFiles = false;
    bool unlisted = false;
    bool unnamedFiles = true;
    std::string stopBefore; // the process is stopped dead before the first call of this name
    QByteArray slowFile; // its length is set only after this long
    std::chrono::milliseconds slowTruncate {};
    long calls = 0;
    std::vector<std::string> seen;

    int open(const QByteArray &name, int flags, mode_t mode) override
    {
        const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
        if (hit("open", name))
            return -1;
        if (unnamed && !unnamedFiles)
            return refuse(EOPNOTSUPP);
        if (!folder.isEmpty() && noNewFiles
            && (unnamed ? name == folder : (flags & O_CREAT) != 0 && folderOf(name) == folder))
            return refuse(EACCES);
        if (!folder.isEmpty() && unlisted && !unnamed && (flags & O_DIRECTORY) != 0
            && name == folder)
            return refuse(EACCES);
        const int fd = FileCalls::open(name, flags, mode);
        if (fd >= 0)
            m_names[fd] = name;
        return fd;
    }
    ssize_t pwrite(int fd, const char *data, size_t size, off_t offset) override
    {
        return hit("pwrite", m_names[fd]) ? -1 : FileCalls::pwrite(fd, data, size, offset);
    }
    ssize_t pread(int fd, char *data, size_t size, off_t offset) override
    {
        return hit("pread", m_names[fd]) ? -1 : FileCalls::pread(fd, data, size, offset);
    }
    int fsync(int fd) override { return hit("fsync", m_names[fd]) ? -1 : FileCalls::fsync(fd); }
    int ftruncate(int fd, off_t size) override
    {
        if (hit("ftruncate", m_names[fd]))
            return -1;
        if (!slowFile.isEmpty() && m_names[fd] == slowFile)
            std::this_thread::sleep_for(slowTruncate);
        return FileCalls::ftruncate(fd, size);
    }
    int fallocate(int fd, off_t size) override
    {
        return hit("fallocate", m_names[fd]) ? code : FileCalls::fallocate(fd, size);
    }
    int close(int fd) override
    {
        const bool failed = hit("close", m_names[fd]);
        m_names.erase(fd);
        const int closed = FileCalls::close(fd);
        if (failed)
            errno = code;
        return failed ? -1 : closed;
    }
    int rename(const QByteArray &from, const QByteArray &to) override
    {
        return hit("rename", to) ? -1 : FileCalls::rename(from, to);
    }
    int link(int fd, const QByteArray &to) override
    {
        return hit("link", to) ? -1 : FileCalls::link(fd, to);
    }
    int unlink(const QByteArray &name) override
    {
        return hit("unlink", name) ? -1 : FileCalls::unlink(name);
    }
    int mkdir(const QByteArray &name, mode_t mode) override
    {
        return hit("mkdir", name) ? -1 : FileCalls::mkdir(name, mode);
    }
    int rmdir(const QByteArray &name) override
    {
        return hit("rmdir", name) ? -1 : FileCalls::rmdir(name);
    }
    bool mkdtemp(QByteArray &name) override
    {
        return !hit("mkdtemp", name) && FileCalls::mkdtemp(name);
    }

private:
    bool hit(const char *op, const QByteArray &name)
    {
        if (op == stopBefore)
            std::raise(SIGKILL);
        seen.push_back(std::string(op) + ' ' + name.toStdString());
        if (calls++ != failAt)
            return false;
        errno = code;
        return true;
    }
    static int refuse(int why)
    {
        errno = why;
        return -1;
    }
    std::map<int, QByteArray> m_names;
};

class Installed
{
public:
    explicit Installed(FileCalls &calls) { setFileCallsForTesting(&calls); }
    ~Installed() { setFileCallsForTesting(nullptr); }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;
};

// A folder for the file, and a data folder of its own for the kept copies.
class Folders
{
public:
    Folders() { setDataFolderForTesting(m_data.path()); }
    ~Folders() { setDataFolderForTesting({}); }
    Folders(const Folders &) = delete;
    Folders &operator=(const Folders &) = delete;
    bool isValid() const { return m_data.isValid() && files.isValid(); }
    QByteArray folder() const { return QFile::encodeName(files.path()); }
    // What the folder holds besides name, in order.
    std::string besides(const QString &name) const
    {
        QStringList entries
            = QDir(files.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name);
        entries.removeOne(name);
        return entries.join(u", "_s).toStdString();
    }
    QTemporaryDir files;

private:
    QTemporaryDir m_data;
};

// How the save goes: through a new file without a name, through one named beside the file, or
// in place (the folder takes no new file).
struct Way
{
    const char *what;
    bool unnamedFiles;
    bool noNewFiles;
};
const Way kWays[] = {
    { "through a new file without a name", true, false },
    { "through a new file named beside it", false, false },
    { "in place", true, true },
};

struct Saved
{
    bool reported = false;
    QString error;
    QStringList told;
};

Saved save(const QString &path, const QByteArray &data, Faults &faults)
{
    Saved saved;
    Installed installed(faults);
    saved.reported = writeWholeFile(
        path, data, &saved.error, [&saved](const QString &text) { saved.told.append(text); });
    return saved;
}

const QByteArray kOld = "{\\rtf1 the old contents}";
const QByteArray kNew = "{\\rtf1 the new contents, longer than the old ones}";

} // namespace

// An input/output error or a full disk at any one call of a save: reported failed, the file
// holds the old contents; reported saved, the new. Once the new file had the name, a failure is
// told as what it is, and nothing is written a second time.
TEST(SaveOutcome, AFailureAtAnyCallLeavesTheOldFileOrIsReportedSaved)
{
    for (const Way &way : kWays) {
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = folders.files.filePath(u"book.rtf"_s);
        const auto setUp = [&](Faults &faults, long failAt, int code) {
            faults.folder = folders.folder();
            faults.unnamedFiles = way.unnamedFiles;
            faults.noNewFiles = way.noNewFiles;
            faults.failAt = failAt;
            faults.code = code;
        };
        ASSERT_TRUE(writeWholeFile(path, kOld));
        Faults counting;
        setUp(counting, -1, 0);
        const Saved clean = save(path, kNew, counting);
        ASSERT_TRUE(clean.reported) << way.what << ": " << clean.error.toStdString();
        ASSERT_EQ(readAll(path), kNew);
        ASSERT_EQ(clean.told.size(), way.noNewFiles ? 1 : 0);
        int failed = 0;
        int saved = 0;
        int toldNotSynced = 0;
        for (const int code : { EIO, ENOSPC }) {
            for (long at = 0; at < counting.calls; ++at) {
                SCOPED_TRACE(std::string(way.what) + ", " + std::strerror(code) + " at "
                    + counting.seen[size_t(at)]);
                ASSERT_TRUE(writeWholeFile(path, kOld));
                Faults faults;
                setUp(faults, at, code);
                const Saved run = save(path, kNew, faults);
                const QByteArray now = readAll(path);
                const bool notSynced = run.told.join(u"\n"_s).contains(
                    u"Is saved, but the folder could not be synced ("_s + qt_error_string(code)
                    + u')');
                if (run.reported) {
                    ++saved;
                    toldNotSynced += notSynced ? 1 : 0;
                    EXPECT_EQ(now, kNew);
                } else {
                    ++failed;
                    EXPECT_EQ(now, kOld) << run.error.toStdString();
                    EXPECT_FALSE(run.error.isEmpty());
                    EXPECT_FALSE(notSynced);
                }
                EXPECT_LE(run.told.size(), (way.noNewFiles ? 1 : 0) + int(notSynced));
            }
        }
        // The figures go into the log for whoever reads it.
        std::cout << way.what << ": " << counting.calls << " calls x 2 errors: " << failed
                  << " reported failed, each with the old file; " << saved
                  << " reported saved, each with the new (" << toldNotSynced
                  << " told the folder could not be synced)\n";
        // Where the folder's sync fails, the save is still one.
        if (!way.noNewFiles) {
            EXPECT_GE(toldNotSynced, 4);
        }
    }
}

// A folder the user may write and enter but not list (mode 0333): the new file takes the name,
// the save is reported saved with the folder's sync told as failed, the file is not written a
// second time in place, and what a stopped save left beside it goes by its name.
TEST(SaveOutcome, AFolderThatCannotBeListedIsSavedOnceAndClearedByName)
{
    for (const bool unnamedFiles : { true, false }) {
        SCOPED_TRACE(unnamedFiles ? "files without a name" : "no files without a name");
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = folders.files.filePath(u"book.rtf"_s);
        ASSERT_TRUE(writeWholeFile(path, kOld));
        // A save stopped dead before its rename leaves its new file beside the old one.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Faults stopping;
            stopping.unnamedFiles = false;
            stopping.stopBefore = "rename";
            (void)save(path, kNew, stopping);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string left = folders.besides(u"book.rtf"_s);
        ASSERT_NE(left.find("book.rtf.pelapad-"), std::string::npos) << left;

        for (int time = 0; time < 3; ++time) {
            Faults unlisted;
            unlisted.folder = folders.folder();
            unlisted.unlisted = true;
            unlisted.unnamedFiles = unnamedFiles;
            const Saved run = save(path, kNew + QByteArray::number(time), unlisted);
            EXPECT_TRUE(run.reported) << run.error.toStdString();
            EXPECT_EQ(readAll(path), kNew + QByteArray::number(time));
            ASSERT_EQ(run.told.size(), 1);
            EXPECT_EQ(run.told[0].toStdString(),
                (path + u"\r\nIs saved, but the folder could not be synced ("_s
                    + qt_error_string(EACCES)
                    + u"): a power cut before the system writes the folder out may still bring "
                      "back the file as it was."_s)
                    .toStdString());
            // Never opened by its name: not written over in place.
            const std::string opened = "open " + QFile::encodeName(path).toStdString();
            EXPECT_EQ(std::count(unlisted.seen.begin(), unlisted.seen.end(), opened), 0);
            EXPECT_EQ(folders.besides(u"book.rtf"_s), "");
        }
    }
}

// Files a person named, beside the file saved: copies by date, by number, by the endings editors
// and people give them, and names of the shape leftovers once had. None is taken for a leftover.
TEST(SaveOutcome, NoFileThatAPersonNamedIsTakenForALeftover)
{
    const struct
    {
        const char *file;
        std::vector<const char *> users;
    } kCases[] = {
        { "book.rtf",
            { "book.rtf.062618", "book.rtf.140226", "book.rtf.20261214", "book.rtf.2026-12-14",
                "book.rtf.1", "book.rtf.001", "book.rtf.000001", "book.rtf~", "book.rtf.bak",
                "book.rtf.backup", "book.rtf.tmp", "book.rtf.swp", ".book.rtf.swp", "book.rtf.orig",
                "book.rtf.Ab3xYz", "book.rtf.pelapad", "book.rtf.pelapad-",
                "book.rtf.pelapad-backup", "book.rtf.pelapad-000000000000" } },
        { "cv.rtf", { "cv.rtf.300337", "cv.rtf.old", "cv.rtf.2" } },
    };
    for (const auto &c : kCases) {
        for (const Way &way : kWays) {
            for (const bool unlisted : { false, true }) {
                SCOPED_TRACE(std::string(c.file) + ", " + way.what
                    + (unlisted ? ", a folder that cannot be listed" : ""));
                Folders folders;
                ASSERT_TRUE(folders.isValid());
                const QString path = folders.files.filePath(QString::fromLatin1(c.file));
                QStringList users;
                for (const char *name : c.users) {
                    users.append(QString::fromLatin1(name));
                    ASSERT_TRUE(writeWholeFile(folders.files.filePath(users.last()), name));
                }
                users.sort();
                ASSERT_TRUE(writeWholeFile(path, kOld));
                Faults faults;
                faults.folder = folders.folder();
                faults.unnamedFiles = way.unnamedFiles;
                faults.noNewFiles = way.noNewFiles;
                faults.unlisted = unlisted;
                EXPECT_TRUE(save(path, kNew, faults).reported);
                EXPECT_EQ(folders.besides(QString::fromLatin1(c.file)),
                    users.join(u", "_s).toStdString());
                for (const char *name : c.users) {
                    EXPECT_EQ(readAll(folders.files.filePath(QString::fromLatin1(name))),
                        QByteArray(name));
                }
            }
        }
    }
}

// Two programs write the same file in place at once (its folder takes no new file): the second
// waits for the first, and the file ends as one of the two versions, whole. The longer one has
// its length set late, where the shorter would otherwise have been written whole before it.
// Pairs on files of their own run side by side.
TEST(SaveOutcome, TwoWritesInPlaceAtOnceLeaveOneWholeVersion)
{
    Folders folders;
    ASSERT_TRUE(folders.isValid());
    const QByteArray versions[] = { QByteArray(200000, 'a'), QByteArray(1000, 'b') };
    constexpr int kSideBySide = 4;
    constexpr int kPairs = 200;
    int whole = 0;
    for (int round = 0; round < kPairs / kSideBySide; ++round) {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int file = 0; file < kSideBySide; ++file) {
            const QString path = folders.files.filePath(u"book%1.rtf"_s.arg(file));
            ASSERT_TRUE(writeWholeFile(path, kOld));
            for (int i = 0; i < 2; ++i) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    ::close(start[1]);
                    char go = 0;
                    if (::read(start[0], &go, 1) < 0)
                        ::_exit(3);
                    Faults inPlace;
                    inPlace.folder = folders.folder();
                    inPlace.noNewFiles = true;
                    if (i == 0) {
                        inPlace.slowFile = QFile::encodeName(path);
                        inPlace.slowTruncate = std::chrono::milliseconds(20);
                    }
                    const Saved run = save(path, versions[i], inPlace);
                    ::_exit(run.reported ? 0 : 1);
                }
                children.push_back(child);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (int file = 0; file < kSideBySide; ++file) {
            const QByteArray now = readAll(folders.files.filePath(u"book%1.rtf"_s.arg(file)));
            const bool isOne = now == versions[0] || now == versions[1];
            EXPECT_TRUE(isOne) << "round " << round << ": " << now.size() << " bytes, "
                               << now.count('a') << " a, " << now.count('b') << " b";
            whole += isOne ? 1 : 0;
        }
    }
    std::cout << whole << " of " << kPairs << " pairs left one whole version\n";
    EXPECT_EQ(keptCopies().size(), 0);
}

// A write in place of a file that another holds for longer than a save takes is refused, and
// says so: the file is as it was.
TEST(SaveOutcome, AWriteInPlaceOfAFileBeingSavedElsewhereSaysSo)
{
    Folders folders;
    ASSERT_TRUE(folders.isValid());
    const QString path = folders.files.filePath(u"book.rtf"_s);
    ASSERT_TRUE(writeWholeFile(path, kOld));
    // A lock of its own on the file, as another program's write in place holds it.
    const int other = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    LockFile held;
    ASSERT_EQ(held.lockOpen(other), LockFile::Result::Taken);
    Faults inPlace;
    inPlace.folder = folders.folder();
    inPlace.noNewFiles = true;
    const Saved run = save(path, kNew, inPlace);
    ::close(other);
    EXPECT_FALSE(run.reported);
    EXPECT_EQ(run.error.toStdString(),
        "It is being saved by another window or program: nothing was written.");
    EXPECT_EQ(readAll(path), kOld);
    EXPECT_EQ(keptCopies().size(), 0);
}
