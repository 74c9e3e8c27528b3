#include "platform/program/keptcopies.h"

#include "platform/program/filecalls.h"
#include "platform/program/filesteps_p.h"
#include "platform/program/program.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::platform {

// Each copy has a folder of its own, "Kept Copies/XXXXXX", that holds only the old bytes under
// the file's own name, so that any name can be kept. Its record, the file's path and a NUL, is
// "XXXXXX.from" beside it: written last through a file of its own that takes its name, so that
// it is there only when whole, and only once the copy is synced. At the end the record goes
// first and the copy after it, so a folder without a record never stands for a file written
// over. The user answers each copy once: one that could not be put back has its record renamed
// "XXXXXX.offered" and is not asked about again. The writer holds a lock on the folder for as
// long as the write runs.

namespace {

constexpr char kRecord[] = ".from";
constexpr char kOffered[] = ".offered";
// Where an earlier version kept the record, inside the folder.
constexpr char kOldRecordName[] = "from";

QByteArray keptRoot()
{
    return QFile::encodeName(dataFolder() + QStringLiteral("/Kept Copies"));
}

bool isCopyFolderName(const QByteArray &name)
{
    return name.size() == kRandomLength && std::all_of(name.cbegin(), name.cend(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

// The path a record names, or empty when it is not whole.
QByteArray recordedPath(const QByteArray &record)
{
    if (record.size() < 3 || !record.endsWith('\0') || !record.startsWith('/'))
        return {};
    const QByteArray path = record.chopped(1);
    return path.contains('\0') ? QByteArray() : path;
}

// The record first: without it, what is left is known to be finished with.
void removeKept(const QByteArray &folder)
{
    for (const char *suffix : { kRecord, kOffered })
        fileCalls().unlink(folder + suffix);
    for (const char *suffix : { kRecord, kOffered })
        removeReplaceLeftovers(folder + suffix);
    // An earlier version's, in the program's own folder.
    for (const QByteArray &name : folderEntries(folderOf(folder))) {
        if (isTemporaryOf(baseName(folder) + kRecord, name)
            || isTemporaryOf(baseName(folder) + kOffered, name))
            fileCalls().unlink(folderOf(folder) + '/' + name);
    }
    const QByteArrayList inside = folderEntries(folder);
    if (inside.contains(QByteArray(kOldRecordName)))
        fileCalls().unlink(folder + '/' + kOldRecordName);
    for (const QByteArray &name : inside)
        fileCalls().unlink(folder + '/' + name);
    fileCalls().rmdir(folder);
}

enum class Record { Whole, Offered, Missing, Unreadable };

bool isRegularFile(const QByteArray &name)
{
    struct stat status = {};
    return ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// What the record of a copy's folder says, and the path it names.
Record readRecord(const QByteArray &folder, QByteArray *from)
{
    bool unreadable = false;
    for (const char *suffix : { kRecord, kOffered }) {
        QByteArray bytes;
        if (readRegularFile(folder + suffix, bytes)) {
            *from = recordedPath(bytes);
            // A record is written whole before it takes its name.
            if (from->isEmpty())
                return Record::Missing;
            return suffix == kRecord ? Record::Whole : Record::Offered;
        }
        if (errno != ENOENT)
            unreadable = true;
    }
    if (unreadable)
        return Record::Unreadable;
    // An earlier version's record, written last inside the folder beside a copy under another
    // name: a copy of a file named "from" whose bytes look like a path is none.
    QByteArray old;
    if (!readRegularFile(folder + '/' + kOldRecordName, old))
        return errno == ENOENT ? Record::Missing : Record::Unreadable;
    if (!old.startsWith('/') || old.contains('\0') || baseName(old) == kOldRecordName
        || !isRegularFile(folder + '/' + baseName(old)))
        return Record::Missing;
    *from = old;
    return Record::Whole;
}

// The copy being put back keeps the file's old contents: those the user chose to give up are
// not kept, and the copy stays until its bytes are synced in the file, so a stop on the way
// leaves it, offered once more.
class PuttingBack final : public OldContents
{
public:
    explicit PuttingBack(const QString &copy)
        : m_copy(copy)
    { }
    bool keep(const QString &, QByteArrayView) override { return true; }
    void drop() override { }
    QString where(const QString &) const override { return m_copy; }

private:
    QString m_copy;
};

} // namespace

bool KeptCopyFolder::keep(const QString &path, QByteArrayView old)
{
    const QByteArray root = keptRoot();
    if (!makeFolders(root))
        return false;
    m_folder = root + "/XXXXXX";
    if (!fileCalls().mkdtemp(m_folder)) {
        m_folder.clear();
        return false;
    }
    const QByteArray from = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // The record's own sync of the copies' folder makes this folder's entry durable too.
    const bool kept = LockFile::mayGoOn(m_lock.lockFolder(m_folder, LockFile::Wait::Yes))
        && writeNewFile(m_folder + '/' + baseName(from), old) && syncFolder(m_folder)
        && replaceFile(m_folder + kRecord, from + '\0', AtLink::Replace, 0600) == Replaced::Synced;
    if (!kept) {
        const int code = errno;
        drop();
        errno = code;
    }
    return kept;
}

void KeptCopyFolder::drop()
{
    if (!m_folder.isEmpty())
        removeKept(m_folder);
    m_folder.clear();
    m_lock.unlock();
}

QString KeptCopyFolder::where(const QString &path) const
{
    return QFile::decodeName(m_folder) + u'/' + QFileInfo(path).fileName();
}

QList<KeptCopy> keptCopies()
{
    struct Found
    {
        KeptCopy kept;
        qint64 time;
    };
    QList<Found> found;
    const QByteArray root = keptRoot();
    const QByteArrayList entries = folderEntries(root);
    for (const QByteArray &name : entries) {
        const QByteArray folder = root + '/' + name;
        struct stat status = {};
        if (!isCopyFolderName(name) || ::lstat(folder.constData(), &status) != 0
            || !S_ISDIR(status.st_mode))
            continue;
        // A write that runs holds it; where the file system gives no locks, a copy is offered
        // as one that a stop left.
        LockFile lock;
        if (!LockFile::mayGoOn(lock.lockFolder(folder)))
            continue;
        QByteArray from;
        const Record record = readRecord(folder, &from);
        if (record == Record::Missing) {
            removeKept(folder);
            continue;
        }
        if (record == Record::Unreadable)
            continue;
        const QByteArray copy = folder + '/' + baseName(from);
        QByteArray old;
        if (!readRegularFile(copy, old)) {
            // Taken away by hand: nothing is left to offer.
            if (errno == ENOENT)
                removeKept(folder);
            continue;
        }
        // The file holds the same bytes again; the copy goes once they are on disk there, for a
        // stop may have come after they were written back but before they were synced. Until
        // then it stays, and is not offered: there is nothing to put back.
        QByteArray now;
        if (readRegularFile(from, now) && now == old) {
            if (syncFile(from))
                removeKept(folder);
            continue;
        }
        if (record == Record::Whole) {
            found.append({ { QFile::decodeName(from), QFile::decodeName(copy) },
                qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000 });
        }
    }
    // Records, and parts of records, whose copy is gone: a write makes its folder first.
    for (const QByteArray &name : entries) {
        const QByteArray owner = name.left(kRandomLength);
        if (name.size() > kRandomLength && name[kRandomLength] == '.' && isCopyFolderName(owner)
            && !entries.contains(owner))
            fileCalls().unlink(root + '/' + name);
    }
    std::stable_sort(
        found.begin(), found.end(), [](const Found &a, const Found &b) { return a.time < b.time; });
    QList<KeptCopy> copies;
    for (const Found &f : found)
        copies.append(f.kept);
    return copies;
}

bool restoreKeptCopy(const KeptCopy &kept, QString *error)
{
    const QByteArray copy = QFile::encodeName(kept.copy);
    const QByteArray folder = folderOf(copy);
    LockFile lock;
    QByteArray old;
    if (!LockFile::mayGoOn(lock.lockFolder(folder)) || !readRegularFile(copy, old)) {
        if (error)
            *error = qt_error_string(errno);
        return false;
    }
    // The folder is not writable, as likely as not, when the write went in place.
    PuttingBack puttingBack(kept.copy);
    if (writeWholeFile(
            kept.file, old, error, [](const QString &) {}, puttingBack)) {
        removeKept(folder);
        return true;
    }
    // Not asked again: the user has been told where it is.
    const bool marked = fileCalls().rename(folder + kRecord, folder + kOffered) == 0
        || replaceFile(
               folder + kOffered, QFile::encodeName(kept.file) + '\0', AtLink::Replace, 0600)
            == Replaced::Synced;
    if ((!marked || !syncFolder(folderOf(folder))) && error) {
        *error += QStringLiteral("\r\nIt may be offered again at the next start (")
            + qt_error_string(errno) + u')';
    }
    return false;
}

void discardKeptCopy(const KeptCopy &kept)
{
    const QByteArray folder = folderOf(QFile::encodeName(kept.copy));
    LockFile lock;
    if (LockFile::mayGoOn(lock.lockFolder(folder)))
        removeKept(folder);
}

} // namespace pelapad::platform
