#pragma once

#include <functional>

class QWidget;

namespace pelapad::platform {

// Makes a widget that has no clicked signal of its own (a label, a picture) clickable: `handler`
// runs when the left button is released over it.
void onClick(QWidget *widget, std::function<void()> handler);

} // namespace pelapad::platform
