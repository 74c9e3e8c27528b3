/*
 * Tests getFormatRun and sameFormat against FakeControl, a FormatRunSource whose text is a list of
 * face names, one per character. Every formatOf answer carries the same fixed size, colour, margin
 * and flags, so only fontName varies between queries. The cases fix how many characters a run of
 * equal faces counts from a start position. They also fix the -1 result when the bare caret
 * disagrees with the text, and that a default FormatValues never matches, not even itself.
 */
#include "encodings/core/formatrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelapad::encodings;

namespace {

// A text whose characters each carry one face; the bare caret reads the character after it.
class FakeControl : public FormatRunSource
{
public:
    explicit FakeControl(std::vector<std::string> faces, std::string caretFace = {})
        : m_faces(std::move(faces))
        , m_caretFace(std::move(caretFace))
    { }

    std::size_t textLength() const override { return m_faces.size(); }

    // fontName stays unset for a mixed range. A zero-length query takes the caret face if one was
    // given, else the face at start, and at() throws std::out_of_range if start is past the end.
    FormatValues formatOf(std::size_t start, std::size_t length) const override
    {
        FormatValues v;
        v.fontSize = "12";
        v.color = "0";
        v.rightMargin = "0";
        v.bullet = v.bold = v.italic = v.underline = v.protectedText = v.strikeThru = false;
        if (length == 0) {
            v.fontName = !m_caretFace.empty() ? m_caretFace : m_faces.at(start);
            return v;
        }
        for (std::size_t i = start; i < start + length; ++i)
            if (m_faces.at(i) != m_faces.at(start))
                return v; // mixed: no single face
        v.fontName = m_faces.at(start);
        return v;
    }

private:
    std::vector<std::string> m_faces;
    std::string m_caretFace;
};

} // namespace

TEST(FormatRun, CountsTheRunFromTheStart)
{
    struct Case
    {
        std::vector<std::string> faces;
        std::size_t start;
        std::int64_t expected;
    };
    // Worked case: from 3 in A A A B B, the run B B reaches the end and counts 1, one short, like
    // the A A A row.
    const Case cases[] = {
        { { "A", "A", "A", "B", "B" }, 0, 3 },
        { { "A", "A", "A" }, 0, 2 }, // a run that reaches the end is one short
        { { "A", "A", "A", "B", "B" }, 3, 1 },
        { { "A", "B" }, 0, 1 },
        { { "A" }, 0, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(getFormatRun(FakeControl(c.faces), c.start, 1), c.expected)
            << c.faces.size() << " " << c.start;
}

TEST(FormatRun, BareCaretThatDiffersGivesMinusOne)
{
    EXPECT_EQ(getFormatRun(FakeControl({ "A", "A", "A" }, "B"), 0, 1), -1);
}

TEST(FormatRun, MixedValuesNeverMatch)
{
    FormatValues a;
    EXPECT_FALSE(sameFormat(a, a));
    a.fontName = a.fontSize = a.color = a.rightMargin = "1";
    a.bullet = a.bold = a.italic = a.underline = a.protectedText = a.strikeThru = true;
    EXPECT_TRUE(sameFormat(a, a));
    FormatValues b = a;
    b.strikeThru = false;
    EXPECT_FALSE(sameFormat(a, b));
}
