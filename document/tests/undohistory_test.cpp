/*
 * Drives UndoHistory through table-driven scenarios and checks its counts, snapshots and flags.
 * reset sets the base snapshot; recordChange then files each new RTF text as a step or joins it to
 * the last one and updates the caller's ModifiedState; undo and redo walk the slots and return the
 * stored text. The tests pin the grouping by length, the 20-step wrap, the size limit with its
 * single low-resources warning per reset, the lazy overloads that read the text only when needed,
 * the close-question rule, and where the selection lands after a step.
 */
#include "document/core/undohistory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pelapad::document;

namespace {

// Snapshots are told apart by content; the recorder only looks at their length.
QByteArray rtfOf(int length, char fill = 'x')
{
    return QByteArray(length, fill);
}

// One scripted action; the fill lets two changes of equal length differ in content, as in the
// same-length join case.
struct Step
{
    enum Kind { Change, Undo, Redo } kind;
    int length = 0; // Change: RTF length of the new text
    char fill = 'x';
};

struct Case
{
    const char *name;
    std::vector<Step> steps;
    int undoCount;
    bool canUndo;
    bool canRedo;
    // Expected value of UndoWrapped, set only by the cases that pass 21 or more changes.
    bool wrapped = false;
};

void run(UndoHistory &h, const std::vector<Step> &steps)
{
    // Every run starts from Clean and records with neither suppression nor skip, so each change
    // takes the normal path; a second run on the same history starts from Clean again.
    ModifiedState state = ModifiedState::Clean;
    for (const Step &s : steps) {
        if (s.kind == Step::Change)
            h.recordChange(rtfOf(s.length, s.fill), state, false, false);
        else if (s.kind == Step::Undo)
            h.undo();
        else
            h.redo();
    }
}

Step change(int length, char fill = 'x')
{
    return { Step::Change, length, fill };
}
const Step undo { Step::Undo };
const Step redo { Step::Redo };

// Lengths 110, 120, 130 and so on: each differs by 10 from the one before, and the first from the
// base of 100, so every change opens its own step.
std::vector<Step> changes(int count)
{
    std::vector<Step> v;
    for (int i = 1; i <= count; ++i)
        v.push_back(change(100 + 10 * i));
    return v;
}

// Appends the extra steps to a, in order, through a fold over the comma operator.
template <typename... T> std::vector<Step> concat(std::vector<Step> a, T... more)
{
    (a.push_back(more), ...);
    return a;
}

} // namespace

TEST(UndoHistory, RecorderTable)
{
    // Each case runs on a history reset to a 100-byte base. A change whose length is within one of
    // the last length joins the current step, except the first change, which opens one even at the
    // base length; the history keeps 20 steps.
    const std::vector<Case> cases = {
        { "fresh history", {}, 0, false, false },
        { "first change is a step whatever its size", { change(100) }, 1, true, false },
        { "length +1 joins the step", { change(110), change(111) }, 1, true, false },
        { "length -1 joins the step", { change(110), change(109) }, 1, true, false },
        { "same length joins the step", { change(110), change(110, 'y') }, 1, true, false },
        { "length +2 starts a step", { change(110), change(112) }, 2, true, false },
        { "typing one by one stays one step",
            { change(110), change(111), change(112), change(113) }, 1, true, false },
        { "undo", { change(110), change(130), undo }, 1, true, true },
        { "undo at zero changes nothing", { change(110), undo, undo }, 0, false, true },
        { "redo after undo", { change(110), change(130), undo, redo }, 2, true, false },
        { "redo with nothing to redo", { change(110), redo }, 1, true, false },
        { "new edit after undo drops redo",
            { change(110), change(130), change(150), undo, undo, change(200) }, 2, true, false },
        { "20 steps fill the history", changes(20), 20, true, false },
        { "21st step wraps", changes(21), 20, true, false, true },
        { "30 steps keep 20", changes(30), 20, true, false, true },
        { "all undone after a wrap",
            concat(changes(21), undo, undo, undo, undo, undo, undo, undo, undo, undo, undo, undo,
                undo, undo, undo, undo, undo, undo, undo, undo, undo, undo),
            0, false, true, true },
    };
    for (const Case &c : cases) {
        UndoHistory h;
        h.reset(rtfOf(100));
        run(h, c.steps);
        EXPECT_EQ(h.UndoCount(), c.undoCount) << c.name;
        EXPECT_EQ(h.canUndo(), c.canUndo) << c.name;
        EXPECT_EQ(h.canRedo(), c.canRedo) << c.name;
        // UndoWrapped stays set after undoing, as the last case shows with its count back at zero.
        EXPECT_EQ(h.UndoWrapped(), c.wrapped) << c.name;
    }
}

