#include "platform/process/process.h"

#include <QProcess>
#include <QTimer>
#include <QVariant>

namespace pelapad::platform {

namespace {
constexpr int kStartWaitMs = 5000;
constexpr int kTerminateWaitMs = 3000;
constexpr int kKillWaitMs = 2000;
// Set on a process that was sent the kill at the time limit of its end. It may have ended of
// itself meanwhile, its end not yet read: only one that died of a signal was killed.
constexpr const char *kKillSent = "pelapadKillSent";

// Hand-offs that outlive the service that started them: destroying a QProcess would kill its
// program. Kept where they stay reachable for as long as the program runs, also past the
// destruction of statics, so that nothing ends them on the way out.
std::vector<QProcess *> &outliving()
{
    static auto *processes = new std::vector<QProcess *>;
    return *processes;
}

std::unique_ptr<QProcess> prepared(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    return process;
}

// Started with no input and its output discarded; nullptr when it could not be started.
std::unique_ptr<QProcess> startQuietly(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    std::unique_ptr<QProcess> process = prepared(program, arguments, workingFolder);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(kStartWaitMs))
        return nullptr;
    return process;
}
} // namespace

ProcessService::~ProcessService() = default;

QProcessService::QProcessService() = default;

QProcessService::~QProcessService()
{
    // The program is on its way out: what still runs is ended here and now.
    for (auto &[id, process] : m_processes) {
        QObject::disconnect(process.get(), nullptr, nullptr, nullptr);
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(kTerminateWaitMs)) {
            process->kill();
            process->waitForFinished(kKillWaitMs);
        }
    }
    m_processes.clear();
    for (QProcess *process : m_leftRunning) {
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        if (process->state() == QProcess::NotRunning || process->waitForFinished(100))
            delete process;
        else
            outliving().push_back(process);
    }
}

ProcessService::ProcessId QProcessService::start(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    // Its output goes where ours goes, so that it never stalls on a full pipe.
    return keep(prepared(program, arguments, workingFolder), false);
}

