/*
 * Tests PelapadRestartService against a fake process service that records each start and each
 * wait. A restart request, or a file queued with openAfterEnd, does nothing until runIfRequested.
 * That call first refreshes the font cache over the given folders with fc-cache. It then starts
 * the program again with its original arguments, and finally starts one more copy for each queued
 * file. Each of these steps runs once only.
 */
#include "mainwindow/core/restartservice.h"
#include "platform/process/fakeprocess.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pelapad;
using namespace Qt::StringLiterals;
using Start = platform::FakeProcessService::Start;

namespace {

// Builds the service with a fixed program path and one argument holding a space, so a test can see
// that arguments travel as whole list entries; only the font folders vary between tests.
mainwindow::PelapadRestartService service(
    platform::FakeProcessService &processes, QStringList fonts)
{
    return mainwindow::PelapadRestartService(
        processes, u"/opt/Pelapad/pelapad"_s, { u"/home/u/My File.pdz"_s }, std::move(fonts));
}

} // namespace

TEST(PelapadRestart, NothingHappensUntilTheProgramHasEnded)
{
    platform::FakeProcessService processes;
    auto restart = service(processes, { u"/home/u/.local/share/fonts"_s });
    // Without a request, runIfRequested reports false, and asking for a restart only records it:
    // no process starts until the program has ended.
    EXPECT_FALSE(restart.runIfRequested());
    restart.requestRestart();
    EXPECT_TRUE(restart.requested());
    EXPECT_TRUE(processes.starts().isEmpty());
}

TEST(PelapadRestart, RefreshesTheFontCacheThenStartsPelapadWithTheSameArguments)
{
    platform::FakeProcessService processes;
    auto restart = service(processes, { u"/home/u/.local/share/fonts"_s, u"/home/u/.fonts"_s });
    restart.requestRestart();
    EXPECT_TRUE(restart.runIfRequested());
    ASSERT_EQ(processes.starts().size(), 2);
    EXPECT_EQ(processes.starts()[0],
        (Start { u"fc-cache"_s, { u"/home/u/.local/share/fonts"_s, u"/home/u/.fonts"_s }, {} }));
    // The cache is refreshed before the new start looks at the fonts.
    EXPECT_EQ(processes.waits(), QList<platform::ProcessService::ProcessId> { 1 });
    EXPECT_EQ(processes.starts()[1],
        (Start {
            u"/opt/Pelapad/pelapad"_s, { u"/home/u/My File.pdz"_s }, QDir::currentPath(), true }));
    for (const Start &start : processes.starts()) {
        EXPECT_NE(start.program, u"systemctl"_s);
        EXPECT_FALSE(start.arguments.contains(u"reboot"_s));
    }
    // Once only.
    EXPECT_FALSE(restart.runIfRequested());
    EXPECT_EQ(processes.starts().size(), 2);
}

TEST(PelapadRestart, StartsPelapadWithoutFontFoldersOrFcCache)
{
    platform::FakeProcessService processes;
    // failStartOf makes the fc-cache start fail, and the restart must still go ahead. With no font
    // folders, fc-cache is not started at all, which leaves exactly one start.
    processes.failStartOf(u"fc-cache"_s);
    auto withFolder = service(processes, { u"/f"_s });
    withFolder.requestRestart();
    EXPECT_TRUE(withFolder.runIfRequested());
    EXPECT_EQ(processes.starts().last().program, u"/opt/Pelapad/pelapad"_s);

    platform::FakeProcessService none;
    auto noFolder = service(none, {});
    noFolder.requestRestart();
    EXPECT_TRUE(noFolder.runIfRequested());
    ASSERT_EQ(none.starts().size(), 1);
    EXPECT_EQ(none.starts()[0].program, u"/opt/Pelapad/pelapad"_s);
}

// Files that a copy took as it ended open in new starts once it has gone, after the restart
// where one was asked for, each as a start of its own.
TEST(PelapadRestart, FilesLeftToOpenStartOnceTheProgramHasEnded)
{
    for (const bool restarts : { true, false }) {
        SCOPED_TRACE(restarts);
        platform::FakeProcessService processes;
        auto restart = service(processes, {});
        restart.openAfterEnd(u"/home/u/a.rtf"_s);
        // This file name begins with a dash and holds a space, yet it must still arrive whole as
        // the only argument of its own start.
        restart.openAfterEnd(u"/home/u/-session b.pdz"_s);
        if (restarts)
            restart.requestRestart();
        EXPECT_TRUE(processes.starts().isEmpty());
        EXPECT_TRUE(restart.runIfRequested());
        // The expected order is the restart first, when one was asked for, and then one start per
        // queued file in the order they were queued.
        QList<Start> expected;
        if (restarts)
            expected << Start { u"/opt/Pelapad/pelapad"_s, { u"/home/u/My File.pdz"_s },
                QDir::currentPath(), true };
        for (const QString &file : { u"/home/u/a.rtf"_s, u"/home/u/-session b.pdz"_s })
            expected << Start { u"/opt/Pelapad/pelapad"_s, { file }, QDir::currentPath(), true };
        EXPECT_EQ(processes.starts(), expected);
        // Once only.
        EXPECT_FALSE(restart.runIfRequested());
        EXPECT_EQ(processes.starts().size(), expected.size());
    }
}