TEST(UndoHistory, StepsReturnTheirSnapshots)
{
    UndoHistory h;
    h.reset(QByteArrayLiteral("base"));
    ModifiedState state = ModifiedState::Clean;
    h.recordChange(QByteArrayLiteral("base plus one"), state, false, false);
    h.recordChange(QByteArrayLiteral("base plus one plus two"), state, false, false);
    // Each text differs in length from the one before by more than one, so they fill three slots:
    // undo returns the slot below, redo the one above, and both give nullopt at either end.
    EXPECT_EQ(h.undo(), QByteArrayLiteral("base plus one"));
    EXPECT_EQ(h.undo(), QByteArrayLiteral("base"));
    EXPECT_EQ(h.undo(), std::nullopt);
    EXPECT_EQ(h.redo(), QByteArrayLiteral("base plus one"));
    EXPECT_EQ(h.redo(), QByteArrayLiteral("base plus one plus two"));
    EXPECT_EQ(h.redo(), std::nullopt);
}

TEST(UndoHistory, WrapDropsTheOldestSnapshot)
{
    UndoHistory h;
    h.reset(rtfOf(100));
    // 21 changes on a 20-step history push the loaded base out.
    run(h, changes(21));
    // Slot 0 now holds the first change; the loaded text is gone.
    EXPECT_EQ(h.slot(0), rtfOf(110));
    // Slot 20 holds the 21st change, 100 + 10 * 21 = 310 bytes; slots 0 to 20 hold 21 texts, one
    // more than the step count.
    EXPECT_EQ(h.slot(20), rtfOf(100 + 210));
    for (int i = 0; i < 20; ++i)
        h.undo();
    // With the base dropped, 20 undos reach slot 0 and a 21st has nothing to return.
    EXPECT_EQ(h.undo(), std::nullopt);
}

TEST(UndoHistory, NewEditAfterUndoEmptiesTheTwoSlotsAfterIt)
{
    UndoHistory h;
    h.reset(rtfOf(100));
    run(h, { change(110), change(130), change(150), change(170) });
    run(h, { undo, undo, undo, change(160) }); // joins nothing: 110 vs 160
    // Four steps less three undos leaves one, and the new change becomes the second step.
    EXPECT_EQ(h.UndoCount(), 2);
    // The slots after the new step are emptied, so redo finds nothing.
    EXPECT_TRUE(h.slot(3).isEmpty());
    EXPECT_TRUE(h.slot(4).isEmpty());
    EXPECT_FALSE(h.canRedo());
}

TEST(UndoHistory, ModifiedStateTransitions)
{
    struct Row
    {
        ModifiedState before;
        bool suppress;
        bool skip;
        ModifiedState after;
        bool recorded;
    };
    // Loading ends as Clean in both its rows and records only when not suppressed; from Clean a
    // recorded change marks Modified; suppress or skip leaves Clean and records nothing.
    const Row rows[] = {
        { ModifiedState::Loading, false, false, ModifiedState::Clean, true },
        { ModifiedState::Loading, true, false, ModifiedState::Clean, false },
        { ModifiedState::Clean, false, false, ModifiedState::Modified, true },
        { ModifiedState::Modified, false, false, ModifiedState::Modified, true },
        { ModifiedState::Clean, true, false, ModifiedState::Clean, false },
        { ModifiedState::Clean, false, true, ModifiedState::Clean, false },
        { ModifiedState::Clean, true, true, ModifiedState::Clean, false },
    };
    for (const Row &r : rows) {
        UndoHistory h;
        h.reset(rtfOf(100));
        ModifiedState state = r.before;
        const auto outcome = h.recordChange(rtfOf(150), state, r.suppress, r.skip);
        EXPECT_EQ(state, r.after);
        EXPECT_EQ(outcome.recorded, r.recorded);
        EXPECT_EQ(h.UndoCount(), r.recorded ? 1 : 0);
        // The eager form takes the new length even when nothing is recorded, since it is handed
        // the text; the lazy form below leaves the length at the last measured one.
        EXPECT_EQ(h.LastRtfLength(), 150);
    }
}

