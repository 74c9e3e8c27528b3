#pragma once

// The frame's Enabled as a counted lock: each window that needs the frame idle takes it and
// gives it back; the frame takes input again when the last one is returned.

#include <functional>

namespace pelapad::platform {

class WindowLock
{
public:
    explicit WindowLock(std::function<void(bool enabled)> apply)
        : m_apply(std::move(apply))
    { }

    void take()
    {
        if (m_count++ == 0)
            m_apply(false);
    }
    void release()
    {
        if (m_count == 0)
            return;
        if (--m_count == 0)
            m_apply(true);
    }
    bool enabled() const { return m_count == 0; }
    int holders() const { return m_count; }

private:
    std::function<void(bool)> m_apply;
    int m_count = 0;
};

} // namespace pelapad::platform
