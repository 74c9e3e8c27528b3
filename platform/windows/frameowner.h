#pragma once

// The frame's side of the windows that lock it. Each holder names itself when it takes the lock
// and is owned by the window it locks (platform/windows/ownership.h); here a click on the locked
// frame hands the activation back, and a window given no place opens centred on its owner.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace pelapad::platform {

class FrameOwner : public QObject
{
public:
    // Watches every window of the application for the frame's lifetime.
    explicit FrameOwner(QWidget *frame);
    ~FrameOwner() override;

    // The frame's lock taken (true) or given back (false). While it is held, a click on the
    // locked frame changes nothing: the frame hands the activation back to the window the user
    // was in, and its close box closes nothing.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }

    // Whether window is owned by the frame (the window manager keeps it above the frame).
    bool owns(const QWidget *window) const;

    // The program's one record of the activation. The window of ours that had it last (the
    // frame too, never a disabled window, a pop-up or a tool tip), while it is up.
    QWidget *lastActive() const;
    // Whether the activation is the program's to give: a window of ours has it, or none has it
    // only because ours that had it has just gone (a question answered, a locking window closed),
    // or because a plug-in the frame started took it. False once the user went to another program.
    bool activationIsOurs() const;
    // Asked when the activation leaves the program: whether a plug-in the frame started runs,
    // whose window is then taken to be where it went.
    void setPluginRunning(std::function<bool()> running) { m_pluginRunning = std::move(running); }
    // Whether that plug-in says it is the active program: an activation that left for a plug-in
    // stays ours only while the plug-in has it.
    void setPluginHasActivation(std::function<bool()> has)
    {
        m_pluginHasActivation = std::move(has);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool placeable(const QWidget *window);
    static bool handToOwnedWindow(QWidget *locked);
    void handBackActivation();
    void applicationStateChanged(Qt::ApplicationState state);

    QWidget *m_frame;
    bool m_locked = false;
    QPointer<QWidget> m_lastActive;
    // The activation went from a window of ours that stayed up to a program that is not ours.
    bool m_activationLeft = false;
    std::function<bool()> m_pluginRunning;
    std::function<bool()> m_pluginHasActivation;
    // The activation went from a window of ours to a plug-in the frame started.
    bool m_activationLeftForPlugin = false;
};

} // namespace pelapad::platform