TEST(UndoHistory, ASuppressedChangeDoesNotReadTheText)
{
    // Same table as the state transitions: the lazy form agrees with the eager one on the
    // state and on what is recorded, and reads the text only when not suppressed.
    struct Row
    {
        ModifiedState before;
        bool suppress;
        bool skip;
    };
    const Row rows[] = {
        { ModifiedState::Loading, false, false },
        { ModifiedState::Loading, true, false },
        { ModifiedState::Clean, false, false },
        { ModifiedState::Modified, true, false },
        { ModifiedState::Clean, true, false },
        { ModifiedState::Clean, false, true },
        { ModifiedState::Clean, true, true },
    };
    for (const Row &r : rows) {
        UndoHistory eager;
        UndoHistory lazy;
        eager.reset(rtfOf(100));
        lazy.reset(rtfOf(100));
        ModifiedState eagerState = r.before;
        ModifiedState lazyState = r.before;
        int reads = 0;
        const auto expected = eager.recordChange(rtfOf(150), eagerState, r.suppress, r.skip);
        // The lazy form takes a callable in place of the text, so a suppressed change never builds
        // the RTF.
        const auto outcome = lazy.recordChange(
            [&reads] {
                ++reads;
                return rtfOf(150);
            },
            lazyState, r.suppress, r.skip);
        // A skipped but not suppressed change still reads the text once.
        EXPECT_EQ(reads, r.suppress ? 0 : 1);
        EXPECT_EQ(lazyState, eagerState);
        EXPECT_EQ(outcome.recorded, expected.recorded);
        EXPECT_EQ(lazy.UndoCount(), eager.UndoCount());
    }
}

TEST(UndoHistory, AKeptLengthWritesTheTextOnlyForASnapshot)
{
    // Given the length, the text is asked for only to record it or, once, for the warning;
    // groups and the size limit follow the length as they follow the text.
    UndoHistory given;
    UndoHistory written;
    given.reset(rtfOf(1000));
    written.reset(rtfOf(1000));
    ModifiedState givenState = ModifiedState::Clean;
    ModifiedState writtenState = ModifiedState::Clean;
    const int limit = static_cast<int>(UndoHistory::SizeLimit);
    int reads = 0;
    // Traced: 1001 opens a step and 1002 joins it, 1005 opens another and 1004 joins it, each
    // read; limit + 10 is read once for the warning; limit + 11 and limit + 500 are not read; 900,
    // back under the limit, is read to record it.
    for (const int length : { 1001, 1002, 1005, 1004, limit + 10, limit + 11, limit + 500, 900 }) {
        // The first callable gives only the length, which settles joining and the limit; the
        // second builds the text.
        const auto outcome = given.recordChange([length] { return qsizetype(length); },
            [&reads, length] {
                ++reads;
                return rtfOf(length);
            },
            givenState, false, false);
        const auto expected = written.recordChange(rtfOf(length), writtenState, false, false);
        EXPECT_EQ(outcome.recorded, expected.recorded);
        EXPECT_EQ(outcome.warnLowResources, expected.warnLowResources);
        EXPECT_EQ(given.UndoCount(), written.UndoCount());
        EXPECT_EQ(given.LastRtfLength(), length);
    }
    EXPECT_EQ(reads, 4 + 1 + 1); // four snapshots, the warning's, the one back under the limit
    EXPECT_EQ(givenState, writtenState);
    ModifiedState suppressed = ModifiedState::Modified;
    // Suppressed, neither callable may be called: either would throw and fail the test.
    given.recordChange(
        []() -> qsizetype { throw 1; }, []() -> QByteArray { throw 1; }, suppressed, true, false);
}

