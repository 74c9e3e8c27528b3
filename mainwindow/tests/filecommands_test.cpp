/*
 * Checks three file-command helpers. saveAsksForName decides from a caption or a path whether
 * saving must first ask for a file name. openProblem returns empty text only for a file that can
 * be read. The message builders must return their wording exactly. Real files go into a temporary
 * folder because the save rule looks at a file's contents as well as its extension.
 */
#include "mainwindow/core/filecommands.h"
#include "platform/program/wholefile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::mainwindow;
using namespace Qt::StringLiterals;

TEST(SaveRules, WhichCaptionsAskForAName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rtf = dir.filePath(u"letter.rtf"_s), text = dir.filePath(u"notes.rtf"_s);
    ASSERT_TRUE(pelapad::platform::writeWholeFile(rtf, "{\\rtf1 x}"));
    ASSERT_TRUE(pelapad::platform::writeWholeFile(text, "plain words"));
    EXPECT_TRUE(saveAsksForName(u"New Sinhala Document 3"_s));
    EXPECT_TRUE(saveAsksForName(u"New Sinhala Document (Converted)"_s));
    // A caption that starts with lower-case "new" is expected not to count as an untitled
    // document, so the caption match is case-sensitive.
    EXPECT_FALSE(saveAsksForName(u"new Sinhala Document 3"_s));
    EXPECT_TRUE(saveAsksForName(dir.filePath(u"a.TXT"_s)));
    EXPECT_TRUE(saveAsksForName(text)); // plain text under an .rtf name
    EXPECT_FALSE(saveAsksForName(rtf));
    // A path that does not exist yet but has an .rtf name is expected to save without asking.
    EXPECT_FALSE(saveAsksForName(dir.filePath(u"not-yet.rtf"_s)));
}

TEST(OpenProblem, OnlyAReadableFileHasNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"letter.rtf"_s);
    ASSERT_TRUE(pelapad::platform::writeWholeFile(file, "{\\rtf1 x}"));
    EXPECT_EQ(openProblem(file).toStdString(), "");
    // A missing file and the folder's own path must both give a non-empty problem text.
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
