#include "mainwindow/core/filecommands.h"
#include "platform/program/wholefile.h"
#include "platform/text/qtcodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::mainwindow;
using namespace Qt::StringLiterals;

TEST(AnsiText, TextThenCrLf)
{
    EXPECT_EQ(ansiTextBytes(u"abc"_s), QByteArray("\x61\x62\x63\x0D\x0A"));
    EXPECT_EQ(ansiTextBytes(u"a\r\nb"_s), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(ansiTextBytes(QString()), QByteArray("\r\n"));
}

TEST(AnsiText, GlyphCodesRoundTripByteForByte)
{
    QByteArray codes;
    for (int b = 0x80; b <= 0x9F; ++b)
        codes += char(b);
    for (int b = 0xE0; b <= 0xFF; ++b)
        codes += char(b);
    // What the document holds after loading those bytes as text, written back.
    const QString text = pelapad::text::decodeBytes(codes);
    EXPECT_EQ(ansiTextBytes(text), codes + "\r\n");
}

TEST(SaveRules, WhichCaptionsAskForAName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rtf = dir.filePath(u"letter.rtf"_s), text = dir.filePath(u"notes.rtf"_s);
    ASSERT_TRUE(pelapad::platform::writeWholeFile(rtf, "{\\rtf1 x}"));
    ASSERT_TRUE(pelapad::platform::writeWholeFile(text, "plain words"));
    EXPECT_TRUE(saveAsksForName(u"New Sinhala Document 3"_s));
    EXPECT_TRUE(saveAsksForName(u"New Sinhala Document (Converted)"_s));
    EXPECT_FALSE(saveAsksForName(u"new Sinhala Document 3"_s));
    EXPECT_TRUE(saveAsksForName(dir.filePath(u"a.TXT"_s)));
    EXPECT_TRUE(saveAsksForName(text)); // plain text under an .rtf name
    EXPECT_FALSE(saveAsksForName(rtf));
    EXPECT_FALSE(saveAsksForName(dir.filePath(u"not-yet.rtf"_s)));
}

TEST(OpenProblem, OnlyAReadableFileHasNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"letter.rtf"_s);
    ASSERT_TRUE(pelapad::platform::writeWholeFile(file, "{\\rtf1 x}"));
    EXPECT_EQ(openProblem(file).toStdString(), "");
    for (const QString &path : { dir.filePath(u"missing.rtf"_s), dir.path() })
        EXPECT_NE(openProblem(path).toStdString(), "") << path.toStdString();
}

TEST(FileMessages, ExactTexts)
{
    EXPECT_EQ(readOnlyMessage(u"/d/a.rtf"_s),
        u"/d/a.rtf\r\nIs Read Only ! Please Select Another File To Save !"_s);
    EXPECT_EQ(printerMessage(),
        u"Make sure that you have a printer installed.  If a printer is installed, go into your "
        u"printer properties look under the Setup tab, and make sure the ICM checkbox is checked "
        u"and try printing again."_s);
}
