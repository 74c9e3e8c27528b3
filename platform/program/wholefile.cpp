#include "platform/program/wholefile.h"

#include "platform/program/filecalls.h"
#include "platform/program/filesteps_p.h"
#include "platform/program/keptcopies.h"
#include "platform/program/lockfile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

// A second write in place of a file waits this long for the first before it gives up.
constexpr std::chrono::milliseconds kSavingPatience { 10000 };

// Why a file is written in place.
enum class InPlaceWhy { NoNewFile, NotKept };

QString inPlaceText(const QString &path, InPlaceWhy why)
{
    if (why == InPlaceWhy::NotKept) {
        return path
            + QStringLiteral("\r\nCannot be saved through a new file beside it (a new file would "
                             "lose its owner, group, permissions, attributes or other names): it "
                             "is written in place.");
    }
    // A name that leaves no room for the temporary one tells nothing of the folder.
    const QFileInfo info(path);
    const long longest
        = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const bool nameTooLong = QFile::encodeName(info.fileName()).size() + leftoverSuffixLength()
        > (longest > 0 ? longest : NAME_MAX);
    return path
        + (nameTooLong
                ? QStringLiteral("\r\nCannot be saved through a new file beside it (its name "
                                 "is too long to leave room for a temporary one): it is "
                                 "written in place.")
                : QStringLiteral("\r\nCannot be saved through a new file beside it (its "
                                 "folder does not allow that): it is written in place."));
}

QString wouldLoseText()
{
    return QStringLiteral("A new file in its place would lose its owner, group, permissions, "
                          "attributes or other names, and it could not be written over in place: "
                          "nothing was written.");
}

QString unreadableText()
{
    return QStringLiteral("It can be written but not read, so its contents could not be kept "
                          "while it is written over in place: nothing was written.");
}

QString notReadText(int code)
{
    return QStringLiteral("Its contents could not be read (") + qt_error_string(code)
        + QStringLiteral("): nothing was written.");
}

QString beingSavedText()
{
    return QStringLiteral("It is being saved by another window or program: nothing was written.");
}

QString notSyncedText(const QString &path, int code)
{
    return path + QStringLiteral("\r\nIs saved, but the folder could not be synced (")
        + qt_error_string(code)
        + QStringLiteral("): a power cut before the system writes the folder out may still bring "
                         "back the file as it was.");
}

QString modeLostText(const QString &path, mode_t was, mode_t is)
{
    return path
        + QStringLiteral("\r\nIs saved, but the system did not let its permissions stay as they "
                         "were (%1): they are now %2.")
              .arg(was & 07777, 4, 8, QChar(u'0'))
              .arg(is & 07777, 4, 8, QChar(u'0'));
}

QString timesNotKeptText(int code)
{
    return QStringLiteral("\r\nIts contents from before are back, but not the time they were "
                          "last changed (")
        + qt_error_string(code) + u')';
}

QString notKeptText(int code)
{
    return QStringLiteral("Its contents could not be kept while it is written over in place (")
        + qt_error_string(code) + QStringLiteral("): nothing was written.");
}

