/*
 * Finds the first installed program of a fixed list by asking a finder, which looks on PATH by
 * default, and starts it with an empty argument list. When nothing is found or the start fails,
 * the user gets a message box instead.
 */
#include "shell/core/systeminfo.h"

#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "platform/program/program.h"

#include <QStandardPaths>

namespace pelapad::shell {

QStringList systemInfoPrograms()
{
    return { QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor"), QStringLiteral("xfce4-taskmanager") };
}

ProgramFinder pathFinder()
{
    return [](const QString &name) { return QStandardPaths::findExecutable(name); };
}

QString findSystemInfoTool(const ProgramFinder &find)
{
    for (const QString &name : systemInfoPrograms()) {
        const QString path = find(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void StartSysInfo(platform::ProcessService &processes, platform::DialogPresenter &dialogs,
    const ProgramFinder &find)
{
    const QString tool = findSystemInfoTool(find);
    // A non-zero result from start counts as started; zero, like an empty tool path, falls through
    // to the message.
    if (!tool.isEmpty() && processes.start(tool, {}) != 0)
        return;
    dialogs.msgBox(QString::fromUtf16(kSysInfoUnavailable), platform::MsgButtons::OKOnly,
        platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
}

} // namespace pelapad::shell