TEST(UndoHistory, ASuppressedBulkChangeIsMeasuredAtTheNextRecordedOne)
{
    // Crossing the size limit under suppression warns at the change recorded afterwards.
    UndoHistory h;
    h.reset(rtfOf(1000));
    ModifiedState state = ModifiedState::Clean;
    const auto big = [] { return rtfOf(static_cast<int>(UndoHistory::SizeLimit) + 10); };
    EXPECT_FALSE(h.recordChange(big, state, true, false).warnLowResources);
    // The suppressed change left the kept length at 1000, so the next recorded change is the first
    // to see the text above the limit, and it warns.
    EXPECT_EQ(h.LastRtfLength(), 1000);
    EXPECT_TRUE(h.recordChange(big, state, false, false).warnLowResources);
    EXPECT_EQ(h.LastRtfLength(), UndoHistory::SizeLimit + 10);
    EXPECT_EQ(h.UndoCount(), 0);
}

TEST(UndoHistory, AboveTheSizeLimitWarnsOnceAndRecordsNothing)
{
    UndoHistory h;
    h.reset(rtfOf(1000));
    ModifiedState state = ModifiedState::Clean;
    h.recordChange(rtfOf(2000), state, false, false);
    ASSERT_EQ(h.UndoCount(), 1);

    // 500 KB: a text of exactly this length is still recorded, and one byte more is over.
    const int limit = 500 * 1024;
    auto exactly = h.recordChange(rtfOf(limit), state, false, false);
    EXPECT_FALSE(exactly.warnLowResources);
    EXPECT_TRUE(exactly.recorded);

    // The first change over the limit collapses the history to slot 0 holding the new text, with
    // no step to undo, while the state still becomes Modified.
    auto first = h.recordChange(rtfOf(limit + 100), state, false, false);
    EXPECT_TRUE(first.warnLowResources);
    EXPECT_FALSE(first.recorded);
    EXPECT_EQ(h.UndoCount(), 0);
    EXPECT_FALSE(h.canUndo());
    EXPECT_EQ(h.slot(0), rtfOf(limit + 100));
    EXPECT_EQ(state, ModifiedState::Modified);

    // Already warned since the last reset, so there is no second message.
    auto second = h.recordChange(rtfOf(limit + 300), state, false, false);
    EXPECT_FALSE(second.warnLowResources);
    EXPECT_FALSE(second.recorded);
    EXPECT_EQ(h.UndoCount(), 0);

    // Back under the limit recording starts again from the collapsed history.
    auto below = h.recordChange(rtfOf(limit - 300), state, false, false);
    EXPECT_TRUE(below.recorded);
    EXPECT_EQ(h.UndoCount(), 1);
    // Recording resumed, but the warning does not repeat until a reset.
    EXPECT_FALSE(h.recordChange(rtfOf(limit + 500), state, false, false).warnLowResources);

    // reset clears the warned flag, so limit + 1 warns again.
    h.reset(rtfOf(100));
    EXPECT_FALSE(h.LowResourceWarned());
    EXPECT_TRUE(h.recordChange(rtfOf(limit + 1), state, false, false).warnLowResources);
}

TEST(UndoHistory, OpeningALargeFileWarnsOnceAtTheLoadNotAtTheFirstEdit)
{
    // Warned at an edit, the message would take the keys typed after it.
    const int limit = 500 * 1024;
    UndoHistory h;
    // An empty base is under the limit, so reset returns false: no warning.
    EXPECT_FALSE(h.reset({}));
    // The load's own change, then the reset that follows every load.
    ModifiedState state = ModifiedState::Loading;
    // The load's own change moves Loading to Clean and does not warn despite its size.
    EXPECT_FALSE(h.recordChange(rtfOf(limit + 100), state, false, false).warnLowResources);
    EXPECT_EQ(state, ModifiedState::Clean);
    // reset on the loaded text reports the warning, so the message comes at the load.
    EXPECT_TRUE(h.reset(rtfOf(limit + 100)));
    EXPECT_TRUE(h.LowResourceWarned());
    // Nothing edited yet and the state is Clean, so closing does not ask.
    EXPECT_FALSE(h.asksOnClose(state));

    // Over the limit and already warned, the edit is not recorded, but the state turns Modified,
    // so closing now asks.
    const auto edit = h.recordChange(rtfOf(limit + 101), state, false, false);
    EXPECT_FALSE(edit.warnLowResources);
    EXPECT_FALSE(edit.recorded);
    EXPECT_FALSE(h.canUndo());
    EXPECT_TRUE(h.asksOnClose(state));
    // Resetting on a text of exactly the limit reports no warning and clears the flag.
    EXPECT_FALSE(h.reset(rtfOf(limit)));
    EXPECT_FALSE(h.LowResourceWarned());
}

