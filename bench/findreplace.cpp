// Replace All of the main window's find dialog over large documents: the very engine the
// dialog runs, at one size and at twice that size, so that its growth shows.

#include "bench/bench.h"

#include "mainwindow/core/findcommands.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/text/qtcodec.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

using pelapad::mainwindow::FindCommands;
using pelapad::richtext::RichTextModel;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paragraphs of 60-140 glyph codes (never '~'), with `hits` copies of "~a~" spread evenly;
// `chars` counts a break as two, as the control does.
QString documentText(std::size_t chars, int hits, unsigned seed)
{
    // A seeded generator, so the same seed and sizes always give the same text.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> code(0x20, 0xFF), length(60, 140);
    // The spacing of the hits: for example, 5 MB is 5 242 880 characters, which with 100000 hits
    // gives one every 52, the first at 26. With no hits, the spacing lies past the end.
    const std::size_t every = hits > 0 ? chars / std::size_t(hits) : chars + 1;
    QString text;
    text.reserve(qsizetype(chars) + 16);
    std::size_t nextHit = every / 2;
    int placed = 0;
    while (std::size_t(text.size()) < chars) {
        const int n = length(rng);
        for (int i = 0; i < n; ++i) {
            // A hit takes the place of one glyph of the paragraph, since continue still advances
            // i.
            if (placed < hits && std::size_t(text.size()) >= nextHit) {
                text += QStringLiteral("~a~");
                ++placed;
                nextHit += every;
                continue;
            }
            int c = code(rng);
            // '~' and 0x7F become 'k', so the only tildes in the text are those of the hits.
            if (c == '~' || c == 0x7F)
                c = 'k';
            text += pelapad::text::byteToQChar(static_cast<unsigned char>(c));
        }
        // The text can pass chars by up to one paragraph, because the length is checked only
        // between paragraphs.
        text += QStringLiteral("\r\n");
    }
    return text;
}

double runOnce(double mb, int hits, bool print)
{
    RichTextModel model;
    // Generates the text with seed 7.
    model.setText(documentText(std::size_t(mb * 1024 * 1024), hits, 7));
    model.setFontName(QStringLiteral("dUderuVud"));
    const int before = model.textLength();
    FindCommands commands;
    int paces = 0;
    const auto start = Clock::now();
    // The pattern "~A~" is searched with options 0 over hits written as "~a~", and the count check
    // below expects every hit to be found. The pace callback always answers Go, so nothing stops
    // the run.
    const auto result
        = commands.replaceAll(model, QStringLiteral("~A~"), QStringLiteral("~bb~"), 0, [&] {
              ++paces;
              return FindCommands::Pace::Go;
          });
    const double ms = msSince(start);
    if (print) {
        std::printf("%-34s %10.1f MB\n", "document", double(before) / (1024 * 1024));
        std::printf("%-34s %10d\n", "  items replaced", result.count);
        std::printf("%-34s %10.1f ms\n", "  Replace All", ms);
        std::printf("%-34s %10d chars\n", "  length after", model.textLength());
    }
    // Each replacement turns three characters into four, so 100000 hits must lengthen the text by
    // exactly 100000.
    const bool ok = result.count == hits && model.textLength() == before + hits;
    if (!ok)
        std::fprintf(stderr, "replace-all: %d of %d hits replaced\n", result.count, hits);
    // Undo is expected to restore the length in one step; a mismatch is reported but does not
    // change the result.
    model.undo();
    if (model.textLength() != before)
        std::fprintf(stderr, "replace-all: undo did not restore the length\n");
    // -1 marks a failed run, and the caller turns it into status 1.
    return ok ? ms : -1;
}

int replaceAll(const pelapad::bench::Args &args)
{
    double mb = 5;
    int hits = 100000;
    try {
        if (!args.empty())
            mb = std::stod(args[0]);
        if (args.size() > 1)
            hits = std::stoi(args[1]);
    } catch (...) {
        return pelapad::bench::usageError("replace-all: [MB] [HITS] expected");
    }
    if (mb <= 0 || mb > 100 || hits < 0)
        return pelapad::bench::usageError("replace-all: [MB] [HITS] expected");
    const double one = runOnce(mb, hits, true);
    // Doubles the hits along with the size, so that the density of hits stays the same and only
    // the size changes.
    const double two = runOnce(2 * mb, 2 * hits, true);
    if (one < 0 || two < 0)
        return 1;
    // A linear engine gives a ratio near 2; the limit of 2.2 allows 10 percent, and any ratio
    // above it makes the status 1.
    std::printf("%-34s %10.2f (linear: <= 2.2)\n", "ratio 2x size / 1x size", two / one);
    return two / one <= 2.2 ? 0 : 1;
}

// gui is true because the command builds a rich-text document.
const pelapad::bench::Command replaceAllCommand("replace-all",
    "replace-all [MB] [HITS]  (find dialog's Replace All over MB of text with HITS hits, and twice "
    "both; "
    "default 5 100000)",
    replaceAll, true);

} // namespace
