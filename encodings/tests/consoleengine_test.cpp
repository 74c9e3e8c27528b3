/*
 * Drives a ConsoleEngine the way a user would, key by key or by whole edits of the box, and checks
 * the text it holds, its caret and its undo history. With linking on, a key can join with the
 * characters before the caret into one code from the face's table, and switching linking, the face
 * or the text reconverts everything. The history tests pin down the snapshot rules: snapshots hold
 * the keys as typed, there are 21 slots, the oldest is dropped when they are full, and a step that
 * changes nothing takes no snapshot until the history is full.
 */
#include "encodings/core/consoleengine.h"
#include "encodings/tests/hexrows.h"

#include <gtest/gtest.h>

using namespace pelapad::encodings;
using pelapad::encodings::test::bytes;
using pelapad::encodings::test::hex;

namespace {

// Types the keys one by one and returns the text (hex) after each key.
std::vector<std::string> typeKeys(ConsoleEngine &console, std::string_view keys)
{
    std::vector<std::string> after;
    for (char k : keys) {
        // Each key goes in as its own one-byte typeText call, so the engine links around the caret
        // after every key rather than once over the whole string.
        console.typeText(std::string_view(&k, 1));
        after.push_back(hex(console.text()));
    }
    return after;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(ConsoleEngine, LinksWhileTyping)
{
    struct Case
    {
        const char *face;
        const char *keys;
        Texts after;
    };
    // Each row lists the hex text after every key. The same keys can end differently per face:
    // under DL-Manel "xoHd" ends as 78 B5 64, while MenduvakApple turns B5 into B6. Digits are
    // never joined.
    const Case cases[] = {
        { "MenduvakApple", "pz", { "70", "83" } },
        // "oH" joins first; with only two characters before the caret "d" cannot reopen it.
        { "MenduvakApple", "oHd", { "6F", "B5", "B5 64" } },
        { "MenduvakApple", "xoHd", { "78", "78 6F", "78 B5", "78 B6" } },
        { "MenduvakApple", "ks", { "6B", "DA" } },
        { "DL-Manel", "tS", { "74", "DA" } },
        { "DL-Manel", "xoHd", { "78", "78 6F", "78 B5", "78 B5 64" } },
        { "MenduvakApple", "Tz", { "54", "98" } },
        { "MenduvakApple", "123", { "31", "31 32", "31 32 33" } },
    };
    for (const Case &c : cases) {
        ConsoleEngine console(c.face);
        EXPECT_EQ(typeKeys(console, c.keys), c.after) << c.face << " " << c.keys;
        // Whatever the joins shorten the text to, the caret ends at its end.
        EXPECT_EQ(console.selStart(), console.text().size());
    }
}

TEST(ConsoleEngine, SwitchingLinkingReconvertsTheWholeText)
{
    ConsoleEngine console;
    typeKeys(console, "pz");
    // Turning linking off shows the keys as typed, so the single code 83 becomes "pz" again, and
    // the caret keeps offset 1.
    console.mnuExportClick();
    EXPECT_FALSE(console.linking());
    EXPECT_EQ(console.text(), "pz");
    EXPECT_EQ(console.selStart(), 1u); // the caret stays at its offset
    // Start 2 with length 0 puts the caret at the end of the now two-byte text.
    console.setSelection(2, 0);
    typeKeys(console, "gz");
    EXPECT_EQ(console.text(), "pzgz");
    // Turning linking back on reconverts all four keys: "pzgz" becomes 83 86, and the caret's
    // offset 4 is clamped to the new length of 2.
    console.mnuImportClick();
    EXPECT_TRUE(console.linking());
    EXPECT_EQ(hex(console.text()), "83 86");
    EXPECT_EQ(console.selStart(), 2u); // offset 4 is past the end now
}

TEST(ConsoleEngine, PartialStepReopensEveryOccurrence)
{
    ConsoleEngine console;
    // Text that is set already coded is left as it is.
    console.setText(bytes("B5 64 2D B5 64 2D"));
    EXPECT_EQ(hex(console.text()), "B5 64 2D B5 64 2D"); // nothing to join
    console.setSelection(2, 0);
    // One typed key reopens every "B5 64" in the text, not only the one at the caret: both become
    // B6, and the "-" goes in at offset 2.
    console.typeText("-");
    EXPECT_EQ(hex(console.text()), "B6 2D 2D B6 2D");
}

TEST(ConsoleEngine, FontChangeReconvertsWithTheNewTable)
{
    ConsoleEngine console;
    typeKeys(console, "oHd");
    // A font change keeps linking on and reconverts with the new table; "oHd" under DL-Manel gives
    // the same 78-free result, B5 64, that typing it there would.
    console.changeFont("DL-Manel");
    EXPECT_EQ(console.faceName(), "DL-Manel");
    EXPECT_TRUE(console.linking());
    EXPECT_EQ(hex(console.text()), "B5 64");
    // Raw keys set under one face come out under MenduvakApple as 78 B6, the same as typing "xoHd"
    // there.
    console.setText("xoHd");
    console.changeFont("MenduvakApple");
    EXPECT_EQ(hex(console.text()), "78 B6");
    // With linking off, a font change keeps it off and leaves the raw keys.
    console.mnuExportClick();
    console.changeFont("DL-Manel");
    EXPECT_FALSE(console.linking());
    EXPECT_EQ(console.text(), "xoHd");
}

TEST(ConsoleEngine, UndoAndRedoWalkTheSnapshotsAsTyped)
{
    ConsoleEngine console;
    typeKeys(console, "pz");
    // Two keys give two snapshots, in slots 0 and 1, with the position just past the newest.
    EXPECT_EQ(console.historyPos(), 2u);
    EXPECT_EQ(console.historySlot(0), "p");
    EXPECT_EQ(console.historySlot(1), "pz");
    EXPECT_FALSE(console.mnuRedoClick()); // nothing after the newest snapshot
    // The first undo lands on the newest snapshot, so it shows "pz" as typed in place of the
    // joined 83.
    EXPECT_TRUE(console.mnuUndoClick());
    EXPECT_EQ(console.text(), "pz");
    EXPECT_TRUE(console.mnuUndoClick());
    EXPECT_EQ(console.text(), "p");
    EXPECT_EQ(console.historyPos(), 0u);
    EXPECT_FALSE(console.mnuUndoClick());
    EXPECT_EQ(console.text(), "p");
    EXPECT_TRUE(console.mnuRedoClick());
    EXPECT_EQ(console.text(), "pz");
    EXPECT_EQ(console.historyPos(), 1u);
    EXPECT_EQ(console.selStart(), 1u);
    // The next edit snapshots at the position and drops the redo slots.
    console.setSelection(2, 0);
    // The key is written at slot 1, the position after the redo, and slot 2 is cleared so no redo
    // is left.
    typeKeys(console, "1");
    EXPECT_EQ(console.historyPos(), 2u);
    EXPECT_EQ(console.historySlot(1), "pz1");
    EXPECT_EQ(console.historySlot(2), "");
    EXPECT_EQ(hex(console.text()), "83 31");
}

TEST(ConsoleEngine, RepeatedStepTakesNoSnapshotUntilTheHistoryIsFull)
{
    ConsoleEngine console;
    typeKeys(console, "1");
    // A change step with the text equal to the newest snapshot takes none: the position stays at 1
    // and slot 1 stays empty.
    console.text1Change();
    EXPECT_EQ(console.historyPos(), 1u);
    EXPECT_EQ(console.historySlot(1), "");

    // 25 snapshots in 21 slots: the four oldest ("1" to "1234") are gone, so slot 0 holds "12345".
    typeKeys(console, "234567890123456789012345"); // 25 keys in all
    EXPECT_EQ(console.historyPos(), 20u);
    EXPECT_EQ(console.historySlot(0), "12345");
    EXPECT_EQ(console.historySlot(20), "1234567890123456789012345");
    // With a full history the test looks at the snapshot before the newest.
    console.text1Change();
    EXPECT_EQ(console.historyPos(), 20u);
    EXPECT_EQ(console.historySlot(0), "123456");
    EXPECT_EQ(console.historySlot(19), console.text());
    EXPECT_TRUE(console.mnuUndoClick());
    EXPECT_EQ(console.text(), "1234567890123456789012345");
}

TEST(ConsoleEngine, FullHistoryKeepsEverySnapshotReachable)
{
    ConsoleEngine console;
    // The position stops at 20, the last slot.
    typeKeys(console, "123456789012345678901"); // 21 snapshots fill the 21 slots
    EXPECT_EQ(console.historyPos(), 20u);
    EXPECT_EQ(console.historySlot(0), "1");
    EXPECT_EQ(console.historySlot(19), "12345678901234567890");
    EXPECT_EQ(console.historySlot(20), "123456789012345678901");
    typeKeys(console, "2"); // the 22nd drops the oldest
    EXPECT_EQ(console.historySlot(0), "12");
    EXPECT_EQ(console.historySlot(20), "1234567890123456789012");
    // After two undos and two redos the newest text comes back, and a third redo has nothing left
    // to reach.
    EXPECT_TRUE(console.mnuUndoClick());
    EXPECT_TRUE(console.mnuUndoClick());
    EXPECT_TRUE(console.mnuRedoClick());
    EXPECT_TRUE(console.mnuRedoClick());
    EXPECT_EQ(console.text(), "1234567890123456789012");
    EXPECT_FALSE(console.mnuRedoClick());
}

TEST(ConsoleEngine, EditsOfTheTextBox)
{
    ConsoleEngine console("DL-Manel");
    typeKeys(console, "cs");
    // Under DL-Manel "cs" joins into the single code 84.
    EXPECT_EQ(hex(console.text()), "84");
    // Backspace removes the joined code whole, and the change is snapshot three, so the position
    // moves to 3.
    console.backspace();
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(console.historyPos(), 3u);
    console.backspace(); // nothing before the caret: no change, no snapshot
    EXPECT_EQ(console.historyPos(), 3u);
    typeKeys(console, "ab");
    // Start 0 with length 2 selects "ab", so the typed CR LF replaces it and the caret ends after
    // the two bytes.
    console.setSelection(0, 2);
    console.typeText("\r\n");
    EXPECT_EQ(console.text(), "\r\n");
    EXPECT_EQ(console.selStart(), 2u);
}

TEST(ConsoleEngineBox, AnEditOfTheBoxLinksAroundItsCaret)
{
    pelapad::encodings::ConsoleEngine engine("MenduvakApple");
    engine.boxEdited("p", 1, 0);
    EXPECT_EQ(engine.text(), "p");
    // Here the whole box text comes in with its caret, and the engine links it as typing would.
    engine.boxEdited("pz", 2, 0);
    EXPECT_EQ(engine.text(), "\x83");
    EXPECT_EQ(engine.selStart(), 1u); // the caret's offset, clamped to the shorter text
    EXPECT_TRUE(engine.mnuUndoClick()); // the snapshots hold the keys as typed
    EXPECT_EQ(engine.text(), "pz");
    EXPECT_TRUE(engine.mnuUndoClick());
    EXPECT_EQ(engine.text(), "p");
}
