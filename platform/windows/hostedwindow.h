#pragma once

// A plug-in's window, owned by the window of the host that started it. The host names its window
// on the command line; the plug-in's window is made transient for it and modal to it, so that the
// window manager keeps it above the host's window (and the windows that own that one) and gives it
// the activation on a click there, and the plug-in tells the host whether it is the active program
// (platform/program/pluginlink.h), so that the host takes the activation back at the plug-in's end
// only when the plug-in had it. Started without a host window, the plug-in is a program of its own
// and tells nothing.
//
// A plug-in's program ends with its window: once the window has gone (its own Done or Cancel, after
// it handed its work over), and at once when the host asks with SIGTERM, after the window has
// handed its work over as its own Done does. Nothing is left running for the host to wait for.

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QSocketNotifier;
class QWidget;
class QWindow;

namespace pelapad::platform {

class HostedWindow : public QObject
{
public:
    // Takes the host's window out of the command line (without the program's name), which then
    // holds what the plug-in was given before hosts named their window.
    explicit HostedWindow(QStringList &arguments);
    ~HostedWindow() override;

    // Before the window first shows.
    void attach(QWidget *window);
    // The program ends once the window has gone. On the host's SIGTERM, handOver runs on the event
    // loop: it hands the work over and closes the window (later, where work under way must end
    // first).
    void endWith(QWidget *window, std::function<void()> handOver);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void tell(bool active);

    std::unique_ptr<QWindow> m_host;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_endsWith;
    std::function<void()> m_handOver;
    QSocketNotifier *m_endRequest = nullptr;
    // Told from the window's attaching (and showing) to its hiding: a window on its way out, as the
    // host ends the plug-in, does not count the activation the window manager takes from it.
    bool m_telling = false;
};

} // namespace pelapad::platform
