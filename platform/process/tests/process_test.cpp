#include "platform/process/fakeprocess.h"
#include "platform/process/process.h"

#include <optional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

// An end goes on from the event loop, which must be there before the processes it watches start.
struct EventLoop
{
    int argc = 1;
    char name[13] = "process_test";
    char *argv[2] = { name, nullptr };
    QCoreApplication app { argc, argv };

    // Ends the process and runs the event loop until the service says it ended, and how; none
    // past 30 s.
    static std::optional<ProcessService::Ending> end(
        ProcessService &service, ProcessService::ProcessId id)
    {
        QEventLoop loop;
        std::optional<ProcessService::Ending> ended;
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        service.end(id, [&](ProcessService::Ending how) {
            ended = how;
            loop.quit();
        });
        if (!ended)
            loop.exec();
        return ended;
    }
};

} // namespace

TEST(QProcessService, ArgumentsArriveWholeWithoutAShell)
{
    QTemporaryDir dir;
    QProcessService service;
    // The argument's blank, quote and semicolon would split or run something under a shell.
    const auto id = service.start(u"/bin/sh"_s,
        { u"-c"_s, u"printf '%s' \"$1\" > out.txt"_s, u"sh"_s, u"a b\";touch hacked"_s },
        dir.path());
    ASSERT_NE(id, 0);
    ASSERT_TRUE(service.waitForEnd(id, 30000));
    QFile out(dir.filePath(u"out.txt"_s));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("a b\";touch hacked"));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"hacked"_s)));
}

TEST(QProcessService, MissingProgramGivesNoProcess)
{
    QProcessService service;
    EXPECT_EQ(service.start(u"/nonexistent/Plugin.sdll"_s, { u"Pelapad_1.0"_s }), 0);
    EXPECT_FALSE(service.isRunning(0));
    std::optional<ProcessService::Ending> ended;
    service.end(0, [&ended](ProcessService::Ending how) { ended = how; });
    EXPECT_EQ(ended, ProcessService::Ending::Ended);
}

TEST(QProcessService, EndStopsARunningProgram)
{
    EventLoop events;
    QProcessService service;
    const auto id = service.start(u"sleep"_s, { u"60"_s });
    ASSERT_NE(id, 0);
    EXPECT_TRUE(service.isRunning(id));
    EXPECT_EQ(EventLoop::end(service, id), ProcessService::Ending::Ended);
    EXPECT_FALSE(service.isRunning(id));
    // A second end is no error, and says at once that it has ended.
    std::optional<ProcessService::Ending> ended;
    service.end(id, [&ended](ProcessService::Ending how) { ended = how; });
    EXPECT_EQ(ended, ProcessService::Ending::Ended);
}

TEST(QProcessService, EndKillsAProgramThatIgnoresTheRequest)
{
    EventLoop events;
    QTemporaryDir dir;
    QProcessService service;
    // The child says it is ready only once it ignores the request, so that the request can never
    // arrive first and end it the gentle way.
    const auto id = service.start(
        u"/bin/sh"_s, { u"-c"_s, u"trap '' TERM; : > ready; exec sleep 60"_s }, dir.path());
    ASSERT_NE(id, 0);
    const QString ready = dir.filePath(u"ready"_s);
    for (int i = 0; i < 3000 && !QFile::exists(ready); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(ready));
    // Nobody waits for it: the end returns at once, and the program is killed later, which both
    // callers are told.
    std::optional<ProcessService::Ending> ended;
    QElapsedTimer clock;
    clock.start();
    service.end(id, [&ended](ProcessService::Ending how) { ended = how; });
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(service.isRunning(id));
    EXPECT_EQ(EventLoop::end(service, id), ProcessService::Ending::Killed);
    EXPECT_EQ(ended, ProcessService::Ending::Killed);
    EXPECT_FALSE(service.isRunning(id));
}

// How a program asked to end goes at the time limit, with the limit and the program's own end
// both due when the event loop next runs, as on a loaded machine.
struct AtTheLimit
{
    const char *name;
    // Ignores the request; says it is ready, its id in "pid"; ends of itself once "go" exists,
    // or never.
    const char *script;
    ProcessService::Ending ending;
};

void PrintTo(const AtTheLimit &row, std::ostream *out)
{
    *out << row.name;
}

class EndAtTheLimit : public testing::TestWithParam<AtTheLimit>
{
};

