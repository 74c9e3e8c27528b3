/*
 * Tests the live Conversion controller against a FakeView that records text, carets, the output
 * selection, freeze state, progress and the order of view calls, and an engine wrapper that logs
 * every text handed to transliterate. The Fixture wires the fake box's change event back to
 * inputChanged, as a real text box would, and marks the conversion ready before any typing. The
 * tests check that the output always equals a conversion of the whole input, and that once earlier
 * lines exist only the last line is reconverted. A slow engine on a fake clock drives the checks
 * on yielding, reentrancy and cancellation, and matchingOutputSelection is checked as a pure
 * function.
 */
#include "plugins/romakan/core/conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using romakan::Conversion;
using romakan::Selection;
using romakan::transliterate;

namespace {

// The two text boxes and the progress window, as plain data.
class FakeView : public romakan::ConversionView
{
public:
    std::string input, output, lastConverted;
    // setOutputText resets both to zero, so any later position comes from setOutputSelection.
    std::size_t inCaret = 0, outStart = 0, outLength = 0;
    bool frozen = false;
    // Counters for conversionStarted, conversionFinished and processEvents, so tests can check
    // that every started conversion also finished.
    int started = 0, finished = 0, yields = 0;
    std::vector<int> progress;
    // Runs inside processEvents, which lets a test type, reset or cancel in the middle of a
    // running conversion.
    std::function<void()> onYield;
    // Only setInputText, setOutputText and processEvents append here.
    std::vector<std::string> calls; // view calls, in order

    std::string inputText() const override { return input; }
    std::size_t inputCaret() const override { return inCaret; }
    void setInputText(const std::string &text) override
    {
        input = text;
        // Clamps the caret so it never points past text that the conversion shortened.
        inCaret = std::min(inCaret, text.size());
        calls.push_back("setInputText");
        // Calling back here means that the conversion's own edits of the input re-enter
        // inputChanged, as they would with a real box.
        if (changeHandler)
            changeHandler(); // a real box raises its change event here too
    }
    std::string outputText() const override { return output; }
    std::size_t outputCaret() const override { return outStart; }
    void setOutputText(const std::string &text) override
    {
        output = text;
        outStart = outLength = 0;
        calls.push_back("setOutputText");
    }
    void setOutputSelection(std::size_t start, std::size_t length) override
    {
        outStart = start;
        outLength = length;
    }
    void setLastConverted(const std::string &text) override { lastConverted = text; }
    void setFrozen(bool f) override { frozen = f; }
    void conversionStarted() override { ++started; }
    void setProgress(int percent) override { progress.push_back(percent); }
    void processEvents() override
    {
        ++yields;
        calls.push_back("processEvents");
        if (onYield)
            onYield();
    }
    void conversionFinished() override { ++finished; }

    // Set by Fixture. Tests that build their own view leave it empty, so setInputText then raises
    // no change.
    std::function<void()> changeHandler;
};

struct Fixture
{
    FakeView view;
    std::vector<std::string> engineInputs;
    // Logs each text before converting it, so tests can assert exactly which slice was
    // reconverted: "kama" typed key by key logs "k", "ka", "kam", "kama".
    Conversion conversion { view, [this](std::string_view text, const romakan::Progress &p) {
                               engineInputs.emplace_back(text);
                               return transliterate(text, p);
                           } };

    Fixture()
    {
        // Must be wired before any typing, or edits made by the conversion would go unnoticed.
        view.changeHandler = [this] { conversion.inputChanged(); };
        // Before setReady, inputChanged and convertNow do nothing, as
        // NothingRunsBeforeTheWindowIsReady shows.
        conversion.setReady();
    }

    // A key typed at the caret (a line break is one key that adds two characters).
    void type(const std::string &key)
    {
        // The caret advances by the key's length, so "\r\n" moves it by 2.
        view.input.insert(view.inCaret, key);
        view.inCaret += key.size();
        conversion.inputChanged();
    }
    void typeEach(const std::string &text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // At the last character, compare with length 2 sees only one character and fails, so a
            // lone trailing '\r' is typed on its own.
            if (text.compare(i, 2, "\r\n") == 0) {
                type("\r\n");
                ++i;
            } else {
                type(text.substr(i, 1));
            }
        }
    }
};

} // namespace