TEST(UndoHistory, LowResourcesMessageText)
{
    EXPECT_EQ(UndoHistory::lowResourcesMessage(),
        QStringLiteral("Pelapad Low on resources !\r\n\r\nSome features have been disabled.\r\n"
                       "The Programme Will Disable The Multile Undo For This Document !"));
}

TEST(UndoHistory, CloseQuestionRule)
{
    ModifiedState modified = ModifiedState::Modified;
    UndoHistory fresh;
    fresh.reset(rtfOf(10));
    // No step since the reset, so there is nothing to ask even when Modified.
    EXPECT_FALSE(fresh.asksOnClose(ModifiedState::Modified));

    UndoHistory stepped;
    stepped.reset(rtfOf(10));
    stepped.recordChange(rtfOf(20), modified, false, false);
    EXPECT_TRUE(stepped.asksOnClose(ModifiedState::Modified));
    // Only Modified with a step asks; Clean and Loading do not.
    EXPECT_FALSE(stepped.asksOnClose(ModifiedState::Clean));
    EXPECT_FALSE(stepped.asksOnClose(ModifiedState::Loading));
    stepped.undo();
    EXPECT_FALSE(stepped.asksOnClose(ModifiedState::Modified)); // undone back to its base

    UndoHistory wrapped;
    wrapped.reset(rtfOf(100));
    run(wrapped, changes(21));
    for (int i = 0; i < 20; ++i)
        wrapped.undo();
    // After a wrap, undoing all 20 steps reaches the first change, not the loaded text, so closing
    // still asks.
    EXPECT_TRUE(wrapped.asksOnClose(ModifiedState::Modified));

    // Edits of a document too large to record are in no snapshot: closing must still ask.
    UndoHistory large;
    large.reset(rtfOf(100));
    large.recordChange(rtfOf(600 * 1024), modified, false, false);
    EXPECT_EQ(large.UndoCount(), 0);
    EXPECT_TRUE(large.asksOnClose(ModifiedState::Modified));
}

TEST(UndoHistory, PlacementAfterStep)
{
    struct Row
    {
        const char *current;
        const char *snapshot;
        int selStart, selLength;
        int start, length;
    };
    // A longer snapshot that starts with the current text selects the added tail: abc to abcdef
    // gives start 3, length 3. An equal length keeps the selection; otherwise the caret goes to
    // selStart + selLength, 2 + 1 = 3 when shrinking and 1 + 1 = 2 for xabcd.
    const Row rows[] = {
        { "abc", "abcdef", 1, 0, 3, 3 }, // text restored at the end is selected
        { "abc", "abcdef", 1, 2, 3, 3 },
        { "abc", "xyz", 1, 1, 1, 1 }, // same length keeps the selection
        { "abcdef", "abc", 2, 1, 3, 0 }, // otherwise the caret goes to the former selection's end
        { "abc", "xabcd", 1, 1, 2, 0 }, // longer but not at the end
        { "", "abc", 0, 0, 0, 3 },
    };
    for (const Row &r : rows) {
        const auto p = placeAfterStep(QString::fromLatin1(r.current),
            QString::fromLatin1(r.snapshot), r.selStart, r.selLength);
        EXPECT_EQ(p.start, r.start) << r.current << " -> " << r.snapshot;
        EXPECT_EQ(p.length, r.length) << r.current << " -> " << r.snapshot;
    }
}
