#include "platform/instance/singleinstance.h"

#include "platform/program/program.h"
#include "platform/settings/settings.h"
#include "tests/support/fileevents.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

class Instance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "instance_test";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        setSettingsRootForTesting(m_config.path() + u"/"_s);
        setExecutableFileNameForTesting(u"pelapad"_s);
        // The sockets live in this test's folder, for this process and the later starts alike.
        const QString runtime = m_config.filePath(u"run"_s);
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void TearDown() override
    {
        setSettingsRootForTesting({});
        setExecutableFileNameForTesting({});
    }

    // Starts a later instance with args and lets this one run until it has ended. waitMs, when
    // given, is the later start's wait for an answer.
    int secondStart(const QStringList &args, int waitMs = -1)
    {
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        if (waitMs >= 0)
            env.insert(u"INSTANCE_HELPER_WAIT_MS"_s, QString::number(waitMs));
        helper.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&helper, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit); // only against a hang
        helper.start(QString::fromUtf8(INSTANCE_HELPER), args);
        if (!helper.waitForStarted())
            return -1;
        m_helper = &helper;
        loop.exec();
        m_helper = nullptr;
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
            return -2;
        }
        return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -3;
    }

    static void processEventsUntil(const std::function<bool()> &condition)
    {
        const QDeadlineTimer guard(60000);
        while (!condition() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }

    // Later starts that each wait waitMs for an answer, started together while this instance
    // serves nothing (as one in the middle of a long job); their exit codes.
    std::vector<int> laterStartsWhileBusy(int count, int waitMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        env.insert(u"INSTANCE_HELPER_WAIT_MS"_s, QString::number(waitMs));
        std::vector<std::unique_ptr<QProcess>> helpers;
        for (int i = 0; i < count; ++i) {
            helpers.push_back(std::make_unique<QProcess>());
            helpers.back()->setProcessEnvironment(env);
            helpers.back()->start(
                QString::fromUtf8(INSTANCE_HELPER), { u"/d/late"_s + QString::number(i) });
        }
        std::vector<int> codes;
        for (const auto &helper : helpers) {
            const bool ended = helper->waitForFinished(60000);
            codes.push_back(!ended                                 ? -2
                    : helper->exitStatus() == QProcess::NormalExit ? helper->exitCode()
                                                                   : -3);
        }
        return codes;
    }

    // A start that runs as the instance when it finds none, as the program does.
    std::unique_ptr<QProcess> fullStart(const QString &line, int waitMs = kHandOffWaitMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        env.insert(u"INSTANCE_HELPER_SERVE"_s, u"1"_s);
        env.insert(u"INSTANCE_HELPER_WAIT_MS"_s, QString::number(waitMs));
        auto start = std::make_unique<QProcess>();
        start->setProcessEnvironment(env);
        start->start(QString::fromUtf8(INSTANCE_HELPER), { line });
        return start;
    }
    // What a start has printed so far.
    QByteArray &output(QProcess &start)
    {
        QByteArray &out = m_output[&start];
        out += start.readAllStandardOutput();
        return out;
    }
    bool serves(QProcess &start) { return output(start).startsWith("serving "); }

    // Waits until each start has ended or serves; checks that exactly one serves and every other
    // handed its line over, and that the one that serves has them all: its own and each handed
    // line once.
    void expectOneInstanceWithEveryLine(
        const std::vector<std::unique_ptr<QProcess>> &starts, const QStringList &lines)
    {
        processEventsUntil([&] {
            return std::all_of(starts.begin(), starts.end(), [this](const auto &start) {
                return start->state() == QProcess::NotRunning || serves(*start);
            });
        });
        QProcess *instance = nullptr;
        for (const auto &start : starts) {
            if (serves(*start)) {
                EXPECT_EQ(instance, nullptr) << "a second full instance";
                instance = start.get();
            } else {
                EXPECT_EQ(start->state(), QProcess::NotRunning);
                EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(start->exitCode(), 0) << "handed over and answered";
            }
        }
        ASSERT_NE(instance, nullptr);
        const auto taken = [&] {
            QStringList said;
            for (const QByteArray &line : output(*instance).split('\n')) {
                if (!line.isEmpty())
                    said << QString::fromUtf8(line.mid(line.indexOf(' ') + 1));
            }
            return said;
        };
        processEventsUntil([&] { return taken().size() >= lines.size(); });
        QStringList got = taken();
        QStringList expected = lines;
        got.sort();
        expected.sort();
        EXPECT_EQ(got.join(u' ').toStdString(), expected.join(u' ').toStdString());
        instance->closeWriteChannel();
        EXPECT_TRUE(instance->waitForFinished(60000));
    }

    QTemporaryDir m_config;
    QProcess *m_helper = nullptr;
    std::map<QProcess *, QByteArray> m_output;
};

