#pragma once

// Real input for tests that run on an X server of their own (tests/xcb/run-xcb.sh): xdotool
// sends keys and moves the pointer through the server, as the user's keyboard and mouse do.

#include <QKeySequence>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelapad::testing {

struct Desktop
{
    static bool available()
    {
        return !qEnvironmentVariableIsEmpty("DISPLAY")
            && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    }
    // Whether run-xcb.sh started a window manager (without one no window need be active).
    static bool hasWindowManager() { return qEnvironmentVariable("PELAPAD_XCB_WM") == u"openbox"; }

    // Runs xdotool; its output, trimmed, or nothing when it failed.
    static std::optional<QString> xdotool(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    // One key with its modifiers, in xdotool's words ("ctrl+shift+F1").
    static QString keyName(const QKeySequence &sequence)
    {
        const QKeyCombination combination = sequence[0];
        QStringList parts;
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        if (modifiers & Qt::ControlModifier)
            parts << QStringLiteral("ctrl");
        if (modifiers & Qt::ShiftModifier)
            parts << QStringLiteral("shift");
        if (modifiers & Qt::AltModifier)
            parts << QStringLiteral("alt");
        const Qt::Key key = combination.key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
            parts << QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
        else if (key >= Qt::Key_A && key <= Qt::Key_Z)
            parts << QString(QChar(u'a' + (key - Qt::Key_A)));
        else
            parts << QKeySequence(key).toString();
        return parts.join(u'+');
    }
    static bool key(const QString &name)
    {
        return xdotool({ QStringLiteral("key"), name }).has_value();
    }
    static bool type(const QString &text)
    {
        return xdotool(
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text })
            .has_value();
    }
    // Moves the pointer (xdotool's --sync would wait for ever when it is there already).
    static bool pointAt(const QPoint &global)
    {
        return xdotool({ QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y()) })
            .has_value();
    }
    // Whether the window is a dialog (a message box, for one), by the type it gives the window
    // manager.
    static bool isDialog(const QString &window)
    {
        QProcess process;
        process.start(QStringLiteral("xprop"),
            { QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE") });
        return process.waitForFinished(30000)
            && process.readAllStandardOutput().contains("_NET_WM_WINDOW_TYPE_DIALOG");
    }
    static QString activeWindow()
    {
        return xdotool({ QStringLiteral("getactivewindow") }).value_or(QString());
    }
    static QString activeWindowName()
    {
        return xdotool({ QStringLiteral("getactivewindow"), QStringLiteral("getwindowname") })
            .value_or(QString());
    }
};

} // namespace pelapad::testing
