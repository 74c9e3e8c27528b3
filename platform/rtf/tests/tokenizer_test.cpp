/*
 * Tests the RTF Tokenizer by turning its tokens into short strings and comparing them with the
 * expected lists. The tests cover groups, control words and their parameters, text, hex escapes,
 * control symbols and binary data read with takeBinary. Data that ends inside a word or an escape
 * is checked to yield nothing of it.
 */
#include "platform/rtf/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_view_literals;

using pelapad::rtf::Token;
using pelapad::rtf::Tokenizer;

namespace {

// Tokens in a compact form: {, }, \word, \wordN, \'hh, \<sym>, "text".
std::vector<std::string> tokens(std::string_view input)
{
    Tokenizer t(input);
    std::vector<std::string> out;
    // The guard makes a tokenizer that never returns End fail the test instead of hanging it.
    for (int guard = 0; guard < 100000; ++guard) {
        const Token k = t.next();
        switch (k.kind) {
        case Token::End:
            return out;
        case Token::GroupStart:
            out.push_back("{");
            break;
        case Token::GroupEnd:
            out.push_back("}");
            break;
        case Token::ControlWord:
            // A parameter is printed only when the word has one, so "\b" and "\b0" stay apart.
            out.push_back("\\" + std::string(k.text) + (k.hasParam ? std::to_string(k.param) : ""));
            break;
        case Token::ControlSymbol:
            out.push_back(std::string("\\") + k.symbol);
            break;
        case Token::Text:
            out.push_back('"' + std::string(k.text) + '"');
            break;
        case Token::HexByte: {
            char buf[8];
            // Printed in lowercase, so an escape written "B7" appears as b7.
            snprintf(buf, sizeof buf, "\\'%02x", k.byte);
            out.push_back(buf);
            break;
        }
        }
    }
    ADD_FAILURE() << "no end";
    return out;
}

using V = std::vector<std::string>;

} // namespace

TEST(Tokenizer, GroupsWordsAndText)
{
    EXPECT_EQ(tokens("{\\rtf1\\ansi Hello {\\b bold}}"),
        (V { "{", "\\rtf1", "\\ansi", "\"Hello \"", "{", "\\b", "\"bold\"", "}", "}" }));
}

TEST(Tokenizer, OneSpaceDelimitsAWordAndBelongsToIt)
{
    EXPECT_EQ(tokens("\\fs24  x"), (V { "\\fs24", "\" x\"" }));
    EXPECT_EQ(tokens("\\fs24x"), (V { "\\fs24", "\"x\"" }));
    EXPECT_EQ(tokens("\\b\\i}"), (V { "\\b", "\\i", "}" }));
}

TEST(Tokenizer, Parameters)
{
    // A minus sign without digits is no parameter: "\li" ends, and "-x" is text.
    EXPECT_EQ(tokens("\\fi-360\\li-x"), (V { "\\fi-360", "\\li", "\"-x\"" }));
    // Beyond 32 bits the value saturates instead of wrapping.
    EXPECT_EQ(tokens("\\bin99999999999999999999 "), (V { "\\bin2147483647" }));
    EXPECT_EQ(tokens("\\u-99999999999?"), (V { "\\u-2147483648", "\"?\"" }));
}

// Data that ends inside a word may have cut it short: nothing of it is read.
TEST(Tokenizer, WordTheDataEndsInsideIsDropped)
{
    EXPECT_EQ(tokens("a\\u3"), V { "\"a\"" });
    EXPECT_EQ(tokens("a\\fi-"), V { "\"a\"" });
    EXPECT_EQ(tokens("a\\par"), V { "\"a\"" });
    EXPECT_EQ(tokens("a\\u-"), V { "\"a\"" });
    // A delimiter makes it whole, whatever it is.
    EXPECT_EQ(tokens("\\par "), V { "\\par" });
    EXPECT_EQ(tokens("\\u3523?"), (V { "\\u3523", "\"?\"" }));
    // The closing brace completes the word, so the minus sign is kept as text.
    EXPECT_EQ(tokens("\\fi-}"), (V { "\\fi", "\"-\"", "}" }));
    EXPECT_EQ(tokens("\\par\r\n"), V { "\\par" });
    EXPECT_EQ(tokens("\\b\\"), V { "\\b" });
}

TEST(Tokenizer, LineEndsAndNulsAreNotText)
{
    // CR, LF and NUL split text and are dropped.
    EXPECT_EQ(tokens("ab\r\ncd\0e"sv), (V { "\"ab\"", "\"cd\"", "\"e\"" }));
}

TEST(Tokenizer, HexEscapes)
{
    EXPECT_EQ(tokens("\\'e2\\'B7"), (V { "\\'e2", "\\'b7" }));
    // A broken escape is dropped and what follows is read normally.
    EXPECT_EQ(tokens("\\'zz"), (V { "\"zz\"" }));
    EXPECT_EQ(tokens("\\'4"), V { "\"4\"" });
    // A lone escape mark at the end yields no token at all.
    EXPECT_EQ(tokens("\\'"), V {});
}

TEST(Tokenizer, ControlSymbols)
{
    EXPECT_EQ(tokens("\\\\\\{\\}\\~\\*"), (V { "\\\\", "\\{", "\\}", "\\~", "\\*" }));
    // A backslash before a line end is a paragraph mark.
    EXPECT_EQ(tokens("a\\\r\nb"), (V { "\"a\"", "\\\n", "\"b\"" }));
    EXPECT_EQ(tokens("a\\"), (V { "\"a\"" }));
}

TEST(Tokenizer, VeryLongWordIsOneToken)
{
    const std::string word(10000, 'x');
    // The backslash, 10000 letters and the parameter 5 make 10002 characters.
    const V got = tokens("\\" + word + "5 a");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].size(), 10002u);
    EXPECT_EQ(got[1], "\"a\"");
}

TEST(Tokenizer, BinaryTakesBytesAndStopsAtTheEnd)
{
    // After "\bin3 " the space is used up as the delimiter, so the three bytes taken are "{}\" and
    // reading goes on at "x". The second takeBinary asks for 9 bytes but only "ab" remain, and it
    // returns those.
    Tokenizer t("\\bin3 {}\\x\\bin9 ab");
    Token k = t.next();
    ASSERT_EQ(k.kind, Token::ControlWord);
    EXPECT_EQ(t.takeBinary(3), "{}\\");
    EXPECT_EQ(t.next().text, "x");
    t.next();
    EXPECT_EQ(t.takeBinary(9), "ab");
    EXPECT_EQ(t.next().kind, Token::End);
}
