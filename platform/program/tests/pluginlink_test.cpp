/*
 * Tests the command line that hands a plug-in the host's window, and the line a plug-in writes
 * back to say whether it is active. Each read must take only the exact form that was written and
 * leave anything else untouched.
 */
#include "platform/program/pluginlink.h"

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {
const QString kToken = pluginlink::token();
} // namespace

TEST(PluginLink, TheHostsWindowTravelsAfterTheToken)
{
    // 0x1a00007 is written in decimal: 16777216 + 10 × 1048576 + 7 = 27262983.
    QStringList arguments = pluginlink::arguments(0x1a00007);
    EXPECT_EQ(arguments, (QStringList { kToken, u"27262983"_s }));
    // The window number is taken off the list, so the arguments shrink back to the token alone.
    EXPECT_EQ(pluginlink::takeHostWindow(arguments), 0x1a00007u);
    // The plug-in sees the token alone, as a host that hands no window starts it.
    EXPECT_EQ(arguments, QStringList { kToken });
}

TEST(PluginLink, ACommandLineWithoutAWellFormedWindowStaysAsItIs)
{
    // Refused: a third argument, another leading string, an empty number, zero, a leading zero, a
    // sign, spaces, hex, 2^32 and beyond, and full-width digits.
    const QList<QStringList> lines {
        {},
        { kToken },
        { u"pelapad_1.0"_s, u"12"_s, u"13"_s },
        { u"Pelapad_1.1"_s, u"12"_s },
        { kToken, u""_s },
        { kToken, u"0"_s },
        { kToken, u"012"_s },
        { kToken, u"-12"_s },
        { kToken, u"+12"_s },
        { kToken, u" 12"_s },
        { kToken, u"12 "_s },
        { kToken, u"0x1a"_s },
        { kToken, u"4294967296"_s },
        { kToken, u"99999999999999999999"_s },
        { kToken, u"１２"_s },
    };
    for (const QStringList &line : lines) {
        SCOPED_TRACE(line.join(u'|').toStdString());
        QStringList arguments = line;
        // A refused line must come back exactly as it went in, not half taken.
        EXPECT_FALSE(pluginlink::takeHostWindow(arguments));
        EXPECT_EQ(arguments, line);
    }
    // The token is matched without regard to case, and 4294967295, the largest 32-bit value, is
    // still taken.
    QStringList caseBlind { u"PELAPAD_1.0"_s, u"4294967295"_s };
    EXPECT_EQ(pluginlink::takeHostWindow(caseBlind), 0xFFFFFFFFu);
}

TEST(PluginLink, ThePluginsLineReadsBackAsWritten)
{
    for (const bool active : { true, false }) {
        // The line is written with its newline, and the reader is given it without one.
        QByteArray line = pluginlink::activeLine(active);
        ASSERT_TRUE(line.endsWith('\n'));
        line.chop(1);
        EXPECT_EQ(pluginlink::parseActiveLine(line), active);
    }
}

TEST(PluginLink, AMalformedLineSaysNothing)
{
    // Refused: stray or doubled spaces, a carriage return, a trailing NUL byte, case changes,
    // values other than one digit, and lines from other output.
    const QByteArray lines[] = {
        "",
        "active",
        "active ",
        "active 2",
        "active 10",
        "active 01",
        "active 1 ",
        "active 1\r",
        " active 1",
        "active  1",
        "Active 1",
        "active yes",
        "activate 1",
        QByteArray("active 1\0", 9),
        "window 12",
        "qt.qpa.xcb: could not connect to display",
    };
    for (const QByteArray &line : lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(pluginlink::parseActiveLine(line));
    }
}
