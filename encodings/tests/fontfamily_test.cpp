/*
 * Tests the font-family lookups against the lists in the program folder: fonts.db for Wijesekara
 * faces and fonts1.db for Kandy faces, with names compared by the code page's letter case. The
 * FontLists fixture points the program folder at a fresh temporary directory for each test and
 * resets it afterwards, so a test sees only the files it writes. The ask-mode tests queue answers
 * in a FakeDialogPresenter, then check the prompts it recorded and what reached the list files.
 * The CharToKeyCode tests check that each glyph code leads back to a base key and reports that key
 * through the callback.
 */
#include "encodings/core/fontfamily.h"

#include "platform/dialogs/fakedialogs.h"
#include "platform/program/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad::encodings;
using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

class FontLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The lookups and list paths then read and write inside the temporary directory.
        setProgramFolderForTesting(m_dir.path());
    }
    void TearDown() override { setProgramFolderForTesting({}); }

    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        // A failed ASSERT here returns only from the helper, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // The marker makes a missing file differ from an empty one in comparisons.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

// The prompts are compared whole, CR LF breaks and the spaces before "!" and "?" included.
const QString kWijesekaraQuestion
    = u"If this is a Sinhala Font you can add it to the Wijesekara Fonts list.\r\n"
      "So when you use it in the future, the programme will not ask you what kind of font this is "
      "!\r\n"
      "Do you want to save this font to the list of Wijesekara fonts ?"_s;
const QString kKandyQuestion
    = u"If this is a Sinhala Font you can add it to the Kandy Fonts list.\r\n"
      "So when you use it in the future, the programme will not ask you what kind of font this is "
      "!\r\n"
      "Do you want to save this font to the list of Kandy fonts ?"_s;

} // namespace

TEST_F(FontLists, DlFacesAreWijesekaraOnlyWhileFontsDbExists)
{
    // Without fonts.db even a DL- face is not Wijesekara; once the file exists, even empty, any
    // name that holds "dl-" in any case counts.
    EXPECT_FALSE(IsWijesekaraFont(u"DL-Manel"_s));
    write(u"fonts.db"_s, {});
    EXPECT_TRUE(IsWijesekaraFont(u"DL-Manel"_s));
    EXPECT_TRUE(IsWijesekaraFont(u"xxdL-yy"_s));
    EXPECT_FALSE(IsWijesekaraFont(u"MenduvakApple"_s)); // callers test their own built-in names
}

TEST_F(FontLists, KandyListMatchesWholeNamesAndSupplementCompanions)
{
    // Without fonts1.db nothing is Kandy; once it exists, even empty, these two Supplement names
    // count, while Dadode needs a line of its own.
    EXPECT_FALSE(IsKandyFont(u"dUderuVudSupplement"_s));
    write(u"fonts1.db"_s, {});
    EXPECT_TRUE(IsKandyFont(u"dUderuVudSupplement"_s));
    EXPECT_TRUE(IsKandyFont(u"MENDUVAKWEBSUPPLEMENT"_s));
    EXPECT_FALSE(IsKandyFont(u"Dadode"_s));

    write(u"fonts1.db"_s, "Dadode\r\n");
    struct Row
    {
        QString name;
        bool kandy;
    };
    // A listed name matches whole in any case, and with "Supplement" after it either joined, in
    // any case, or after one space with a capital S. Leading spaces, a shorter name and an extra
    // character all fail.
    const Row rows[] = {
        { u"Dadode"_s, true },
        { u"dadode"_s, true },
        { u"Dadode Supplement"_s, true },
        { u"DadodeSupplement"_s, true },
        { u"DADODESUPPLEMENT"_s, true },
        { u"Dadode supplement"_s, false },
        { u"Dado"_s, false },
        { u"Dadode2"_s, false },
        { u" Dadode"_s, false },
    };
    for (const Row &r : rows)
        EXPECT_EQ(IsKandyFont(r.name), r.kandy) << r.name.toStdString();
}

