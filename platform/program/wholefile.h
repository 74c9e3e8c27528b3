#pragma once

// Writing a whole file so that a failed write never costs the file that was there: the bytes go
// to a temporary file beside it, which takes the file's place only once all of them are written.

#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>

class QFile;

namespace pelapad::platform {

// Opens `file` on path for reading when a regular file is there. A pipe, a device or a socket in
// its place is refused without being opened, so that nothing waits on a writer that never comes or
// reads without end; so is a folder. False with the reason for the user in *error.
bool openRegularFile(QFile &file, const QString &path, QString *error = nullptr);
// That reason for a pipe, a device or a socket.
QString notAFileText();

// The one look at whether a name holds a regular file: opens it with flags (never waiting on a
// pipe or a device, closed on exec) and mode, and gives the descriptor only when a regular file
// was opened; otherwise -1, with what was there in *what and errno set.
enum class RegularOpen { Opened, Folder, NotAFile, Failed };
int openRegular(const QByteArray &name, int flags, mode_t mode = 0, RegularOpen *what = nullptr);

// Takes away the entry itself, whatever it is; a link goes, never what it points to. False, with
// errno, for a folder with something in it (*folder then true) or one that may not be changed.
bool removeEntry(const QByteArray &name, bool *folder = nullptr);

// The one way new contents take a file's place: written whole to a new file beside it and
// synced, renamed over the name, and the folder synced, so that a crash or a power cut leaves
// either the old contents or the new. Follow writes where a link at the name leads, as the user
// meant; Replace puts the new file in place of whatever stands at the name (a link, a pipe, an
// empty folder) and never touches what a link points to. A new file gets mode (an old one keeps
// its own). What writes of the name that were stopped dead left beside it goes once the new
// file has the name. False with errno, the name as it was; EISDIR when a folder with something
// in it stands there (Replace).
enum class AtLink { Follow, Replace };
bool replaceFile(const QByteArray &name, QByteArrayView data, AtLink atLink, mode_t mode = 0666);
// Removes what replaceFile()s of name that were stopped dead left beside it. A write that runs
// now holds its new file locked, and keeps it; a file of the user's that only looks like one of
// ours is never taken for one.
void removeReplaceLeftovers(const QByteArray &name);
// Writes all of data into the file open at fd from its start, through interruptions and short
// writes; false with errno set when the system refuses.
bool writeAllTo(int fd, QByteArrayView data);

// Told, with the text to show the user, before a file is written over in place.
using InPlaceNotice = std::function<void(const QString &text)>;

// What keeps a file's old contents on disk while it is written over in place, against a stop
// that leaves nothing to put them back.
class OldContents
{
public:
    OldContents() = default;
    virtual ~OldContents();
    OldContents(const OldContents &) = delete;
    OldContents &operator=(const OldContents &) = delete;
    // False with errno when they are not whole on disk; nothing is kept then.
    virtual bool keep(const QString &path, QByteArrayView old) = 0;
    // The new contents are synced, or the old ones put back: they are needed no longer.
    virtual void drop() = 0;
    // Where they are, for the user, when the file holds neither version whole.
    virtual QString where(const QString &path) const = 0;
};

// False when any step fails: the old file is then as it was, and *error (when given) holds the
// system's own text for the failure ("No space left on device").
//
// Where no temporary file can take the file's place (a folder the user may not write, a name as
// long as the system allows) but the file itself can be written, the file is written over in
// place once `inPlace` has been told, before its contents are read; without it such a write
// fails. In place, the old contents are first kept, synced, in a folder of their own under the
// user's data folder ("Kept Copies", see keptcopies.h), and dropped once the new contents are
// synced, so that a crash in the middle leaves them there; a file that cannot be read, or whose
// contents cannot be kept, is not written over. The room for the new contents is taken before
// any byte changes where the system allows that, and a write that fails part-way puts the old
// contents back.
[[nodiscard]] bool writeWholeFile(const QString &path, QByteArrayView data,
    QString *error = nullptr, const InPlaceNotice &inPlace = {});
// The same, with `kept` keeping the old contents in place of a kept copy of their own.
[[nodiscard]] bool writeWholeFile(const QString &path, QByteArrayView data, QString *error,
    const InPlaceNotice &inPlace, OldContents &kept);

// What tells one version of a file from the next without reading it: equal while nothing wrote
// the file since (a write through a new file beside it also makes a new file).
struct FileVersion
{
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileVersion &) const = default;
};
FileVersion fileVersion(const QString &path);

// The steps a durable write is made of, for the kept copies and the folders the program makes.
QByteArray folderOf(const QByteArray &name);
QByteArray baseName(const QByteArray &name);
// A new entry, or one renamed or removed, is on disk only once its folder is synced.
bool syncFolder(const QByteArray &folder);
// The folder and those above it that are missing, each synced into its parent as it is made;
// false with errno.
bool makeFolders(const QByteArray &folder);
// The bytes of a regular file at name; false with errno.
bool readRegularFile(const QByteArray &name, QByteArray &out);
// A new file (none may stand at name) holding data, synced, for this user only.
bool writeNewFile(const QByteArray &name, QByteArrayView data);
// The names in a folder, without "." and "..".
QByteArrayList folderEntries(const QByteArray &folder);
// Whether entry has the shape of a temporary file made beside base: the name, a dot and six
// letters or digits.
bool isTemporaryOf(const QByteArray &base, const QByteArray &entry);
constexpr qsizetype kRandomLength = 6;

// For tests: called before each piece of the new contents goes over a file in place, with the
// offset it starts at and its size; returns how many of those bytes to write now, or -1 to make
// the write fail there (with the errno it set). Empty removes it.
using InPlaceWriteHook = std::function<qsizetype(qint64 offset, qsizetype size)>;
void setInPlaceWriteHookForTesting(InPlaceWriteHook hook);

} // namespace pelapad::platform
