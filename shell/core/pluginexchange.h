#pragma once

// The exchange file that the plug-in manager and a plug-in share (Plugins/Sinhala.rtf in the
// user's data folder), and a lock beside it: one running copy of Pelapad at a time writes the
// file, runs a plug-in on it and takes the result back; another copy leaves it alone meanwhile.

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

namespace pelapad::shell {

class PluginExchange
{
public:
    PluginExchange();
    ~PluginExchange();
    PluginExchange(const PluginExchange &) = delete;
    PluginExchange &operator=(const PluginExchange &) = delete;

    static QString path();

    // False while another copy holds the lock. The lock goes with the process, however it ends.
    bool lock();
    void unlock();
    bool isLocked() const { return m_lock != nullptr; }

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

private:
    std::unique_ptr<QFile> m_lock;
};

} // namespace pelapad::shell