// The connections that wait on (or were taken by) a server in the folder, as the system lists
// them (under the path the server was made at, which it then moved to its name).
int connectionsIn(const QString &folder)
{
    QFile table(u"/proc/net/unix"_s);
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    // Num RefCount Protocol Flags Type St Inode Path. St: 01 the listening socket, 02 one in its
    // queue, 03 one taken from there.
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 8 && (fields[5] == "02" || fields[5] == "03")
            && fields[7].startsWith(QFile::encodeName(folder + u'/')))
            ++count;
    }
    return count;
}

} // namespace

TEST_F(Instance, ServerStoresItsIdWhereTheNextStartLooks)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    EXPECT_FALSE(server.id().isEmpty());
    EXPECT_NE(server.id(), u"0"_s);
    EXPECT_EQ(readSetting(keys::InstanceHWnd), server.id());
}

TEST_F(Instance, LaterStartIsAnsweredBeforeItsCommandLineIsHandled)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    bool laterStartEnded = false;
    QObject::connect(
        &server, &InstanceServer::InstanceMessage, [&](const QString &line, bool promised) {
            EXPECT_FALSE(promised) << "answered in time";
            received << line;
            // Opening a file runs event loops; this one lasts until the later start has gone,
            // which it can only do once answered.
            if (m_helper && m_helper->state() != QProcess::NotRunning) {
                QEventLoop loop;
                QObject::connect(m_helper, &QProcess::finished, &loop, &QEventLoop::quit);
                QTimer::singleShot(60000, &loop, &QEventLoop::quit); // only against a hang
                loop.exec();
            }
            laterStartEnded = !m_helper || m_helper->state() == QProcess::NotRunning;
        });
    // The command line arrives whole: quotes inside a name and a long path are the name's own.
    const QString longPath = u"/home/u/"_s + QString(300, u'd') + u"/\"letter\" one.rtf"_s;
    EXPECT_EQ(secondStart({ longPath }), 0);
    // The later start may end before its confirmation is read here.
    processEventsUntil([&] { return !received.isEmpty(); });
    ASSERT_EQ(received, QStringList { longPath });
    EXPECT_TRUE(laterStartEnded);

    EXPECT_EQ(secondStart({}), 0);
    processEventsUntil([&] { return received.size() == 2; });
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[1], QString());
}

