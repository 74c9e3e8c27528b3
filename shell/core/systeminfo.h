#pragma once

// "System Info" of the About window: the first system-information program of a short list
// that is installed, started with an argument list.

#include <QString>
#include <QStringList>

#include <functional>

namespace pelapad::platform {
class DialogPresenter;
class ProcessService;
}

namespace pelapad::shell {

inline constexpr char16_t kSysInfoUnavailable[] = u"System Information Is Unavailable At This Time";

// The programs looked for on PATH, in this order.
QStringList systemInfoPrograms();

// Full path of a program on PATH, or empty.
using ProgramFinder = std::function<QString(const QString &)>;
ProgramFinder pathFinder();

// The first listed program that is found, or empty.
QString findSystemInfoTool(const ProgramFinder &find);

// Starts the tool; when none is installed or it cannot be started, says so.
void StartSysInfo(platform::ProcessService &processes, platform::DialogPresenter &dialogs,
    const ProgramFinder &find = pathFinder());

} // namespace pelapad::shell
