#include "platform/windows/hostedwindow.h"

#include "platform/program/pluginlink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

// A signal handler may only write to a descriptor; the event loop reads the other end.
int g_endPipe[2] = { -1, -1 };

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_endPipe[0], &byte, 1);
}

} // namespace

HostedWindow::HostedWindow(QStringList &arguments)
{
    const std::optional<pluginlink::WindowId> host = pluginlink::takeHostWindow(arguments);
    if (!host)
        return;
    m_host.reset(QWindow::fromWinId(WId(*host)));
    if (!m_host)
        return;
    // A host that went leaves a closed pipe: the plug-in goes on without telling.
    std::signal(SIGPIPE, SIG_IGN);
    connect(
        qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (m_telling)
                tell(state == Qt::ApplicationActive);
        });
}

HostedWindow::~HostedWindow()
{
    if (!m_endRequest)
        return;
    std::signal(SIGTERM, SIG_DFL);
    delete m_endRequest;
    ::close(g_endPipe[0]);
    ::close(g_endPipe[1]);
    g_endPipe[0] = g_endPipe[1] = -1;
}

void HostedWindow::endWith(QWidget *window, std::function<void()> handOver)
{
    if (!window || m_endsWith)
        return;
    m_endsWith = window;
    m_handOver = std::move(handOver);
    window->installEventFilter(this);
    if (g_endPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_endPipe) != 0)
        return;
    m_endRequest = new QSocketNotifier(g_endPipe[1], QSocketNotifier::Read, this);
    connect(m_endRequest, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_endPipe[1], &byte, 1);
        if (m_endsWith && m_endsWith->isVisible() && m_handOver)
            m_handOver();
        else
            QCoreApplication::exit(0);
    });
    struct sigaction action
    {
    };
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void HostedWindow::attach(QWidget *window)
{
    if (!m_host || !window)
        return;
    m_window = window;
    // Only a dialog carries its owner to the window manager; modal to the host's window, it takes
    // the activation that a click on that window would give it. No window of the plug-in's own is
    // blocked: the host's is the only one it is modal to.
    if (window->windowType() != Qt::Dialog)
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setWindowModality(Qt::WindowModal);
    (void)window->winId();
    window->windowHandle()->setTransientParent(m_host.get());
    window->installEventFilter(this);
    // What it asks before its window shows is the host's too.
    m_telling = true;
    tell(QGuiApplication::applicationState() == Qt::ApplicationActive);
}

bool HostedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_endsWith && event->type() == QEvent::Hide && !event->spontaneous()) {
        // Gone, not just minimised or shown again at once: the program ends, also from a question
        // the window still had up.
        QTimer::singleShot(0, this, [this] {
            if (!m_endsWith || !m_endsWith->isVisible())
                QCoreApplication::exit(0);
        });
    }
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !m_telling) {
        m_telling = true;
        tell(QGuiApplication::applicationState() == Qt::ApplicationActive);
    } else if (event->type() == QEvent::Close && m_telling) {
        // Going, it has the activation no more: told before the window goes and the window
        // manager hands the activation on, so the host takes it back. A close the window refuses
        // leaves it up, and it tells how things stand once the refusal is done.
        tell(false);
        QTimer::singleShot(0, this, [this] {
            if (m_telling && m_window && m_window->isVisible())
                tell(QGuiApplication::applicationState() == Qt::ApplicationActive);
        });
    } else if (event->type() == QEvent::Hide) {
        // A close that asked something first is told here, as the window goes.
        if (m_telling)
            tell(false);
        m_telling = false;
    }
    return false;
}

void HostedWindow::tell(bool active)
{
    const QByteArray line = pluginlink::activeLine(active);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace pelapad::platform