bool writeAt(int fd, QByteArrayView data)
{
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    qsizetype done = 0;
    while (done < data.size()) {
        const qsizetype piece = std::min(kPiece, data.size() - done);
        const ssize_t n = fileCalls().pwrite(fd, data.data() + done, std::size_t(piece), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool readWhole(int fd, qint64 size, QByteArray &out)
{
    out.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = fileCalls().pread(fd, out.data() + done, std::size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Shorter than it was a moment ago: not the whole of it.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kLetterCount = int(sizeof kLetters - 1);
// The program's own mark, which no copy a person makes carries, and a check of 64 bits after it,
// which no name chosen by chance or by habit matches.
constexpr char kLeftoverMark[] = ".pelapad-";
constexpr qsizetype kCheckLength = 12; // 62^12 > 2^64

QByteArray leftoverCheck(const QByteArray &base, int slot)
{
    quint64 hash = 14695981039346656037ULL;
    const auto mix = [&hash](char c) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    };
    for (const char c : QByteArrayView("Pelapad leftover"))
        mix(c);
    for (const char c : base)
        mix(c);
    mix('\0');
    mix(char(slot));
    QByteArray letters(kCheckLength, Qt::Uninitialized);
    for (char &c : letters) {
        c = kLetters[hash % kLetterCount];
        hash /= kLetterCount;
    }
    return letters;
}

// A file put back as it was reads as untouched to those who compare its times.
bool keepTimes(int fd, const struct stat &status)
{
    const timespec times[2] = { status.st_atim, status.st_mtim };
    return ::futimens(fd, times) == 0;
}

// The file written over where it is. Nothing is written unless the file (or a new one of that
// name) is a regular file this user may write, and an old one may also be read and kept.
bool writeInPlace(const QString &path, QByteArrayView data, QString *error,
    const InPlaceNotice &inPlace, OldContents &kept, const QString &safeError, InPlaceWhy why)
{
    const QByteArray name = QFile::encodeName(path);
    const auto refuse = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    struct stat before = {};
    const bool existed = fileCalls().stat(name, &before) == 0;
    if (!existed && errno != ENOENT)
        return refuse(qt_error_string(errno));
    // Non-blocking: a pipe in the file's place must not hang the save.
    const auto openOld = [&] {
        const int opened = openRegular(name, O_RDWR);
        if (opened < 0) {
            refuse(S_ISREG(before.st_mode) && fileCalls().access(name, W_OK) == 0 ? unreadableText()
                                                                                  : safeError);
        }
        return opened;
    };
    // Only a file that can be read and written is written over.
    int fd = existed ? openOld() : openRegular(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return existed ? false : refuse(safeError);
    const auto fail = [&](int code, const QString &text = {}) {
        fileCalls().close(fd);
        if (!existed)
            fileCalls().unlink(name);
        return refuse(text.isEmpty() ? qt_error_string(code) : text);
    };
    // One write in place of a file at a time: another's length set after this one's bytes would
    // leave this one's followed by the end of the other's, or by zeros. Taken before the user is
    // told, so that a write that waits in vain for another is told as that alone.
    LockFile saving;
    const auto lock = [&]() -> bool {
        switch (saving.lockOpen(fd, kSavingPatience)) {
        case LockFile::Result::Taken:
        case LockFile::Result::NoLocks:
            return true;
        case LockFile::Result::HeldElsewhere:
            return fail(EBUSY, beingSavedText());
        case LockFile::Result::Unavailable:
            return fail(errno);
        }
        return fail(EINVAL);
    };
    if (!lock())
        return false;
    inPlace(inPlaceText(path, why));
    // Its contents are read as they are once the user has seen that: should another file have
    // taken the name meanwhile, that one is written, under a lock of its own.
    if (existed) {
        const int now = openOld();
        if (now < 0) {
            fileCalls().close(fd);
            return false;
        }
        struct stat held = {};
        struct stat there = {};
        const bool same = ::fstat(fd, &held) == 0 && ::fstat(now, &there) == 0
            && held.st_dev == there.st_dev && held.st_ino == there.st_ino;
        fileCalls().close(same ? now : fd);
        if (!same) {
            saving.unlock();
            fd = now;
            if (!lock())
                return false;
        }
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return fail(errno);
    // The old contents, to put back should the write stop part-way, and kept on disk against a
    // stop that leaves nothing to put them back.
    const off_t oldSize = status.st_size;
    QByteArray old;
    if (existed && !readWhole(fd, oldSize, old))
        return fail(errno, notReadText(errno));
    if (oldSize > 0 && !kept.keep(path, old))
        return fail(errno, notKeptText(errno));
    // The file as it was, synced, before its copy goes; otherwise the copy stays, and the user
    // learns where it is.
    const auto putBack = [&](int code, bool written) {
        const bool back = (!written || writeAt(fd, old)) && fileCalls().ftruncate(fd, oldSize) == 0
            && fileCalls().fsync(fd) == 0;
        if (!back) {
            return fail(code,
                qt_error_string(code) + QStringLiteral("\r\nIts contents from before are kept in ")
                    + kept.where(path));
        }
        kept.drop();
        const QString times
            = existed && !keepTimes(fd, status) ? timesNotKeptText(errno) : QString();
        return fail(code, times.isEmpty() ? QString() : qt_error_string(code) + times);
    };
    const off_t newSize = data.size();
    if (newSize > 0) {
        const int reserved = fileCalls().fallocate(fd, newSize);
        // No room: nothing of the old was written over, and the room taken so far goes.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            return putBack(reserved, false);
    }
    if (!writeAt(fd, data) || fileCalls().ftruncate(fd, newSize) != 0 || fileCalls().fsync(fd) != 0)
        return putBack(errno, true);
    kept.drop();
    // Writing takes the set-ID bits away from one who may not set them: given back where this
    // user may, and otherwise told.
    struct stat after = {};
    const auto changed = [&] {
        return ::fstat(fd, &after) == 0 && (after.st_mode & 07777) != (status.st_mode & 07777);
    };
    if (existed && changed()
        && (fileCalls().fchmod(fd, status.st_mode & 07777) != 0 || fileCalls().fsync(fd) != 0
            || changed()))
        inPlace(modeLostText(path, status.st_mode, after.st_mode));
    // The new contents are on disk: what closing says no longer changes that.
    fileCalls().close(fd);
    return true;
}

// Where a link at name leads, as far as links go; name itself when none is there.
QByteArray linkTarget(const QByteArray &name)
{
    QFileInfo info(QFile::decodeName(name));
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? name : QFile::encodeName(info.filePath());
}

using Attributes = std::map<QByteArray, QByteArray>;

// The extended attributes through list and get, as listxattr() and getxattr() of one file; none
// where the file system keeps none. False with errno.
template <typename List, typename Get>
bool readAttributes(Attributes &out, const List &list, const Get &get)
{
    const auto fetch = [](QByteArray &into, const auto &call) {
        for (;;) {
            const ssize_t size = call(nullptr, 0);
            if (size < 0)
                return false;
            into.resize(size);
            const ssize_t got = size > 0 ? call(into.data(), size_t(size)) : 0;
            if (got >= 0) {
                into.resize(got);
                return true;
            }
            // Grown meanwhile.
            if (errno != ERANGE)
                return false;
        }
    };
    QByteArray names;
    if (!fetch(names, list))
        return errno == ENOTSUP || errno == ENOSYS;
    for (const QByteArray &key : names.split('\0')) {
        if (key.isEmpty())
            continue;
        QByteArray value;
        const bool got = fetch(
            value, [&](char *into, size_t size) { return get(key.constData(), into, size); });
        // Taken away since it was listed.
        if (!got && errno != ENODATA)
            return false;
        if (got)
            out[key] = value;
    }
    return true;
}

// What the new file open at fd got of all that the old one at target had: all of it, not all
// (the system does not let this user give it, or the file system does not take it), or nothing,
// for the disk failed (errno).
enum class Given { All, NotAll, Failed };

Given giveWhatItWas(int fd, const QByteArray &target, const struct stat &old)
{
    const auto refused = [] {
        const int code = errno;
        return code == EIO || code == ENOSPC || code == EDQUOT ? Given::Failed : Given::NotAll;
    };
    struct stat made = {};
    if (::fstat(fd, &made) != 0)
        return Given::Failed;
    // The owner first: a new one takes the set-ID bits away.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        && fileCalls().fchown(fd, made.st_uid == old.st_uid ? uid_t(-1) : old.st_uid,
               made.st_gid == old.st_gid ? gid_t(-1) : old.st_gid)
            != 0)
        return refused();
    // The ACL entries are attributes too; one inherited from the folder that the old file did
    // not have goes.
    Attributes had;
    Attributes has;
    if (!readAttributes(
            had, [&](char *list, size_t size) { return fileCalls().listxattr(target, list, size); },
            [&](const char *key, char *value, size_t size) {
                return fileCalls().getxattr(target, key, value, size);
            })
        || !readAttributes(
            has, [&](char *list, size_t size) { return fileCalls().flistxattr(fd, list, size); },
            [&](const char *key, char *value, size_t size) {
                return fileCalls().fgetxattr(fd, key, value, size);
            }))
        return refused();
    for (const auto &[key, value] : had) {
        const auto there = has.find(key);
        if ((there == has.end() || there->second != value)
            && fileCalls().fsetxattr(fd, key.constData(), value.constData(), size_t(value.size()))
                != 0)
            return refused();
    }
    for (const auto &[key, value] : has) {
        if (!had.contains(key) && fileCalls().fremovexattr(fd, key.constData()) != 0)
            return refused();
    }
    // Last, for an ACL's mask follows the mode's group bits; and looked at again, for the system
    // drops the set-group-ID bit without a word for one outside the file's group. A file system
    // that gives every file one mode refuses any other, and has given this one it already.
    const bool chmodded = fileCalls().fchmod(fd, old.st_mode & 07777) == 0;
    const int code = errno;
    if (::fstat(fd, &made) != 0)
        return Given::Failed;
    if (!chmodded && (made.st_mode & 07777) != (old.st_mode & 07777)) {
        errno = code;
        return refused();
    }
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid
            && (made.st_mode & 07777) == (old.st_mode & 07777)
        ? Given::All
        : Given::NotAll;
}

} // namespace

OldContents::~OldContents() = default;

bool readRegularFile(const QByteArray &name, QByteArray &out)
{
    const int fd = openRegular(name, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat status = {};
    const bool read = ::fstat(fd, &status) == 0 && readWhole(fd, status.st_size, out);
    const int code = errno;
    fileCalls().close(fd);
    errno = code;
    return read;
}

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

QByteArray baseName(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

namespace {

// Syncs what is open at fd and closes it; false with the sync's errno.
bool syncAndClose(int fd)
{
    if (fd < 0)
        return false;
    const bool synced = fileCalls().fsync(fd) == 0;
    const int code = errno;
    fileCalls().close(fd);
    errno = code;
    return synced;
}

} // namespace

bool syncFolder(const QByteArray &folder)
{
    return syncAndClose(fileCalls().open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool syncFile(const QByteArray &name)
{
    return syncAndClose(openRegular(name, O_RDONLY));
}

bool makeFolders(const QByteArray &folder)
{
    struct stat status = {};
    if (::stat(folder.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT)
        return false;
    const QByteArray parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent))
        return false;
    if (fileCalls().mkdir(folder, 0777) != 0 && errno != EEXIST)
        return false;
    return syncFolder(parent);
}

bool writeNewFile(const QByteArray &name, QByteArrayView data)
{
    const int fd = fileCalls().open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAt(fd, data) && fileCalls().fsync(fd) == 0;
    const int code = errno;
    if (fileCalls().close(fd) != 0 && written)
        return false;
    errno = code;
    return written;
}

bool isTemporaryOf(const QByteArray &base, const QByteArray &entry)
{
    return entry.size() == base.size() + 1 + kRandomLength && entry.startsWith(base)
        && entry[base.size()] == '.'
        && std::all_of(entry.cbegin() + base.size() + 1, entry.cend(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

QByteArrayList folderEntries(const QByteArray &folder)
{
    QByteArrayList names;
    // Opened as the other calls are, so that a folder that may not be listed can be tried.
    const int fd = fileCalls().open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    if (DIR *dir = ::fdopendir(fd)) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    } else {
        fileCalls().close(fd);
    }
    return names;
}

QByteArray leftoverName(const QByteArray &name, int slot)
{
    return name + kLeftoverMark + leftoverCheck(baseName(name), slot);
}

qsizetype leftoverSuffixLength()
{
    return qsizetype(sizeof kLeftoverMark - 1) + kCheckLength;
}

bool writeAllTo(int fd, QByteArrayView data)
{
    return writeAt(fd, data);
}

QString notAFileText()
{
    return QStringLiteral("It is a pipe, a device or a socket, not a file.");
}

int openRegular(const QByteArray &name, int flags, mode_t mode, RegularOpen *what)
{
    const auto tell = [what](RegularOpen found) {
        if (what)
            *what = found;
    };
    const int fd = fileCalls().open(name, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        tell(errno == EISDIR ? RegularOpen::Folder : RegularOpen::Failed);
        return -1;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        fileCalls().close(fd);
        tell(folder ? RegularOpen::Folder : RegularOpen::NotAFile);
        errno = folder ? EISDIR : ENXIO;
        return -1;
    }
    tell(RegularOpen::Opened);
    return fd;
}

bool removeEntry(const QByteArray &name, bool *folder)
{
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT;
    const bool isFolder = S_ISDIR(status.st_mode);
    if (folder)
        *folder = isFolder;
    return (isFolder ? fileCalls().rmdir(name) : fileCalls().unlink(name)) == 0 || errno == ENOENT;
}

Replaced replaceFile(const QByteArray &name, QByteArrayView data, AtLink atLink, mode_t mode)
{
    const QByteArray target = atLink == AtLink::Follow ? linkTarget(name) : name;
    const QByteArray folder = folderOf(target);
    struct stat existing = {};
    bool keep = false;
    if (atLink == AtLink::Follow) {
        // What the file is must be known before a new one takes its place.
        if (fileCalls().stat(target, &existing) == 0)
            keep = S_ISREG(existing.st_mode);
        else if (errno != ENOENT)
            return Replaced::Not;
    }
    if (keep && existing.st_nlink > 1)
        return Replaced::NotKept;
    const mode_t newMode = keep ? 0600 : mode;
    // A file without a name until it is whole, where the system makes one: a stop on the way
    // leaves nothing behind, and a new file needs no name beside it.
    int fd = fileCalls().open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, newMode);
    const bool unnamed = fd >= 0;
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return Replaced::Not;
    const auto failed = [&fd](int code, const QByteArray &made = {}) {
        if (fd >= 0)
            fileCalls().close(fd);
        if (!made.isEmpty())
            fileCalls().unlink(made);
        errno = code;
        return Replaced::Not;
    };
    // The new file stays locked until it has the name: a save of the same file that runs
    // meanwhile tells it from one that a stop left beside it, and leaves it be.
    LockFile writing;
    if (unnamed && !LockFile::mayGoOn(writing.lockOpen(fd)))
        return failed(errno);
    // Otherwise one of our own making: O_EXCL takes no name that anything stands at.
    QByteArray temporary;
    for (int slot = 0; fd < 0 && slot < kLeftoverSlots; ++slot) {
        temporary = leftoverName(target, slot);
        fd = fileCalls().open(
            temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newMode);
        if (fd < 0 && errno != EEXIST)
            return Replaced::Not;
        if (fd < 0)
            continue;
        const LockFile::Result locked = writing.lockOpen(fd);
        if (locked == LockFile::Result::Unavailable)
            return failed(errno, temporary);
        // Another save may have taken it for a leftover before it was locked. Without locks no
        // save takes one.
        if (locked == LockFile::Result::HeldElsewhere
            || (locked == LockFile::Result::Taken && !writing.isAt(temporary))) {
            writing.unlock();
            fileCalls().close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return Replaced::Not;
    bool written = writeAt(fd, data);
    // Given once its bytes are there: writing them takes the set-ID bits and capabilities away.
    if (written && keep) {
        switch (giveWhatItWas(fd, target, existing)) {
        case Given::All:
            break;
        case Given::Failed:
            written = false;
            break;
        case Given::NotAll:
            failed(0, unnamed ? QByteArray() : temporary);
            return Replaced::NotKept;
        }
    }
    written = written && fileCalls().fsync(fd) == 0;
    int code = errno;
    bool placed = false;
    if (written && unnamed) {
        struct stat there = {};
        placed = ::lstat(target.constData(), &there) != 0 && errno == ENOENT
            && fileCalls().link(fd, target) == 0;
        // Something stands at the name: the file gets one beside it, to be renamed over it.
        for (int slot = 0; !placed && temporary.isEmpty() && slot < kLeftoverSlots; ++slot) {
            const QByteArray beside = leftoverName(target, slot);
            if (fileCalls().link(fd, beside) == 0)
                temporary = beside;
            else if (errno != EEXIST)
                break;
        }
        if (!placed && temporary.isEmpty()) {
            written = false;
            code = errno;
        }
    }
    // Once it has the name it is saved, synced: what closing says changes nothing.
    if (fileCalls().close(fd) != 0 && written && !placed) {
        written = false;
        code = errno;
    }
    fd = -1;
    // The rename puts the new file in place of the name itself: a link or a pipe there goes, and
    // nothing is ever written where it leads. Only a folder stops it.
    if (written && !placed && fileCalls().rename(temporary, target) != 0) {
        written = false;
        code = errno;
        if (atLink == AtLink::Replace && (code == EISDIR || code == ENOTEMPTY || code == EEXIST)) {
            bool isFolder = false;
            if (removeEntry(target, &isFolder))
                written = fileCalls().rename(temporary, target) == 0;
            code = isFolder && !written ? EISDIR : errno;
        }
    }
    if (!written)
        return failed(code, temporary);
    // What earlier saves of the file that were stopped left beside it goes with this one.
    writing.unlock();
    removeReplaceLeftovers(target);
    return syncFolder(folder) ? Replaced::Synced : Replaced::FolderNotSynced;
}

void removeReplaceLeftovers(const QByteArray &name)
{
    // By name, never by a look at what the folder holds: it may not be listed, and a file of
    // the user's is never taken for one.
    for (int slot = 0; slot < kLeftoverSlots; ++slot) {
        const QByteArray leftover = leftoverName(name, slot);
        // The write that made it holds it locked while it runs.
        LockFile stopped;
        if (stopped.lockExisting(leftover) == LockFile::Result::Taken && stopped.isAt(leftover))
            fileCalls().unlink(leftover);
    }
}

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    const auto refuse = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device may do something of its own.
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return refuse(qt_error_string(errno));
    if (S_ISDIR(status.st_mode))
        return refuse(qt_error_string(EISDIR));
    if (!S_ISREG(status.st_mode))
        return refuse(notAFileText());
    // Something else may take its place meanwhile: opened without waiting, and looked at again.
    RegularOpen what = RegularOpen::Opened;
    const int fd = openRegular(name, O_RDONLY, 0, &what);
    if (fd < 0) {
        return refuse(what == RegularOpen::Folder ? qt_error_string(EISDIR)
                : what == RegularOpen::NotAFile   ? notAFileText()
                                                  : qt_error_string(errno));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // The file does not take the descriptor when it does not open.
        fileCalls().close(fd);
        return refuse(file.errorString());
    }
    return true;
}

bool writeWholeFile(
    const QString &path, QByteArrayView data, QString *error, const InPlaceNotice &inPlace)
{
    KeptCopyFolder kept;
    return writeWholeFile(path, data, error, inPlace, kept);
}

bool writeWholeFile(const QString &path, QByteArrayView data, QString *error,
    const InPlaceNotice &inPlace, OldContents &kept)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    const QByteArray target = linkTarget(name);
    struct stat existing = {};
    const bool exists = fileCalls().stat(target, &existing) == 0;
    if (!exists && errno != ENOENT)
        return fail(qt_error_string(errno));
    if (exists && S_ISDIR(existing.st_mode))
        return fail(QStringLiteral("Filename refers to a directory"));
    if (exists && fileCalls().access(target, W_OK) != 0) {
        const int code = errno;
        const QString notWritable
            = QStringLiteral("Existing file %1 is not writable").arg(QFile::decodeName(target));
        // Only a file that this user may not write; a failure to tell is no answer.
        if (code == EACCES || code == EPERM || code == EROFS) {
            return inPlace
                ? writeInPlace(path, data, error, inPlace, kept, notWritable, InPlaceWhy::NoNewFile)
                : fail(notWritable);
        }
        if (code != ENOENT)
            return fail(qt_error_string(code));
    }
    switch (replaceFile(name, data, AtLink::Follow)) {
    case Replaced::Synced:
        return true;
    case Replaced::FolderNotSynced:
        // The file holds the new contents: saved, and never written a second time.
        if (inPlace)
            inPlace(notSyncedText(path, errno));
        return true;
    case Replaced::NotKept:
        // Written over where it is, it stays all it was.
        return inPlace
            ? writeInPlace(path, data, error, inPlace, kept, wouldLoseText(), InPlaceWhy::NotKept)
            : fail(wouldLoseText());
    case Replaced::Not:
        break;
    }
    const int code = errno;
    struct stat folder = {};
    // Only where no file can take the file's place beside it does the write go in place: a
    // failure of the write itself (a full disk) leaves the old file as it is.
    const bool noNewFile = code == EACCES || code == EPERM || code == EROFS || code == ENAMETOOLONG
        || code == EBUSY || code == EXDEV;
    if (inPlace && noNewFile && ::stat(folderOf(target).constData(), &folder) == 0) {
        return writeInPlace(
            path, data, error, inPlace, kept, qt_error_string(code), InPlaceWhy::NoNewFile);
    }
    return fail(qt_error_string(code));
}

FileVersion fileVersion(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { true, qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, quint64(status.st_dev),
        quint64(status.st_ino) };
}

} // namespace pelapad::platform
