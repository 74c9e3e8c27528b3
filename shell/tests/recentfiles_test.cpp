/*
 * Tests the recent file list, stored as one path per CR LF line in a file. loadRecentList and
 * loadAndTrimRecentList keep the existing paths newest first with duplicates removed, and give
 * each a short display name; the trimming form may also rewrite the file. appendRecent adds one
 * line at a time. The fixture's existing() predicate decides which paths count as existing, so no
 * listed file has to be made on disk.
 */
#include "shell/core/recentfiles.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

class Recent : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString file() const { return m_dir.filePath(u"recent.txt"_s); }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ExistsTest existing() const
    {
        return [this](const QString &p) { return m_existing.contains(p); };
    }
    // Builds file content with Latin-1 bytes and a CR LF after every path.
    static QByteArray lines(const QStringList &paths)
    {
        QByteArray b;
        for (const QString &p : paths)
            b += p.toLatin1() + "\r\n";
        return b;
    }

    QTemporaryDir m_dir;
    QSet<QString> m_existing;
};

} // namespace

TEST_F(Recent, NewestOccurrenceWinsAndAShortListIsNotRewritten)
{
    m_existing = { u"/d/a.rtf"_s, u"/d/b.rtf"_s };
    const QByteArray before
        = lines({ u"/d/a.rtf"_s, u"/d/b.rtf"_s, u"/d/gone.rtf"_s, u"/d/a.rtf"_s });
    writeFile(before);
    // lines keeps all four raw lines, while paths drops the missing file and the older copy of
    // a.rtf. a.rtf comes first because its last line is the newest.
    const RecentList list = loadAndTrimRecentList(existing(), file());
    EXPECT_EQ(list.lines.size(), 4);
    EXPECT_EQ(list.paths, (QStringList { u"/d/a.rtf"_s, u"/d/b.rtf"_s }));
    EXPECT_EQ(list.names, (QStringList { u"/d/a.rtf..a.rtf"_s, u"/d/b.rtf..b.rtf"_s }));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Recent, PathsAreComparedWholeAndWithTheirCase)
{
    m_existing = { u"/home/u/a.rtf"_s, u"/home/u/data.rtf"_s, u"/d/a.txt"_s, u"/d/a.txt.bak"_s,
        u"/d/Letter.rtf"_s, u"/d/letter.rtf"_s };
    writeFile(lines({ u"/home/u/a.rtf"_s, u"/home/u/data.rtf"_s, u"/d/a.txt"_s, u"/d/a.txt.bak"_s,
        u"/d/Letter.rtf"_s, u"/d/letter.rtf"_s }));
    // The result is the file's order reversed: paths that differ only in case, or where one is the
    // other plus a suffix, are all kept.
    EXPECT_EQ(loadRecentList(existing(), file()).paths,
        (QStringList { u"/d/letter.rtf"_s, u"/d/Letter.rtf"_s, u"/d/a.txt.bak"_s, u"/d/a.txt"_s,
            u"/home/u/data.rtf"_s, u"/home/u/a.rtf"_s }));
}

TEST_F(Recent, SeventeenOrMoreAreTrimmedToTheNewestOldestFirst)
{
    QStringList paths;
    for (int i = 0; i < 20; ++i) {
        paths << u"/d/f%1.rtf"_s.arg(i, 2, 10, QChar(u'0'));
        m_existing.insert(paths.last());
    }
    writeFile(lines(paths));
    // The first load still returns all 20 paths but rewrites the file to its last 17 lines, f03 to
    // f19, so only the next load sees the shorter list.
    const RecentList first = loadAndTrimRecentList(existing(), file());
    EXPECT_EQ(first.paths.size(), 20);
    EXPECT_EQ(first.paths.first(), u"/d/f19.rtf"_s);
    EXPECT_EQ(fileBytes(), lines(paths.mid(3)));

    const RecentList again = loadAndTrimRecentList(existing(), file());
    EXPECT_EQ(again.paths.size(), 17);
    EXPECT_EQ(again.paths.last(), u"/d/f03.rtf"_s);
}

TEST_F(Recent, SeventeenLinesWithOneMissingFileAreLeftAlone)
{
    QStringList paths;
    for (int i = 0; i < 17; ++i) {
        paths << u"/d/f%1.rtf"_s.arg(i);
        if (i != 5)
            m_existing.insert(paths.last());
    }
    writeFile(lines(paths));
    // Sixteen existing paths come back, and the seventeen lines in the file stay as written.
    EXPECT_EQ(loadAndTrimRecentList(existing(), file()).paths.size(), 16);
    EXPECT_EQ(fileBytes(), lines(paths));
}

