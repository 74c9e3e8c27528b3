/*
 * Checks that both SystemDesktopOpener calls follow the xdg-open hand-off reported by a fake
 * process service, and that each user message has its exact text. Each case gets a fresh service
 * and opener, so starts never carry over from one case to the next.
 */
#include "platform/desktop/desktopopener.h"
#include "platform/process/fakeprocess.h"

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

// xdg-open's own answer decides: it ends with an error when no program takes the file, and may
// go on running with the program it started.
TEST(SystemDesktopOpener, TheExitStatusOfXdgOpenDecides)
{
    // Per the rows, an exit of 0 or a run still going counts as opened. Exit 3, a crash or a
    // failed start does not. Each row's answer must come from both openFile and openAddress.
    const struct
    {
        const char *what;
        bool fails;
        ProcessService::HandOffResult result;
        bool opened;
    } cases[] = {
        { "ended well", false, { true, false, 0 }, true },
        { "still running with the browser", false, { true, true, -1 }, true },
        { "no method available", false, { true, false, 3 }, false },
        { "crashed", false, { true, false, -1 }, false },
        { "xdg-open missing", true, {}, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeProcessService processes;
        if (c.fails)
            processes.failStartOf(u"xdg-open"_s);
        processes.handOffResult = c.result;
        SystemDesktopOpener opener(processes);
        EXPECT_EQ(opener.openFile(u"/d/Temp/temp.html"_s), c.opened);
        EXPECT_EQ(opener.openAddress(u"https://example.lk/a b"_s), c.opened);
        // There are two starts even when xdg-open fails to start, because each call tries. Each
        // passes the file or address as its only argument, with the space kept as written.
        ASSERT_EQ(processes.starts().size(), 2);
        EXPECT_EQ(processes.starts()[0],
            (FakeProcessService::Start { u"xdg-open"_s, { u"/d/Temp/temp.html"_s }, {} }));
        EXPECT_EQ(processes.starts()[1].arguments, QStringList { u"https://example.lk/a b"_s });
    }
}

TEST(DesktopMessages, SayWhatIsMissingAndNameWhatWasWritten)
{
    // The whole text is compared, CR LF and blank line included, so any change to the layout shows
    // here.
    EXPECT_EQ(noBrowserMessage(u"/d/Temp/temp.html"_s).toStdString(),
        "No web browser is set up on this desktop.\r\n\r\nOpen it in a web browser yourself:\r\n"
        "/d/Temp/temp.html");
    EXPECT_EQ(noMailProgramMessage({ u"/d/Temp/Sinhala.html"_s, u"/d/Temp/object_1.jpg"_s })
                  .toStdString(),
        "No e-mail program is set up on this desktop.\r\n\r\nAttach it to a new message "
        "yourself:\r\n"
        "/d/Temp/Sinhala.html\r\n/d/Temp/object_1.jpg");
    EXPECT_EQ(addressNotOpenedMessage(u"mailto:help@example.lk"_s).toStdString(),
        "No e-mail program is set up on this desktop.\r\n\r\nWrite to it "
        "yourself:\r\nmailto:help@example.lk");
    EXPECT_EQ(addressNotOpenedMessage(u"https://example.lk/update"_s),
        noBrowserMessage(u"https://example.lk/update"_s));
    EXPECT_EQ(noProgramMessage(u"/d/Temp/temp.doc"_s).toStdString(),
        "No program to open this kind of file is set up on this desktop.\r\n\r\nOpen it "
        "yourself:\r\n"
        "/d/Temp/temp.doc");
}
