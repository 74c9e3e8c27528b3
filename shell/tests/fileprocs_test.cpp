/*
 * Tests the shell's file helpers on real files in temporary folders. FileExists is checked with
 * plain paths and wildcard patterns, and IsFileWritable with missing, owned and read-only files.
 * ansiTextBytes turns text into bytes ending in CR LF and can count the characters it had to
 * replace. One writability check runs in a forked child under another user id and reads its answer
 * from the exit status.
 */
#include "platform/text/qtcodec.h"
#include "shell/core/fileprocs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

// Makes a one-byte file; a failed open marks the test failed and returns from the helper without
// writing.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(FileExists, FilesButNotFoldersAndPatterns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    touch(base + u"/doc one.rtf"_s);
    touch(base + u"/.hidden.txt"_s);
    QDir(base).mkdir(u"folder.rtf"_s);

    struct Row
    {
        QString path;
        bool exists;
    };
    // A folder, the temporary folder itself and an empty path all count as missing. A pattern
    // counts when at least one visible file matches it, so the lone hidden .txt file leaves *.txt
    // false.
    const Row rows[] = {
        { base + u"/doc one.rtf"_s, true },
        { base + u"/missing.rtf"_s, false },
        { base + u"/folder.rtf"_s, false },
        { base, false },
        { QString(), false },
        { base + u"/*.rtf"_s, true },
        { base + u"/doc?one.*"_s, true },
        { base + u"/*.txt"_s, false }, // hidden files do not count
        { base + u"/nofolder/*.rtf"_s, false },
    };
    for (const Row &r : rows)
        EXPECT_EQ(FileExists(r.path), r.exists) << r.path.toStdString();
}

TEST(IsFileWritable, MissingPathsAndOwnFilesAreWritable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + u"/mine.rtf"_s);
    EXPECT_TRUE(IsFileWritable(dir.path() + u"/mine.rtf"_s));
    EXPECT_TRUE(IsFileWritable(dir.path() + u"/not yet.rtf"_s));
    EXPECT_TRUE(IsFileWritable(u"/nonexistent-folder/x.rtf"_s));
}

TEST(IsFileWritable, AFileMarkedReadOnlyIsNotWritableForAnyone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + u"/marked.rtf"_s;
    touch(path);
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(IsFileWritable(path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(IsFileWritable(path));
}

TEST(IsFileWritable, AFileTheUserCannotWriteIsNotWritable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + u"/locked.rtf"_s;
    touch(path);
    if (::geteuid() != 0) {
        ASSERT_TRUE(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        EXPECT_FALSE(IsFileWritable(path));
        return;
    }
    // root may write anything: ask as an unprivileged user about root's file instead.
    ASSERT_TRUE(QFile::setPermissions(dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::ExeOther));
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // The child drops to an unprivileged group and user id, group first since after setuid it
    // could no longer change its group. It reports through its exit code: 0 not writable, 1
    // writable, 2 the drop failed. The folder and file were opened to others for reading just
    // before, so that user can reach the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(IsFileWritable(path) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported writable, 2: could not drop privileges";
}

TEST(AnsiText, TextThenCrLf)
{
    EXPECT_EQ(ansiTextBytes(u"abc"_s), QByteArray("\x61\x62\x63\x0D\x0A"));
    EXPECT_EQ(ansiTextBytes(u"a\r\nb"_s), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(ansiTextBytes(QString()), QByteArray("\r\n"));
    // Each character without a code, a surrogate pair too, is one "?" and one in the count.
    qsizetype replaced = -1;
    EXPECT_EQ(ansiTextBytes(u"\u0D85a\U0001F600\u0D86"_s, &replaced), QByteArray("?a??\r\n"));
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(ansiTextBytes(u"abc"_s, &replaced), QByteArray("abc\r\n"));
    EXPECT_EQ(replaced, 0);
}

// Bytes 0x80 to 0x9F and 0xE0 to 0xFF, decoded by decodeBytes and written again, must come back
// unchanged before the added CR LF.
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
