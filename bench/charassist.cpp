// The document's character assistance on large documents: Ctrl+Right (the run of equal
// formatting) and F7 (the related-character list), through the code the document window uses.

#include "bench/bench.h"
#include "bench/sinhaladoc.h"

#include "document/core/relatedlist.h"
#include "encodings/core/fontfamily.h"
#include "platform/richtext/caretcontext.h"
#include "platform/richtext/formatrun.h"
#include "platform/richtext/richtextmodel.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using pelapad::richtext::RichTextModel;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int sizeArgument(const pelapad::bench::Args &args, int fallback, const char *usage)
{
    if (args.size() > 1)
        return pelapad::bench::usageError(usage), -1;
    const int sizeKb = args.empty() ? fallback : std::atoi(args[0].c_str());
    if (sizeKb <= 0 || sizeKb > 64 * 1024) {
        pelapad::bench::usageError(usage);
        return -1;
    }
    return sizeKb;
}

// A document of sizeKb KB of text in one face, size and colour: a single run.
void fillSingleRun(RichTextModel &model, int sizeKb)
{
    const QString line = QString(78, u'k') + QStringLiteral("\r\n");
    QString text;
    text.reserve(sizeKb * 1024 + line.size());
    while (text.size() < sizeKb * 1024)
        text += line;
    model.setFontName(QStringLiteral("dUderuVud"));
    model.setText(text);
}

// Ctrl+Right from the start of a single-run document, at a quarter, half and the whole size.
int ctrlRight(const pelapad::bench::Args &args)
{
    const int sizeKb = sizeArgument(args, 1024, "usage: document-ctrl-right [SIZE_KB]");
    if (sizeKb < 0)
        return 2;
    for (int kb : { sizeKb / 4, sizeKb / 2, sizeKb }) {
        if (kb <= 0)
            continue;
        RichTextModel model;
        fillSingleRun(model, kb);
        model.setSelStart(0);
        const auto start = Clock::now();
        const int run = pelapad::richtext::formatRunLength(model);
        const double ms = msSince(start);
        std::printf("Ctrl+Right, single run of %6d KB %10.2f ms (run %d of %d)\n", kb, ms, run,
            model.textLength());
    }
    return 0;
}

// F7 at 200 carets spread over a generated Sinhala document: the face at the caret, its family
// and the list from the characters before the caret; beside it one read of the whole text.
int relatedList(const pelapad::bench::Args &args)
{
    const int sizeKb = sizeArgument(args, 5 * 1024, "usage: document-f7 [SIZE_KB]");
    if (sizeKb < 0)
        return 2;
    for (int kb : { sizeKb / 5, sizeKb }) {
        if (kb <= 0)
            continue;
        RichTextModel model;
        model.setTextRTF(pelapad::bench::sinhalaRtf(std::size_t(kb) * 1024, 15, false, true));
        const int length = model.textLength();
        constexpr int kCarets = 200;
        int entries = 0;
        const auto start = Clock::now();
        for (int i = 0; i < kCarets; ++i) {
            const int caret = int((long long)length * (i + 1) / (kCarets + 1));
            model.setSelStart(caret);
            const QString face = model.selFontName().value_or(QString());
            // The list files are read only for a face that the names do not place.
            const auto family = pelapad::document::relatedFamilyOf(
                face, [](const QString &) { return false; }, [](const QString &) { return false; });
            const QString before = pelapad::richtext::textBefore(
                model, caret, pelapad::document::kRelatedLookBehind);
            entries += int(pelapad::document::relatedEntries(
                family == pelapad::document::RelatedFamily::Unknown
                    ? pelapad::document::RelatedFamily::Kandy
                    : family,
                before)
                               .size());
        }
        const double perKey = msSince(start) / kCarets;
        const auto wholeStart = Clock::now();
        const int wholeLength = int(model.text().size());
        const double whole = msSince(wholeStart);
        std::printf("F7 in a %6d KB document %10.4f ms per key (%d entries); peer: whole text read "
                    "%8.2f ms (%d)\n",
            kb, perKey, entries / kCarets, whole, wholeLength);
    }
    return 0;
}

const pelapad::bench::Command ctrlRightCommand(
    "document-ctrl-right", "document-ctrl-right [SIZE_KB]", ctrlRight, true);
const pelapad::bench::Command relatedCommand(
    "document-f7", "document-f7 [SIZE_KB]", relatedList, true);

} // namespace
