// Opening an HTML file as a document, as Open HTML File does with the built-in importer: the
// file's text in its character set, then the import to one RTF document.

#include "bench/bench.h"
#include "platform/program/wholefile.h"
#include "web/core/htmltortf.h"

#include <QFile>

#include <iostream>

namespace {

int htmlImport(const pelapad::bench::Args &args)
{
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: html-import IN.html OUT.rtf");
    QFile in(QString::fromStdString(args[0]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    const QByteArray rtf = pelapad::web::HTMLToRTF(pelapad::web::readHtmlFileText(in.readAll()));
    if (!pelapad::platform::writeWholeFile(QString::fromStdString(args[1]), rtf)) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}

const pelapad::bench::Command command("html-import", "html-import IN.html OUT.rtf", htmlImport);

} // namespace
