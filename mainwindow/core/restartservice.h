#pragma once

// Asking the desktop session to restart the computer: behind an interface so that tests record
// the request instead of making it.

namespace pelapad::mainwindow {

class RestartService
{
public:
    virtual ~RestartService() = default;
    virtual void requestRestart() = 0;
};

// "systemctl reboot", started detached with an argument list.
class SystemRestartService : public RestartService
{
public:
    void requestRestart() override;
};

} // namespace pelapad::mainwindow