TEST_P(EndAtTheLimit, IsJudgedByHowTheProgramWent)
{
    // The toolkit's own event dispatcher, which can be told to fire due timers and leave what
    // came on sockets (a program's end) for later: the order in which the limit and an end that
    // came just then may meet the service.
    const QByteArray dispatcher = qgetenv("QT_NO_GLIB");
    qputenv("QT_NO_GLIB", "1");
    EventLoop events;
    if (dispatcher.isNull())
        qunsetenv("QT_NO_GLIB");
    else
        qputenv("QT_NO_GLIB", dispatcher);
    QTemporaryDir dir;
    QProcessService service;
    const auto id = service.start(
        u"/bin/sh"_s, { u"-c"_s, QString::fromLatin1(GetParam().script) }, dir.path());
    ASSERT_NE(id, 0);
    const QString ready = dir.filePath(u"ready"_s);
    for (int i = 0; i < 3000 && !QFile::exists(ready); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(ready));
    QFile pidFile(dir.filePath(u"pid"_s));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const QByteArray pid = pidFile.readAll().trimmed();
    // Gone: a zombie, or reaped already by the toolkit's handler of the system's signal, its end
    // not yet read by the service all the same.
    const auto exited = [&pid] {
        QFile stat(u"/proc/"_s + QString::fromLatin1(pid) + u"/stat"_s);
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        const qsizetype name = line.lastIndexOf(')');
        return name > 0 && line.mid(name + 2, 1) == "Z";
    };

    QEventLoop loop;
    std::optional<ProcessService::Ending> ended;
    service.end(id, [&](ProcessService::Ending how) {
        ended = how;
        loop.quit();
    });
    // A coarse timer, as the limit's is, may come up to a twentieth of its time late.
    QDeadlineTimer limit(QProcessService::kEndLimitMs * 11 / 10);
    QFile(dir.filePath(u"go"_s)).open(QIODevice::WriteOnly);
    // The event loop is held until the limit is due, and a program that ends of itself has ended.
    const bool endsOfItself = GetParam().ending == ProcessService::Ending::Ended;
    QDeadlineTimer patience(30000);
    while (!patience.hasExpired() && (!limit.hasExpired() || (endsOfItself && !exited())))
        QThread::msleep(10);
    ASSERT_TRUE(!endsOfItself || exited());
    // The limit fires first, while the program's end is still unread.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ended, GetParam().ending);
    EXPECT_FALSE(service.isRunning(id));
}

INSTANTIATE_TEST_SUITE_P(QProcessService, EndAtTheLimit,
    testing::Values(AtTheLimit { "StillRunningIsKilled",
                        "trap '' TERM; echo $$ > pid; : > ready; exec sleep 60",
                        ProcessService::Ending::Killed },
        AtTheLimit { "EndedOfItselfEnded",
            "trap '' TERM; echo $$ > pid; : > ready; "
            "while [ ! -e go ]; do sleep 0.01; done; exit 3",
            ProcessService::Ending::Ended }),
    [](const testing::TestParamInfo<AtTheLimit> &row) { return std::string(row.param.name); });

TEST(QProcessService, WaitForEndAndDetachedStarts)
{
    QTemporaryDir dir;
    QProcessService service;
    const auto id = service.start(u"/bin/sh"_s, { u"-c"_s, u": > waited"_s }, dir.path());
    ASSERT_NE(id, 0);
    EXPECT_TRUE(service.waitForEnd(id, 30000));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"waited"_s)));
    EXPECT_TRUE(service.waitForEnd(0, 0));

    // A detached program outlives the service that started it.
    {
        QProcessService detaching;
        ASSERT_TRUE(detaching.startDetached(
            u"/bin/sh"_s, { u"-c"_s, u"sleep 0.2; : > detached"_s }, dir.path()));
    }
    const QString detached = dir.filePath(u"detached"_s);
    for (int i = 0; i < 3000 && !QFile::exists(detached); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(detached));
    EXPECT_FALSE(service.startDetached(u"/nonexistent/pelapad"_s, {}));
}

TEST(QProcessService, ReadsTheLinesAProgramWritesUpToItsEnd)
{
    EventLoop events;
    QTemporaryDir dir;
    QProcessService service;
    QList<QByteArray> lines;
    // A line past the limit goes whole, also when it comes in pieces; the last line needs no break.
    const QString script = u"printf 'window 12\\n'; head -c 3000 /dev/zero | tr '\\0' x; "
                           "printf '\\n\\nactive 1\\n'; head -c 1025 /dev/zero | tr '\\0' y; "
                           "printf '\\nlast'"_s;
    const auto id = service.startReadingLines(u"/bin/sh"_s, { u"-c"_s, script }, dir.path(),
        [&lines](const QByteArray &line) { lines << line; });
    ASSERT_NE(id, 0);
    ASSERT_TRUE(service.waitForEnd(id, 30000));
    EXPECT_EQ(lines, (QList<QByteArray> { "window 12", "", "active 1", "last" }));
    service.end(id);
    EXPECT_EQ(lines.size(), 4);

    // Ended by the service: what it wrote before is still read.
    lines.clear();
    const auto running = service.startReadingLines(u"/bin/sh"_s,
        { u"-c"_s, u"printf 'active 0\\n'; : > ready; exec sleep 60"_s }, dir.path(),
        [&lines](const QByteArray &line) { lines << line; });
    ASSERT_NE(running, 0);
    const QString ready = dir.filePath(u"ready"_s);
    for (int i = 0; i < 3000 && !QFile::exists(ready); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(ready));
    EXPECT_TRUE(EventLoop::end(service, running));
    EXPECT_FALSE(service.isRunning(running));
    EXPECT_EQ(lines, QList<QByteArray> { "active 0" });
    EXPECT_EQ(service.startReadingLines(u"/nonexistent/Plugin.sdll"_s, {}, {}, {}), 0);
}

