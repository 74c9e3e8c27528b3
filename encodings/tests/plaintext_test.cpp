/*
 * Checks convertPlainText, which converts UTF-16 text and reports the result text, how many
 * characters it kept unconverted, and whether it was cancelled. Text made only of code-page
 * characters must equal convertEditorText exactly, and other characters stay in place and are
 * counted. U+2029 turns into CR LF, and a progress callback that returns false cancels the run
 * with empty text.
 */
#include "encodings/core/editorboundary.h"
#include "encodings/core/plaintext.h"
#include "platform/text/codec.h"

#include <gtest/gtest.h>

using namespace pelapad::encodings;
namespace text = pelapad::text;

TEST(PlainText, EqualsTheEngineOnCodePageText)
{
    const std::u16string kandy = u"l\r\nm kd\nw";
    for (Direction d : { Direction::KandyToApple, Direction::AppleToKandy, Direction::KandyToSls,
             Direction::SlsToKandy, Direction::KandyToDumlor, Direction::DumlorToKandy }) {
        const PlainTextResult result = convertPlainText(d, kandy);
        EXPECT_EQ(result.text, convertEditorText(d, kandy));
        EXPECT_EQ(result.kept, 0u);
        EXPECT_FALSE(result.cancelled);
    }
}

TEST(PlainText, CharactersWithoutACodePassThroughAndAreCounted)
{
    // Real Sinhala and an emoji pasted among the codes: never '?', never dropped.
    const std::u16string text = u"k\u0D9Ak\U0001F600m";
    const PlainTextResult result = convertPlainText(Direction::KandyToApple, text);
    const std::u16string k = convertEditorText(Direction::KandyToApple, u"k");
    const std::u16string m = convertEditorText(Direction::KandyToApple, u"m");
    EXPECT_EQ(result.text, k + u"\u0D9A" + k + u"\U0001F600" + m);
    // The emoji is two UTF-16 units but counts once, so the Sinhala letter and the emoji give 2.
    EXPECT_EQ(result.kept, 2u);
    EXPECT_EQ(result.text.find(u'?'), std::u16string::npos);
}

TEST(PlainText, LineSeparatorsComeOutAsCrLf)
{
    const PlainTextResult result = convertPlainText(Direction::KandyToSls, u"k\u2029m");
    EXPECT_EQ(result.text, convertEditorText(Direction::KandyToSls, u"k\r\nm"));
}

TEST(PlainText, ProgressCanCancel)
{
    const std::u16string text(300000, u'k');
    int calls = 0;
    const PlainTextResult result
        = convertPlainText(Direction::KandyToApple, text, [&](std::size_t done, std::size_t total) {
              EXPECT_LE(done, total);
              // The second call returns false, so the run is cancelled once the callback has been
              // asked twice.
              return ++calls < 2;
          });
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.text.empty());
}
