/*
 * Tests how the program finds its own folder and its data folder, and how the test overrides stand
 * in for both. It also checks that a data file is copied once from the shipped copy and then left
 * alone. Each test that sets an override clears it again before it ends, so the next test sees the
 * real folders.
 */
#include "platform/program/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

TEST(ProgramFolder, IsTheExecutablesFolder)
{
    // QCoreApplication keeps a reference to argc and uses argv, so both must outlive app.
    int argc = 1;
    char name[] = "program_test";
    char *argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    EXPECT_EQ(programFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(executableFileName(), QStringLiteral("program_test"));
}

TEST(ProgramFolder, TestOverridePointsAtATemporaryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "/sub/.." is there to show that the override is cleaned: dir/sub/.. comes back as dir.
    setProgramFolderForTesting(dir.path() + u"/sub/.."_s);
    EXPECT_EQ(programFolder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(
        programFile(u"Temp/Sinhala.bmp"), QDir::cleanPath(dir.path()) + u"/Temp/Sinhala.bmp"_s);
    setExecutableFileNameForTesting(QStringLiteral("Renamed"));
    EXPECT_EQ(executableFileName(), QStringLiteral("Renamed"));
    // Empty overrides fall back to the real folder, which differs from the temporary one.
    setProgramFolderForTesting({});
    setExecutableFileNameForTesting({});
    EXPECT_NE(programFolder(), QDir::cleanPath(dir.path()));
}

TEST(DataFolder, SeededOnceFromTheShippedCopyAndNeverOverwritten)
{
    QTemporaryDir shipped, data;
    ASSERT_TRUE(shipped.isValid() && data.isValid());
    setProgramFolderForTesting(shipped.path());
    // While only the program folder is overridden, the data folder is that same folder.
    EXPECT_EQ(dataFolder(), QDir::cleanPath(shipped.path())); // one folder serves both
    setDataFolderForTesting(data.path());
    {
        QFile f(shipped.path() + u"/fonts.db"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("shipped\r\n");
        // The shipped copy is read-only, yet the copy made from it must open for writing.
        f.setPermissions(QFile::ReadOwner);
    }
    const QString path = dataFile(u"fonts.db");
    EXPECT_EQ(path, QDir::cleanPath(data.path()) + u"/fonts.db"_s);
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite)); // the user's copy is writable
    EXPECT_EQ(copy.readAll(), QByteArray("shipped\r\n"));
    copy.resize(0);
    copy.write("user\r\n");
    copy.close();
    // A second call must keep the user's edited copy rather than seed it again from the shipped
    // file.
    dataFile(u"fonts.db");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("user\r\n"));
    // Nothing shipped: nothing is made, sub-folders included.
    EXPECT_FALSE(QFileInfo::exists(dataFile(u"Plugins/Sinhala.rtf")));
    setDataFolderForTesting({});
    setProgramFolderForTesting({});
}

TEST(DataFolder, FollowsXdgDataHome)
{
    // The old value is kept, and a null one stands for unset, so the variable can be put back as
    // it was.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/some/where");
    EXPECT_EQ(dataFolder(), u"/some/where/Pelapad"_s);
    // A relative XDG_DATA_HOME is ignored, and the folder falls back to ~/.local/share.
    qputenv("XDG_DATA_HOME", "relative");
    EXPECT_EQ(dataFolder(), QDir::homePath() + u"/.local/share/Pelapad"_s);
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}
