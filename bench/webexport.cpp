// Web page export: the document poured into the built-in template, body, links and pictures,
// exactly as Save as HTML writes it.

#include "bench/bench.h"
#include "platform/rtf/rtf.h"
#include "web/core/webpageexport.h"

#include <QFileInfo>
#include <QTextDocument>

#include <iostream>

namespace {

int htmlExport(const pelapad::bench::Args &args)
{
    using namespace pelapad::web;
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: html-export IN.rtf OUT.html");
    std::string data;
    if (!pelapad::bench::readFile(args[0], data)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    QTextDocument doc;
    const auto read = pelapad::rtf::readDocument(QByteArrayView(data.data(), qsizetype(data.size())), doc);
    if (!read.ok) {
        std::cerr << "pelapad-bench: " << args[0] << ": " << read.error.toStdString() << '\n';
        return 1;
    }
    HtmlConversionOptions options;
    options.outputFolder = QFileInfo(QString::fromStdString(args[1])).absolutePath() + u'/';
    options.isSinhalaFace = isSinhalaFace;
    AssemblyOptions assembly;
    assembly.charsetBlock = true;
    HtmlExportProgress progress;
    const WebPage page = buildWebPage(doc, BuiltInTemplate(), assembly, options, progress);
    if (!pelapad::bench::writeFile(args[1], pageBytes(page.page))) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    return page.conversion.failedPictures.isEmpty() ? 0 : 1;
}

const pelapad::bench::Command command("html-export", "html-export IN.rtf OUT.html", htmlExport, true);

} // namespace
