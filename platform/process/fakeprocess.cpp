/*
 * Fakes process control for tests: every start, run, hand-off and detached start is appended to
 * one list before the failing set is checked, so failed attempts are recorded too. Only start()
 * and startReadingLines() hand out ids, from a counter beginning at 1, and those ids count as
 * running until end(), finishEnds() or waitForEnd() removes them.
 */
#include "platform/process/fakeprocess.h"

namespace pelapad::platform {

ProcessService::ProcessId FakeProcessService::start(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    const Start start { program, arguments, workingFolder };
    m_starts.append(start);
    // A failing start returns 0 and uses up no id, so lastId() still names the previous successful
    // start.
    if (m_failing.contains(program))
        return 0;
    const ProcessId id = m_next++;
    m_running.insert(id);
    if (onStart)
        onStart(start);
    return id;
}

ProcessService::ProcessId FakeProcessService::startReadingLines(const QString &program,
    const QStringList &arguments, const QString &workingFolder, LineHandler onLine)
{
    const Start start { program, arguments, workingFolder, false, true };
    m_starts.append(start);
    if (m_failing.contains(program))
        return 0;
    const ProcessId id = m_next++;
    m_running.insert(id);
    m_lineHandlers[id] = std::move(onLine);
    if (onStart)
        onStart(start);
    return id;
}

void FakeProcessService::writeLine(ProcessId id, const QByteArray &line)
{
    const auto found = m_lineHandlers.find(id);
    // A line written after end() or waitForEnd() is dropped: its handler stays in the map, but the
    // id has left the running set.
    if (found != m_lineHandlers.end() && m_running.contains(id))
        found->second(line);
}

void FakeProcessService::end(ProcessId id, Ended ended)
{
    m_ends.append(id);
    if (endsLater && m_running.contains(id)) {
        m_ending.emplace_back(id, std::move(ended));
        return;
    }
    // Killed only for a running id, so a second end() of the same id reports Ended.
    const bool killed = ignoresEnd && m_running.contains(id);
    m_running.erase(id);
    if (ended)
        ended(killed ? Ending::Killed : Ending::Ended);
}

void FakeProcessService::finishEnds()
{
    // The pending list is emptied before any callback runs, so an end() made from a callback
    // queues for the next finishEnds() instead of joining this loop.
    for (auto &[id, ended] : std::exchange(m_ending, {})) {
        m_running.erase(id);
        if (ended)
            ended(ignoresEnd ? Ending::Killed : Ending::Ended);
    }
}

bool FakeProcessService::recordRun(const Start &start)
{
    m_starts.append(start);
    if (m_failing.contains(start.program))
        return false;
    if (onStart)
        onStart(start);
    return true;
}

ProcessService::RunResult FakeProcessService::run(const QString &program,
    const QStringList &arguments, const QString &workingFolder, int /*timeoutMs*/)
{
    // timeoutMs goes unused; a failing program gives a default RunResult, which counts as not
    // started.
    return recordRun({ program, arguments, workingFolder }) ? runResult : RunResult {};
}

ProcessService::HandOffResult FakeProcessService::handOff(
    const QString &program, const QStringList &arguments, int /*timeoutMs*/)
{
    return recordRun({ program, arguments, QString() }) ? handOffResult : HandOffResult {};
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
    Start start { program, arguments, workingFolder, true };
    m_starts.append(start);
    if (m_failing.contains(program))
        return false;
    if (onStart)
        onStart(start);
    return true;
}

} // namespace pelapad::platform
