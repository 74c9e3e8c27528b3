/*
 * Checks that WindowLock disables on the first take, enables only when the last holder releases,
 * and ignores an extra release.
 */
#include "platform/windows/windowlock.h"

#include <gtest/gtest.h>

#include <vector>

using pelapad::platform::WindowLock;

TEST(WindowLock, CountsItsHolders)
{
    std::vector<bool> applied;
    WindowLock lock([&](bool enabled) { applied.push_back(enabled); });
    lock.take();
    lock.take();
    lock.release();
    EXPECT_FALSE(lock.enabled());
    lock.release();
    EXPECT_TRUE(lock.enabled());
    lock.release(); // one too many changes nothing
    // Only the two transitions reach the callback.
    EXPECT_EQ(applied, (std::vector<bool> { false, true }));
}
