/*
 * Turns SIGTERM into the Qt signal requested through a socket pair. The handler only writes one
 * byte to one end; a socket notifier on the other end, run by the event loop, reads the byte and
 * emits the signal. While one instance holds the pair, any other instance installs nothing and its
 * destructor does nothing.
 */
#include "plugins/romakan/forms/endrequest.h"

#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace romakan::forms {

namespace {

// The handler may only write to a descriptor; the event loop reads the other end.
int g_pipe[2] = { -1, -1 };

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

} // namespace

EndRequest::EndRequest(QObject *parent)
    : QObject(parent)
{
    // If the pair already exists or cannot be made, the constructor leaves m_notifier null.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // The byte is read so the notifier does not fire again for the same signal.
        [[maybe_unused]] const ssize_t read = ::read(g_pipe[1], &byte, 1);
        Q_EMIT requested();
    });
    struct sigaction action
    {
    };
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal start again instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

EndRequest::~EndRequest()
{
    if (!m_notifier)
        return;
    // The default action comes back before the descriptors close, so a later SIGTERM no longer
    // reaches the handler and the closed pair.
    std::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace romakan::forms
