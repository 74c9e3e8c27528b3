/*
 * Checks the layer between editor text and the converters: every kind of line break becomes the
 * placeholder 1F before conversion and CR LF after it, UTF-16 text maps to single bytes through
 * the code page, and convertLines must equal the placeholder pass done by hand. kAll holds the six
 * directions that each property is run over.
 */
#include "encodings/core/editorboundary.h"
#include "encodings/tests/hexrows.h"

#include <gtest/gtest.h>

#include <random>

using namespace pelapad::encodings;
using pelapad::encodings::test::bytes;
using pelapad::encodings::test::hex;

namespace {

constexpr Direction kAll[]
    = { Direction::KandyToApple, Direction::AppleToKandy, Direction::KandyToSls,
          Direction::SlsToKandy, Direction::KandyToDumlor, Direction::DumlorToKandy };

} // namespace

TEST(EditorBoundary, LineBreaksBecomePlaceholdersAndBack)
{
    // CR LF, a lone LF and a lone CR each become a single 1F.
    EXPECT_EQ(hex(linesToPlaceholders(bytes("41 0D 0A 42 0A 43 0D 44 0D 0A 0D 0A"))),
        "41 1F 42 1F 43 1F 44 1F 1F");
    EXPECT_EQ(hex(placeholdersToLines(bytes("1F 41 1F 1F"))), "0D 0A 41 0D 0A 0D 0A");
    bool lossless = false;
    // U+2029 and U+2028 are breaks too, U+20AC maps to byte 80, and U+0081 keeps byte 81, so the
    // conversion stays lossless.
    EXPECT_EQ(hex(toConverterBytes(u"A\r\nB\nC\u2029D\u2028E\u20AC\u0081", &lossless)),
        "41 1F 42 1F 43 1F 44 1F 45 80 81");
    EXPECT_TRUE(lossless);
    // A character with no code page byte becomes "?" and clears the lossless flag.
    EXPECT_EQ(toConverterBytes(u"\u0D85", &lossless), "?");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(fromConverterBytes(bytes("41 1F 92 81")), u"A\r\n\u2019\u0081");
}

TEST(EditorBoundary, LineBreaksAndTabsSurviveEveryDirection)
{
    for (Direction d : kAll) {
        EXPECT_EQ(convertLines(d, "\r\n\r\n"), "\r\n\r\n");
        // A lone LF comes back as CR LF, and tabs pass through unchanged.
        EXPECT_EQ(convertLines(d, "0\t0\r\n0\n"), "0\t0\r\n0\r\n");
        EXPECT_EQ(convertEditorText(d, u"0\u20290\n"), u"0\r\n0\r\n");
    }
}

TEST(EditorBoundary, LineBreaksWrittenOutInTheSamePass)
{
    // A fixed seed gives the same 50000 bytes on every run; about one in four is drawn from CR,
    // LF, 1F and tab, so breaks and placeholders are dense.
    std::mt19937 random(3);
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text.push_back(
            static_cast<char>(random() % 4 ? random() % 256 : "\r\n\x1F\t"[random() % 4]));
    for (Direction d : kAll)
        EXPECT_EQ(
            convertLines(d, text), placeholdersToLines(convertText(d, linesToPlaceholders(text))));
}

TEST(EditorBoundary, SignsOrphanedByALineBreakAreDropped)
{
    struct Case
    {
        Direction direction;
        const char *input;
        const char *expected;
    };
    // In each row a sign meets a line break with no letter on its side of the break, and the
    // expected output has no code for it.
    const Case cases[] = {
        { Direction::AppleToKandy, "74 61 0D 0A 61 74 61", "45 0D 0A 45" },
        { Direction::AppleToKandy, "78 0A 53 25 78", "41 0D 0A 41" },
        { Direction::SlsToKandy, "30 0D 0A CA D2 30", "30 0D 0A 30" },
        { Direction::KandyToApple, "41 0D 0A 42 0D 0A", "78 0D 0A 92 0D 0A" },
        { Direction::KandyToSls, "2F 0D 0A", "C1 D3 DC 0D 0A" },
        // Dumlor keeps the break by its letter fallback, then marks the lost sign.
        { Direction::DumlorToKandy, "62 7C 0D 0A 57 62 7C", "42 0D 0A 2D 42" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(convertLines(c.direction, bytes(c.input))), c.expected) << c.input;
}

TEST(EditorBoundary, EditorTextThroughTheHouseCodec)
{
    // Kandy A B, a paragraph break, Kandy 0x92 (U+2019 in the code page).
    EXPECT_EQ(convertEditorText(Direction::KandyToApple, u"AB\u2029\u2019"), u"x\u2019\r\n~");
    // The five codes the code page leaves unassigned keep their identity.
    EXPECT_EQ(convertEditorText(Direction::AppleToKandy, u"GIaY+{Ya%"),
        u"\u0081\u008D\u008F\u0090\u009D");
}
