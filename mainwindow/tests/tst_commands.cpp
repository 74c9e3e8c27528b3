/*
 * Unit tests for the command helpers that act on a bare rich-text model with no window around it:
 * side-panel key handling, the rainbow colour effect, size steps, style and bullet toggles, the
 * font-face tables, date and time captions and link answers. Each helper is called straight on a
 * RichTextModel or with plain values, and the test reads the model's selection properties back.
 * Randomness is passed in as a callable so the rainbow's colours are fixed. CountingRandom hands
 * out a known sequence, and colorOfPosition rebuilds the colour a given position must get from it.
 * colorAt moves the model's selection, so a test reselects a range before reading it.
 */
#include "mainwindow/core/editcommands.h"
#include "mainwindow/core/formatcommands.h"
#include "mainwindow/core/insertcommands.h"
#include "platform/richtext/richtextmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using pelapad::mainwindow::EditCommands;
using pelapad::mainwindow::FormatCommands;
using pelapad::mainwindow::InsertCommands;
using pelapad::richtext::RichTextModel;

namespace {

// Draw n gives channel (37 n) mod 256 exactly.
struct CountingRandom
{
    // Counts every call. Tests compare it with three draws per position the rainbow visits, and
    // use it to show that no draw happened when nothing was done.
    int draws = 0;
    double operator()() { return double((draws++ * 37) % 256) / 256.0; }
};

// The colour the rainbow must give the p-th position, counted from the selection start, when fed
// by a fresh CountingRandom: its three draws fill the low, middle and high byte in that order. For
// p = 1 the draws are 3, 4 and 5, giving channels 111, 148 and 185, so the colour is 111 | 148 <<
// 8 | 185 << 16.
int colorOfPosition(int p)
{
    auto channel = [](int n) { return (n * 37) % 256; };
    return channel(3 * p) | (channel(3 * p + 1) << 8) | (channel(3 * p + 2) << 16);
}

// Reads the colour of the one character at offset by selecting it, which leaves the selection
// there; -1 stands for a colour the model doesn't report.
int colorAt(RichTextModel &box, int offset)
{
    box.select(offset, 1);
    return box.selColor().value_or(-1);
}

} // namespace

class TstCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row presses one key over "abcd" with "bc" selected and a clipboard holding "held".
    // keyAfter is what the key variable must hold afterwards: 0 when the handler took the key, the
    // same code when it let the key through. The shift column is a modifier mask; the row names
    // show 2 as Ctrl and 3 as Ctrl+Shift.
    void sidePanelKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("keyAfter");
        const QString all = QStringLiteral("abcd");
        QTest::newRow("Ctrl+C copies") << 0x43 << 2 << all << QStringLiteral("bc") << 0;
        QTest::newRow("Ctrl+X cuts")
            << 0x58 << 2 << QStringLiteral("ad") << QStringLiteral("bc") << 0;
        // Paste is swallowed without pasting, so text and clipboard stay as they were.
        QTest::newRow("Ctrl+V is swallowed") << 0x56 << 2 << all << QStringLiteral("held") << 0;
        QTest::newRow("Ctrl+Shift+C is no copy")
            << 0x43 << 3 << all << QStringLiteral("held") << 0x43;
        // Delete with no modifier removes "bc" without touching the clipboard, and the key is
        // consumed.
        QTest::newRow("Delete removes the selection")
            << 0x2E << 0 << QStringLiteral("ad") << QStringLiteral("held") << 0;
        QTest::newRow("a letter goes through")
            << 0x41 << 0 << all << QStringLiteral("held") << 0x41;
    }
    // key is passed by reference, so sidePanelKeyDown reports that it handled a key by setting it
    // to 0.
    void sidePanelKeys()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(int, keyAfter);
        // The clipboard is set before each row so the copy and cut rows can be told apart from
        // rows that leave it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("held"));
        RichTextModel box;
        box.setText(QStringLiteral("abcd"));
        box.select(1, 2);
        EditCommands::sidePanelKeyDown(box, key, shift);
        QCOMPARE(key, keyAfter);
        QCOMPARE(box.text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    // Ctrl+Z takes back the one edit setSelText made, turning "axd" back into "abcd", and consumes
    // the key.
    void sidePanelCtrlZUndoes()
    {
        RichTextModel box;
        box.setText(QStringLiteral("abcd"));
        box.select(1, 2);
        box.setSelText(QStringLiteral("x"));
        int key = 0x5A;
        EditCommands::sidePanelKeyDown(box, key, 2);
        QCOMPARE(box.text(), QStringLiteral("abcd"));
        QCOMPARE(key, 0);
    }

    // Over "ab\r\ncd" (six characters) the rainbow recolours every selected character except the
    // one right after a line break, here "c" at offset 4. Bold and the face set beforehand
    // survive, because only colour changes.
    void rainbowSkipsTheFirstCharacterOfALine()
    {
        RichTextModel box;
        box.setText(QStringLiteral("ab\r\ncd"));
        box.select(0, box.textLength());
        box.setSelColor(0x0000FF);
        box.setSelBold(true);
        box.setSelFontName(QStringLiteral("dUderuVud"));
        box.select(0, 6);
        QSignalSpy changes(&box, &RichTextModel::Change);
        CountingRandom random;
        // std::ref passes the counter itself, so draws made inside rainbow show up in random.draws
        // afterwards; a copy would leave it at 0.
        QVERIFY(FormatCommands::rainbow(box, std::ref(random)));
        // One Change signal for the whole effect, not one per character.
        QCOMPARE(changes.count(), 1);
        // Positions of "ab CR LF cd" and the end: every one draws a colour.
        QCOMPARE(random.draws, 3 * 7);
        // The selection is put back to what it was once the per-character work is done.
        QCOMPARE(box.selStart(), 0);
        QCOMPARE(box.selLength(), 6);
        QCOMPARE(colorAt(box, 0), colorOfPosition(0));
        QCOMPARE(colorAt(box, 1), colorOfPosition(1));
        QCOMPARE(colorAt(box, 4), 0x0000FF); // c keeps its colour
        QCOMPARE(colorAt(box, 5), colorOfPosition(5));
        // colorAt moved the selection, so the whole range is selected again before reading bold
        // and face.
        box.select(0, 6);
        QCOMPARE(box.selBold(), std::optional<bool>(true));
        QCOMPARE(box.selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
        QCOMPARE(box.text(), QStringLiteral("ab\r\ncd"));
        // The control's own undo takes the whole effect back at once.
        box.undo();
        QCOMPARE(colorAt(box, 0), 0x0000FF);
        QCOMPARE(colorAt(box, 5), 0x0000FF);
    }

    // Draw positions count from the selection start, not from the start of the text. With
    // "xy\r\n\r\nzw" and the selection at offset 1, "y" gets colorOfPosition(0). Characters
    // outside the selection, and "z" as the first character after a break, keep the default colour
    // 0.
    void rainbowCountsFromTheSelection()
    {
        RichTextModel box;
        box.setText(QStringLiteral("xy\r\n\r\nzw"));
        box.select(1, 6); // "y", break, empty line, break, "z"
        CountingRandom random;
        QVERIFY(FormatCommands::rainbow(box, std::ref(random)));
        QCOMPARE(colorAt(box, 1), colorOfPosition(0));
        QCOMPARE(colorAt(box, 0), 0);
        QCOMPARE(colorAt(box, 6), 0); // first character after a break
        QCOMPARE(colorAt(box, 7), 0); // outside the selection
    }

    // A caret with no selection gives false and leaves the model alone: no Change signal and not a
    // single draw.
    void rainbowNeedsASelection()
    {
        RichTextModel box;
        box.setText(QStringLiteral("ab"));
        box.setSelStart(1);
        QSignalSpy changes(&box, &RichTextModel::Change);
        CountingRandom random;
        QVERIFY(!FormatCommands::rainbow(box, std::ref(random)));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(random.draws, 0);
    }

    // Each draw fills one byte, the low byte first. 0.999 gives 255, 0.5 gives 128 and 0.001 gives
    // 0, so the result is 255 | 128 << 8 with a zero high byte.
    void randomColorRoundsEachChannel()
    {
        const double draws[] = { 0.999, 0.5, 0.001 };
        int i = 0;
        QCOMPARE(FormatCommands::randomColor([&] { return draws[i++]; }), 255 | (128 << 8));
    }

    // Sizes step by 2 either way, and 74 is the ceiling, so 72 grows to 74 and 74 stays.
    void biggerAndSmallerStepEverySize_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("firstAfter");
        QTest::addColumn<double>("secondAfter");
        QTest::newRow("bigger 10 and 12") << 10.0 << 12.0 << true << 12.0 << 14.0;
        QTest::newRow("bigger stops above 72") << 72.0 << 74.0 << true << 74.0 << 74.0;
        QTest::newRow("smaller 10 and 12") << 10.0 << 12.0 << false << 8.0 << 10.0;
    }
    // Two runs of different size inside one selection each step on their own. Offsets 1 to 3 hold
    // "aab" at the first size, and offsets 4 to 7 hold the break and "cc" at the second. The font
    // name set over the whole text must survive the size change, and the text and selection must
    // not move.
    void biggerAndSmallerStepEverySize()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, up);
        QFETCH(double, firstAfter);
        QFETCH(double, secondAfter);
        RichTextModel box;
        box.setText(QStringLiteral("zaab\r\nccz"));
        box.select(0, 9);
        box.setSelFontName(QStringLiteral("DL-Manel"));
        box.select(1, 3);
        box.setSelFontSize(first);
        box.select(4, 4);
        box.setSelFontSize(second);
        box.select(1, 7);
        up ? FormatCommands::bigger(box) : FormatCommands::smaller(box);
        QCOMPARE(box.selStart(), 1);
        QCOMPARE(box.selLength(), 7);
        QCOMPARE(box.text(), QStringLiteral("zaab\r\nccz"));
        box.select(1, 3);
        QCOMPARE(box.selFontSize(), std::optional<double>(firstAfter));
        box.select(6, 2);
        QCOMPARE(box.selFontSize(), std::optional<double>(secondAfter));
        box.select(1, 7);
        QCOMPARE(box.selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
    }

    // toggleStyle returns the state it set. Half-italic text counts as not italic, so the first
    // toggle turns italic on for all four characters and the second turns it off. Bold and
    // underline, which are off everywhere, turn on.
    void stylesTurnOnOverAMixedSelection()
    {
        RichTextModel box;
        box.setText(QStringLiteral("abcd"));
        box.select(0, 2);
        box.setSelItalic(true);
        box.select(0, 4);
        QVERIFY(FormatCommands::toggleStyle(box, FormatCommands::Style::Italic));
        QCOMPARE(box.selItalic(), std::optional<bool>(true));
        QVERIFY(!FormatCommands::toggleStyle(box, FormatCommands::Style::Italic));
        QCOMPARE(box.selItalic(), std::optional<bool>(false));
        QVERIFY(FormatCommands::toggleStyle(box, FormatCommands::Style::Bold));
        QVERIFY(FormatCommands::toggleStyle(box, FormatCommands::Style::Underline));
    }

    // Only the first paragraph is bulleted beforehand. Over both paragraphs the mixed state turns
    // bullets on, the next toggle turns them off, and each call returns the new state.
    void bulletsTurnOnOverPartlyBulletedParagraphs()
    {
        RichTextModel box;
        box.setText(QStringLiteral("one\r\ntwo"));
        box.setSelStart(0);
        box.setSelBullet(true);
        box.select(0, 8);
        QVERIFY(FormatCommands::toggleBullet(box));
        QCOMPARE(box.selBullet(), std::optional<bool>(true));
        QVERIFY(!FormatCommands::toggleBullet(box));
        QCOMPARE(box.selBullet(), std::optional<bool>(false));
    }

    // fontTypeFace maps a pop-up menu number and item index to its face; separator slots give an
    // empty string.
    void fontTypeFacesComeFromTheTable_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("face");
        QTest::newRow("a&KandyNew") << 1 << 1 << QStringLiteral("dUderuVud");
        QTest::newRow("&Dadode") << 1 << 3 << QStringLiteral("Dadode");
        QTest::newRow("&MenduvakType") << 2 << 2 << QStringLiteral("MenduvakType");
        QTest::newRow("&Times New Roman") << 3 << 2 << QStringLiteral("Times New Roman");
        QTest::newRow("separator") << 1 << 4 << QString();
        QTest::newRow("separator 0") << 3 << 0 << QString();
    }
    void fontTypeFacesComeFromTheTable()
    {
        QFETCH(int, menu);
        QFETCH(int, index);
        QFETCH(QString, face);
        QCOMPARE(FormatCommands::fontTypeFace(menu, index), face);
    }

    // The pop-up's check mark goes to the one item whose face the selection is in, whatever its
    // case.
    void checkedFontTypeItemNamesTheFace_data()
    {
        QTest::addColumn<std::optional<QString>>("face");
        QTest::addColumn<QString>("item");
        QTest::newRow("first Kandy item") << std::optional<QString>(QStringLiteral("dUderuVud"))
                                          << QStringLiteral("mnu_kandynew_1");
        QTest::newRow("case ignored") << std::optional<QString>(QStringLiteral("MENDUVAKTYPE"))
                                      << QStringLiteral("mnu_kandynew2_2");
        QTest::newRow("plain face") << std::optional<QString>(QStringLiteral("verdana"))
                                    << QStringLiteral("mnu_kandynew3_3");
        QTest::newRow("face of no item")
            << std::optional<QString>(QStringLiteral("Arial")) << QString();
        QTest::newRow("empty face") << std::optional<QString>(QString()) << QString();
        // No value means the selection spans several faces, which, like an empty face, ticks no
        // item.
        QTest::newRow("mixed faces") << std::optional<QString>() << QString();
    }
    void checkedFontTypeItemNamesTheFace()
    {
        QFETCH(std::optional<QString>, face);
        QFETCH(QString, item);
        QCOMPARE(FormatCommands::checkedFontTypeItem(face), item);
    }

    // dates[0] is numeric with the day first in both locales; only the separator follows the
    // locale, so 5 December 2026 reads 05/12/2026 or 05.12.2026.
    void dateAndTimeCaptions_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("numeric");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << QStringLiteral("05/12/2026");
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                               << QStringLiteral("05.12.2026");
    }
    // dates[1] and dates[2] are the locale's own short and long forms. times[2] pads hours and
    // seconds to two digits but not minutes, so 9:05:07 reads 09:5:07, while 23:45:00 keeps both
    // minute digits.
    void dateAndTimeCaptions()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, numeric);
        const QDateTime at(QDate(2026, 12, 5), QTime(9, 5, 7));
        const auto captions = InsertCommands::dateTimeCaptions(at, locale);
        QCOMPARE(captions.dates[0], numeric);
        QCOMPARE(captions.dates[1], locale.toString(at.date(), QLocale::ShortFormat));
        QCOMPARE(captions.dates[2], locale.toString(at.date(), QLocale::LongFormat));
        QCOMPARE(captions.times[2], QStringLiteral("09:5:07"));
        QCOMPARE(
            InsertCommands::dateTimeCaptions(QDateTime(QDate(2026, 1, 2), QTime(23, 45, 0)), locale)
                .times[2],
            QStringLiteral("23:45:00"));
    }

    void linkAnswers_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("e-mail of 5") << true << QStringLiteral("abcde") << false;
        QTest::newRow("e-mail of 6, any form") << true << QStringLiteral("abcdef") << true;
        QTest::newRow("e-mail cancelled") << true << QString() << false;
        QTest::newRow("web preset") << false << QStringLiteral("http://") << false;
        QTest::newRow("web empty") << false << QString() << false;
        QTest::newRow("web any other") << false << QStringLiteral("x") << true;
    }
    void linkAnswers()
    {
        QFETCH(bool, email);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        const auto link = email ? InsertCommands::Link::Email : InsertCommands::Link::Web;
        QCOMPARE(InsertCommands::linkAccepted(link, answer), accepted);
    }
};

QTEST_MAIN(TstCommands)
#include "tst_commands.moc"