// A copy that ends may never run its event loop again: the command lines it answered and has not
// yet handed on come back from stop(), and from then on it answers no later start, which then
// runs as the instance itself.
TEST_F(Instance, AnEndingInstanceHandsOnWhatItAnsweredAndTakesNothingMore)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    QObject::connect(&server, &InstanceServer::InstanceMessage,
        [&](const QString &line, bool) { received << line; });
    // The calls queued to hand the lines on never run, as after the program's quit().
    struct NeverRun : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            return event->type() == QEvent::MetaCall;
        }
    } neverRun;
    server.installEventFilter(&neverRun);
    EXPECT_EQ(secondStart({ u"/d/a.rtf"_s }), 0);
    EXPECT_EQ(secondStart({ u"/d/b.rtf"_s }), 0);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(server.stop(), (QStringList { u"/d/a.rtf"_s, u"/d/b.rtf"_s }));

    const auto start = fullStart(u"/d/c.rtf"_s);
    processEventsUntil([&] { return serves(*start) || start->state() == QProcess::NotRunning; });
    EXPECT_EQ(output(*start), "serving /d/c.rtf\n");
    start->closeWriteChannel();
    EXPECT_TRUE(start->waitForFinished(60000));
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(Instance, NoAnswerInTimeIsBusyAndTheFileIsTakenOnceTheInstanceIsFree)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    QObject::connect(
        &server, &InstanceServer::InstanceMessage, [&](const QString &line, bool promised) {
            received << line + (promised ? u"*"_s : u""_s);
        });
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
    // Long enough to connect and write on a loaded machine; the answer never comes.
    env.insert(u"INSTANCE_HELPER_WAIT_MS"_s, u"3000"_s);
    helper.setProcessEnvironment(env);
    helper.start(QString::fromUtf8(INSTANCE_HELPER), { u"/d/late.rtf"_s });
    // This instance serves nothing meanwhile, as one in the middle of a long job.
    ASSERT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 4);
    EXPECT_TRUE(received.isEmpty());

    // Free again, it reads what the later start left behind, knowing that its user was told that
    // the file opens now.
    processEventsUntil([&] { return !received.isEmpty(); });
    EXPECT_EQ(received, QStringList { u"/d/late.rtf*"_s });
}

TEST_F(Instance, ManyLaterStartsAgainstABusyInstanceWaitForItAndAreAllTaken)
{
    InstanceServer server;
    ASSERT_TRUE(server.start());
    QStringList received;
    QObject::connect(
        &server, &InstanceServer::InstanceMessage, [&](const QString &line, bool promised) {
            if (promised)
                received << line;
        });
    const int count = 60;
    // Long enough for each of 60 starts on a loaded machine to connect and write its line: one
    // that cannot is rightly told that nothing was handed over.
    const std::vector<int> codes = laterStartsWhileBusy(count, 5000);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 4), count)
        << "each one is told to wait; codes: " << ::testing::PrintToString(codes);
    processEventsUntil([&] { return received.size() == count; });
    EXPECT_EQ(received.size(), count);
}

TEST_F(Instance, AnInstanceWithAFullQueueIsBusyNotGone)
{
    // A queue of one, full at once: the later starts beyond it are refused by the system until
    // the instance takes connections again. Those that got into the queue sent their files and
    // are told to wait; the others sent nothing and are told so.
    const QString id = QString::number(QCoreApplication::applicationPid() * 100 + 99);
    QLocalServer busy;
    busy.setSocketOptions(QLocalServer::UserAccessOption);
    busy.setListenBacklogSize(1);
    ASSERT_TRUE(busy.listen(instanceServerName(id)));
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, id));
    const std::vector<int> codes = laterStartsWhileBusy(6, 1000);
    const auto sent = std::count(codes.begin(), codes.end(), 4);
    const auto notSent = std::count(codes.begin(), codes.end(), 6);
    EXPECT_EQ(sent + notSent, 6) << "none runs as a full instance";
    EXPECT_GE(notSent, 1) << "no start beyond the queue is promised what it never sent";
}

TEST_F(Instance, NoStoredIdOrADeadOneMeansNoInstanceRuns)
{
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3); // never stored: "0"
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, u"0"_s));
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
    {
        InstanceServer gone;
        ASSERT_TRUE(gone.start());
    }
    EXPECT_NE(readSetting(keys::InstanceHWnd), u"0"_s);
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, u"garbage"_s));
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);

    // The socket of a run that crashed: the file is there, nobody listens on it.
    const QString id = QString::number(QCoreApplication::applicationPid() * 100 + 98);
    const QByteArray path = QFile::encodeName(instanceServerName(id));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(instanceServerName(id)));
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, id));
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
}

