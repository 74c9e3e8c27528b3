#pragma once

// The exchange file that the plug-in manager and a plug-in share (Plugins/Sinhala.rtf in the
// user's data folder), and a lock beside it: one running copy of Pelapad at a time writes the
// file, runs a plug-in on it and takes the result back; another copy leaves it alone meanwhile.
// Both sides write it only through here, so that neither ever writes through a link, a pipe or
// anything else that stands at these names.

#include "platform/program/lockfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pelapad::platform {

class PluginExchange
{
public:
    PluginExchange() = default;
    ~PluginExchange();
    PluginExchange(const PluginExchange &) = delete;
    PluginExchange &operator=(const PluginExchange &) = delete;

    static QString path();
    static QString lockPath() { return path() + QStringLiteral(".lock"); }

    // False while another copy holds the lock. The lock goes with the process, however it ends.
    // Whatever is not a plain file at the lock's name (a link, also one to nowhere, a pipe, an
    // empty folder) is taken away first, never opened or followed; a folder with something in
    // it is the user's to remove: false, and *error says so. Where no lock file can be made
    // (a read-only folder) there is nothing to lock, and the write that follows fails; where the
    // file system gives no locks, the exchange goes on without one.
    // Once locked, what an earlier write stopped dead left beside the exchange file goes.
    bool lock(QString *error = nullptr);
    void unlock();
    bool isLocked() const { return m_locked; }

    struct Result
    {
        enum class Kind { Missing, File, NotAFile };
        Kind kind = Kind::Missing;
        QByteArray bytes; // Kind::File
    };
    // Takes away what stands in the exchange file's place: a file, a link, a pipe or an empty
    // folder. A folder with something in it is the user's to remove: false, and *error says so.
    static bool clear(QString *error = nullptr);

    // What is in the exchange file's place: only a regular file is read, never through a link,
    // and never a folder or a pipe.
    static Result readResult();

    // Writes `data`, synced, as a new file that then takes the place at `at` (the exchange file, or
    // where a test puts it) of whatever stands there: an old file, a link or a pipe goes, and what
    // a link points to is never touched; an empty folder goes too. False, with the reason in *error
    // and nothing at `at` changed, when a folder with something in it stands there or no new file
    // can be written beside it.
    static bool write(const QString &at, QByteArrayView data, QString *error = nullptr);
    // The exchange file itself, its folders made first where they are missing.
    static bool write(QByteArrayView data, QString *error = nullptr);

private:
    bool m_locked = false;
    // Not held while locked: no lock file could be made (a read-only folder), or the file
    // system gives no locks.
    LockFile m_lock;
};

} // namespace pelapad::platform
