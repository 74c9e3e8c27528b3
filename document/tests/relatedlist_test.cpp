#include "document/core/contextword.h"
#include "document/core/relatedlist.h"
#include "document/core/supplementfont.h"
#include "platform/text/qtcodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelapad::document;

namespace {

QString codes(std::initializer_list<int> list)
{
    QString s;
    for (int c : list)
        s.append(pelapad::text::byteToQChar(static_cast<unsigned char>(c)));
    return s;
}

// Each entry of a list as the text of its codes, e.g. "k|K|\xBF".
std::string joined(const QStringList &entries)
{
    return pelapad::text::encodeText(entries.join(u'|')).toStdString();
}

std::string joinedCodes(std::initializer_list<std::initializer_list<int>> entries)
{
    QStringList list;
    for (auto e : entries)
        list.append(codes(e));
    return joined(list);
}

bool never(const QString &)
{
    return false;
}

} // namespace

TEST(RelatedList, KandyListsByTheCharacterBeforeTheCaret)
{
    const std::string kGroup = joinedCodes({ { 'k' }, { 'K' }, { 191 }, { 192 }, { 193 }, { 194 },
        { 195 }, { 225 }, { 230 }, { 154 } });
    EXPECT_EQ(joined(kandyEntries(193)), kGroup);
    EXPECT_EQ(joined(kandyEntries('K')), kGroup);
    EXPECT_EQ(joined(kandyEntries('a')), "a|A|^|_|`|b|c|d|B|C|D");
    EXPECT_EQ(
        joined(kandyEntries(133)), joinedCodes({ { '\'' }, { 133 }, { 134 }, { 135 }, { 146 } }));
    EXPECT_EQ(joined(kandyEntries('@')), "`|~|@|#|$|^|&");
    EXPECT_EQ(joined(kandyEntries('=')), joinedCodes({ { ']' }, { '=' }, { 151 }, { 152 } }));
}

TEST(RelatedList, SignFamiliesTakeTheBaseWithItsSigns)
{
    EXPECT_EQ(joined(relatedEntries(RelatedFamily::Wijesekara, u"abk")),
        "kS|k%|kz|kA|ka|kq|ks|k+|k=|kQ|kD|k_");
    // S is a sign, but kS is no part of the sign string: the base is kS.
    EXPECT_EQ(
        joined(relatedEntries(RelatedFamily::Wijesekara, u"kS")).substr(0, 11), "kSS|kS%|kSz");
    // The dumlorwriter base stays kQ.
    EXPECT_EQ(joined(relatedEntries(RelatedFamily::Dumlor, u"akQ")),
        "kQ|kQ~|kQQ|kQW|kQ||kQE|kQR|kQY|kQ\\|kQS|kQO");
    EXPECT_EQ(relatedEntries(RelatedFamily::Dumlor, u"akQ").size(), 11);
}

TEST(RelatedList, ControlCharactersNeverBecomeEntries)
{
    // After a line break (and after the converter's code 31) the signs stand alone.
    EXPECT_EQ(
        joined(relatedEntries(RelatedFamily::Wijesekara, u"ab\r\n")), "S|%|z|A|a|q|s|+|=|Q|D|_");
    EXPECT_EQ(joined(relatedEntries(RelatedFamily::Wijesekara, QStringLiteral("k") + QChar(31))),
        "S|%|z|A|a|q|s|+|=|Q|D|_");
    for (int code = 0; code < 256; ++code) {
        for (const QString &entry : kandyEntries(code)) {
            for (QChar c : entry)
                EXPECT_GE(c.unicode(), 32) << "after code " << code;
        }
    }
    // At the start of the text the bare dumlorwriter base is empty and keeps its place.
    const QStringList start = relatedEntries(RelatedFamily::Dumlor, u"");
    ASSERT_EQ(start.size(), 11);
    EXPECT_TRUE(start.first().isEmpty());
}

TEST(RelatedList, FamilyOfTheFace)
{
    auto listed = [](const QString &face) { return face == u"MyKandy"; };
    EXPECT_EQ(
        relatedFamilyOf(QStringLiteral("MenduvakApple"), never, never), RelatedFamily::Wijesekara);
    EXPECT_EQ(
        relatedFamilyOf(QStringLiteral("dl-manel-bold"), never, never), RelatedFamily::Wijesekara);
    EXPECT_EQ(relatedFamilyOf(QStringLiteral("dumlorwriter"), never, never), RelatedFamily::Dumlor);
    EXPECT_EQ(relatedFamilyOf(QStringLiteral("DUDERUVUD"), never, never), RelatedFamily::Kandy);
    EXPECT_EQ(relatedFamilyOf(QStringLiteral("MyKandy"), never, listed), RelatedFamily::Kandy);
    EXPECT_EQ(relatedFamilyOf(QStringLiteral("Tahoma"), never, never), RelatedFamily::Unknown);
    // Letter case as the code page has it, and no other: a dotless i makes another face's name.
    EXPECT_EQ(relatedFamilyOf(QStringLiteral("DUMLORWRITER"), never, never), RelatedFamily::Dumlor);
    EXPECT_EQ(
        relatedFamilyOf(QStringLiteral("dumlorwr\u0131ter"), never, never), RelatedFamily::Unknown);
}