TEST_F(Instance, OneLockForEachSettingsStore)
{
    using Result = InstanceLock::Result;
    InstanceLock first;
    InstanceLock second;
    EXPECT_EQ(first.tryLock(), Result::Taken);
    EXPECT_EQ(first.tryLock(), Result::Taken);
    EXPECT_EQ(second.tryLock(), Result::HeldElsewhere);
    EXPECT_FALSE(second.isHeld());
    {
        // Starts with settings of their own (another config folder) have a lock of their own.
        setSettingsRootForTesting(m_config.filePath(u"other"_s) + u"/"_s);
        InstanceLock other;
        EXPECT_EQ(other.tryLock(), Result::Taken);
        setSettingsRootForTesting(m_config.path() + u"/"_s);
    }
    first.unlock();
    EXPECT_EQ(second.tryLock(), Result::Taken);
    second.unlock();

    // No lock can be made (a folder with something in it in its place; an empty one goes, as
    // from any lock's name): every start runs on its own, as before there was a lock.
    ASSERT_TRUE(QFile::remove(instanceLockName()));
    ASSERT_TRUE(QDir().mkpath(instanceLockName() + u"/kept"_s));
    InstanceLock none;
    EXPECT_EQ(none.tryLock(), Result::Unavailable);
    EXPECT_EQ(secondStart({ u"/tmp/a.rtf"_s }), 3);
}

TEST_F(Instance, AStartWaitsForTheStartThatHoldsTheLockToListen)
{
    // As a copy between taking the lock and listening: the stored id is not yet its own.
    InstanceLock lock;
    ASSERT_EQ(lock.tryLock(), InstanceLock::Result::Taken);
    ASSERT_TRUE(writeSetting(keys::InstanceHWnd, u"0"_s));
    EXPECT_EQ(secondStart({ u"/d/early.rtf"_s }, 300), 6)
        << "not a full instance, and told that nothing was sent";

    // It listens only once the next start has found no one listening and tried the lock, so
    // that start is waiting however loaded the machine; it hands its file over then. Its wait is
    // long, as the load may keep this process from answering for many seconds.
    InstanceServer server;
    QStringList received;
    QObject::connect(&server, &InstanceServer::InstanceMessage,
        [&](const QString &line, bool) { received << line; });
    const QFileInfo lockFile(instanceLockName());
    pelapad::testing::FileEvents lockEvents(lockFile.absolutePath(), lockFile.fileName());
    ASSERT_TRUE(lockEvents.isValid());
    QTimer lockTried;
    lockTried.setInterval(10);
    QObject::connect(&lockTried, &QTimer::timeout, [&] {
        if (lockEvents.opens() == 0)
            return;
        lockTried.stop();
        EXPECT_TRUE(server.start());
    });
    lockTried.start();
    EXPECT_EQ(secondStart({ u"/d/late.rtf"_s }, 30000), 0);
    EXPECT_FALSE(lockTried.isActive()) << "the start never tried the lock";
    processEventsUntil([&] { return !received.isEmpty(); });
    EXPECT_EQ(received, QStringList { u"/d/late.rtf"_s });
}

TEST_F(Instance, StartsThatRaceWithNoInstanceRunningLeaveOneThatTakesEveryFile)
{
    QStringList lines;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 20; ++i) {
        lines << u"/d/race"_s + QString::number(i);
        starts.push_back(fullStart(lines.back()));
    }
    expectOneInstanceWithEveryLine(starts, lines);
}

TEST_F(Instance, StartsWaitingOnAKilledInstanceHandTheirFilesToOneNewInstance)
{
    const std::unique_ptr<QProcess> killed = fullStart(u"/d/first"_s);
    processEventsUntil([&] { return serves(*killed); });
    ASSERT_TRUE(serves(*killed));
    const QString runtime = m_config.filePath(u"run"_s);
    // Stopped, it answers no one: each later start has sent its file and waits.
    ASSERT_EQ(::kill(pid_t(killed->processId()), SIGSTOP), 0);
    const int count = 60;
    QStringList lines;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < count; ++i) {
        lines << u"/d/late"_s + QString::number(i);
        starts.push_back(fullStart(lines.back(), 60000));
    }
    processEventsUntil([&] { return connectionsIn(runtime) >= count; });
    ASSERT_EQ(connectionsIn(runtime), count);
    ASSERT_EQ(::kill(pid_t(killed->processId()), SIGKILL), 0);
    ASSERT_TRUE(killed->waitForFinished(60000));
    expectOneInstanceWithEveryLine(starts, lines);
}
