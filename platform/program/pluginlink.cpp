/*
 * Builds and checks the two things host and plug-in exchange: the command line (token, then the
 * host window in decimal) and the plug-in's "active 0" or "active 1" lines. takeHostWindow
 * compares the token case-insensitively and drops the window argument only when it parses.
 */
#include "platform/program/pluginlink.h"

namespace pelapad::platform::pluginlink {

namespace {
constexpr QByteArrayView kActive = "active ";
} // namespace

QString token()
{
    return QStringLiteral("Pelapad_1.0");
}

QStringList arguments(WindowId host)
{
    return { token(), QString::number(host) };
}

std::optional<WindowId> takeHostWindow(QStringList &arguments)
{
    if (arguments.size() != 2 || arguments.at(0).compare(token(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<WindowId> host = parseWindowId(arguments.at(1).toLatin1());
    if (host)
        arguments.removeLast();
    return host;
}

std::optional<WindowId> parseWindowId(QByteArrayView text)
{
    // Ten digits hold any 32-bit id; a longer run could only overflow.
    if (text.isEmpty() || text.size() > 10 || text.front() == '0')
        return std::nullopt;
    quint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Ten digits at most keep this within quint64. For example, "4294967295" is accepted,
        // while "4294967296" is rejected by the check below.
        value = value * 10 + quint64(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return WindowId(value);
}

QByteArray activeLine(bool active)
{
    return kActive.toByteArray() + (active ? "1\n" : "0\n");
}

std::optional<bool> parseActiveLine(QByteArrayView line)
{
    // Exactly "active " plus one state character: "active 1" has eight bytes, so "active 10" or
    // "active" fails here.
    if (!line.startsWith(kActive) || line.size() != kActive.size() + 1)
        return std::nullopt;
    const char state = line.back();
    if (state != '0' && state != '1')
        return std::nullopt;
    return state == '1';
}

} // namespace pelapad::platform::pluginlink
