#include "platform/windows/hostedwindow.h"

#include "platform/program/pluginlink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdio>

namespace pelapad::platform {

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

HostedWindow::~HostedWindow() = default;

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
