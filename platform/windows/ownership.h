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
// its screen, at the size it shows with; a window that has a place keeps it.
void placeOnOwner(QWidget *window, const QWidget *fallback);

// The one rule by which every window of the program opens (openWindow, placeWhenShown and the
// program's dialogs go through it), for a window about to open from the window `from`: a window
// given no place is centred as placeOnOwner does; then it moves to the nearest place on its
// screen where no window of the program that stays on top covers it (those that own it aside).
// Only where the screen has no room for that is it owned by the covering window while it is shown,
// which the window manager keeps it above. No window changes its layer for it, so it never stays
// above another program's window where no window of ours that stays on top lies under it.
void placeToOpen(QWidget *window, const QWidget *from);

// Places a window about to be shown from the window `from` as it shows (at its final size and
// before it is mapped) by placeToOpen. A window that is up is left where it is.
void placeWhenShown(QWidget *window, const QWidget *from);

// Opens a window from the window `from` that opens it: placed by placeToOpen unless it is up,
// shown, in front and given the activation (Activation::handBack).
void openWindow(QWidget *window, const QWidget *from);

// Sets or clears a window's stay-on-top hint in place: setWindowFlags() would hide the window
// and show it again.
void setStaysOnTop(QWidget *window, bool onTop);

// The program's windows that stay on top and are up (Search and Replace, Insert Character, the
// console, the float bar), but `except`.
QWidgetList onTopWindows(const QWidget *except = nullptr);

} // namespace pelapad::platform
