#pragma once

// The frame's side of the windows that lock it. Each holder names itself when it takes the lock
// and is owned by the window it locks (platform/windows/ownership.h); here a click on the locked
// frame hands the activation back, and a window given no place opens centred on its owner.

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

    // The frame's lock taken (true) or given back (false). While it is held, a click on the
    // locked frame changes nothing: the frame hands the activation back to the window the user
    // was in, and its close box closes nothing.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }

    // Whether window is owned by the frame (the window manager keeps it above the frame).
    bool owns(const QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool placeable(const QWidget *window);
    static void handToOwnedWindow(QWidget *locked);
    void handBackActivation();

    QWidget *m_frame;
    bool m_locked = false;
    // The last window other than the frame that had the activation.
    QPointer<QWidget> m_lastActive;
};

} // namespace pelapad::platform
