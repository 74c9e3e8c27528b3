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
    EXPECT_EQ(bookmarkEntriesOf(u"a b"_s), (QStringList { u"a"_s, u"b"_s }));
    ASSERT_TRUE(writeBookmarks(bookmarkEntriesOf(u"a b"_s), file));
    EXPECT_EQ(readAll(file), QByteArray("a\r\nb\r\n"));
    // Codes above 127 are written as Windows-1252 bytes.
    ASSERT_TRUE(writeBookmarks({ u"a"_s, QString(QChar(0x0152)), QString(QChar(0x81)) }, file));
    EXPECT_EQ(readAll(file), QByteArray("a\r\n\x8c\r\n\x81\r\n"));
    EXPECT_EQ(readBookmarks(file),
        (QStringList { u"a"_s, QString(QChar(0x0152)), QString(QChar(0x81)) }));
    ASSERT_TRUE(writeBookmarks({}, file));
    EXPECT_EQ(readAll(file), QByteArray("\r\n"));
    EXPECT_TRUE(readBookmarks(file).isEmpty());
}

TEST(Bookmarks, ReadingTakesEveryLineEndAndLongerEntriesWhole)
{
    // The window and the quick list skip empty lines; the character history keeps them.
    struct Case
    {
        const char *bytes;
        QStringList lines;
    };
    const QStringList xAbcY { u"x"_s, QString(), u"abc"_s, u"y"_s };
    const Case cases[] = {
        { "x\r\n\r\nabc\r\ny\r\n", xAbcY },
        { "x\n\nabc\ny\n", xAbcY }, // written by hand or another tool
        { "x\r\rabc\ry", xAbcY }, // old Mac line ends, the last line unended
        { "x\r\n\nabc\ny\r\n", xAbcY }, // mixed
        { "a\nb\n", { u"a"_s, u"b"_s } }, { "\r\n", { QString() } }, // what Clear leaves
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bookmarked.txt"_s);
    for (const Case &c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(readBookmarkLines(file), c.lines) << c.bytes;
        QStringList entries = c.lines;
        entries.removeAll(QString());
        EXPECT_EQ(readBookmarks(file), entries) << c.bytes;
        // The next save writes them back as they read, with CR LF.
        ASSERT_TRUE(writeBookmarks(readBookmarks(file), file));
        EXPECT_EQ(readBookmarks(file), entries) << c.bytes;
    }
    EXPECT_TRUE(readBookmarkLines(dir.filePath(u"missing.txt"_s)).isEmpty());
}

// A file damaged or edited elsewhere is read within bounds, as fast as a small one: a line of
// megabytes is cut, the lines beyond the count are not read, and the lines around a long one
// read as they are, also where a line end falls between the pieces the file is read in.
TEST(Bookmarks, ReadingIsBoundedInLineLengthAndCount)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bookmarked.txt"_s);
    const auto write = [&file](const QByteArray &bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    write("a\r\n" + QByteArray(9 * 1024 * 1024, 'x') + "\r\nb\r\n");
    EXPECT_EQ(readBookmarkLines(file),
        (QStringList { u"a"_s, QString(kBookmarkLineLength, u'x'), u"b"_s }));
    EXPECT_EQ(readBookmarks(file).size(), 3);

    write(QByteArray(64 * 1024 - 1, 'y') + "\r\nz");
    EXPECT_EQ(
        readBookmarkLines(file), (QStringList { QString(kBookmarkLineLength, u'y'), u"z"_s }));

    write(QByteArray("c\r\n").repeated(kBookmarkLinesRead + 100));
    EXPECT_EQ(readBookmarkLines(file).size(), kBookmarkLinesRead);
    EXPECT_EQ(readBookmarks(file).size(), kBookmarkLinesRead);
}

TEST(Bookmarks, CharactersWithoutAnEightBitCodeAreFound)
{
    EXPECT_EQ(unstorableBookmarkCharacters(u"ab \u00E9\u0152\u0081\uF0A5"_s), QString());
    EXPECT_EQ(unstorableBookmarkCharacters(u"a\u0D85b\u0D85\u20B9"_s), u"\u0D85\u20B9"_s);
    // A character beyond the basic plane is named whole.
    EXPECT_EQ(unstorableBookmarkCharacters(u"x\U0001F600"_s), u"\U0001F600"_s);
}

TEST(Bookmarks, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // A folder stands where the file should go: no write can replace it.
    const QString blocked = dir.filePath(u"bookmarked.txt"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"bookmarked.txt"_s));
    EXPECT_FALSE(writeBookmarks({ u"a"_s }, blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(PredefinedStyles, PreviewStartsPlainAtFourteenPointsInTheListFace)
{
    EXPECT_EQ(predefinedStyleNames(),
        (QStringList { u"Header"_s, u"Source Code"_s, u"Web Page"_s, u"Comment"_s, u"Web Address"_s,
            u"Sub Topic"_s }));
    const QString face = u"Tahoma"_s;
    auto preview = [](QString name, int color, bool bold, bool italic, bool underline) {
        return StylePreview { std::move(name), 14, color, bold, italic, underline };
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
