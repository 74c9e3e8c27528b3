#include "document/core/bookmarks.h"
#include "document/core/predefinedstyles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::document;
using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Bookmarks, FileHoldsOneEntryPerLineAndClearLeavesOneEmptyLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bookmarked.txt"_s);
    EXPECT_TRUE(readBookmarks(file).isEmpty());
    EXPECT_EQ(bookmarkEntriesOf(u"a b"_s), (QStringList{u"a"_s, u"b"_s}));
    ASSERT_TRUE(writeBookmarks(bookmarkEntriesOf(u"a b"_s), file));
    EXPECT_EQ(readAll(file), QByteArray("a\r\nb\r\n"));
    // Codes above 127 are written as Windows-1252 bytes.
    ASSERT_TRUE(writeBookmarks({u"a"_s, QString(QChar(0x0152)), QString(QChar(0x81))}, file));
    EXPECT_EQ(readAll(file), QByteArray("a\r\n\x8c\r\n\x81\r\n"));
    EXPECT_EQ(readBookmarks(file), (QStringList{u"a"_s, QString(QChar(0x0152)), QString(QChar(0x81))}));
    ASSERT_TRUE(writeBookmarks({}, file));
    EXPECT_EQ(readAll(file), QByteArray("\r\n"));
    EXPECT_TRUE(readBookmarks(file).isEmpty());
}

TEST(Bookmarks, ReadingSkipsEmptyLinesAndTakesLongerEntriesWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bookmarked.txt"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n\r\nabc\r\ny\n");
    f.close();
    EXPECT_EQ(readBookmarks(file), (QStringList{u"x"_s, u"abc"_s, u"y"_s}));
}

TEST(Bookmarks, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // A folder stands where the file should go: no write can replace it.
    const QString blocked = dir.filePath(u"bookmarked.txt"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"bookmarked.txt"_s));
    EXPECT_FALSE(writeBookmarks({u"a"_s}, blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(PredefinedStyles, PreviewStartsPlainAtFourteenPointsInTheListFace)
{
    EXPECT_EQ(predefinedStyleNames(), (QStringList{u"Header"_s, u"Source Code"_s, u"Web Page"_s, u"Comment"_s,
                                          u"Web Address"_s, u"Sub Topic"_s}));
    const QString face = u"Tahoma"_s;
    auto preview = [](QString name, int color, bool bold, bool italic, bool underline) {
        return StylePreview{std::move(name), 14, color, bold, italic, underline};
    };
    EXPECT_EQ(stylePreview(0, face), preview(face, 0, true, false, true));
    EXPECT_EQ(stylePreview(1, face), preview(u"Courier New"_s, 0, false, true, false));
    EXPECT_EQ(stylePreview(2, u"Arial"_s), preview(u"Tahoma"_s, 0, false, false, false));
    EXPECT_EQ(stylePreview(3, face), preview(face, 255, true, false, false));
    EXPECT_EQ(stylePreview(4, u"Arial"_s), preview(u"Arial"_s, 0xFF0000, false, false, false));
    EXPECT_EQ(stylePreview(5, face), preview(face, 0, true, true, false));
    EXPECT_EQ(stylePreview(-1, face), preview(face, 0, false, false, false));
}

} // namespace
