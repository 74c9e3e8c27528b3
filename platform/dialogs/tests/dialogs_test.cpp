/*
 * Unit tests of the plain message rules and of the fake presenter, with no window shown. They
 * cover the default and Escape answers for each button set, the scripted answers and exact
 * requests the fake records, and the fallbacks of calls that have no script. They also cover how
 * filter strings made of "description|pattern" pairs turn into Qt file filters. Each test builds
 * its own FakeDialogPresenter, so answers and recorded calls never carry over from one test to the
 * next.
 */
#include "platform/dialogs/fakedialogs.h"

#include <gtest/gtest.h>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

TEST(MessageModel, ButtonSetsDefaultsAndEscape)
{
    EXPECT_EQ(answersOf(MsgButtons::YesNoCancel),
        (QList { MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel }));
    EXPECT_EQ(answersOf(MsgButtons::AbortRetryIgnore),
        (QList { MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore }));
    // These checks pin the numeric values, and a button set and an icon combine by bitwise or into
    // one int.
    EXPECT_EQ(static_cast<int>(MsgAnswer::Yes), 6);
    EXPECT_EQ(static_cast<int>(MsgButtons::YesNo) | static_cast<int>(MsgIcon::Question), 36);

    // Button3 on a three-button set gives the third answer, Cancel.
    MessageRequest r { u"?"_s, MsgButtons::YesNoCancel, MsgIcon::Question, MsgDefault::Button3,
        u"t"_s };
    EXPECT_EQ(defaultAnswer(r), MsgAnswer::Cancel);
    r.buttons = MsgButtons::YesNo; // no third button: the first one is the default
    EXPECT_EQ(defaultAnswer(r), MsgAnswer::Yes);
    r.defaultButton = MsgDefault::Button2;
    EXPECT_EQ(defaultAnswer(r), MsgAnswer::No);

    // OKOnly answers Escape with OK, while YesNo has no Escape answer at all, so escapeAnswer
    // gives nullopt.
    EXPECT_EQ(escapeAnswer(MsgButtons::OKOnly), MsgAnswer::OK);
    EXPECT_EQ(escapeAnswer(MsgButtons::YesNoCancel), MsgAnswer::Cancel);
    EXPECT_EQ(escapeAnswer(MsgButtons::YesNo), std::nullopt);
}

TEST(FakeDialogs, ScriptedAnswersAndRecordedTexts)
{
    FakeDialogPresenter fake;
    fake.answerMessage(MsgAnswer::No);
    fake.answerInput(u"typed"_s);
    fake.answerOpen(FileAnswer { u"/tmp/a.rtf"_s, 2 });

    // Calls go through the base class reference, so the shorthand msgBox overload of
    // DialogPresenter is tested along with the override it passes its request to.
    DialogPresenter &dialogs = fake;
    EXPECT_EQ(dialogs.msgBox(
                  u"line 1\r\nline 2"_s, MsgButtons::YesNo, MsgIcon::Question, u"Pelapad 1.0"_s),
        MsgAnswer::No);
    EXPECT_EQ(dialogs.inputBox({ u"Name ?"_s, u"Pelapad 1.0"_s, u"x"_s }), u"typed"_s);
    EXPECT_EQ(dialogs.showOpen({ u"Open"_s, u"RTF|*.rtf"_s, 1, {}, {} }),
        (FileAnswer { u"/tmp/a.rtf"_s, 2 }));

    ASSERT_EQ(fake.calls().size(), 3);
    // The shorthand leaves the default on Button1 and keeps the prompt's \r\n as written.
    EXPECT_EQ(fake.calls()[0].message(),
        (MessageRequest { u"line 1\r\nline 2"_s, MsgButtons::YesNo, MsgIcon::Question,
            MsgDefault::Button1, u"Pelapad 1.0"_s }));
    EXPECT_EQ(fake.calls()[1].input().defaultText, u"x"_s);
    EXPECT_EQ(fake.calls()[2].kind, FakeDialogPresenter::Kind::Open);
    EXPECT_EQ(fake.calls()[2].file().filter, u"RTF|*.rtf"_s);
    // messages() lists only the message-box calls, one of the three.
    EXPECT_EQ(fake.messages().size(), 1);
    EXPECT_EQ(fake.unscriptedCalls(), 0);
    // All three scripted answers were taken, so none is pending.
    EXPECT_EQ(fake.pendingAnswers(), 0);
}

