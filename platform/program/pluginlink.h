#pragma once

// What the host and a plug-in it starts tell each other besides the exchange file. The host names
// the window the plug-in is started from after the token on the command line; the plug-in answers
// in lines on its standard output whether it is the active program, each time that changes. Each
// side takes only a well-formed word: anything else is dropped, as is everything from a plug-in
// started without a window to answer.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

namespace pelapad::platform::pluginlink {

// The one argument every plug-in is started with, first on its command line.
QString token();

// A window of the window system (an X window id); 0 is none.
using WindowId = quint32;

// The command line a plug-in is started with: the token first, the host's window after it.
QStringList arguments(WindowId host);
// The host's window when the command line (without the program's name) holds the token and a
// well-formed window after it; that argument is then taken out, so that the plug-in sees the
// token alone as before. Anything else leaves the list as it is.
std::optional<WindowId> takeHostWindow(QStringList &arguments);

// A window id written in decimal: digits only, no sign, no leading zero, not 0 and within 32 bits.
std::optional<WindowId> parseWindowId(QByteArrayView text);

// The plug-in's line, with its line break: whether it is now the active program.
QByteArray activeLine(bool active);
// One line of the plug-in's, without its line break: what it says, or nothing when it is not a
// well-formed line.
std::optional<bool> parseActiveLine(QByteArrayView line);

} // namespace pelapad::platform::pluginlink
