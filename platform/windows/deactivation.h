#pragma once

class QEvent;
class QWidget;

namespace pelapad::platform {

// For windows that close when the user turns to another window: true when `event` tells that
// `window` lost the activation to a window that is not its own (its pop-ups, dialogs and
// message boxes do not count).
bool lostActivationToAnotherWindow(const QWidget *window, const QEvent *event);

} // namespace pelapad::platform
