/*
 * Tests FormTimer as a command queue: a one-shot handler that disables the timer and records its
 * tag, a zero interval that holds back ticks until one is set, and a real tick delivered by an
 * event loop.
 */
#include "platform/timer/formtimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using pelapad::platform::FormTimer;

namespace {

// A one-shot command handler as the forms write them.
struct OneShot
{
    explicit OneShot(FormTimer &t)
        : timer(t)
    {
        // Because the handler disables the timer before reading the tag, a second fireForTest
        // returns false.
        QObject::connect(&timer, &FormTimer::Timer, [this] {
            timer.setEnabled(false);
            seen.push_back(timer.Tag());
        });
    }
    FormTimer &timer;
    QStringList seen;
};

} // namespace

TEST(FormTimer, OneShotHandlerRunsOnceWithItsTag)
{
    FormTimer timer(QStringLiteral("Timer1"), 1, false, nullptr);
    OneShot handler(timer);
    // A timer made disabled does not tick.
    EXPECT_FALSE(timer.fireForTest());
    timer.setTag(QStringLiteral("/home/a/b c.rtf"));
    timer.setEnabled(true);
    EXPECT_TRUE(timer.fireForTest());
    EXPECT_FALSE(timer.fireForTest());
    EXPECT_EQ(handler.seen, QStringList { QStringLiteral("/home/a/b c.rtf") });
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.objectName(), QStringLiteral("Timer1"));
}

TEST(FormTimer, ZeroIntervalNeverTicks)
{
    FormTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &FormTimer::Timer, [&] { ++ticks; });
    timer.setEnabled(true);
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.fireForTest());
    // Setting an interval while enabled arms the timer; the zero interval never cleared Enabled.
    timer.setInterval(500);
    EXPECT_TRUE(timer.fireForTest());
    EXPECT_TRUE(timer.Enabled()); // a repeating timer stays on
    EXPECT_EQ(ticks, 1);
}

TEST(FormTimer, TicksFromTheEventLoop)
{
    int argc = 1;
    char name[] = "timer_test";
    char *argv[] = { name, nullptr };
    // The QTimer needs an application and its event loop to deliver timeouts. A 1 ms interval
    // should fire well within the 5 s limit.
    QCoreApplication app(argc, argv);
    FormTimer timer(QStringLiteral("Timer2"), 1, false, nullptr);
    OneShot handler(timer);
    timer.setTag(QStringLiteral("1"));
    timer.setEnabled(true);
    QElapsedTimer clock;
    clock.start();
    // Each pass waits up to 50 ms for events. The loop stops at the first handled tick or after
    // 5000 ms.
    while (handler.seen.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(handler.seen, QStringList { QStringLiteral("1") });
}