// The code page's letter case only: Unicode's case folding would make a KELVIN SIGN a "k" and a
// long s an "s", and a name that the document shows as another face's a Sinhala face's.
TEST_F(FontLists, FaceNamesCompareByTheCodePagesLetterCase)
{
    // É/é, Š/š and Ÿ/ÿ are pairs in the code page, while the Kelvin sign, the long s, the dotless
    // i and a private-use code match no ASCII letter, and the ";" is not ignored.
    EXPECT_TRUE(sameFace(u"dUderuVud", u"DUDERUVUD"));
    EXPECT_TRUE(sameFace(u"\u00C9lan\u0160\u0178", u"\u00E9LAN\u0161\u00FF"));
    EXPECT_FALSE(sameFace(u"Menduva\u212AWeb", u"MenduvakWeb"));
    EXPECT_FALSE(sameFace(u"LK\u017Finhala_NM", u"LKSinhala_NM"));
    EXPECT_FALSE(sameFace(u"dumlorwr\u0131ter", u"DUMLORWRITER"));
    EXPECT_FALSE(sameFace(u"Menduva\uF06BWeb", u"MenduvakWeb")); // a symbol font's code
    EXPECT_FALSE(sameFace(u"dUderuVud;", u"dUderuVud"));
    EXPECT_TRUE(faceContains(u"xxDL-yy", u"dl-"));
    EXPECT_FALSE(faceContains(u"xx\uF064l-yy", u"dl-"));

    // The file's bytes are read through the code page, so C9 is É.
    write(u"fonts.db"_s, "\xC9lan\r\n");
    write(u"fonts1.db"_s, "Kandy2\r\n");
    EXPECT_TRUE(IsWijesekaraFont(u"\u00E9LAN"_s));
    EXPECT_TRUE(IsKandyFont(u"KANDY2 Supplement"_s));
    EXPECT_FALSE(IsKandyFont(u"\u212Aandy2"_s));
    EXPECT_FALSE(IsKandyFont(u"\u212Aandy2Supplement"_s));
}

TEST_F(FontLists, LinesAreJoinedAndSplitOnCommasWithoutTrimming)
{
    // A comma splits a line into separate names, and the joined line is not a name.
    write(u"fonts1.db"_s, "A,B\r\n");
    EXPECT_TRUE(IsKandyFont(u"A"_s));
    EXPECT_TRUE(IsKandyFont(u"B"_s));
    EXPECT_FALSE(IsKandyFont(u"A,B"_s));

    // Spaces around a name are kept, so " Padded " never matches "Padded", and a last line without
    // a break is still read.
    write(u"fonts.db"_s, "Apple One\r\n Padded \r\nLast without break");
    EXPECT_EQ(readFontList(path(u"fonts.db"_s)),
        (QStringList { u"Apple One"_s, u" Padded "_s, u"Last without break"_s }));
    EXPECT_TRUE(IsWijesekaraFont(u"apple one"_s));
    EXPECT_FALSE(IsWijesekaraFont(u"Padded"_s));
    EXPECT_TRUE(IsWijesekaraFont(u"LAST WITHOUT BREAK"_s));

    write(u"fonts.db"_s, "\r\n\r\n");
    // Two empty lines give two empty names.
    EXPECT_EQ(readFontList(path(u"fonts.db"_s)), (QStringList { {}, {} }));
    // LF-only lines split too, and the bytes E0 C0 read as à and À.
    write(u"fonts.db"_s, "unix\nlines\n\xE0\xC0\r\n");
    EXPECT_EQ(readFontList(path(u"fonts.db"_s)),
        (QStringList { u"unix"_s, u"lines"_s, u"\u00E0\u00C0"_s }));
    EXPECT_TRUE(IsWijesekaraFont(u"\u00C0\u00E0"_s)); // case by the code page
}

TEST_F(FontLists, AnUnreadableListCountsAsEmpty)
{
    EXPECT_TRUE(readFontList(path(u"nothing.db"_s)).isEmpty());
    // A folder by the list's name reads as an empty list and cannot be appended to.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"fonts1.db"_s)); // exists, cannot be read as a file
    EXPECT_TRUE(readFontList(path(u"fonts1.db"_s)).isEmpty());
    EXPECT_FALSE(appendFontToList(path(u"fonts1.db"_s), u"X"_s));
}