TEST_F(Recent, MissingOrEmptyFileGivesNothing)
{
    // Loading a list whose file is missing does not create it.
    EXPECT_TRUE(loadAndTrimRecentList(existing(), file()).paths.isEmpty());
    EXPECT_FALSE(QFile::exists(file()));
    writeFile({});
    EXPECT_TRUE(loadAndTrimRecentList(existing(), file()).lines.isEmpty());
}

TEST_F(Recent, AppendWritesOneAnsiLineWithCrLf)
{
    ASSERT_TRUE(appendRecent(u"/d/caf\u00e9.rtf"_s, file()));
    ASSERT_TRUE(appendRecent(u"/d/b.rtf"_s, file()));
    // é is written as the single byte 0xE9 and read back as the same character.
    EXPECT_EQ(fileBytes(), QByteArray("/d/caf\xe9.rtf\r\n/d/b.rtf\r\n"));
    EXPECT_EQ(readRecentLines(file()), (QStringList { u"/d/caf\u00e9.rtf"_s, u"/d/b.rtf"_s }));

    writeFile("/d/a.rtf"); // a last line without its line end
    // When the last line lacks its CR LF, append first ends it so the new path gets a line of its
    // own.
    ASSERT_TRUE(appendRecent(u"/d/b.rtf"_s, file()));
    EXPECT_EQ(fileBytes(), QByteArray("/d/a.rtf\r\n/d/b.rtf\r\n"));
}

TEST_F(Recent, APathWithALineBreakIsRefusedWholeAndTheListStaysTrue)
{
    ASSERT_TRUE(appendRecent(u"/d/a.rtf"_s, file()));
    for (const QString &name :
        { u"/d/two\nlines.rtf"_s, u"/d/two\rlines.rtf"_s, u"/d/x.rtf\r\n"_s })
        EXPECT_FALSE(appendRecent(name, file()));
    EXPECT_EQ(readRecentLines(file()), QStringList { u"/d/a.rtf"_s });
}

TEST_F(Recent, APathOutsideWindows1252IsKeptWhole)
{
    const QString sinhala = u"/d/\u0dbd\u0dd2\u0db4\u0dd2\u0dba.rtf"_s;
    ASSERT_TRUE(appendRecent(sinhala, file()));
    ASSERT_TRUE(appendRecent(u"/d/caf\u00e9.rtf"_s, file()));
    EXPECT_EQ(fileBytes(), sinhala.toUtf8() + "\r\n/d/caf\xe9.rtf\r\n");
    EXPECT_EQ(readRecentLines(file()), (QStringList { sinhala, u"/d/caf\u00e9.rtf"_s }));

    // A line that Windows wrote keeps its Windows-1252 reading, even where its bytes are UTF-8.
    writeFile("/d/\xc3\xa9.rtf\r\n");
    EXPECT_EQ(readRecentLines(file()), QStringList { u"/d/\u00c3\u00a9.rtf"_s });

    // The window's rewrite keeps it too.
    QStringList paths;
    for (int i = 0; i < 17; ++i)
        paths << u"/d/%1.rtf"_s.arg(i);
    // Seventeen paths plus the Sinhala line make eighteen, so the load rewrites the file, and the
    // rewritten last line is still the Sinhala path.
    writeFile(lines(paths) + sinhala.toUtf8() + "\r\n");
    m_existing = QSet<QString>(paths.cbegin(), paths.cend());
    m_existing << sinhala;
    EXPECT_EQ(loadAndTrimRecentList(existing(), file()).paths.first(), sinhala);
    EXPECT_EQ(readRecentLines(file()).last(), sinhala);
}

// For the long path the display name is its first eight characters, /home/us, then two dots, then
// the last twenty of a-very-long-file-name-indeed.rtf, which are file-name-indeed.rtf. Shorter
// names are used whole.
TEST(RecentDisplayName, FirstEightThenTheLastTwentyOfTheFileName)
{
    const struct
    {
        QString path, name;
    } cases[] = {
        { u"/home/u/letter.rtf"_s, u"/home/u/..letter.rtf"_s },
        { u"/home/user/docs/a-very-long-file-name-indeed.rtf"_s,
            u"/home/us..file-name-indeed.rtf"_s },
        { u"no-folder-at-all-but-a-long-name.rtf"_s, u"no-folde..-but-a-long-name.rtf"_s },
        { u"/a.rtf"_s, u"/a.rtf..a.rtf"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(recentDisplayName(c.path), c.name) << c.path.toStdString();
}