TEST(Conversion, AfterEveryKeyTheOutputIsTheWholeConversion)
{
    Fixture f;
    const std::string text
        = "methana tayip karanna.\r\nudhaaharaNaya balanna\r\n\r\nkSha ndha rae Y";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CRLF pair is sent as one key, as Enter would send it.
        const std::size_t n = text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
        f.type(text.substr(i, n));
        i += n - 1;
        ASSERT_EQ(f.view.output, transliterate(f.view.input)) << "after " << f.view.input;
        ASSERT_EQ(f.view.outStart, f.view.output.size()); // caret at the end follows the end
        ASSERT_FALSE(f.view.frozen);
    }
    // Each conversion that started has also finished.
    EXPECT_EQ(f.view.started, f.view.finished);
    EXPECT_FALSE(f.conversion.isSaved());
}

TEST(Conversion, FirstLineIsConvertedWholeOncePerKey)
{
    Fixture f;
    f.typeEach("kama");
    EXPECT_EQ(f.engineInputs, (std::vector<std::string> { "k", "ka", "kam", "kama" }));
}

TEST(Conversion, LaterLinesReconvertOnlyTheLastLine)
{
    Fixture f;
    f.typeEach("mama\r\ngedhara");
    // The converted first line, up to its carriage return, must survive later typing unchanged.
    const std::string firstLine = f.view.output.substr(0, f.view.output.find('\r'));
    f.engineInputs.clear();
    f.view.calls.clear();
    f.typeEach(" yanavaa");
    for (const std::string &in : f.engineInputs)
        EXPECT_EQ(in.find("mama"), std::string::npos) << in;
    // The reconverted slice starts at the line feed of the last line break; the '\r' stays with
    // the earlier output.
    EXPECT_EQ(f.engineInputs.back(), "\ngedhara yanavaa");
    EXPECT_EQ(f.view.output.substr(0, firstLine.size()), firstLine);
    EXPECT_EQ(f.view.lastConverted, "@gqr ynv` "); // the line, without its line feed
}

TEST(Conversion, EnterAtTheEndAddsALineBreakWithoutReconverting)
{
    Fixture f;
    f.typeEach("ka\r\n");
    EXPECT_EQ(f.engineInputs.back(), "ka\r\n"); // the first line break converts once
    f.typeEach("ma");
    const auto conversions = f.engineInputs.size();
    f.type("\r\n");
    // Enter at the end, once earlier lines exist, makes no engine call.
    EXPECT_EQ(f.engineInputs.size(), conversions);
    EXPECT_EQ(f.view.output, transliterate("ka\r\nma\r\n"));
}

TEST(Conversion, EditingAnEarlierLineOrJoiningLinesConvertsEverything)
{
    Fixture f;
    f.typeEach("ka\r\nma\r\nga");
    // Caret 2 is the end of "ka", so this edits an earlier line.
    f.view.inCaret = 2; // end of the first line
    f.type("e");
    EXPECT_EQ(f.engineInputs.back(), "kae\r\nma\r\nga");
    EXPECT_EQ(f.view.output, transliterate("kae\r\nma\r\nga"));

    // Removes the "\r\n" at index 3 of "kae\r\nma\r\nga", which joins the first two lines into
    // "kaema\r\nga".
    f.view.input.erase(3, 2); // the first line break deleted
    f.view.inCaret = 3;
    f.conversion.inputChanged();
    EXPECT_EQ(f.engineInputs.back(), "kaema\r\nga");
    EXPECT_EQ(f.view.output, transliterate("kaema\r\nga"));
}

TEST(Conversion, TrailingLineBreakAwayFromTheCaretIsDropped)
{
    Fixture f;
    f.typeEach("ka\r\nma\r\n");
    // Caret 1 lies inside "ka". Typing away from the end removes the trailing line break from the
    // input box itself, not only from the output.
    f.view.inCaret = 1;
    f.type("r");
    EXPECT_EQ(f.view.input, "kra\r\nma");
    EXPECT_EQ(f.view.output, transliterate("kra\r\nma"));
    EXPECT_FALSE(f.conversion.isSaved());
}

