/*
 * Checks the romakan file helpers against literal expected strings: plug-in token matching,
 * plain-text file bodies, the HTML page byte for byte, and the shape of the example text.
 */
#include "plugins/romakan/core/files.h"

#include <gtest/gtest.h>

TEST(Files, PluginTokenIgnoresLetterCaseOnly)
{
    EXPECT_TRUE(romakan::isPluginToken("Pelapad_1.0"));
    EXPECT_TRUE(romakan::isPluginToken("PELAPAD_1.0"));
    EXPECT_TRUE(romakan::isPluginToken("pelapad_1.0"));
    EXPECT_FALSE(romakan::isPluginToken(""));
    // A trailing space, a different version or a missing version fails; only letter case may
    // differ.
    EXPECT_FALSE(romakan::isPluginToken("Pelapad_1.0 "));
    EXPECT_FALSE(romakan::isPluginToken("Pelapad_1.1"));
    EXPECT_FALSE(romakan::isPluginToken("Pelapad"));
}

TEST(Files, TextFiles)
{
    // The romanised file gains one trailing CRLF. The Sinhala file gets a fixed header, then the
    // text and a CRLF.
    EXPECT_EQ(romakan::romanisedTextFile("ka\r\nma"), "ka\r\nma\r\n");
    EXPECT_EQ(romakan::sinhalaTextFile("k\r\nm "),
        "Below Is the Sinhala Text:\r\nFont Used: Dumlorwriter\r\n\r\nk\r\nm \r\n");
}

TEST(Files, HtmlPageByteForByte)
{
    // Line breaks become "<br>" plus CRLF, and &, < and > are escaped while ~ passes through.
    const std::string page = romakan::htmlPage("a&~ \r\n<k>", "Y\r\n<b>&");
    const std::string expected
        = "<HTML><HEAD><Title>Romakan HTML</Title></Head><Body><Blockquote><br>"
          "<Font Face=Tahoma Size=2>Here is the Sinhala Text:<hr></Font><Font Face=dumlorwriter "
          "Size=4>\r\n"
          "a&amp;~ <br>\r\n&lt;k&gt;"
          "</Font><br><br><Font Face=Tahoma Size=2>Here is the Romakan Text:<hr>\r\n"
          "Y<br>\r\n&lt;b&gt;&amp;"
          "<br><br>This page was made with Romakan, the phonetic Sinhala typing plug-in."
          "</Font><Blockquote></Body></HTML>\r\n";
    EXPECT_EQ(page, expected);
}

TEST(Files, ExampleHasStanzas)
{
    const std::string example(romakan::exampleText());
    EXPECT_GE(std::count(example.begin(), example.end(), '\n'), 13);
    EXPECT_NE(example.find("\r\n\r\n"), std::string::npos);
    // The first line feed directly follows the first carriage return, so lines end in CRLF.
    EXPECT_EQ(example.find('\n', 0) - 1, example.find('\r'));
}
