#pragma once

// The window manager's side of the activation, for desktop tests: where it has put the activation
// (the root window's _NET_ACTIVE_WINDOW) and every window it has made active over a while. The
// toolkit's own idea (QApplication::activeWindow()) takes the program's requests as granted.

#include "desktop.h"

#include "platform/windows/windowmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <functional>

namespace pelapad::testing {

// The window the window manager has made active, by the id xdotool gives it; empty for none.
inline QString activeOnServer()
{
    const xcb_window_t active = platform::wm::activeWindow();
    return active == XCB_NONE ? QString() : QString::number(active);
}

inline QString idOf(const QWidget *window)
{
    return QString::number(window->winId());
}

// Once the X server has answered, it has handled every request sent before (xdotool's input
// too), and the events it sent the program meanwhile are in the queue; they are handled here.
inline void roundTrip()
{
    platform::wm::roundTrip();
    QCoreApplication::processEvents();
}

// Every window the window manager makes active while it lives, in order, starting with the one
// active as it is made.
class ActivationLog
{
public:
    ActivationLog() { seen << activeOnServer(); }

    QStringList seen;
    // How often the window manager has set the activation since the log began. Each change is
    // read when the program gets to its notice, which a blocked or loaded program does late,
    // when the activation may have come back: the count holds what seen may have missed.
    int changes = 0;

    // Whether, over `settleMs` from now, the window manager made active none but `allowed`.
    bool onlyOver(const QStringList &allowed, int settleMs)
    {
        const qsizetype from = seen.size() - 1;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < settleMs) {
            QTest::qWait(10);
            if (others(allowed, from))
                return false;
        }
        roundTrip();
        return !others(allowed, from);
    }
    // Waits until `window` is active and nothing but `allowed` was made active meanwhile, then
    // watches that for `settleMs` more.
    bool comesToOnly(const QString &window, const QStringList &allowed, int settleMs)
    {
        const qsizetype from = seen.size() - 1;
        QStringList all = allowed;
        all << window;
        if (!QTest::qWaitFor(
                [&] { return others(all, from) || seen.constLast() == window; }, kWaitMs))
            return false;
        return !others(all, from) && onlyOver(all, settleMs);
    }
    // Watches for `settleMs`: false as soon as `window` is made active, or was since the start.
    bool neverActivates(const QString &window, int settleMs)
    {
        if (seen.contains(window)
            || QTest::qWaitFor([&] { return seen.contains(window); }, settleMs))
            return false;
        roundTrip();
        return !seen.contains(window);
    }
    QString describe() const { return seen.join(u" → "); }

private:
    bool others(const QStringList &allowed, qsizetype from) const
    {
        for (qsizetype i = std::max<qsizetype>(from, 0); i < seen.size(); ++i)
            if (!seen.at(i).isEmpty() && !allowed.contains(seen.at(i)))
                return true;
        return false;
    }

    void changed()
    {
        ++changes;
        const QString now = activeOnServer();
        if (seen.constLast() != now)
            seen << now;
    }

    platform::wm::ActiveWindowWatch m_watch { [this] { changed(); } };
};

// Counts the presses of the user's mouse that reach one native window of ours, before anything
// of the program (a lock's gate too) sees them.
class Presses : public QObject
{
public:
    explicit Presses(QWidget *window)
        : m_window(window->windowHandle())
    {
        if (m_window)
            m_window->installEventFilter(this);
    }
    ~Presses() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && event->spontaneous())
            ++count;
        return false;
    }

private:
    QPointer<QWindow> m_window;
};

} // namespace pelapad::testing
