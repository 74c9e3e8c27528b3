#pragma once

// Every lock the program takes on a file or folder: an exclusive flock that goes with the
// process however it ends. A lock file is a plain file of its own; whatever else stands at its
// name (a link, also one to nowhere, a pipe, an empty folder) is taken away first, never opened
// or followed, and a folder with something in it is left to the user.

#include <QByteArray>

#include <chrono>

#include <sys/types.h>

namespace pelapad::platform {

class LockFile
{
public:
    enum class Result {
        Taken, // held here (also when it was already)
        HeldElsewhere, // another process holds it
        Unavailable, // no lock can be made at that name; errno says why (ENOTEMPTY: a
                     // folder with something in it stands there)
        NoLocks, // the file system gives none (ENOLCK: an NFS mount without its lock
                 // service); whoever needs one to write goes on without, as without locks
    };
    enum class Wait { No, Yes };

    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // The lock file at name, made with mode when it is not there. The file stays when the lock
    // goes: removing it would let one process lock a new file while another holds the old.
    Result lock(const QByteArray &name, mode_t mode, Wait wait = Wait::No);
    // A folder that is there, locked as a whole.
    Result lockFolder(const QByteArray &folder, Wait wait = Wait::No);
    // The file open at fd, locked for as long as this holds it and fd stays open; while another
    // holds it, tried again for as long as patience.
    Result lockOpen(int fd, std::chrono::milliseconds patience = {});
    // The plain file at name, never made, followed or waited on; Unavailable when none is there.
    Result lockExisting(const QByteArray &name);
    // Whether the file held is the one at name now.
    bool isAt(const QByteArray &name) const;
    bool isHeld() const { return m_fd >= 0; }
    // Whether one who needs the lock may go on: it is held, or the file system gives none.
    static bool mayGoOn(Result result)
    {
        return result == Result::Taken || result == Result::NoLocks;
    }
    void unlock();

private:
    Result take(int fd, Wait wait, std::chrono::milliseconds patience = {});

    int m_fd = -1;
};

} // namespace pelapad::platform