TEST(FakeDialogs, UnscriptedCallsTakeTheDefaultOrCancel)
{
    FakeDialogPresenter fake;
    // With no script the message box takes its default button, and Button2 of YesNoCancel is No.
    EXPECT_EQ(fake.msgBox({ u"Save ?"_s, MsgButtons::YesNoCancel, MsgIcon::Exclamation,
                  MsgDefault::Button2, {} }),
        MsgAnswer::No);
    // Each other dialog without a script comes back cancelled, and all six calls count as
    // unscripted.
    EXPECT_EQ(fake.inputBox({}), std::nullopt);
    EXPECT_EQ(fake.showSave({}), std::nullopt);
    EXPECT_EQ(fake.showColor(0x0000FF), std::nullopt);
    EXPECT_EQ(fake.showFont(FontSpec {}), std::nullopt);
    EXPECT_EQ(fake.showPrinter({}), std::nullopt);
    EXPECT_EQ(fake.unscriptedCalls(), 6);
    // The fourth call, showColor(0x0000FF), is recorded by the shorthand with an empty title and
    // the flag off.
    EXPECT_EQ(fake.calls()[3].color(), (ColorRequest { 0x0000FF, {}, false }));
    // An answer scripted after the calls stays pending until clear() drops it together with the
    // recorded calls.
    fake.answerColor(0x123456);
    EXPECT_EQ(fake.pendingAnswers(), 1);
    fake.clear();
    EXPECT_TRUE(fake.calls().isEmpty());
    EXPECT_EQ(fake.pendingAnswers(), 0);
}

TEST(FakeDialogs, RecordsTitlesAndFlags)
{
    FakeDialogPresenter fake;
    fake.answerColor(0x00FF00);
    DialogPresenter &dialogs = fake;
    EXPECT_EQ(dialogs.showColor({ 0x0000FF, u"Set Color"_s, true }), 0x00FF00);
    FontSpec preset;
    preset.name = u"Tahoma"_s;
    preset.size = 9.75;
    // Only a colour was scripted, so the font dialog falls back to cancelled.
    EXPECT_EQ(dialogs.showFont({ preset, u"Set Font"_s }), std::nullopt);
    MessageRequest rtl { u"?"_s, MsgButtons::YesNo, MsgIcon::None, MsgDefault::Button1, u"t"_s };
    rtl.rightToLeft = true;
    dialogs.msgBox(rtl);
    // The shorthands leave the platform's title and the plain layout.
    dialogs.showColor(0x123456);
    dialogs.showFont(preset);
    dialogs.msgBox(u"!"_s, MsgButtons::OKOnly, MsgIcon::Information, u"t"_s);

    ASSERT_EQ(fake.calls().size(), 6);
    // Each recorded request keeps its title and flag exactly as passed, and the shorthands below
    // leave them empty and false.
    EXPECT_EQ(fake.calls()[0].color(), (ColorRequest { 0x0000FF, u"Set Color"_s, true }));
    EXPECT_EQ(fake.calls()[1].font(), (FontRequest { preset, u"Set Font"_s }));
    EXPECT_TRUE(fake.calls()[2].message().rightToLeft);
    EXPECT_EQ(fake.calls()[3].color(), (ColorRequest { 0x123456, {}, false }));
    EXPECT_EQ(fake.calls()[4].font(), (FontRequest { preset, {} }));
    EXPECT_FALSE(fake.calls()[5].message().rightToLeft);
}

TEST(FileFilters, PairsBecomeQtFilters)
{
    struct Row
    {
        QString in;
        QStringList out;
    };
    // Each pair becomes "description (patterns)", with the ';' between patterns turned into spaces
    // and *.* into *. A description that already shows its own "(*.txt)" is kept as it is, and one
    // with other brackets is not. A string without '|' gives no filter.
    const Row rows[] = {
        { u"Rich Text Format|*.rtf"_s, { u"Rich Text Format (*.rtf)"_s } },
        { u"Documents|*.rtf;*.pdz|All Files (*.*)|*.*"_s,
            { u"Documents (*.rtf *.pdz)"_s, u"All Files (*)"_s } },
        { u"Text (*.txt)|*.txt"_s, { u"Text (*.txt)"_s } },
        { u"Text (ANSI)|*.txt"_s, { u"Text (ANSI) (*.txt)"_s } },
        { u"dangling|"_s, { u"dangling ()"_s } },
        { u"odd"_s, {} },
        { QString(), {} },
    };
    for (const Row &r : rows)
        EXPECT_EQ(qtFileFilters(r.in), r.out) << r.in.toStdString();
}
