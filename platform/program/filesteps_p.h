#pragma once

// The steps a durable write is made of, for the writers in this folder alone (the whole-file
// writer, the kept copies, the plug-ins' exchange file and the locks): elsewhere a file is
// written whole through wholefile.h.

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

#include <sys/types.h>

namespace pelapad::platform {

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
// empty folder) and never touches what a link points to. A new file gets mode; with Follow, one
// in place of an old file gets all the old one had (owner, group, mode, extended attributes and
// the ACL entries among them) or does not take its place. What writes of the name that were
// stopped dead left beside it goes once the new file has the name.
// Not: the name is as it was, errno says why (EISDIR: a folder with something in it stands
// there, Replace). NotKept: the name is as it was, for a new file could not be given all the
// old one had, or the old one has other names (hard links) that a new file would not have.
// FolderNotSynced: the new file has the name, but its folder could not be synced (errno), so a
// crash may still bring back the old one.
enum class AtLink { Follow, Replace };
enum class Replaced { Not, NotKept, Synced, FolderNotSynced };
Replaced replaceFile(
    const QByteArray &name, QByteArrayView data, AtLink atLink, mode_t mode = 0666);
// Removes what replaceFile()s of name that were stopped dead left beside it, by their names
// alone, so that a folder that may not be listed is cleared too. A write that runs now holds its
// new file locked, and keeps it.
void removeReplaceLeftovers(const QByteArray &name);
// The names a new file of replaceFile() may have beside name, in the order they are tried: the
// name, the program's own mark and a check made of the name and the place in that order. No
// name a person gives a copy (a date, a number, "~", ".bak") has that shape.
constexpr int kLeftoverSlots = 16;
QByteArray leftoverName(const QByteArray &name, int slot);
// How much longer than the name it is.
qsizetype leftoverSuffixLength();

// Writes all of data into the file open at fd from its start, through interruptions and short
// writes; false with errno set when the system refuses.
bool writeAllTo(int fd, QByteArrayView data);

QByteArray folderOf(const QByteArray &name);
QByteArray baseName(const QByteArray &name);
// A new entry, or one renamed or removed, is on disk only once its folder is synced.
bool syncFolder(const QByteArray &folder);
// The bytes a file holds are on disk; false with errno.
bool syncFile(const QByteArray &name);
// The folder and those above it that are missing, each synced into its parent as it is made;
// false with errno.
bool makeFolders(const QByteArray &folder);
// The bytes of a regular file at name; false with errno.
bool readRegularFile(const QByteArray &name, QByteArray &out);
// A new file (none may stand at name) holding data, synced, for this user only.
bool writeNewFile(const QByteArray &name, QByteArrayView data);
// The names in a folder, without "." and "..".
QByteArrayList folderEntries(const QByteArray &folder);
// Whether entry has the shape an earlier version gave a temporary file made beside base: the
// name, a dot and six letters or digits. Only ever cleared in the program's own folders, where
// no file is the user's.
bool isTemporaryOf(const QByteArray &base, const QByteArray &entry);
constexpr qsizetype kRandomLength = 6;

} // namespace pelapad::platform
