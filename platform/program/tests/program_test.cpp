#include "platform/program/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

TEST(ProgramFolder, IsTheExecutablesFolder)
{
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
    setProgramFolderForTesting(dir.path() + u"/sub/.."_s);
    EXPECT_EQ(programFolder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(
        programFile(u"Temp/Sinhala.bmp"), QDir::cleanPath(dir.path()) + u"/Temp/Sinhala.bmp"_s);
    setExecutableFileNameForTesting(QStringLiteral("Renamed"));
    EXPECT_EQ(executableFileName(), QStringLiteral("Renamed"));
    setProgramFolderForTesting({});
    setExecutableFileNameForTesting({});
    EXPECT_NE(programFolder(), QDir::cleanPath(dir.path()));
}
