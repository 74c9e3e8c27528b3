// Edit and format commands of the main window on large documents: the rainbow effect over a
// selection and Make Larger over a whole document, each beside a peer.

#include "bench/bench.h"
#include "bench/sinhaladoc.h"

#include "mainwindow/core/editcommands.h"
#include "mainwindow/core/formatcommands.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/text/qtcodec.h"
#include "shell/core/fontsizes.h"

#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

using pelapad::mainwindow::EditCommands;
using pelapad::mainwindow::FormatCommands;
using pelapad::richtext::RichTextModel;
using Clock = std::chrono::steady_clock;

// Milliseconds on the steady clock since start, as a double so that steps shorter than a
// millisecond still show.
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One aligned line on standard output: the name padded to 40 columns, the value with three
// decimals, then the unit.
void report(const char *name, double value, const char *unit)
{
    std::printf("%-40s %12.3f %s\n", name, value, unit);
}

// Size in MB from the first argument, or the fallback when there is none; false when it does not
// read as a number or lies outside (0, 200). std::stod takes a leading number, so "3x" reads as 3.
// Later arguments are left to the caller.
bool sizeArg(const pelapad::bench::Args &args, double fallback, double &mb)
{
    mb = fallback;
    if (args.empty())
        return true;
    try {
        mb = std::stod(args[0]);
    } catch (...) {
        return false;
    }
    return mb > 0 && mb < 200;
}

// Fills the model from a generated Sinhala RTF of mb * 1024 * 1024 bytes, so one seed always gives
// the same document. It reports the load time and the text length, and reports nothing when the
// RTF does not read.
bool load(RichTextModel &model, double mb, unsigned seed)
{
    const auto start = Clock::now();
    if (!model
             .setTextRTF(
                 pelapad::bench::sinhalaRtf(std::size_t(mb * 1024 * 1024), seed, false, true))
             .ok)
        return false;
    report("load", msSince(start), "ms");
    report("text length", model.textLength(), "chars");
    return true;
}

int rainbow(const pelapad::bench::Args &args)
{
    double mb = 0;
    if (!sizeArg(args, 1, mb))
        return pelapad::bench::usageError("editcmds-rainbow: size in MB expected");
    const bool withPeer = args.size() > 1 && args[1] == "--peer";
    RichTextModel model;
    if (!load(model, mb, 1))
        return pelapad::bench::usageError("editcmds-rainbow: generated RTF did not read");
    // A fixed seed, so every run draws the same colours in the same order.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto random = [&] { return unit(rng); };

    // Counts the Change signals the rainbow raises; the exit status at the end asks for exactly
    // one.
    int changes = 0;
    QObject::connect(&model, &RichTextModel::Change, [&] { ++changes; });
    EditCommands::selectAll(model);
    // The basis of the per-MB rate: for example, 2 097 152 selected characters in 12 ms give 6
    // ms/MB.
    const int length = model.selLength();
    auto start = Clock::now();
    FormatCommands::rainbow(model, random);
    const double ms = msSince(start);
    report("rainbow over the selection", ms, "ms");
    report("rainbow per MB of selection", ms / (double(length) / (1024 * 1024)), "ms/MB");
    report("Change events", changes, "");
    // Times the whole document's RTF as it stands after the command, which is what an undo
    // snapshot would read.
    start = Clock::now();
    const qsizetype rtfSize = model.textRTF().size();
    report("TextRTF afterwards (the undo snapshot)", msSince(start), "ms");
    report("RTF size afterwards", double(rtfSize), "B");

    if (withPeer) {
        // The peer: a scratch box loaded from SelRTF, one select and SelColor per character,
        // and the result written back through SelRTF.
        RichTextModel source;
        // The same seed 1 as the measured document, so the peer works on the same text; whether
        // that load succeeds is not checked.
        load(source, mb, 1);
        EditCommands::selectAll(source);
        start = Clock::now();
        RichTextModel scratch;
        scratch.setTextRTF(source.selRTF());
        const QString text = scratch.text();
        for (int p = 0; p < text.size(); ++p) {
            // The colour is drawn before the skip test, so the random sequence moves on once per
            // character, skipped or not.
            const int color = FormatCommands::randomColor(random);
            // A position is left uncoloured when it and the two characters before it hold a CR LF
            // pair; the first two positions are never skipped.
            if (p >= 2 && text.mid(p - 2, 3).contains(QLatin1String("\r\n")))
                continue;
            scratch.select(p, 1);
            scratch.setSelColor(color);
        }
        // Selects all of the scratch box so that selRTF hands back everything, which then replaces
        // the source's select-all selection.
        scratch.select(0, scratch.textLength());
        source.setSelRTF(scratch.selRTF());
        report("peer: scratch box, SelColor per character", msSince(start), "ms");
    }
    // Exit status 0 only when the whole rainbow raised one Change event.
    return changes == 1 ? 0 : 1;
}

