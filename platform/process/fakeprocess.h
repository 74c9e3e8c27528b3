#pragma once

// The process service tests use: records every start and end, starts nothing.

#include "platform/process/process.h"

#include <QList>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace pelapad::platform {

class FakeProcessService : public ProcessService
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
        bool detached = false;
        // Started with its standard output read line by line.
        bool readsLines = false;
        bool operator==(const Start &) const = default;
    };

    // Programs whose start fails, as a missing or broken program's would.
    void failStartOf(const QString &program) { m_failing.insert(program); }
    // Runs at each successful start, standing in for what the program does meanwhile.
    std::function<void(const Start &)> onStart;

    const QList<Start> &starts() const { return m_starts; }
    // Ids passed to end(), in order, 0 included.
    const QList<ProcessId> &ends() const { return m_ends; }
    // The id given by the last successful start (0 before any).
    ProcessId lastId() const { return m_next - 1; }

    ProcessId start(const QString &program, const QStringList &arguments,
        const QString &workingFolder = QString()) override;
    // Recorded as a start; the program's lines are the test's to write (writeLine).
    ProcessId startReadingLines(const QString &program, const QStringList &arguments,
        const QString &workingFolder, LineHandler onLine) override;
    // A line as the started program writes it on its standard output, while it runs.
    void writeLine(ProcessId id, const QByteArray &line);
    bool isRunning(ProcessId id) const override { return m_running.contains(id); }
    // Ended at once, ended running before this returns; with endsLater set, as a program that
    // takes its time to end, only at finishEnds(); with ignoresEnd set, as a program that ignores
    // the request and is killed at the time limit.
    void end(ProcessId id, Ended ended = {}) override;
    bool endsLater = false;
    bool ignoresEnd = false;
    void finishEnds();
    // Recorded as a start; onStart stands for the program's work, then runResult is returned
    // (a failing program gives a result that did not start).
    RunResult run(const QString &program, const QStringList &arguments,
        const QString &workingFolder, int timeoutMs) override;
    RunResult runResult { true, true, 0 };
    // Recorded as a start; onStart runs, then handOffResult is returned (a failing program gives
    // a result that did not start).
    HandOffResult handOff(
        const QString &program, const QStringList &arguments, int timeoutMs) override;
    HandOffResult handOffResult { true, false, 0 };
    // The process counts as finished once waited for.
    bool waitForEnd(ProcessId id, int timeoutMs) override;
    bool startDetached(const QString &program, const QStringList &arguments,
        const QString &workingFolder = QString()) override;
    // Ids waited for, in order.
    const QList<ProcessId> &waits() const { return m_waits; }

private:
    // Records a run; false when the program is one that fails.
    bool recordRun(const Start &start);

    QList<ProcessId> m_waits;
    QList<Start> m_starts;
    QList<ProcessId> m_ends;
    std::set<QString> m_failing;
    std::set<ProcessId> m_running;
    std::map<ProcessId, LineHandler> m_lineHandlers;
    std::vector<std::pair<ProcessId, Ended>> m_ending;
    ProcessId m_next = 1;
};

} // namespace pelapad::platform
