// What a save reports against what it did: a failure at any one call leaves the old file, a
// save that put the new file in place is reported saved, leftovers go by their names alone and
// never take a file of the user's, and two writes in place of one file come one after the other.

#include "platform/program/filecalls.h"
#include "platform/program/filesteps_p.h"
#include "platform/program/keptcopies.h"
#include "platform/program/lockfile.h"
#include "platform/program/pluginexchange.h"
#include "platform/program/program.h"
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
#include <grp.h>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

// The program's file calls with the faults a test chooses. The call numbered failAt (from 0)
// fails with `code`, and every call of a name in `refused` with its own code. The folder may
// refuse new files, as one the user may not write does (for root too), and refuse to be opened,
// as one the user may enter but not list does (mode 0333). fchmod may take the set-group-ID bit
// away without a word, as the system does for one outside the file's group.
class Faults : public FileCalls
{
public:
    long failAt = -1;
    int code = EIO;
    std::map<std::string, int> refused;
    bool dropsSetGroupId = false;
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
    int stat(const QByteArray &name, struct stat *status) override
    {
        return hit("stat", name) ? -1 : FileCalls::stat(name, status);
    }
    int access(const QByteArray &name, int mode) override
    {
        return hit("access", name) ? -1 : FileCalls::access(name, mode);
    }
    int flock(int fd, int operation) override
    {
        return hit("flock", nameOf(fd)) ? -1 : FileCalls::flock(fd, operation);
    }
    int fchown(int fd, uid_t owner, gid_t group) override
    {
        return hit("fchown", nameOf(fd)) ? -1 : FileCalls::fchown(fd, owner, group);
    }
    int fchmod(int fd, mode_t mode) override
    {
        return hit("fchmod", nameOf(fd))
            ? -1
            : FileCalls::fchmod(fd, dropsSetGroupId ? mode & ~mode_t(S_ISGID) : mode);
    }
    ssize_t listxattr(const QByteArray &name, char *list, size_t size) override
    {
        return hit("listxattr", name) ? -1 : FileCalls::listxattr(name, list, size);
    }
    ssize_t getxattr(const QByteArray &name, const char *key, void *value, size_t size) override
    {
        return hit("getxattr", name) ? -1 : FileCalls::getxattr(name, key, value, size);
    }
    ssize_t flistxattr(int fd, char *list, size_t size) override
    {
        return hit("flistxattr", nameOf(fd)) ? -1 : FileCalls::flistxattr(fd, list, size);
    }
    ssize_t fgetxattr(int fd, const char *key, void *value, size_t size) override
    {
        return hit("fgetxattr", nameOf(fd)) ? -1 : FileCalls::fgetxattr(fd, key, value, size);
    }
    int fsetxattr(int fd, const char *key, const void *value, size_t size) override
    {
        return hit("fsetxattr", nameOf(fd)) ? -1 : FileCalls::fsetxattr(fd, key, value, size);
    }
    int fremovexattr(int fd, const char *key) override
    {
        return hit("fremovexattr", nameOf(fd)) ? -1 : FileCalls::fremovexattr(fd, key);
    }

private:
    bool hit(const char *op, const QByteArray &name)
    {
        if (op == stopBefore)
            std::raise(SIGKILL);
        seen.push_back(std::string(op) + ' ' + name.toStdString());
        const auto refusal = refused.find(op);
        if (refusal != refused.end()) {
            errno = refusal->second;
            return true;
        }
        if (calls++ != failAt)
            return false;
        errno = code;
        return true;
    }
    // A lock is taken on a descriptor of its own, which was not opened here.
    QByteArray nameOf(int fd) const
    {
        const auto name = m_names.find(fd);
        return name == m_names.end() ? QByteArray("#") + QByteArray::number(fd) : name->second;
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

// All a file is besides its contents, as `ls -l`, getfacl and getfattr show it.
struct FileIs
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    std::map<std::string, std::string> attributes; // the ACL entries among them
    bool operator==(const FileIs &) const = default;
};

void PrintTo(const FileIs &is, std::ostream *out)
{
    *out << is.owner << ':' << is.group << " 0" << std::oct << is.mode << std::dec << ", "
         << is.links << " names";
    for (const auto &[key, value] : is.attributes)
        *out << ", " << key << '=' << QByteArray::fromStdString(value).toHex().toStdString();
}

FileIs fileIs(const QString &path)
{
    FileIs is;
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return is;
    is = { status.st_uid, status.st_gid, status.st_mode & 07777, status.st_nlink, {} };
    char keys[4096];
    const ssize_t listed = ::listxattr(name.constData(), keys, sizeof keys);
    for (ssize_t at = 0; at < listed; at += ssize_t(std::strlen(keys + at)) + 1) {
        char value[4096];
        const ssize_t size = ::getxattr(name.constData(), keys + at, value, sizeof value);
        is.attributes[keys + at] = size < 0 ? std::string("<unread>") : std::string(value, size);
    }
    return is;
}

// A comment of the user's, kept with the file.
bool giveComment(const QString &path)
{
    return ::setxattr(QFile::encodeName(path).constData(), "user.comment", "draft", 5, 0) == 0;
}

// POSIX ACL entries as the system keeps them (system.posix_acl_access): a version, then per
// entry its kind, its rights and whose they are.
enum AclTag : quint16 { UserObj = 1, User = 2, GroupObj = 4, Group = 8, Mask = 16, Other = 32 };
struct AclEntry
{
    AclTag tag;
    quint16 rights;
    quint32 id = quint32(-1);
};

bool giveAcl(const QString &path, std::initializer_list<AclEntry> entries, bool asDefault = false)
{
    QByteArray acl;
    const auto put = [&acl](auto value) {
        for (size_t i = 0; i < sizeof value; ++i)
            acl.append(char((quint64(value) >> (8 * i)) & 0xff));
    };
    put(quint32(2));
    for (const AclEntry &entry : entries) {
        put(quint16(entry.tag));
        put(entry.rights);
        put(entry.id);
    }
    return ::setxattr(QFile::encodeName(path).constData(),
               asDefault ? "system.posix_acl_default" : "system.posix_acl_access", acl.constData(),
               size_t(acl.size()), 0)
        == 0;
}

ino_t inodeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

const QByteArray kOld = "{\\rtf1 the old contents}";
const QByteArray kNew = "{\\rtf1 the new contents, longer than the old ones}";

// A save in a process of its own, which `faults` stop dead on the way.
bool stoppedDead(const QString &path, Faults &faults)
{
    const pid_t child = ::fork();
    if (child == 0) {
        (void)save(path, kNew, faults);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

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
        // A mode and an attribute a new file does not have of itself.
        const auto writeOld = [&path] {
            return writeWholeFile(path, kOld)
                && ::chmod(QFile::encodeName(path).constData(), 0640) == 0 && giveComment(path);
        };
        ASSERT_TRUE(writeOld());
        const FileIs was = fileIs(path);
        Faults counting;
        setUp(counting, -1, 0);
        const Saved clean = save(path, kNew, counting);
        ASSERT_TRUE(clean.reported) << way.what << ": " << clean.error.toStdString();
        ASSERT_EQ(readAll(path), kNew);
        ASSERT_EQ(fileIs(path), was);
        ASSERT_EQ(clean.told.size(), way.noNewFiles ? 1 : 0);
        int failed = 0;
        int saved = 0;
        int toldNotSynced = 0;
        for (const int code : { EIO, ENOSPC }) {
            for (long at = 0; at < counting.calls; ++at) {
                SCOPED_TRACE(std::string(way.what) + ", " + std::strerror(code) + " at "
                    + counting.seen[size_t(at)]);
                ASSERT_TRUE(writeOld());
                Faults faults;
                setUp(faults, at, code);
                const Saved run = save(path, kNew, faults);
                const QByteArray now = readAll(path);
                EXPECT_EQ(fileIs(path), was);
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
        Faults stopping;
        stopping.unnamedFiles = false;
        stopping.stopBefore = "rename";
        ASSERT_TRUE(stoppedDead(path, stopping));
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
    // Not told first that it is written in place.
    EXPECT_EQ(run.told, QStringList());
    EXPECT_EQ(readAll(path), kOld);
    EXPECT_EQ(keptCopies().size(), 0);
}

namespace {

// How a save ended: in a new file in the old one's place, written in place once the user was told
// that a new file would lose what the file is, or not at all with the old file as it was.
enum class Ends { Replaced, InPlace, Failed };

const char *shown(Ends ends)
{
    return ends == Ends::Replaced ? "replaced" : ends == Ends::InPlace ? "in place" : "failed";
}

// The file is all it was, and holds the new contents where the save says so and the old ones
// where it does not; it is written in place where a new file would lose some of it. Writing
// there may still take away a set-ID bit this user cannot give back: the user is told so.
void expectEnds(const Saved &run, Ends ends, const QString &path, const FileIs &was, ino_t inode,
    const QString &error = {})
{
    FileIs expected = was;
    if (ends == Ends::InPlace && run.told.size() == 2) {
        expected.mode = fileIs(path).mode;
        const auto octal = [](mode_t mode) { return u"%1"_s.arg(mode, 4, 8, QChar(u'0')); };
        EXPECT_EQ(run.told[1].toStdString(),
            (path
                + u"\r\nIs saved, but the system did not let its permissions stay as they were ("_s
                + octal(was.mode) + u"): they are now "_s + octal(expected.mode) + u'.')
                .toStdString());
        EXPECT_NE(was.mode & 06000, 0U) << "only a set-ID bit goes";
        std::cout << "told a set-ID bit went: 0" << std::oct << was.mode << " is 0" << expected.mode
                  << std::dec << '\n';
    }
    EXPECT_EQ(fileIs(path), expected);
    EXPECT_EQ(run.reported, ends != Ends::Failed) << run.error.toStdString();
    EXPECT_EQ(readAll(path), ends == Ends::Failed ? kOld : kNew);
    if (ends == Ends::Failed && !error.isEmpty()) {
        EXPECT_EQ(run.error.toStdString(), error.toStdString());
    }
    if (ends == Ends::InPlace) {
        ASSERT_GE(run.told.size(), 1);
        ASSERT_LE(run.told.size(), 2);
        EXPECT_EQ(run.told[0].toStdString(),
            (path
                + u"\r\nCannot be saved through a new file beside it (a new file would lose its "
                  "owner, group, permissions, attributes or other names): it is written in "
                  "place."_s)
                .toStdString());
    } else {
        EXPECT_EQ(run.told, QStringList());
    }
    EXPECT_EQ(inodeOf(path) == inode, ends != Ends::Replaced);
}

} // namespace

// What a new file in the old one's place cannot be given makes the save go in place, where the
// file stays what it was; a look or a step that fails on the way is reported, and changes
// nothing, not the mode either.
TEST(SaveOutcome, AFileIsSavedWithAllItWasOrNotAtAll)
{
    const bool root = ::geteuid() == 0;
    const struct
    {
        const char *what;
        std::map<std::string, int> refused;
        bool dropsSetGroupId;
        std::function<bool(const QString &path, const QString &folder)> prepare;
        Ends ends;
        int error; // the reason given, for a save that fails
    } kCases[] = {
        { "an attribute a new file cannot be given", { { "fsetxattr", EPERM } }, false,
            [](const QString &path, const QString &) { return giveComment(path); }, Ends::InPlace,
            0 },
        { "an ACL from the folder that a new file cannot lose", { { "fremovexattr", EPERM } },
            false,
            [](const QString &, const QString &folder) {
                return giveAcl(folder,
                    { { UserObj, 7 }, { User, 7, 1 }, { GroupObj, 5 }, { Mask, 7 }, { Other, 5 } },
                    true);
            },
            Ends::InPlace, 0 },
        { "a set-group-ID bit the system takes away without a word", {}, true,
            [](const QString &path, const QString &) {
                return ::chmod(QFile::encodeName(path).constData(), 02640) == 0;
            },
            Ends::InPlace, 0 },
        { "an owner a new file cannot be given", { { "fchown", EPERM } }, false,
            [root](const QString &path, const QString &) {
                if (!root)
                    errno = EPERM;
                return root && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
            },
            Ends::InPlace, 0 },
        { "a mode a file system will not change, and gives a new file", { { "fchmod", EPERM } },
            false,
            [](const QString &path, const QString &) {
                return ::chmod(QFile::encodeName(path).constData(), 0600) == 0;
            },
            Ends::Replaced, 0 },
        { "a file system that keeps no attributes",
            { { "listxattr", ENOTSUP }, { "flistxattr", ENOTSUP } }, false,
            [](const QString &, const QString &) { return true; }, Ends::Replaced, 0 },
        { "a look at the file that fails", { { "stat", EIO } }, false,
            [](const QString &, const QString &) { return true; }, Ends::Failed, EIO },
        { "a look at the file that is not allowed", { { "stat", EACCES } }, false,
            [](const QString &, const QString &) { return true; }, Ends::Failed, EACCES },
        { "a check of the right to write it that fails", { { "access", EIO } }, false,
            [](const QString &, const QString &) { return true; }, Ends::Failed, EIO },
        { "its attributes unread for a failing disk", { { "getxattr", EIO } }, false,
            [](const QString &path, const QString &) { return giveComment(path); }, Ends::Failed,
            EIO },
        { "an attribute not given for a full disk", { { "fsetxattr", ENOSPC } }, false,
            [](const QString &path, const QString &) { return giveComment(path); }, Ends::Failed,
            ENOSPC },
        { "its mode not given for a failing disk", { { "fchmod", EIO } }, false,
            [](const QString &, const QString &) { return true; }, Ends::Failed, EIO },
    };
    for (const auto &c : kCases) {
        for (const bool unnamedFiles : { true, false }) {
            SCOPED_TRACE(std::string(c.what) + (unnamedFiles ? "" : ", no files without a name")
                + ": " + shown(c.ends));
            Folders folders;
            ASSERT_TRUE(folders.isValid());
            const QString path = folders.files.filePath(u"book.rtf"_s);
            ASSERT_TRUE(writeWholeFile(path, kOld));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
            if (!c.prepare(path, folders.files.path())) {
                // Only where the file system keeps no ACL or attributes, or for root alone.
                const int why = errno;
                ASSERT_TRUE(why == ENOTSUP || (why == EPERM && !root)) << std::strerror(why);
                std::cout << "not tried (" << std::strerror(why) << "): " << c.what << '\n';
                continue;
            }
            const FileIs was = fileIs(path);
            const ino_t inode = inodeOf(path);
            Faults faults;
            faults.unnamedFiles = unnamedFiles;
            faults.refused = c.refused;
            faults.dropsSetGroupId = c.dropsSetGroupId;
            const Saved run = save(path, kNew, faults);
            expectEnds(
                run, c.ends, path, was, inode, c.error ? qt_error_string(c.error) : QString());
            EXPECT_EQ(folders.besides(u"book.rtf"_s), "");
            EXPECT_EQ(keptCopies().size(), 0);
        }
    }
}

namespace {

// Whom a save runs as, in a child process of its own: a user, the user's own group and others.
struct Saver
{
    uid_t user;
    gid_t group;
    std::vector<gid_t> others;
};

// The save, by this process's user where saver is null; its kept copies go under data.
Saved saveAs(const Saver *saver, const QString &data, const QString &path)
{
    Saved saved;
    int ends[2];
    if (::pipe(ends) != 0)
        return saved;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (saver
            && (::setgroups(saver->others.size(), saver->others.data()) != 0
                || ::setgid(saver->group) != 0 || ::setuid(saver->user) != 0))
            ::_exit(2);
        setDataFolderForTesting(data);
        Faults none;
        const Saved run = save(path, kNew, none);
        QByteArray report = QByteArray::number(int(run.reported)) + '\0' + run.error.toUtf8();
        for (const QString &text : run.told)
            report += '\0' + text.toUtf8();
        const bool sent
            = ::write(ends[1], report.constData(), size_t(report.size())) == report.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(ends[1]);
    const QByteArray report = readAllFrom(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
        saved.error = u"the save did not run"_s;
        return saved;
    }
    const QList<QByteArray> parts = report.split('\0');
    saved.reported = parts.value(0) == "1";
    saved.error = QString::fromUtf8(parts.value(1));
    for (qsizetype i = 2; i < parts.size(); ++i)
        saved.told.append(QString::fromUtf8(parts[i]));
    return saved;
}

} // namespace

// Real files, saved by root, by their owner and by a member of their group in the group's folder:
// each keeps its owner, group, mode, ACL entries, attributes and every name.
TEST(SaveOutcome, ASaveKeepsTheOwnerGroupModeAclAttributesAndLinks)
{
    const bool root = ::geteuid() == 0;
    // A user of no name, in a group the file is shared with; another group, not the user's.
    constexpr uid_t kUser = 4242;
    constexpr gid_t kShared = 4343;
    constexpr gid_t kOther = 4444;
    const Saver member { kUser, kUser, { kUser, kShared } };
    const struct
    {
        const char *what;
        const Saver *saver; // null: this process's user
        bool asRoot; // root only can make the files, or run as the saver
        uid_t owner, group; // given as root
        mode_t mode;
        gid_t folderGroup; // given as root
        mode_t folderMode;
        std::function<bool(const QString &path, const QString &folder)> prepare;
        Ends ends;
    } kCases[] = {
        { "root saves a user's file", nullptr, true, 65534, 65534, 0640, 0, 0755, {},
            Ends::Replaced },
        { "a member of the file's group saves another's file in the group's folder", &member, true,
            65534, kShared, 0664, kShared, 02775, {}, Ends::InPlace },
        { "its owner saves it in the group's folder without the set-group-ID bit", &member, true,
            kUser, kShared, 0664, kShared, 0775, {}, Ends::Replaced },
        { "a set-group-ID file of a group its owner is not in", &member, true, kUser, kOther, 02664,
            kOther, 02777, {}, Ends::InPlace },
        { "ACL entries", nullptr, false, 0, 0, 0664, 0, 0755,
            [](const QString &path, const QString &) {
                return giveAcl(path,
                    { { UserObj, 6 }, { User, 6, 1 }, { GroupObj, 4 }, { Mask, 6 }, { Other, 4 } });
            },
            Ends::Replaced },
        { "a folder's default ACL that the file did not have", nullptr, false, 0, 0, 0640, 0, 0755,
            [](const QString &, const QString &folder) {
                return giveAcl(folder,
                    { { UserObj, 7 }, { User, 7, 1 }, { GroupObj, 5 }, { Mask, 7 }, { Other, 5 } },
                    true);
            },
            Ends::Replaced },
        { "an attribute", nullptr, false, 0, 0, 0640, 0, 0755,
            [](const QString &path, const QString &) { return giveComment(path); },
            Ends::Replaced },
        { "another name", nullptr, false, 0, 0, 0640, 0, 0755,
            [](const QString &path, const QString &folder) {
                return QFile::link(path, folder + u"/copy.rtf"_s)
                    && ::link(QFile::encodeName(path).constData(),
                           QFile::encodeName(folder + u"/other name.rtf"_s).constData())
                    == 0;
            },
            Ends::InPlace },
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(std::string(c.what) + ": " + shown(c.ends));
        if (c.asRoot && !root) {
            std::cout << "not tried (not root): " << c.what << '\n';
            continue;
        }
        QTemporaryDir top;
        QTemporaryDir data;
        ASSERT_TRUE(top.isValid() && data.isValid());
        const QString folder = top.filePath(u"shared"_s);
        const QString path = folder + u"/book.rtf"_s;
        const QByteArray folderName = QFile::encodeName(folder);
        const QByteArray name = QFile::encodeName(path);
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(writeWholeFile(path, kOld));
        if (c.asRoot) {
            ASSERT_EQ(::chown(name.constData(), c.owner, c.group), 0);
            ASSERT_EQ(::chown(folderName.constData(), 0, c.folderGroup), 0);
        }
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
        ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
        if (c.saver) {
            ASSERT_EQ(::chown(QFile::encodeName(data.path()).constData(), c.saver->user, 0), 0);
        }
        if (c.prepare && !c.prepare(path, folder)) {
            // Only where the file system keeps no ACL or attributes.
            ASSERT_EQ(errno, ENOTSUP);
            std::cout << "not tried (no ACL or attributes here): " << c.what << '\n';
            continue;
        }
        const FileIs was = fileIs(path);
        const ino_t inode = inodeOf(path);
        const Saved run = saveAs(c.saver, data.path(), path);
        expectEnds(run, c.ends, path, was, inode);
        // Every name of it, and none besides.
        for (const QString &other : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_EQ(readAll(folder + u'/' + other), kNew) << other.toStdString();
        }
        EXPECT_TRUE(QDir(data.filePath(u"Kept Copies"_s))
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
}

// Where the file system gives no locks (an NFS mount without its lock service), every save goes
// on without them: through a new file, in place, to a new name, and the plug-ins' exchange file.
TEST(SaveOutcome, WhereTheFileSystemGivesNoLocksEverySaveGoesOnWithout)
{
    for (const Way &way : kWays) {
        // A folder that takes no new file takes no file of a new name either.
        for (const bool existed : { true, false }) {
            if (!existed && way.noNewFiles)
                continue;
            SCOPED_TRACE(std::string(way.what) + (existed ? "" : ", to a new name"));
            Folders folders;
            ASSERT_TRUE(folders.isValid());
            const QString path = folders.files.filePath(u"book.rtf"_s);
            if (existed) {
                ASSERT_TRUE(writeWholeFile(path, kOld));
            }
            Faults noLocks;
            noLocks.folder = folders.folder();
            noLocks.unnamedFiles = way.unnamedFiles;
            noLocks.noNewFiles = way.noNewFiles;
            noLocks.refused = { { "flock", ENOLCK } };
            const Saved run = save(path, kNew, noLocks);
            EXPECT_TRUE(run.reported) << run.error.toStdString();
            EXPECT_EQ(readAll(path), kNew);
            EXPECT_EQ(run.told.size(), way.noNewFiles ? 1 : 0);
            EXPECT_NE(std::count(noLocks.seen.begin(), noLocks.seen.end(),
                          "flock " + QFile::encodeName(path).toStdString())
                    + std::count_if(noLocks.seen.begin(), noLocks.seen.end(),
                        [](const std::string &call) { return call.starts_with("flock #"); }),
                0);
            EXPECT_EQ(folders.besides(u"book.rtf"_s), "");
            EXPECT_EQ(keptCopies().size(), 0);
        }
    }
    // A write in place stopped dead leaves the old contents offered at the next start.
    {
        SCOPED_TRACE("a write in place stopped dead");
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = folders.files.filePath(u"book.rtf"_s);
        ASSERT_TRUE(writeWholeFile(path, kOld));
        Faults noLocks;
        noLocks.folder = folders.folder();
        noLocks.noNewFiles = true;
        noLocks.refused = { { "flock", ENOLCK } };
        noLocks.stopBefore = "ftruncate";
        ASSERT_TRUE(stoppedDead(path, noLocks));
        noLocks.stopBefore.clear();
        Installed installed(noLocks);
        const QList<KeptCopy> copies = keptCopies();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(copies[0].file, path);
        EXPECT_EQ(readAll(copies[0].copy), kOld);
        EXPECT_TRUE(restoreKeptCopy(copies[0]));
        EXPECT_EQ(readAll(path), kOld);
        EXPECT_EQ(keptCopies().size(), 0);
    }
    for (const bool unnamedFiles : { true, false }) {
        SCOPED_TRACE(unnamedFiles ? "the exchange file" : "the exchange file, no unnamed files");
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        Faults noLocks;
        noLocks.unnamedFiles = unnamedFiles;
        noLocks.refused = { { "flock", ENOLCK } };
        Installed installed(noLocks);
        PluginExchange exchange;
        QString error;
        EXPECT_TRUE(exchange.lock(&error)) << error.toStdString();
        EXPECT_TRUE(PluginExchange::write("{\\rtf1 for the plug-in}", &error))
            << error.toStdString();
        EXPECT_EQ(readAll(PluginExchange::path()), QByteArray("{\\rtf1 for the plug-in}"));
    }
}

// A save to a new name that fails at any one call leaves no file there and says so, or says it
// is saved and the file holds the new contents: never a file reported unsaved.
TEST(SaveOutcome, ASaveToANewNameLeavesNoFileOrIsReportedSaved)
{
    for (const bool unnamedFiles : { true, false }) {
        Folders folders;
        ASSERT_TRUE(folders.isValid());
        const QString path = folders.files.filePath(u"book.rtf"_s);
        Faults counting;
        counting.unnamedFiles = unnamedFiles;
        ASSERT_TRUE(save(path, kNew, counting).reported);
        int failed = 0;
        int saved = 0;
        for (const int code : { EIO, ENOSPC, EDQUOT, EINTR }) {
            for (long at = 0; at < counting.calls; ++at) {
                SCOPED_TRACE(std::string(unnamedFiles ? "" : "no files without a name, ")
                    + std::strerror(code) + " at " + counting.seen[size_t(at)]);
                ASSERT_TRUE(QFile::remove(path));
                Faults faults;
                faults.unnamedFiles = unnamedFiles;
                faults.failAt = at;
                faults.code = code;
                const Saved run = save(path, kNew, faults);
                if (run.reported) {
                    ++saved;
                    EXPECT_EQ(readAll(path), kNew);
                } else {
                    ++failed;
                    EXPECT_FALSE(QFileInfo::exists(path)) << run.error.toStdString();
                    EXPECT_FALSE(run.error.isEmpty());
                }
                EXPECT_EQ(folders.besides(u"book.rtf"_s), "");
                if (!QFileInfo::exists(path)) {
                    ASSERT_TRUE(writeWholeFile(path, kOld));
                }
            }
        }
        std::cout << (unnamedFiles ? "to a new name" : "to a new name, no files without a name")
                  << ": " << counting.calls << " calls x 4 errors: " << failed
                  << " reported failed, with no file; " << saved
                  << " reported saved, with the new\n";
    }
}
