#include "platform/color/namedcolors.h"

#include <gtest/gtest.h>

using pelapad::platform::ColorRef;
using pelapad::platform::namedColor;

TEST(NamedColors, NamesInAnyCaseAndNothingElse)
{
    struct Row
    {
        std::u16string_view name;
        std::optional<ColorRef> colour;
    };
    const Row rows[] = {
        { u"white", ColorRef::fromRgb(255, 255, 255) },
        { u"WHITE", ColorRef::fromRgb(255, 255, 255) },
        { u"Navy", ColorRef::fromRgb(0, 0, 128) },
        { u"red", ColorRef::fromRgb(255, 0, 0) },
        { u"silver", ColorRef::fromRgb(192, 192, 192) },
        // The first and the last of the table, and both spellings of grey.
        { u"aliceblue", ColorRef::fromRgb(240, 248, 255) },
        { u"YellowGreen", ColorRef::fromRgb(154, 205, 50) },
        { u"darkslategray", ColorRef::fromRgb(47, 79, 79) },
        { u"darkslategrey", ColorRef::fromRgb(47, 79, 79) },
        { u"rebeccapurple", ColorRef::fromRgb(102, 51, 153) },
        // A part of a name, a name with more, hex digits, no colour at all.
        { u"dark", std::nullopt },
        { u"whites", std::nullopt },
        { u" white", std::nullopt },
        { u"FFFFFF", std::nullopt },
        { u"transparent", std::nullopt },
        { u"", std::nullopt },
    };
    for (const Row &row : rows)
        EXPECT_EQ(namedColor(row.name), row.colour) << "row " << &row - rows;
}
