#include "platform/process/fakeprocess.h"

namespace pelapad::platform {

ProcessService::ProcessId FakeProcessService::start(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    const Start start{program, arguments, workingFolder};
    m_starts.append(start);
    if (m_failing.contains(program))
        return 0;
    const ProcessId id = m_next++;
    m_running.insert(id);
    if (onStart)
        onStart(start);
    return id;
}

void FakeProcessService::end(ProcessId id)
{
    m_ends.append(id);
    m_running.erase(id);
}

ProcessService::RunResult FakeProcessService::run(const QString &program,
    const QStringList &arguments, const QString &workingFolder, int /*timeoutMs*/)
{
    const Start start{program, arguments, workingFolder};
    m_starts.append(start);
    if (m_failing.contains(program))
        return {};
    if (onStart)
        onStart(start);
    return runResult;
}

bool FakeProcessService::waitForEnd(ProcessId id, int /*timeoutMs*/)
{
    m_waits.append(id);
    m_running.erase(id);
    return true;
}

bool FakeProcessService::startDetached(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    Start start{program, arguments, workingFolder, true};
    m_starts.append(start);
    if (m_failing.contains(program))
        return false;
    if (onStart)
        onStart(start);
    return true;
}

} // namespace pelapad::platform
