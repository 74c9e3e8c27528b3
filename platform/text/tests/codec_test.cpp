/*
 * Checks the codec end to end: a full byte round trip through both the std and Qt layers, the
 * character that mark-up is judged on, the mapping of the 0x80-0x9F block, what the reverse map
 * accepts and how encode counts replacements, and the case tables.
 */
#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"

#include <gtest/gtest.h>

#include <utility>

using namespace pelapad::text;

TEST(Codec, EveryByteRoundTrips)
{
    // Every byte must decode to a character that the reverse map takes back to that same byte.
    for (int b = 0; b < 256; ++b) {
        const char16_t u = byteToUnicode(static_cast<std::uint8_t>(b));
        ASSERT_EQ(unicodeToByte(u), b) << b;
    }
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // lossless starts false, so a passing check shows that encode set it.
    bool lossless = false;
    EXPECT_EQ(encode(decode(all), '?', &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(encodeText(decodeBytes(QByteArray(all.data(), 256))), QByteArray(all.data(), 256));
}

TEST(Codec, ACharacterIsJudgedAsTheByteItIsWrittenAs)
{
    // Each case is an input and its expected character. Symbol codes fold to their low byte's
    // character. Codes just outside U+F020-U+F0FF, characters outside the code page and an astral
    // code point come back unchanged.
    const std::pair<char32_t, char32_t> cases[] = {
        { 0xF03C, U'<' },
        { 0xF022, U'"' },
        { 0xF03A, U':' },
        { 0xF080, 0x20AC },
        { 0xF0E9, 0xE9 },
        { U'<', U'<' },
        { 0x20AC, 0x20AC },
        { 0x0D85, 0x0D85 },
        { 0xF01F, 0xF01F },
        { 0xF100, 0xF100 },
        { 0x1F600, 0x1F600 },
    };
    for (const auto &[ch, held] : cases)
        EXPECT_EQ(byteCharacter(ch), held) << std::hex << static_cast<unsigned>(ch);
}

TEST(Codec, UnassignedBytesMapToC1Controls)
{
    for (int b : { 0x81, 0x8D, 0x8F, 0x90, 0x9D })
        EXPECT_EQ(byteToUnicode(static_cast<std::uint8_t>(b)), b);
    EXPECT_EQ(byteToUnicode(0x80), 0x20AC);
    EXPECT_EQ(byteToUnicode(0x9F), 0x0178);
}

TEST(Codec, ReverseMapAcceptsOnlyTheCodePageAndSymbolRange)
{
    EXPECT_EQ(unicodeToByte(0xF041), 0x41);
    EXPECT_EQ(unicodeToByte(0xF0FF), 0xFF);
    // U+F01F is one below the symbol range, so it has no byte.
    EXPECT_FALSE(unicodeToByte(0xF01F));
    EXPECT_FALSE(unicodeToByte(0x0080)); // € lives at U+20AC, not U+0080
    EXPECT_FALSE(unicodeToByte(0x0D85));
    bool lossless = true;
    EXPECT_EQ(encode(u"a\u0D85b", '?', &lossless), "a?b");
    EXPECT_FALSE(lossless);
    // The default replacement is '?', and the emoji is a single pair, so it gives one '?'.
    EXPECT_EQ(encode(u"x\U0001F600y"), "x?y");
    // The count of replaced characters: a pair of code units is one character.
    std::size_t replaced = 99;
    // U+0D85 gives '?', 'a' stays, the pair gives '?', U+0081 gives 0x81, U+F041 gives 'A' and
    // U+20B9 gives '?': three replaced. The literal is split so that \x81 does not swallow the 'A'
    // as a further hex digit.
    EXPECT_EQ(encode(u"\u0D85a\U0001F600\u0081\uF041\u20B9", '?', nullptr, &replaced),
        "?a?\x81"
        "A?");
    EXPECT_EQ(replaced, 3u);
    // A clean encode sets the count back to zero.
    EXPECT_EQ(encode(u"\u00E9\u20AC", '?', nullptr, &replaced), "\xE9\x80");
    EXPECT_EQ(replaced, 0u);
}

TEST(Codec, CaseFollowsTheCodePageTable)
{
    struct Row
    {
        int code, upper, lower;
    };
    // Each row is a code, its expected upper and its expected lower. The rows check both
    // directions of 154/138 and 255/159, and caseless codes such as 181, 215, 247 and 223 must map
    // to themselves.
    const Row rows[] = {
        { 'a', 'A', 'a' },
        { 'Z', 'Z', 'z' },
        { 181, 181, 181 },
        { 215, 215, 215 },
        { 247, 247, 247 },
        { 154, 138, 154 },
        { 138, 138, 154 },
        { 255, 159, 255 },
        { 159, 159, 255 },
        { 224, 192, 224 },
        { 222, 222, 254 },
        { 223, 223, 223 },
        { 156, 140, 156 },
        { 158, 142, 158 },
    };
    for (const Row &r : rows) {
        EXPECT_EQ(toUpperCode(static_cast<std::uint8_t>(r.code)), r.upper) << r.code;
        EXPECT_EQ(toLowerCode(static_cast<std::uint8_t>(r.code)), r.lower) << r.code;
    }
    // Through strings, 'a' becomes 'A', 0xFF becomes 0x9F and 0xB5 stays as it is.
    EXPECT_EQ(upperCodes(decodeBytes("a\xff\xb5")), decodeBytes("A\x9f\xb5"));
}
