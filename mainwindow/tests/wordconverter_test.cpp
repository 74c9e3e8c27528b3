/*
 * Checks withoutIncludeFields one RTF string at a time. Each case gives an input and either the
 * expected output or nullptr, meaning the input must come back unchanged. The cases show that the
 * instruction of a field naming INCLUDEPICTURE, INCLUDETEXT, IMPORT or INCLUDE is emptied while
 * its result group is kept, whatever the letter case, escapes or groups that spell the keyword.
 * They also show that other fields, plain text and binary data are left alone.
 */
#include "mainwindow/core/wordconverter.h"

#include <gtest/gtest.h>

using pelapad::mainwindow::withoutIncludeFields;

namespace {

struct FieldCase
{
    const char *name;
    const char *rtf;
    const char *expected; // nullptr: the RTF stays as it is
};

class IncludeFields : public testing::TestWithParam<FieldCase>
{
};

// Compares against the input itself when expected is null, so "kept" cases prove byte-for-byte
// identity rather than an equivalent rewrite.
TEST_P(IncludeFields, InstructionEmptiedResultKept)
{
    const FieldCase &c = GetParam();
    const QByteArray rtf(c.rtf);
    EXPECT_EQ(withoutIncludeFields(rtf), c.expected ? QByteArray(c.expected) : rtf);
}

// Every row that changes something keeps everything outside the instruction; "unclosed" shows the
// instruction is emptied up to the end even with no closing braces, and "only_that_field" shows
// HYPERLINK and PAGE instructions beside it survive.
const FieldCase kFieldCases[] = {
    { "picture", R"({\rtf1 a{\field{\*\fldinst INCLUDEPICTURE "/etc/a.png" \\d}{\fldrslt seen}}b})",
        R"({\rtf1 a{\field{\*\fldinst }{\fldrslt seen}}b})" },
    { "small_letters", R"({\field{\*\fldinst includepicture "http://127.0.0.1/a.png"}{\fldrslt }})",
        R"({\field{\*\fldinst }{\fldrslt }})" },
    { "hex_escape", R"({\field{\*\fldinst \'49NCLUDEPICTURE "a.png"}{\fldrslt }})",
        R"({\field{\*\fldinst }{\fldrslt }})" },
    { "unicode_escape", R"({\field{\*\fldinst \uc1\u73?NCLUDEPICTURE "a.png"}{\fldrslt }})",
        R"({\field{\*\fldinst }{\fldrslt }})" },
    { "groups", R"({\field{\*\fldinst {INCLUDE}{\b PICTURE} "a.png"}{\fldrslt }})",
        R"({\field{\*\fldinst }{\fldrslt }})" },
    { "a_word_before", R"({\field{\*\fldinst \'41 INCLUDEPICTURE "a.png"}{\fldrslt }})",
        R"({\field{\*\fldinst }{\fldrslt }})" },
    { "text", R"({\field{\*\fldinst INCLUDETEXT "/etc/passwd"}{\fldrslt old}})",
        R"({\field{\*\fldinst }{\fldrslt old}})" },
    { "older_names",
        R"({\field{\*\fldinst  IMPORT a.png}{\fldrslt }}{\field{\*\fldinst INCLUDE b}})",
        R"({\field{\*\fldinst }{\fldrslt }}{\field{\*\fldinst }})" },
    { "unclosed", R"({\field{\*\fldinst INCLUDEPICTURE "a.png")", R"({\field{\*\fldinst )" },
    { "only_that_field",
        R"({\field{\*\fldinst HYPERLINK "http://x.example/"}{\fldrslt x}} {\field{\*\fldinst INCLUDEPICTURE a}{\fldrslt }} {\field{\*\fldinst PAGE}})",
        R"({\field{\*\fldinst HYPERLINK "http://x.example/"}{\fldrslt x}} {\field{\*\fldinst }{\fldrslt }} {\field{\*\fldinst PAGE}})" },
    { "link_kept", R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x.example/"}{\fldrslt x}}})",
        nullptr },
    { "words_of_the_text_kept", R"({\rtf1 the INCLUDEPICTURE field\par})", nullptr },
    // Binary data is no instruction, whatever bytes it holds.
    { "binary_data_kept", "{\\rtf1{\\*\\pict\\bin25 {\\fldinst INCLUDEPICTURE}}x}", nullptr },
};

// Names each instance after its case, e.g.
// WordConverter/IncludeFields.InstructionEmptiedResultKept/picture; gtest accepts only letters,
// digits and underscores here, hence the case names' underscores.
std::string caseName(const testing::TestParamInfo<FieldCase> &c)
{
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(WordConverter, IncludeFields, testing::ValuesIn(kFieldCases), caseName);

} // namespace