TEST(Conversion, PastedLinesAndStaleOutputStillConvertCorrectly)
{
    // A paste of several lines at once, caret at the end.
    Fixture paste;
    // One call inserts the whole paste, so it arrives as a single change.
    paste.type("ka\r\nma\r\n");
    EXPECT_EQ(paste.view.output, transliterate("ka\r\nma\r\n"));

    // Lines typed with Auto Convert off, then Enter after turning it on again.
    Fixture stale;
    stale.typeEach("ka\r\nm");
    // With Auto Convert off the output goes stale. The Enter after turning it on again must still
    // give the conversion of everything.
    stale.conversion.setAutoConvert(false);
    stale.typeEach("a\r\nga");
    stale.conversion.setAutoConvert(true);
    stale.type("\r\n");
    EXPECT_EQ(stale.view.output, transliterate("ka\r\nma\r\nga\r\n"));
}

TEST(Conversion, ConvertNowConvertsOnlyWhatIsNew)
{
    Fixture f;
    f.conversion.setAutoConvert(false);
    f.typeEach("ka\r\nma\r\n");
    EXPECT_TRUE(f.engineInputs.empty());
    EXPECT_TRUE(f.view.output.empty());

    f.conversion.convertNow();
    EXPECT_EQ(f.view.output, transliterate("ka\r\nma\r\n"));
    const auto conversions = f.engineInputs.size();
    f.conversion.convertNow();
    EXPECT_EQ(f.engineInputs.size(), conversions); // nothing new

    // An emptied output box counts as needing conversion, even though the input has not changed.
    f.view.output.clear();
    f.conversion.convertNow(); // but an empty output box is filled again
    EXPECT_EQ(f.view.output, transliterate("ka\r\nma\r\n"));

    f.typeEach("ga");
    f.conversion.convertNow();
    // Only the new last line, with its leading line feed, goes to the engine.
    EXPECT_EQ(f.engineInputs.back(), "\nga");
    EXPECT_EQ(f.view.output, transliterate("ka\r\nma\r\nga"));
}

TEST(Conversion, NothingRunsBeforeTheWindowIsReady)
{
    FakeView view;
    // No setReady call, so the conversion must stay idle.
    Conversion conversion(view);
    view.input = "ka";
    conversion.inputChanged();
    conversion.convertNow();
    EXPECT_TRUE(view.output.empty());
    EXPECT_EQ(view.started, 0);
}

TEST(Conversion, OutputCaretStaysUnlessTheInputCaretIsAtTheEnd)
{
    Fixture f;
    f.typeEach("mama gedhara");
    // An output caret set by hand, with the input caret mid-text.
    f.view.outStart = 1;
    f.view.inCaret = 2;
    f.type("a");
    EXPECT_EQ(f.view.outStart, 1u);
    EXPECT_EQ(f.view.outLength, 0u);
    f.view.inCaret = f.view.input.size();
    f.type("a");
    EXPECT_EQ(f.view.outStart, f.view.output.size());
}

namespace {

// An engine that takes 200 ms of the fake clock and reports every percent.
struct SlowEngine
{
    // Shared with the clock lambda, so each engine step advances the time that the conversion
    // reads.
    std::int64_t *now;
    std::string operator()(std::string_view text, const romakan::Progress &progress) const
    {
        // 101 reports at 2 ms each, 202 ms in all. If progress returns false, the engine stops and
        // returns an empty string.
        for (int p = 0; p <= 100; ++p) {
            *now += 2;
            if (!progress(p))
                return {};
        }
        return transliterate(text);
    }
};

} // namespace

TEST(Conversion, LongConversionYieldsAboutEveryThirtyMilliseconds)
{
    FakeView view;
    std::int64_t now = 1000;
    // The third argument is the clock; here it reads the fake time.
    Conversion conversion(view, SlowEngine { &now }, [&] { return now; });
    conversion.setReady();
    view.input = "ka";
    view.inCaret = 0;
    conversion.inputChanged();
    // 200 ms of work: a yield each 30 ms, never per character.
    EXPECT_GE(view.progress.size(), 6u);
    EXPECT_LE(view.progress.size(), 7u);
    // Progress 14 is reported after 15 steps of 2 ms, which is 30 ms of the fake clock, so the
    // first yield lands there.
    EXPECT_EQ(view.progress.front(), 14);
    EXPECT_EQ(view.started, 1);
    EXPECT_EQ(view.finished, 1);
}

