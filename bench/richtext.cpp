// Rich-text control: position queries on a large document, and typing with a Change handler
// that reads TextRTF (as the document window's undo recorder does).

#include "bench/bench.h"
#include "bench/sinhaladoc.h"

#include "platform/richtext/richtextmodel.h"
#include "platform/rtf/rtf.h"

#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

namespace {

using pelapad::richtext::RichTextModel;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The document: ARG megabytes of generated RTF, or the file ARG.
bool documentArg(
    const pelapad::bench::Args &args, double fallbackMb, unsigned seed, QByteArray &rtf)
{
    // An argument naming a readable file wins, so a file named "3" is loaded rather than 3 MB
    // generated. Otherwise the argument must parse as megabytes in (0, 200); the negated test also
    // rejects NaN, and unparsable text returns false, which callers report as a usage error. With
    // no argument, fallbackMb is generated from seed, so each command gets the same document every
    // run.
    double mb = fallbackMb;
    if (!args.empty()) {
        std::string data;
        if (pelapad::bench::readFile(args[0], data)) {
            rtf = QByteArray(data.data(), qsizetype(data.size()));
            return true;
        }
        try {
            mb = std::stod(args[0]);
        } catch (...) {
            return false;
        }
        if (!(mb > 0 && mb < 200))
            return false;
    }
    rtf = pelapad::bench::sinhalaRtf(std::size_t(mb * 1024 * 1024), seed, true);
    return true;
}

void report(const char *name, double value, const char *unit)
{
    // The name is left-aligned in 34 columns and the value takes 12 with three decimals, so the
    // reports line up.
    std::printf("%-34s %12.3f %s\n", name, value, unit);
}

int positions(const pelapad::bench::Args &args)
{
    QByteArray rtf;
    if (!documentArg(args, 5, 1, rtf))
        return pelapad::bench::usageError(
            "richtext-positions: a size in MB or an RTF file expected");
    RichTextModel model;
    auto start = Clock::now();
    if (!model.setTextRTF(rtf).ok)
        return pelapad::bench::usageError("richtext-positions: the RTF did not read");
    report("load (RTF bytes)", double(rtf.size()), "B");
    report("load", msSince(start), "ms");
    const int length = model.textLength();
    report("text length", length, "chars");
    report("paragraphs", model.document()->blockCount(), "");

    // A fixed seed gives the same offsets every run, so timings compare between runs.
    std::mt19937 rng(7);
    constexpr int n = 100000;
    std::vector<int> offsets(n);
    for (int &o : offsets)
        o = int(rng() % unsigned(length));

    start = Clock::now();
    // Every query's result is added to sum and the total is printed to stderr at the end, so each
    // timed call has a result that is used.
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        model.select(offsets[std::size_t(i)], 3);
        sum += model.selStart() + model.selLength();
    }
    // Milliseconds × 1000 / n gives microseconds per query: 250 ms over 100000 queries reports
    // 2.5.
    report("select + SelStart + SelLength", msSince(start) * 1000.0 / n, "us/query");

    start = Clock::now();
    for (int i = 0; i < n; ++i)
        sum += model.isEmpty() + model.textLength();
    report("isEmpty + textLength", msSince(start) * 1000.0 / n, "us/query");

    start = Clock::now();
    // The first line query lays out the whole document; timing it apart leaves the loop below
    // measuring lookups on a layout that already exists.
    sum += model.lineCount();
    report("first line query (lays out all)", msSince(start), "ms");
    start = Clock::now();
    for (int i = 0; i < n; ++i)
        sum += model.lineIndex(model.getLineFromChar(offsets[std::size_t(i)]));
    report("GetLineFromChar + EM_LINEINDEX", msSince(start) * 1000.0 / n, "us/query");

    // What answering one position by building the text would cost.
    start = Clock::now();
    sum += model.text().size();
    report("peer: build Text once", msSince(start) * 1000.0, "us");

    start = Clock::now();
    // The pattern is not expected in the text, so the search runs to the end.
    sum += model.find(QStringLiteral("\u00ff\u00fe\u00fd\u00fc"), 0);
    report("Find, no hit, whole text", msSince(start), "ms");
    std::fprintf(stderr, "checksum %lld\n", sum);
    return 0;
}

int typing(const pelapad::bench::Args &args)
{
    QByteArray rtf;
    if (!documentArg(args, 1, 2, rtf))
        return pelapad::bench::usageError("richtext-typing: a size in MB or an RTF file expected");
    RichTextModel model;
    if (!model.setTextRTF(rtf).ok)
        return pelapad::bench::usageError("richtext-typing: the RTF did not read");
    qsizetype lastLength = 0;
    int changes = 0;
    QObject::connect(&model, &RichTextModel::Change, [&] {
        lastLength = model.textRTF().size();
        ++changes;
    });
    model.setSelStart(model.textLength() / 2);
    constexpr int keys = 100;
    std::vector<double> times;
    const auto start = Clock::now();
    for (int i = 0; i < keys; ++i) {
        const auto key = Clock::now();
        // Letters cycle from a to z. The Change handler rebuilds the whole RTF after each
        // insertion, so each time covers both the edit and the write.
        model.setSelText(QString(QChar(u'a' + i % 26)));
        times.push_back(msSince(key));
    }
    const double total = msSince(start);
    // Kept before sorting, which would lose the order.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    auto t = Clock::now();
    for (int i = 0; i < 10; ++i)
        lastLength = pelapad::rtf::writeDocument(*model.document()).size();
    report("writing the RTF alone", msSince(t) / 10, "ms");
    t = Clock::now();
    // Multiplying by zero leaves lastLength as it was while the HTML is still built and timed.
    lastLength += model.document()->toHtml().size() * 0;
    report("peer: Qt's own HTML of it", msSince(t), "ms");
    // Dropping every Change connection from the model leaves the keystrokes below without a
    // handler; changes stops counting here.
    QObject::disconnect(&model, &RichTextModel::Change, nullptr, nullptr);
    t = Clock::now();
    for (int i = 0; i < keys; ++i)
        model.setSelText(QString(QChar(u'a' + i % 26)));
    report("keystroke without handler", msSince(t) / keys, "ms");
    report("RTF size", double(lastLength), "B");
    report("keystroke with Change reading RTF", total / keys, "ms (mean)");
    report("keystroke, median", times[times.size() / 2], "ms");
    // With 100 sorted times, the median is index 50, the 95th percentile index 95 and the worst
    // index 99.
    report("keystroke, 95th percentile", times[times.size() * 95 / 100], "ms");
    report("keystroke, worst", times.back(), "ms");
    report("keystroke, the first", first, "ms");
    std::fprintf(stderr, "changes %d\n", changes);
    // Status 1 unless the handler ran once per keystroke of the first round.
    return changes == keys ? 0 : 1;
}

const pelapad::bench::Command positionsCommand("richtext-positions",
    "richtext-positions [MB|FILE]  (position, line and find queries; default 5 MB generated)",
    positions, true);
const pelapad::bench::Command typingCommand("richtext-typing",
    "richtext-typing [MB|FILE]  (typing with a Change handler reading TextRTF; default 1 MB "
    "generated)",
    typing, true);

} // namespace
