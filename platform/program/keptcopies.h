#pragma once

// The old contents of files written over in place, kept where a crash cannot reach them until
// the new contents are synced, and offered back once at the next start when a stop left them.

#include "platform/program/lockfile.h"
#include "platform/program/wholefile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace pelapad::platform {

// The old contents of a file that a write in place left behind: the program, or the system,
// stopped before the new contents were on disk, so `file` may hold part of each.
struct KeptCopy
{
    QString file;
    QString copy; // the old contents, under the file's own name
};
// The copies left behind that the user has not been asked about, oldest first. A copy whose file
// holds the same bytes again (the write never began, or was put back) is dropped here; so is
// one that a stop made before its record was whole, when nothing had been written over yet, or
// after its record went, when the new contents were whole. One that cannot be read now stays
// for a later look. A copy that a running write holds is not one (where the file system gives
// no locks, none can be told from one that a stop left).
QList<KeptCopy> keptCopies();
// The user's answer to a copy: its contents go back over the file, and the copy goes once they
// are there. Nothing else is kept meanwhile: a stop on the way leaves this copy, offered once
// more. False with the reason in *error when they cannot: the copy then stays where it is, and
// keptCopies() no longer gives it.
bool restoreKeptCopy(const KeptCopy &kept, QString *error = nullptr);
// The file stays as it is, and the copy goes.
void discardKeptCopy(const KeptCopy &kept);

// The old contents of one file in a folder of their own under the data folder's "Kept Copies",
// locked while the write runs: what writeWholeFile() keeps while it writes in place.
class KeptCopyFolder final : public OldContents
{
public:
    KeptCopyFolder() = default;
    bool keep(const QString &path, QByteArrayView old) override;
    void drop() override;
    QString where(const QString &path) const override;

private:
    QByteArray m_folder;
    LockFile m_lock;
};

} // namespace pelapad::platform