TEST(Conversion, KeysTypedDuringAConversionAreConvertedAfterIt)
{
    FakeView view;
    std::int64_t now = 0;
    Conversion conversion(view, SlowEngine { &now }, [&] { return now; });
    conversion.setReady();
    int typed = 0;
    // Types "ka" three times while the first conversion runs. Each change must be queued and
    // converted after that conversion, not inside it.
    view.onYield = [&] {
        if (typed < 3) {
            ++typed;
            view.input += "ka";
            view.inCaret = view.input.size();
            conversion.inputChanged(); // arrives while the conversion runs
        }
    };
    view.input = "ma";
    view.inCaret = 2;
    conversion.inputChanged();
    EXPECT_EQ(typed, 3);
    EXPECT_EQ(view.input, "makakaka");
    EXPECT_EQ(view.output, transliterate("makakaka"));
    // After the queued conversions the controller is ready again and the view is no longer frozen.
    EXPECT_TRUE(conversion.isReady());
    EXPECT_FALSE(view.frozen);
}

TEST(Conversion, NoSecondConversionStartsInsideOne)
{
    FakeView view;
    std::int64_t now = 0;
    int running = 0, deepest = 0;
    Conversion conversion(
        view,
        [&](std::string_view text, const romakan::Progress &progress) {
            // Tracks nesting: running rises on entry and falls on exit, and deepest keeps its
            // peak.
            ++running;
            deepest = std::max(deepest, running);
            SlowEngine { &now }(text, progress);
            --running;
            return transliterate(text);
        },
        [&] { return now; });
    conversion.setReady();
    bool once = false;
    view.onYield = [&] {
        if (once)
            return;
        once = true;
        // A reset and a new input arrive mid-conversion. The new input must wait for the running
        // conversion to end.
        conversion.setReady(); // a New from the menu, during the conversion
        view.input = "ga";
        view.inCaret = 2;
        conversion.inputChanged();
    };
    view.input = "ka";
    view.inCaret = 2;
    conversion.inputChanged();
    // A depth of 1 proves that no conversion ran inside another; the output reflects the later
    // "ga".
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(view.output, transliterate("ga"));
}

TEST(Conversion, ClosingDuringAConversionLeavesTheViewAlone)
{
    FakeView view;
    std::int64_t now = 0;
    Conversion conversion(view, SlowEngine { &now }, [&] { return now; });
    conversion.setReady();
    view.onYield = [&] {
        // Clearing the log here makes any view call after cancel show up.
        view.calls.clear();
        conversion.cancel();
    };
    view.input = "ka\r\nma";
    view.inCaret = 0;
    conversion.inputChanged();
    // After cancel, neither the output nor processEvents is touched, and conversionFinished is
    // never reported.
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(view.finished, 0);
    EXPECT_FALSE(conversion.isConverting());
}

TEST(Conversion, InputCaretSelectsTheMatchingOutputWord)
{
    const std::string input = "mama\r\ngedhara yanavaa amma";
    const std::string output = transliterate(input); // "mm\r\n@gqr ynv` mm "
    struct Case
    {
        std::size_t caret;
        Selection expected;
    };
    const Case cases[] = {
        { 0, { 0, 1 } }, // first word
        { 2, { 0, 1 } },
        { 8, { 4, 1 } }, // word at a line start: past its line break
        { 15, { 9, 1 } }, // "yanavaa": its "y"
        { 22, { output.size(), 0 } }, // in the last word: the end
        { input.size(), { output.size(), 0 } },
    };
    // matchingOutputSelection is static, so it is checked without a view or an engine.
    for (const Case &c : cases)
        EXPECT_EQ(Conversion::matchingOutputSelection(input, c.caret, output), c.expected)
            << "caret " << c.caret;
    // No blank at all: always the end.
    EXPECT_EQ(Conversion::matchingOutputSelection("kama", 1, "km "), (Selection { 3, 0 }));
}