TEST_F(FontLists, AppendingAddsOneCrLfLineAndMendsAMissingBreak)
{
    // A missing list is created with one CR LF line.
    EXPECT_TRUE(appendFontToList(path(u"fonts.db"_s), u"First"_s));
    EXPECT_EQ(read(u"fonts.db"_s), QByteArray("First\r\n"));
    // A file without a final break gets CR LF before the new name, and é is written as byte E9.
    write(u"fonts.db"_s, "Old");
    EXPECT_TRUE(appendFontToList(path(u"fonts.db"_s), u"New \u00E9"_s));
    EXPECT_EQ(read(u"fonts.db"_s), QByteArray("Old\r\nNew \xE9\r\n"));
    // A name with no code page byte is refused and the file is left as it was.
    EXPECT_FALSE(appendFontToList(path(u"fonts.db"_s), u"\u0DC1"_s)); // no ANSI code for it
    EXPECT_EQ(read(u"fonts.db"_s), QByteArray("Old\r\nNew \xE9\r\n"));
}

TEST_F(FontLists, AskModeYesAddsTheFaceToItsList)
{
    FakeDialogPresenter dialogs;
    // One Yes for each of the two questions.
    dialogs.answerMessage(MsgAnswer::Yes);
    dialogs.answerMessage(MsgAnswer::Yes);
    EXPECT_TRUE(IsWijesekaraFont(u"MyApple"_s, true, dialogs));
    EXPECT_TRUE(IsKandyFont(u"MyKandy"_s, true, dialogs));
    EXPECT_EQ(read(u"fonts.db"_s), QByteArray("MyApple\r\n"));
    EXPECT_EQ(read(u"fonts1.db"_s), QByteArray("MyKandy\r\n"));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0],
        (MessageRequest { kWijesekaraQuestion, MsgButtons::YesNo, MsgIcon::Question,
            MsgDefault::Button1, u"Pelapad 1.0"_s }));
    EXPECT_EQ(dialogs.messages()[1].prompt, kKandyQuestion);
    // Once the face is listed, its Supplement companion is found without asking.
    EXPECT_TRUE(IsKandyFont(u"MyKandy Supplement"_s));
}

TEST_F(FontLists, AskModeYesTellsWhenTheListCannotTakeTheFace)
{
    // The answer still decides the family; the face is asked about again at its next use.
    struct Case
    {
        const char *label;
        bool kandy;
        QString name;
        bool listIsAFolder;
        QString told;
    };
    // Sinhala letters and a joiner, none of which has a code page byte.
    const QString sinhala = u"\u0DC1\u0DCA\u200DFont"_s;
    const Case cases[] = {
        { "no code", false, sinhala, false,
            u"The font name "_s + sinhala + u" has characters that the font list cannot hold."_s },
        { "no code, Kandy", true, sinhala, false,
            u"The font name "_s + sinhala + u" has characters that the font list cannot hold."_s },
        { "unwritable", true, u"MyKandy"_s, true,
            u"The font name MyKandy could not be added to "_s },
    };
    for (const Case &c : cases) {
        const QString list = c.kandy ? u"fonts1.db"_s : u"fonts.db"_s;
        // The list is removed as a file or as a folder, so each case starts without it.
        QFile::remove(path(list));
        QDir(m_dir.path()).rmdir(list);
        if (c.listIsAFolder) {
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(list));
        }
        FakeDialogPresenter dialogs;
        dialogs.answerMessage(MsgAnswer::Yes);
        // The Yes still makes the lookup return true, even though the face is not stored.
        EXPECT_TRUE(
            c.kandy ? IsKandyFont(c.name, true, dialogs) : IsWijesekaraFont(c.name, true, dialogs))
            << c.label;
        ASSERT_EQ(dialogs.messages().size(), 2) << c.label;
        const MessageRequest told = dialogs.messages()[1];
        EXPECT_TRUE(told.prompt.startsWith(c.told)) << c.label << " " << told.prompt.toStdString();
        EXPECT_EQ(told.buttons, MsgButtons::OKOnly);
        EXPECT_EQ(told.icon, MsgIcon::Exclamation);
        // Whatever the case, the face did not reach a readable list file.
        EXPECT_FALSE(QFileInfo(path(list)).isFile() && readFontList(path(list)).contains(c.name))
            << c.label;
    }
}

