// The document window's change recorder around a bulk format command: the rainbow effect with
// recording suppressed, then the one recorded step, with the recorder reading the RTF at every
// change (the peer) and only when it records.

#include "bench/bench.h"

#include "document/core/undohistory.h"
#include "mainwindow/core/editcommands.h"
#include "mainwindow/core/formatcommands.h"
#include "platform/richtext/richtextmodel.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

using pelapad::document::ModifiedState;
using pelapad::document::UndoHistory;
using pelapad::mainwindow::EditCommands;
using pelapad::mainwindow::FormatCommands;
using pelapad::richtext::RichTextModel;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One run: the rainbow with the suppress flag on, then the deferred recording of one step.
double run(int sizeKb, bool readWhileSuppressed, int &reads)
{
    const QString line = QString(78, u'k') + QStringLiteral("\r\n");
    QString text;
    while (text.size() < sizeKb * 1024)
        text += line;
    RichTextModel model;
    model.setFontName(QStringLiteral("dUderuVud"));
    model.setText(text);
    UndoHistory history;
    ModifiedState state = ModifiedState::Clean;
    history.reset(model.textRTF());
    bool suppress = false;
    reads = 0;
    auto rtf = [&] {
        ++reads;
        return model.textRTF();
    };
    QObject::connect(&model, &RichTextModel::Change, [&] {
        if (readWhileSuppressed)
            history.recordChange(rtf(), state, suppress, false);
        else
            history.recordChange(rtf, state, suppress, false);
    });
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto random = [&] { return unit(rng); };
    EditCommands::selectAll(model);

    const auto start = Clock::now();
    suppress = true;
    FormatCommands::rainbow(model, random);
    suppress = false;
    history.recordChange(rtf, state, false, false);
    return msSince(start);
}

int suppressedRainbow(const pelapad::bench::Args &args)
{
    if (args.size() > 1)
        return pelapad::bench::usageError("usage: document-suppressed-rainbow [SIZE_KB]");
    const int sizeKb = args.empty() ? 256 : std::stoi(args[0]);
    if (sizeKb <= 0 || sizeKb > 100 * 1024)
        return pelapad::bench::usageError("document-suppressed-rainbow: size in KB expected");
    int reads = 0;
    const double eager = run(sizeKb, true, reads);
    std::printf("%-48s %10.1f ms (%d RTF reads)\n", "peer: RTF read at every change", eager, reads);
    const double lazy = run(sizeKb, false, reads);
    std::printf("%-48s %10.1f ms (%d RTF reads)\n", "RTF read only when recording", lazy, reads);
    return 0;
}

const pelapad::bench::Command command("document-suppressed-rainbow",
    "document-suppressed-rainbow [SIZE_KB]", suppressedRainbow, true);

} // namespace
