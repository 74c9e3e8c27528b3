/*
 * Tests how a page's encoding is found before decoding. sniffPageEncoding looks for a byte order
 * mark first and otherwise prescans the first kPrescanBytes bytes for a meta element.
 * encodingOfLabel maps a single label to a PageEncoding. SniffedEncoding carries the encoding
 * found, or nullopt, together with the length in bytes of any mark.
 */
#include "web/core/pageencoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelapad::web;

// The encoding a page names as a browser finds it: only a "<meta>" names one, the first that
// names a known encoding; comments and other elements' attribute values are passed over.
TEST(PageEncoding, FirstMetaThatNamesAnEncoding)
{
    using E = PageEncoding;
    // A content attribute counts only beside an http-equiv naming Content-Type, and "charset"
    // inside another word is passed over for the next one. An unclosed quote in content names
    // nothing. An unknown label is skipped, but a known one such as koi8-r ends the search as
    // Other. A meta naming UTF-16 yields Utf8 and ends the search. A meta starting at
    // kPrescanBytes lies outside the window, while one after a 2000-byte style body does not.
    const std::pair<std::string, std::optional<E>> cases[] = {
        { R"(<meta charset="utf-8">)", E::Utf8 },
        { R"(<META CHARSET = 'Utf8'/>)", E::Utf8 },
        { R"(<meta/charset=" unicode-1-1-utf-8 ">)", E::Utf8 },
        { R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)", E::Utf8 },
        { R"(<meta content="text/html;charset = 'latin1'" http-equiv=CONTENT-TYPE>)",
            E::Windows1252 },
        { R"(<meta content="text/html; charset=utf-8">)", std::nullopt },
        { R"(<meta http-equiv="Content-Type" content="charsetx charset=utf-8">)", E::Utf8 },
        { R"(<meta http-equiv="Content-Type" content="text/html; charset='utf-8">)", std::nullopt },
        { R"(<meta charset="utf-8" charset="latin1">)", E::Utf8 },
        { R"(<meta charset="bogus"><meta charset="utf-8">)", E::Utf8 },
        { R"(<meta charset="koi8-r"><meta charset="utf-8">)", E::Other },
        { R"(<meta charset="x-user-defined">)", E::UserDefined },
        { R"(<meta charset="utf-16"><meta charset="latin1">)", E::Utf8 },
        { R"(<meta http-equiv=content-type content="text/html; charset=UTF-16BE">)", E::Utf8 },
        { R"(<meta charset="iso-8859-1">)", E::Windows1252 },
        { R"(<meta charset="ascii">)", E::Windows1252 },
        { R"(<meta charset=us-ascii>)", E::Windows1252 },
        { R"(<!-- <meta charset="utf-8"> --><meta charset="latin1">)", E::Windows1252 },
        { R"(<!--><meta charset="utf-8">-->)", E::Utf8 },
        { R"(<!-- charset=utf-8 --)", std::nullopt },
        { R"(<title>charset=utf-8</title><p>charset=utf-8)", std::nullopt },
        { R"(<p title='<meta charset=utf-8>'><meta charset=latin1>)", E::Windows1252 },
        { R"(<?xml encoding="utf-8"?><!DOCTYPE html charset=utf-8><meta charset=ascii>)",
            E::Windows1252 },
        { R"(<metadata charset="utf-8"><meta charset="latin1">)", E::Windows1252 },
        { R"(<meta charset="utf-8")", std::nullopt },
        { "<style>" + std::string(2000, 'p') + R"(</style><meta charset="utf-8">)", E::Utf8 },
        { std::string(kPrescanBytes, ' ') + R"(<meta charset="utf-8">)", std::nullopt },
    };
    // No case begins with a mark, so bom must be 0 for each.
    for (const auto &[page, encoding] : cases) {
        const SniffedEncoding sniffed = sniffPageEncoding(page);
        EXPECT_EQ(sniffed.encoding, encoding) << page;
        EXPECT_EQ(sniffed.bom, 0U) << page;
    }
}

TEST(PageEncoding, ByteOrderMarkComesFirst)
{
    // The UTF-8 mark wins over the meta's latin1, and bom gives its length, 3 bytes.
    const SniffedEncoding utf8 = sniffPageEncoding("\xEF\xBB\xBF<meta charset=latin1>");
    EXPECT_EQ(utf8.encoding, PageEncoding::Utf8);
    EXPECT_EQ(utf8.bom, 3U);
    EXPECT_EQ(sniffPageEncoding("\xFF\xFE<\0").encoding, PageEncoding::Utf16Le);
    EXPECT_EQ(sniffPageEncoding("\xFE\xFF\0<").encoding, PageEncoding::Utf16Be);
    // A UTF-16 mark is 2 bytes and is found even with nothing after it.
    EXPECT_EQ(sniffPageEncoding("\xFE\xFF").bom, 2U);
}

// Every label of UTF-8 and Windows-1252 (ISO-8859-1 and ASCII among them), in any case, with
// blanks around; a name that is no label names nothing.
TEST(PageEncoding, LabelsOfTheEncodingStandard)
{
    for (const char *label : { "unicode-1-1-utf-8", "utf-8", "UTF8" })
        EXPECT_EQ(encodingOfLabel(label), PageEncoding::Utf8) << label;
    for (const char *label : { "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1",
             "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1",
             "iso_8859-1:1987", "l1", "latin1", "US-ASCII", "windows-1252", " x-cp1252\t" })
        EXPECT_EQ(encodingOfLabel(label), PageEncoding::Windows1252) << label;
    EXPECT_EQ(encodingOfLabel("x-user-defined"), PageEncoding::UserDefined);
    // Given directly rather than through a meta, utf-16 keeps its meaning and maps to Utf16Le; a
    // known label of another encoding gives Other.
    EXPECT_EQ(encodingOfLabel("utf-16"), PageEncoding::Utf16Le);
    EXPECT_EQ(encodingOfLabel("shift_jis"), PageEncoding::Other);
    for (const char *name : { "latin-1", "utf_8", "", "utf-8x" })
        EXPECT_EQ(encodingOfLabel(name), std::nullopt) << name;
}