TEST(FakeProcessService, HandsTheTestsLinesToAProgramThatReadsThem)
{
    FakeProcessService fake;
    QList<QByteArray> lines;
    const auto id = fake.startReadingLines(u"/p/Romakan.sdll"_s, { u"Pelapad_1.0"_s }, u"/p"_s,
        [&lines](const QByteArray &line) { lines << line; });
    EXPECT_EQ(fake.starts().value(0),
        (FakeProcessService::Start {
            u"/p/Romakan.sdll"_s, { u"Pelapad_1.0"_s }, u"/p"_s, false, true }));
    fake.writeLine(id, "window 5");
    fake.end(id);
    fake.writeLine(id, "active 1");
    EXPECT_EQ(lines, QList<QByteArray> { "window 5" });
}

TEST(FakeProcessService, RecordsStartsAndEndsAndFailsOnRequest)
{
    FakeProcessService fake;
    fake.failStartOf(u"/p/Broken.sdll"_s);
    EXPECT_EQ(fake.start(u"/p/Broken.sdll"_s, { u"x"_s }), 0);
    const auto id = fake.start(u"/p/Tembar.sdll"_s, { u"Pelapad_1.0"_s }, u"/p"_s);
    EXPECT_EQ(id, fake.lastId());
    EXPECT_TRUE(fake.isRunning(id));
    std::optional<ProcessService::Ending> ended;
    fake.end(id, [&ended](ProcessService::Ending how) { ended = how; });
    EXPECT_EQ(ended, ProcessService::Ending::Ended);
    EXPECT_FALSE(fake.isRunning(id));
    ASSERT_EQ(fake.starts().size(), 2);
    EXPECT_EQ(fake.starts()[1],
        (FakeProcessService::Start { u"/p/Tembar.sdll"_s, { u"Pelapad_1.0"_s }, u"/p"_s }));
    EXPECT_EQ(fake.ends(), QList<ProcessService::ProcessId> { id });
}

TEST(QProcessService, RunWaitsForTheExitCodeAndKillsPastTheLimit)
{
    QProcessService service;
    const auto done = service.run(u"/bin/sh"_s, { u"-c"_s, u"exit 3"_s }, QString(), 10000);
    EXPECT_TRUE(done.started);
    EXPECT_TRUE(done.finished);
    EXPECT_EQ(done.exitCode, 3);
    EXPECT_FALSE(done.ok());

    const auto late = service.run(u"sleep"_s, { u"60"_s }, QString(), 200);
    EXPECT_TRUE(late.started);
    EXPECT_FALSE(late.finished);

    EXPECT_FALSE(service.run(u"/nonexistent/soffice"_s, {}, QString(), 1000).started);
}

TEST(QProcessService, AHandOffGivesTheExitStatusOrLeavesAProgramThatGoesOnRunning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessService service;
    const auto refused = service.handOff(u"/bin/sh"_s, { u"-c"_s, u"exit 3"_s }, 10000);
    EXPECT_TRUE(refused.started);
    EXPECT_FALSE(refused.stillRunning);
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(service.handOff(u"/bin/sh"_s, { u"-c"_s, u"exit 0"_s }, 10000).ok());
    const auto crashed = service.handOff(u"/bin/sh"_s, { u"-c"_s, u"kill -KILL $$"_s }, 10000);
    EXPECT_FALSE(crashed.ok());
    EXPECT_FALSE(service.handOff(u"/nonexistent/xdg-open"_s, {}, 1000).started);

    // Still running at the limit: handed over, and left to run past the service.
    const QString outlived = dir.filePath(u"outlived"_s);
    {
        QProcessService leaving;
        const auto running = leaving.handOff(
            u"/bin/sh"_s, { u"-c"_s, u"sleep 0.5; : > \"$1\""_s, u"sh"_s, outlived }, 50);
        EXPECT_TRUE(running.stillRunning);
        EXPECT_TRUE(running.ok());
    }
    for (int i = 0; i < 3000 && !QFile::exists(outlived); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(outlived));
}

TEST(FakeProcessService, RecordsHandOffsAndAnswersAsTold)
{
    FakeProcessService fake;
    fake.failStartOf(u"/usr/bin/xdg-email"_s);
    EXPECT_FALSE(
        fake.handOff(u"/usr/bin/xdg-email"_s, { u"--attach"_s, u"/t/a.rtf"_s }, 5000).started);
    fake.handOffResult = { true, false, 4 };
    EXPECT_FALSE(fake.handOff(u"xdg-open"_s, { u"/t/a.html"_s }, 5000).ok());
    ASSERT_EQ(fake.starts().size(), 2);
    EXPECT_EQ(fake.starts()[1],
        (FakeProcessService::Start { u"xdg-open"_s, { u"/t/a.html"_s }, QString() }));
}
