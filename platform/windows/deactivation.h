#pragma once

class QEvent;
class QWidget;

namespace pelapad::platform {

// For windows that close when the user turns to another window of the program: true when
// `event` tells that `window` lost the activation to a window of ours that is not its own (its
// pop-ups, dialogs and message boxes do not count, nor a window that stays on top, which the user
// moves aside, nor another program).
bool lostActivationToAnotherWindow(const QWidget *window, const QEvent *event);

} // namespace pelapad::platform
