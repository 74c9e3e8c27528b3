/*
 * Tests the title and text of the save question asked on close, and the round trip of
 * ModifiedState through its text form.
 */
#include "document/core/closequestion.h"
#include "document/core/modifiedstate.h"

#include <gtest/gtest.h>

using namespace pelapad::document;

TEST(CloseQuestion, Title)
{
    // The title is .. followed by the last 19 characters of the name after the last / or \, or the
    // whole name when it is shorter: ile name indeed.rtf is 19.
    const std::pair<const char *, const char *> rows[] = {
        { "New Sinhala Document 3", ".. Sinhala Document 3" },
        { "/home/u/My Sinhala Documents/letter.rtf", "..letter.rtf" },
        { "C:\\Docs\\a very long file name indeed.rtf", "..ile name indeed.rtf" },
        { "/tmp/x/a very long file name indeed.rtf", "..ile name indeed.rtf" },
        { "short", "..short" },
    };
    for (const auto &[caption, title] : rows)
        EXPECT_EQ(closeQuestionTitle(QString::fromLatin1(caption)), QString::fromLatin1(title))
            << caption;
    EXPECT_EQ(
        closeQuestionText(), QStringLiteral("Do you want to save changes made to this document ?"));
}

TEST(ModifiedState, TextForms)
{
    for (auto s : { ModifiedState::Loading, ModifiedState::Clean, ModifiedState::Modified })
        EXPECT_EQ(modifiedStateFromText(modifiedStateText(s)), s);
    EXPECT_EQ(modifiedStateText(ModifiedState::Modified), QStringLiteral("2"));
    // Empty text reads as Clean.
    EXPECT_EQ(modifiedStateFromText(QString()), ModifiedState::Clean);
}
