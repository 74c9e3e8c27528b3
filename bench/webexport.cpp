// Web page export: the document poured into the built-in template, body, links and pictures,
// exactly as Save as HTML writes it. With --steps, the time of reading the document, of making
// the page and of writing it, each on a line of its own.

#include "bench/bench.h"
#include "platform/program/wholefile.h"
#include "platform/rtf/rtf.h"
#include "shell/core/makeraddresses.h"
#include "web/core/webpageexport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <cstdio>
#include <iostream>

namespace {

// Exit status 0 only when the page was written and no picture failed; a read, parse or write
// failure gives 1.
int htmlExport(const pelapad::bench::Args &args)
{
    using namespace pelapad::web;
    // --steps is taken only as the third argument; any count other than two arguments without it
    // is a usage error.
    const bool steps = args.size() == 3 && args[2] == "--steps";
    if (args.size() != 2 && !steps)
        return pelapad::bench::usageError("usage: html-export IN.rtf OUT.html [--steps]");
    // One clock runs from before the file is opened; readTime and pageTime are nanosecond marks on
    // it, and the printed steps are their differences.
    QElapsedTimer clock;
    clock.start();
    QFile in(QString::fromStdString(args[0]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    const QByteArray data = in.readAll();
    QTextDocument doc;
    const auto read = pelapad::rtf::readDocument(data, doc);
    if (!read.ok) {
        std::cerr << "pelapad-bench: " << args[0] << ": " << read.error.toStdString() << '\n';
        return 1;
    }
    const qint64 readTime = clock.nsecsElapsed();

    HtmlConversionOptions options;
    const QFileInfo out(QString::fromStdString(args[1]));
    // Folder (with a trailing slash) and page name come from OUT; /tmp/a.b.html gives /tmp/ and
    // a.b, since completeBaseName drops only the last suffix.
    options.outputFolder = out.absolutePath() + u'/';
    options.pageName = out.completeBaseName();
    options.isSinhalaFace = isSinhalaFace;
    options.addresses = webAddresses(pelapad::shell::readMakerAddresses());
    AssemblyOptions assembly;
    // The assembly gets the same addresses as the conversion options.
    assembly.addresses = options.addresses;
    assembly.charsetBlock = true;
    HtmlExportProgress progress;
    const WebPage page = buildWebPage(doc, BuiltInTemplate(), assembly, options, progress);
    const std::string &bytes = page.page;
    const qint64 pageTime = clock.nsecsElapsed();

    if (!pelapad::platform::writeWholeFile(QString::fromStdString(args[1]),
            QByteArrayView(bytes.data(), qsizetype(bytes.size())))) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    if (steps) {
        const qint64 end = clock.nsecsElapsed();
        // Seconds with three decimals: marks at 0.2e9, 0.5e9 and 0.6e9 ns print read 0.200, page
        // 0.300 and write 0.100.
        std::printf("read %.3f s\npage %.3f s\nwrite %.3f s\n", double(readTime) / 1e9,
            double(pageTime - readTime) / 1e9, double(end - pageTime) / 1e9);
    }
    return page.conversion.failedPictures.isEmpty() ? 0 : 1;
}

const pelapad::bench::Command command(
    "html-export", "html-export IN.rtf OUT.html [--steps]", htmlExport, true);

} // namespace