int bigger(const pelapad::bench::Args &args)
{
    double mb = 0;
    if (!sizeArg(args, 5, mb))
        return pelapad::bench::usageError("editcmds-bigger: size in MB expected");
    RichTextModel model;
    if (!load(model, mb, 2))
        return pelapad::bench::usageError("editcmds-bigger: generated RTF did not read");
    EditCommands::selectAll(model);
    const int length = model.selLength();
    auto start = Clock::now();
    FormatCommands::bigger(model);
    const double ms = msSince(start);
    report("Make Larger over select-all", ms, "ms");
    report("Make Larger per MB of text", ms / (double(length) / (1024 * 1024)), "ms/MB");
    // Make Larger must leave the select-all selection as it was: start 0 and the same length.
    const bool kept = model.selStart() == 0 && model.selLength() == length;
    report("selection kept", kept ? 1 : 0, "");

    // Its parts: reading the selection's RTF, and the whole write-back without the rescale.
    start = Clock::now();
    const QByteArray rtf = model.selRTF();
    report("  SelRTF read", msSince(start), "ms");
    start = Clock::now();
    // Writes the unchanged RTF back, so this time is the write-back alone, without any rescale.
    model.setSelRTF(rtf);
    report("  SelRTF write", msSince(start), "ms");
    // ScaleFontSizesUp works on the decoded text; only the size of its result is kept, for the
    // line on standard error.
    QString text = pelapad::text::decodeBytes(rtf);
    start = Clock::now();
    const qsizetype scaled = pelapad::shell::ScaleFontSizesUp(text).size();
    report("  rescale, one pass", msSince(start), "ms");
    // The peer: one replace pass over the RTF per size, largest first.
    text = pelapad::text::decodeBytes(rtf);
    start = Clock::now();
    // Largest first, so that a raised size is not raised again: \fs140 becomes \fs144 only after
    // every \fs144 has already become \fs148. The trailing space or backslash keeps \fs1 from
    // matching the start of \fs12.
    for (int size = 144; size >= 0; --size) {
        for (const char16_t end : { u' ', u'\\' }) {
            text.replace(QStringLiteral("\\fs%1").arg(size) + QChar(end),
                QStringLiteral("\\fs%1").arg(size + 4) + QChar(end));
        }
    }
    report("  peer: a replace pass per size", msSince(start), "ms");
    // Both lengths go to standard error, apart from the report, so the two results can be
    // compared.
    std::fprintf(stderr, "sizes %lld %lld\n", static_cast<long long>(scaled),
        static_cast<long long>(text.size()));
    return kept ? 0 : 1;
}

// Both commands pass gui true because they build rich-text documents.
const pelapad::bench::Command rainbowCommand("editcmds-rainbow",
    "editcmds-rainbow [MB] [--peer]  (rainbow effect over a whole document of MB text; default 1)",
    rainbow, true);
const pelapad::bench::Command biggerCommand("editcmds-bigger",
    "editcmds-bigger [MB]  (Make Larger over select-all of MB text; default 5)", bigger, true);

} // namespace
