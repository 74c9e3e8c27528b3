#pragma once

// Counts what other processes do to one file in one folder: its opens, and its reads (opened
// for reading and closed again). Lets a test go on once another process has reached a file,
// rather than guessing how long that takes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

namespace pelapad::testing {

class FileEvents
{
public:
    FileEvents(const QString &folder, const QString &name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_name(QFile::encodeName(name))
    {
        // The opens are watched even where only reads count: the system merges an event into an
        // equal one still unread, so two reads that end before this process looks would count
        // as one.
        if (m_fd >= 0)
            inotify_add_watch(
                m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~FileEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileEvents(const FileEvents &) = delete;
    FileEvents &operator=(const FileEvents &) = delete;

    bool isValid() const { return m_fd >= 0; }

    int opens()
    {
        drain();
        return m_opens;
    }
    int reads()
    {
        drain();
        return m_reads;
    }

private:
    void drain()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while (m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && m_name == event->name) {
                    if (event->mask & IN_OPEN)
                        ++m_opens;
                    if (event->mask & IN_CLOSE_NOWRITE)
                        ++m_reads;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_fd;
    QByteArray m_name;
    int m_opens = 0;
    int m_reads = 0;
};

} // namespace pelapad::testing