TEST(RelatedList, PickReplacesTheBase)
{
    EXPECT_EQ(pickRange(5, u"x").start, 4);
    EXPECT_EQ(pickRange(5, u"x").length, 1);
    EXPECT_EQ(pickRange(5, u"kA").start, 4);
    EXPECT_EQ(pickRange(5, u"kQ~").start, 3);
    EXPECT_EQ(pickRange(5, u"kQ~").length, 2);
    EXPECT_EQ(pickRange(0, u"x").length, 0);
    EXPECT_EQ(pickRange(3, u"").length, 0);
    EXPECT_EQ(pickIndexOfKey(112), 0);
    EXPECT_EQ(pickIndexOfKey(120), 8);
    EXPECT_EQ(pickIndexOfKey(121), -1); // F10 picks nothing
    EXPECT_EQ(pickIndexOfKey(122), 9);
    EXPECT_EQ(pickIndexOfKey(123), 10);
}

TEST(SupplementFont, Rules)
{
    EXPECT_TRUE(isSupplementFace(QStringLiteral("abc supplement")));
    EXPECT_EQ(supplementBaseFace(QStringLiteral("dUderuVud Supplement")), u"dUderuVud");
    EXPECT_EQ(supplementBaseFace(QStringLiteral("dUderuVudSupplement")), u"dUderuVud");
    const QStringList installed { QStringLiteral("Tahoma"), QStringLiteral("dUderuVud Supplement"),
        QStringLiteral("dUderuVudSupplement") };
    EXPECT_EQ(companionFace(QStringLiteral("dUderuVud"), installed).value_or(QString()),
        u"dUderuVud Supplement");
    EXPECT_FALSE(companionFace(QStringLiteral("Tahoma"), installed));
    EXPECT_EQ(switchedFace(QStringLiteral("dUderuVud Supplement"), installed).value_or(QString()),
        u"dUderuVud");
    EXPECT_EQ(supplementToolTip(QStringLiteral("Press Shift + F1 - F12 To Add Characters.")),
        u"Press Shift + Alt + F1 - F12 To Add Characters.");
    EXPECT_EQ(normalToolTip(QStringLiteral("Press Shift + Alt + F1 - F12 To Add Characters.")),
        u"Press Shift + F1 - F12 To Add Characters.");
}

TEST(ContextWord, WordAtTheCaret)
{
    struct Case
    {
        const char16_t *text;
        int caret;
        int start;
        int length; // -1: no word, the caret stays
    };
    const Case cases[] = {
        { u"hello world", 8, 6, 5 }, { u"hello world", 3, 0, 5 },
        { u"hello world", 6, 6, -1 }, // right after a blank
        { u"hello world", 7, 6, 5 }, // on the word's second letter
        { u"hello world", 0, 0, -1 }, // the very start
        { u"ab cd\r\nef", 4, 3, 2 }, // a word at the end of a line stops at the break
        { u"ab cd\r\nef", 8, 7, 2 }, // a word at the start of a line starts after it
        { u"ab\tcd, x", 4, 0, 6 }, // tabs and punctuation belong to the word
    };
    for (const Case &c : cases) {
        const WordSelection w = wordAtCaret(QStringView(c.text), c.caret);
        EXPECT_EQ(w.start, c.start) << QString::fromUtf16(c.text).toStdString() << " @" << c.caret;
        EXPECT_EQ(w.length.value_or(-1), c.length)
            << QString::fromUtf16(c.text).toStdString() << " @" << c.caret;
    }
}

TEST(ContextWord, MouseStatusAndSlider)
{
    EXPECT_EQ(mouseStatusText(180, 450, 15, 15), u"Mouse X:12 Y:30");
    EXPECT_EQ(mouseStatusText(7.5, 0, 15, 15), u"Mouse X:0.5 Y:0");
    EXPECT_EQ(sliderValueOf(0, 9000), 0);
    EXPECT_EQ(sliderValueOf(9000, 9000), 1000);
    EXPECT_EQ(sliderValueOf(4500, 9000), 500);
    EXPECT_EQ(sliderValueOf(9, 2000), 4); // 4.5 rounds to even
    EXPECT_EQ(indentOfSlider(1000, 9000), 9000);
    EXPECT_EQ(indentOfSlider(250, 9000), 2250);
}
