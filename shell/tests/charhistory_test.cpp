/*
 * Tests AddToCharHistory on a list limited to 39 entries. Below the limit, a new string is
 * appended whole unless it is already present. At the limit, the oldest entry is dropped and only
 * the new string's first character is kept. Nothing changes without the panel flag, and a null
 * list is tolerated.
 */
#include "shell/core/charhistory.h"

#include <gtest/gtest.h>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {

// The entries are "0" through count - 1, so a list of 38 already holds "5" and a list of 39 holds
// "3".
QStringList entries(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(i);
    return list;
}

} // namespace

TEST(AddToCharHistory, BelowTheLimitAppendsNewStringsWhole)
{
    QStringList list = entries(38);
    AddToCharHistory(&list, true, u"abc"_s);
    EXPECT_EQ(list.size(), 39);
    EXPECT_EQ(list.last(), u"abc"_s);

    list = entries(38);
    // "5" is already present, so below the limit nothing is added.
    AddToCharHistory(&list, true, u"5"_s);
    EXPECT_EQ(list, entries(38));
    AddToCharHistory(&list, true, u"ABC"_s);
    EXPECT_EQ(list.size(), 39);
    AddToCharHistory(&list, true, u"abc"_s); // now at the limit
    EXPECT_EQ(list.size(), 39);
    EXPECT_EQ(list.at(37), u"ABC"_s);
    // Entry "0" was dropped, and "abc" shrank to its first character.
    EXPECT_EQ(list.at(38), u"a"_s);
}

TEST(AddToCharHistory, AtTheLimitDropsTheOldestAndKeepsTheFirstCharacter)
{
    QStringList list = entries(39);
    AddToCharHistory(&list, true, u"3xy"_s); // "3" is already there: no duplicate test
    ASSERT_EQ(list.size(), 39);
    EXPECT_EQ(list.first(), u"1"_s);
    EXPECT_EQ(list.at(37), u"38"_s);
    EXPECT_EQ(list.at(38), u"3"_s);
}

TEST(AddToCharHistory, NothingWithoutTheCharacterPanelOrADocument)
{
    QStringList list = entries(2);
    AddToCharHistory(&list, false, u"x"_s);
    EXPECT_EQ(list, entries(2));
    // A null list must not crash; nothing else can be checked here.
    AddToCharHistory(nullptr, true, u"x"_s);
}
