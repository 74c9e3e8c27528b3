#include "platform/process/process.h"

#include <QProcess>

namespace pelapad::platform {

namespace {
constexpr int kStartWaitMs = 5000;
constexpr int kTerminateWaitMs = 3000;
constexpr int kKillWaitMs = 2000;
} // namespace

ProcessService::~ProcessService() = default;

QProcessService::QProcessService() = default;

QProcessService::~QProcessService()
{
    while (!m_processes.empty())
        end(m_processes.begin()->first);
}

ProcessService::ProcessId QProcessService::start(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    // Its output goes where ours goes, so that it never stalls on a full pipe.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    if (!process->waitForStarted(kStartWaitMs))
        return 0;
    const ProcessId id = m_next++;
    m_processes.emplace(id, std::move(process));
    return id;
}

bool QProcessService::isRunning(ProcessId id) const
{
    const auto found = m_processes.find(id);
    return found != m_processes.end() && found->second->state() != QProcess::NotRunning;
}

void QProcessService::end(ProcessId id)
{
    const auto found = m_processes.find(id);
    if (found == m_processes.end())
        return;
    QProcess &process = *found->second;
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(kTerminateWaitMs)) {
            process.kill();
            process.waitForFinished(kKillWaitMs);
        }
    }
    m_processes.erase(found);
}

ProcessService::RunResult QProcessService::run(const QString &program,
    const QStringList &arguments, const QString &workingFolder, int timeoutMs)
{
    RunResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kStartWaitMs))
        return result;
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(kKillWaitMs);
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}

bool QProcessService::waitForEnd(ProcessId id, int timeoutMs)
{
    const auto found = m_processes.find(id);
    if (found == m_processes.end() || found->second->state() == QProcess::NotRunning)
        return true;
    return found->second->waitForFinished(timeoutMs);
}

bool QProcessService::startDetached(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}

} // namespace pelapad::platform
