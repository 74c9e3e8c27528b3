#pragma once

// What the desktop tests of locked windows share: finding a shown window, counting what reaches
// one, clicking the frame where no window covers it, and the window manager's stacking order.

#include "desktop.h"
#include "tests/support/placed.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pelapad::testing {

inline QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Counts what reaches one window: its activations, closes, the presses on its native window
// (also while it is locked) and the keys typed into it.
struct Watch : QObject
{
    QPointer<QWidget> window;
    int activations = 0;
    int keys = 0;
    int closes = 0;
    int presses = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && window && window->windowHandle()
            && watched == window->windowHandle())
            ++presses;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !window || widget->window() != window)
            return false;
        if (event->type() == QEvent::WindowActivate && widget == window)
            ++activations;
        else if (event->type() == QEvent::Close && widget == window)
            ++closes;
        else if (event->type() == QEvent::KeyPress)
            ++keys;
        return false;
    }
};

// A point of the frame that the window does not cover, in screen pixels.
inline QPoint bareFramePoint(const QWidget *frame, const QWidget *window)
{
    const QRect area = frame->geometry();
    for (const QPoint &p : { area.bottomLeft() + QPoint(40, -60),
             area.bottomRight() + QPoint(-40, -60), area.topRight() + QPoint(-40, 120) }) {
        if (!window->frameGeometry().contains(p))
            return p;
    }
    return area.bottomLeft() + QPoint(40, -60);
}

inline bool clickAt(const QPoint &p)
{
    return Desktop::pointAt(p)
        && Desktop::xdotool({ QStringLiteral("click"), QStringLiteral("1") }).has_value();
}

// The program's windows from the bottom of the window manager's stack to its top.
inline QStringList stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    if (!xprop.waitForFinished(30000))
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QStringList ids;
    for (const QString &id : line.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
        ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return ids;
}

// By the windows' ids, as xdotool gives them: a window of another program too.
inline bool above(const QString &upper, const QString &lower)
{
    const QStringList order = stacking();
    const qsizetype up = order.indexOf(upper);
    const qsizetype down = order.indexOf(lower);
    return up >= 0 && down >= 0 && up > down;
}

inline bool above(const QWidget *upper, const QWidget *lower)
{
    return above(QString::number(upper->winId()), QString::number(lower->winId()));
}

// A window of another program, active once started, until it goes with the object.
struct OtherProgram
{
    QProcess process;
    QString window;

    bool start(const QString &title = QStringLiteral("Another program"))
    {
        process.start(QStringLiteral("xmessage"), { QStringLiteral("-title"), title, title });
        return shows(title) && activate();
    }
    // One that tells each key that reaches it (xev), not made active.
    bool startTakingKeys(const QString &title = QStringLiteral("Keys of another program"))
    {
        process.start(QStringLiteral("xev"),
            { QStringLiteral("-name"), title, QStringLiteral("-event"),
                QStringLiteral("keyboard") });
        return shows(title);
    }
    // Whether a press of that key (an X keysym name: "q") has reached it.
    bool gotKey(const QString &keysym)
    {
        m_told += process.readAllStandardOutput();
        return m_told.contains("KeyPress") && m_told.contains(", " + keysym.toLatin1() + "),");
    }
    bool shows(const QString &title)
    {
        if (!process.waitForStarted(30000))
            return false;
        const auto found = Desktop::xdotool(
            { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("^") + title + QStringLiteral("$") });
        window = found ? found->section(u'\n', 0, 0) : QString();
        return !window.isEmpty();
    }
    bool activate() const
    {
        return Desktop::xdotool(
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window })
            .has_value();
    }
    // Whether its window is above ours in the window manager's stack.
    bool isAbove(const QWidget *ours) const
    {
        const QStringList order = stacking();
        const qsizetype mine = order.indexOf(QString::number(ours->winId()));
        const qsizetype its = order.indexOf(window);
        return mine >= 0 && its >= 0 && its > mine;
    }
    ~OtherProgram()
    {
        process.kill();
        process.waitForFinished(30000);
    }

private:
    QByteArray m_told;
};

} // namespace pelapad::testing
