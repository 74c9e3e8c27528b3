#pragma once

// The windows that lock the frame belong to it. The window manager keeps an owned window above
// its owner, so a click on the locked frame never hides the window the user has to finish, and
// the window comes back with the frame. They are not Qt children of the frame, which would
// disable them with it: each is a dialog whose transient parent is the frame's window.

#include <QObject>
#include <QPointer>

class QWidget;

namespace pelapad::platform {

class FrameOwner : public QObject
{
public:
    // Watches every window of the application for the frame's lifetime.
    explicit FrameOwner(QWidget *frame);
    ~FrameOwner() override;

    // The frame's lock taken (true) or given back (false). While it is held, a window that comes
    // up is owned by the frame, and a click on the locked frame changes nothing: the frame hands
    // the activation back to the window the user was in, and its close box closes nothing.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }

    // Whether window is owned by the frame (the window manager keeps it above the frame).
    bool owns(const QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ownable(const QWidget *window) const;
    void own(QWidget *window);
    void handBackActivation();

    QWidget *m_frame;
    bool m_locked = false;
    // The last window other than the frame that had the activation.
    QPointer<QWidget> m_lastActive;
};

} // namespace pelapad::platform
