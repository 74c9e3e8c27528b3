#pragma once

// Owned windows. The window manager keeps an owned window above its owner and brings it back
// with it, so a click on the owner never hides the window the user has to finish. An owned
// window is no Qt child of its owner, which would disable it with the owner: it is a dialog whose
// transient parent is the owner's window (WM_TRANSIENT_FOR on X11).

#include <QPointer>
#include <QWidget>

#include <functional>

namespace pelapad::platform {

// Makes window owned by owner. Best before the window first shows: the window manager reads the
// owner when it maps a window, so a window already up is shown again.
void setOwner(QWidget *window, QWidget *owner);
// The window of the program that owns window, or nullptr.
QWidget *ownerOf(const QWidget *window);

// How a window takes the frame's counted lock (enabled false) and gives it back (true). The taker
// names itself: a holder that names no owner of its own is owned by the frame it locks; one that
// locks another window besides (a nested lock) is owned by that window and says so first.
// nullptr holds the lock without a window to keep above the frame.
using FrameLocker = std::function<void(QWidget *holder, bool enabled)>;

// Centres a window that was given no place of its own on its owner, else on fallback, else on
// its screen; a window that has a place keeps it.
void placeOnOwner(QWidget *window, const QWidget *fallback);

// Names the window that asks the user something for as long as it lives, where the question
// answers no click or key of the user's in that window (the end of a long conversion): the
// dialog presenter gives the question to that window.
class Asking
{
public:
    explicit Asking(QWidget *window);
    ~Asking();
    Asking(const Asking &) = delete;
    Asking &operator=(const Asking &) = delete;

    // The window named by the innermost guard alive, or nullptr.
    static QWidget *window();

private:
    QPointer<QWidget> m_previous;
};

} // namespace pelapad::platform