TEST_F(FontLists, AskModeNoStillLooksTheNameUp)
{
    write(u"fonts1.db"_s, "Known\r\n");
    FakeDialogPresenter dialogs;
    // One No for each lookup in ask mode.
    dialogs.answerMessage(MsgAnswer::No);
    dialogs.answerMessage(MsgAnswer::No);
    dialogs.answerMessage(MsgAnswer::No);
    // A No changes no file but still returns what the lists say: Known is found, Unknown is not,
    // and DL-Manel fails with no fonts.db.
    EXPECT_TRUE(IsKandyFont(u"Known"_s, true, dialogs));
    EXPECT_FALSE(IsKandyFont(u"Unknown"_s, true, dialogs));
    EXPECT_FALSE(IsWijesekaraFont(u"DL-Manel"_s, true, dialogs)); // no fonts.db
    EXPECT_EQ(read(u"fonts1.db"_s), QByteArray("Known\r\n"));
    EXPECT_FALSE(QFile::exists(path(u"fonts.db"_s)));
    EXPECT_TRUE(IsKandyFont(u"Known"_s, false, dialogs)); // without ask nothing is asked
    EXPECT_EQ(dialogs.calls().size(), 3);
}

namespace {

struct KeyResult
{
    int key;
    QStringList added;
};

KeyResult keyOf(int code)
{
    KeyResult r;
    // Every string the callback is given is collected, so a test sees both the key and what was
    // added.
    r.key = CharToKeyCode(code, [&r](const QString &entry) { r.added << entry; });
    return r;
}

} // namespace

// Glyphs of the Kandy and Wijesekara layouts lead back to the key of their base consonant.
TEST(CharToKeyCode, WorkedExamples)
{
    struct Row
    {
        int code;
        int key;
        QString added;
    };
    const Row rows[] = {
        { 193, 'k', u"k"_s }, // a glyph of ka goes back to k, which the related list starts with
        { 154, 'k', u"k"_s },
        { 151, 'l', u"l"_s }, // both glyphs of la
        { 152, 'l', u"l"_s },
        { 91, 'q', u"q"_s }, // a typed [ is a glyph of the q row
        { 133, '\'', u"'"_s }, // a sign's glyph goes back to its sign key
        { 58, ';', u";"_s },
        { 47, '\\', u"\\"_s },
        { 255, 'w', u"w"_s }, // the last code has a row
        { 97, 97, u"a"_s }, // a letter from Y to y stays and adds itself
        { 89, 89, u"Y"_s },
        { 121, 121, u"y"_s },
        { 88, 88, {} }, // outside Y to y: stays, adds nothing
        { 122, 122, {} },
        { 210, 210, {} }, // codes with no row
        { 128, 128, {} },
        { 148, 148, {} },
        { 150, 150, {} },
        { 159, 159, {} },
        { 160, 160, {} },
    };
    for (const Row &r : rows) {
        const KeyResult got = keyOf(r.code);
        EXPECT_EQ(got.key, r.key) << r.code;
        EXPECT_EQ(got.added, r.added.isEmpty() ? QStringList {} : QStringList { r.added })
            << r.code;
    }
}

TEST(CharToKeyCode, EveryGlyphLeadsToOneOfTheBaseKeys)
{
    const QString baseKeys = u"kcjtdwqnpbxmyrlvshg>z'\\;"_s;
    int glyphs = 0;
    for (int code = 0; code < 256; ++code) {
        const KeyResult got = keyOf(code);
        // A code that comes back unchanged is not a glyph, and only codes 89 to 121 add
        // themselves.
        if (got.key == code) {
            // A key adds itself only as an ordinary letter between Y and y.
            EXPECT_EQ(got.added.size(), code >= 89 && code <= 121 ? 1 : 0) << code;
            continue;
        }
        // Each of the 133 glyph codes must lead to a key in baseKeys, add exactly that key, and
        // lead to a key that maps to itself.
        ++glyphs;
        EXPECT_TRUE(baseKeys.contains(QChar(got.key))) << code;
        EXPECT_EQ(got.added, QStringList { QString(QChar(got.key)) }) << code;
        // A base key is its own base.
        EXPECT_EQ(keyOf(got.key).key, got.key) << code;
    }
    EXPECT_EQ(glyphs, 133);
    for (QChar key : baseKeys)
        EXPECT_EQ(keyOf(key.unicode()).key, key.unicode()) << key.toLatin1();
}

TEST(CharToKeyCode, CodesOutsideTheCodePageStay)
{
    // -1, 256 and a Sinhala code point lie outside 0 to 255, so each comes back unchanged and adds
    // nothing.
    for (int code : { -1, 256, 0x0DC1 }) {
        const KeyResult got = keyOf(code);
        EXPECT_EQ(got.key, code);
        EXPECT_TRUE(got.added.isEmpty());
    }
}
