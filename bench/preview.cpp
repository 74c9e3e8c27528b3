// Print preview: how soon the first page of a document shows, and what visiting every page once
// costs in time and memory, through the preview's own page rendering.

#include "bench/bench.h"
#include "platform/richtext/richtextmodel.h"
#include "print/core/pagerender.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <iostream>

#include <sys/resource.h>

namespace {

long peakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int previewPages(const pelapad::bench::Args &args)
{
    if (args.size() != 1)
        return pelapad::bench::usageError("usage: preview-pages IN.rtf");
    QFile file(QString::fromStdString(args[0]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    const QByteArray rtf = file.readAll();
    pelapad::richtext::RichTextModel model;
    const auto loaded = model.setTextRTF(rtf);
    if (!loaded.ok) {
        std::cerr << "pelapad-bench: " << args[0] << ": " << loaded.error.toStdString() << '\n';
        return 1;
    }
    const long loadedKb = peakRssKb();
    // The preview's page: the default page less the preview's margins.
    pelapad::platform::PageMetrics metrics;
    QElapsedTimer timer;
    timer.start();
    pelapad::print::PageSequence pages(model, pelapad::print::printGeometry(metrics, {}));
    const QImage first = pages.pageImage(0, 1.0);
    const qint64 firstNs = timer.nsecsElapsed();
    if (first.isNull()) {
        std::cerr << "pelapad-bench: the first page could not be drawn\n";
        return 1;
    }
    // Every page visited once, as paging through the preview does: found, drawn, let go.
    qint64 laidOutNs = 0;
    for (int index = 1;; ++index) {
        const auto step = pages.next();
        if (step != pelapad::print::PageSequence::Step::Page) {
            laidOutNs = timer.nsecsElapsed();
            break;
        }
        if (pages.pageImage(index, 1.0).isNull()) {
            std::cerr << "pelapad-bench: page " << index + 1 << " could not be drawn\n";
            return 1;
        }
    }
    const qint64 allNs = timer.nsecsElapsed();
    std::cout << "document " << rtf.size() << " bytes, " << model.textLength() << " characters, "
              << pages.pageCount() << " pages\n"
              << "first page " << double(firstNs) / 1e6 << " ms\n"
              << "all pages visited " << double(allNs) / 1e6 << " ms (last page found at "
              << double(laidOutNs) / 1e6 << " ms)\n"
              << "peak memory " << loadedKb / 1024 << " MB after loading, " << peakRssKb() / 1024
              << " MB after all pages\n";
    return 0;
}

const pelapad::bench::Command previewCommand(
    "preview-pages", "preview-pages IN.rtf", previewPages, true);

} // namespace
