#pragma once

// A locked window's side of the windows that lock it (the frame's, and Font Tables' under Search
// Fonts). Each holder names itself when it takes the lock and is owned by the window it locks
// (platform/windows/ownership.h); here, watching this one window alone, a click on it while it is
// locked hands the activation back (platform/windows/activation.h), reaches none of its controls,
// and its close box closes nothing.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace pelapad::platform {

class FrameOwner : public QObject
{
public:
    explicit FrameOwner(QWidget *frame);
    ~FrameOwner() override;

    // The lock taken (true) or given back (false). While it is held, a click on the locked
    // window changes nothing: it hands the activation back to the window the user was in, no
    // input reaches any control in it (not even one whose owner watches it for clicks), and its
    // close box closes nothing.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }
    // The window named where the lock is taken (true) or given back: while it is up and takes
    // input the frame is locked; with none up it is only busy, whatever else of its own is up. A
    // holder that names no owner of its own is owned by the frame.
    void heldBy(QWidget *holder, bool holds);

    // A window locked with it (the float bar): a click on it while the lock is held hands the
    // activation back and reaches none of its controls as well.
    void lockWith(QWidget *window);

    // Whether window is owned by the frame (the window manager keeps it above the frame).
    bool owns(const QWidget *window) const;

    // The program's one record of the activation (platform::Activation).
    QWidget *lastActive() const;
    bool activationIsOurs() const;
    // What the record asks about the plug-in the frame started. The record outlives the frame:
    // the functions are asked only until forgetPlugin() or until the owner goes.
    void setPluginRunning(std::function<bool()> running);
    void setPluginHasActivation(std::function<bool()> has);
    // The frame goes: the record asks it about its plug-in no more.
    void forgetPlugin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handBackActivation();
    // Closes (true) or opens the native window of `window` to the user's input.
    void gate(QWidget *window, bool closed);
    std::function<bool()> whileHere(std::function<bool()> ask);

    class InputGate;

    QWidget *m_frame;
    bool m_locked = false;
    QList<QPointer<QWidget>> m_lockedWith;
    InputGate *m_gate = nullptr;
    bool m_pluginForgotten = false;
};

} // namespace pelapad::platform
