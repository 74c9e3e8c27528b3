#pragma once

// Writing a whole file so that a failed write never costs the file that was there: the bytes go
// to a temporary file beside it, which takes the file's place only once all of them are written.

#include <QByteArrayView>
#include <QString>

#include <functional>

class QFile;

namespace pelapad::platform {

// Opens `file` on path for reading when a regular file is there. A pipe, a device or a socket in
// its place is refused without being opened, so that nothing waits on a writer that never comes or
// reads without end; so is a folder. False with the reason for the user in *error.
bool openRegularFile(QFile &file, const QString &path, QString *error = nullptr);
// That reason for a pipe, a device or a socket.
QString notAFileText();

// Told, with the text to show the user, before a file is written over in place, and when a file
// saved could not have its folder synced.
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
// system's own text for the failure ("No space left on device"). True once the new contents have
// the name: should the folder not be synced after that, `inPlace` (when given) is told so and
// why, and the file is written no second time.
//
// The file keeps all it was: a new file in its place gets its owner, group, mode, extended
// attributes and ACL entries. Where a new file cannot be given them all (another's file, a group or
// a set-group-ID bit this user cannot give, an attribute that cannot be set) or the file has other
// names (hard links), and where no temporary file can take the file's place (a folder the user
// may not write, a name as long as the system allows), the file itself is written over in place
// once `inPlace` has been told, before its contents are read; without it such a write fails. In
// place, the old contents are first kept, synced, in a folder of their own under the user's data
// folder ("Kept Copies", see keptcopies.h), and dropped once the new contents are synced, so that a
// crash in the middle leaves them there; a file that cannot be read, or whose contents cannot be
// kept, is not written over. The room for the new contents is taken before any byte changes where
// the system allows that, and a write that fails part-way puts the old contents back. The file is
// locked while it is written in place, from before `inPlace` is told: a second write in place of it
// waits a while for the first, and is refused ("it is being saved") when that one goes on. Where
// the file system gives no locks, writes go on without. A set-ID bit that writing in place takes
// away, and that this user may not give back, is told to `inPlace`.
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

} // namespace pelapad::platform