ProcessService::ProcessId QProcessService::keep(std::unique_ptr<QProcess> process, bool readOutput)
{
    process->setProcessChannelMode(
        readOutput ? QProcess::ForwardedErrorChannel : QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    if (!process->waitForStarted(kStartWaitMs))
        return 0;
    const ProcessId id = m_next++;
    m_processes.emplace(id, std::move(process));
    return id;
}

ProcessService::ProcessId QProcessService::startReadingLines(const QString &program,
    const QStringList &arguments, const QString &workingFolder, LineHandler onLine)
{
    std::unique_ptr<QProcess> process = prepared(program, arguments, workingFolder);
    QProcess *started = process.get();
    const ProcessId id = keep(std::move(process), true);
    if (id == 0)
        return 0;
    m_lines.emplace(id, Lines { std::move(onLine), {}, false });
    QObject::connect(
        started, &QProcess::readyReadStandardOutput, started, [this, id] { readLines(id, false); });
    return id;
}

void QProcessService::readLines(ProcessId id, bool finished)
{
    const auto process = m_processes.find(id);
    const auto lines = m_lines.find(id);
    if (process == m_processes.end() || lines == m_lines.end())
        return;
    Lines &reading = lines->second;
    QByteArray data = process->second->readAllStandardOutput();
    if (finished)
        data += '\n';
    qsizetype from = 0;
    for (qsizetype end = data.indexOf('\n'); end >= 0; end = data.indexOf('\n', from)) {
        const QByteArrayView piece = QByteArrayView(data).sliced(from, end - from);
        from = end + 1;
        const bool whole
            = !reading.dropping && reading.partial.size() + piece.size() <= kMaxLineLength;
        QByteArray line;
        if (whole)
            line = reading.partial.append(piece);
        reading.partial.clear();
        reading.dropping = false;
        // A last line cut off by the end is still a line; an end with nothing pending is none.
        if (whole && !(finished && from == data.size() && line.isEmpty()))
            reading.onLine(line);
    }
    if (reading.dropping)
        return;
    reading.partial += QByteArrayView(data).sliced(from);
    if (reading.partial.size() > kMaxLineLength) {
        reading.partial.clear();
        reading.dropping = true;
    }
}

bool QProcessService::isRunning(ProcessId id) const
{
    const auto found = m_processes.find(id);
    return found != m_processes.end() && found->second->state() != QProcess::NotRunning;
}

void QProcessService::end(ProcessId id, Ended ended)
{
    const auto found = m_processes.find(id);
    if (found == m_processes.end() || found->second->state() == QProcess::NotRunning) {
        this->ended(id, false);
        if (ended)
            ended(Ending::Ended);
        return;
    }
    QProcess *process = found->second.get();
    if (m_ending.insert(id).second) {
        QObject::connect(
            process, &QProcess::finished, process, [this, id] { this->ended(id, true); });
        // A program that ignores the request goes all the same.
        QTimer::singleShot(kEndLimitMs, process, [process] {
            if (process->state() == QProcess::NotRunning)
                return;
            process->setProperty(kKillSent, true);
            process->kill();
        });
        process->terminate();
    }
    if (ended)
        QObject::connect(process, &QProcess::finished, process,
            [process, ended = std::move(ended)](int, QProcess::ExitStatus status) {
                const bool killed
                    = status == QProcess::CrashExit && process->property(kKillSent).toBool();
                ended(killed ? Ending::Killed : Ending::Ended);
            });
}

void QProcessService::ended(ProcessId id, bool fromItsSignal)
{
    // What it wrote up to its end still counts.
    readLines(id, true);
    m_lines.erase(id);
    m_ending.erase(id);
    const auto found = m_processes.find(id);
    if (found == m_processes.end())
        return;
    // From its own signal it goes once that is over.
    if (fromItsSignal)
        found->second.release()->deleteLater();
    m_processes.erase(found);
}

ProcessService::RunResult QProcessService::run(const QString &program, const QStringList &arguments,
    const QString &workingFolder, int timeoutMs)
{
    RunResult result;
    const std::unique_ptr<QProcess> process = startQuietly(program, arguments, workingFolder);
    if (!process)
        return result;
    result.started = true;
    if (!process->waitForFinished(timeoutMs)) {
        process->kill();
        process->waitForFinished(kKillWaitMs);
        return result;
    }
    result.finished = process->exitStatus() == QProcess::NormalExit;
    result.exitCode = process->exitCode();
    return result;
}

ProcessService::HandOffResult QProcessService::handOff(
    const QString &program, const QStringList &arguments, int timeoutMs)
{
    HandOffResult result;
    std::unique_ptr<QProcess> process = startQuietly(program, arguments, QString());
    if (!process)
        return result;
    result.started = true;
    if (process->waitForFinished(timeoutMs)) {
        if (process->exitStatus() == QProcess::NormalExit)
            result.exitCode = process->exitCode();
        return result;
    }
    result.stillRunning = true;
    QProcess *running = process.release();
    m_leftRunning.push_back(running);
    QObject::connect(running, &QProcess::finished, running, [this, running] {
        std::erase(m_leftRunning, running);
        running->deleteLater();
    });
    return result;
}

bool QProcessService::waitForEnd(ProcessId id, int timeoutMs)
{
    const auto found = m_processes.find(id);
    if (found == m_processes.end())
        return true;
    // An end asked for already finishes through its own signal, which the wait sends.
    QProcess &process = *found->second;
    const bool ended
        = process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
    if (ended && !m_ending.contains(id)) {
        readLines(id, true);
        m_lines.erase(id);
    }
    return ended;
}

bool QProcessService::startDetached(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return prepared(program, arguments, workingFolder)->startDetached();
}

} // namespace pelapad::platform
