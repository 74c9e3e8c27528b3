// Opening a Word document or a page through LibreOffice, as Open Word Document and Open HTML File
// (answered No) do: the program's own converter, running the real soffice.

#include "bench/bench.h"
#include "mainwindow/core/wordconverter.h"
#include "platform/process/process.h"
#include "platform/program/wholefile.h"
#include "web/core/pagetext.h"

#include <QFileInfo>

#include <iostream>

namespace {

int wordImport(const pelapad::bench::Args &args)
{
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: word-import IN OUT.rtf");
    pelapad::platform::QProcessService processes;
    pelapad::mainwindow::LibreOfficeWordConverter converter(processes);
    if (converter.program().isEmpty()) {
        std::cerr << "pelapad-bench: LibreOffice (soffice) is not installed\n";
        return 1;
    }
    const QString in = QString::fromStdString(args[0]);
    auto rtf = converter.toRtf(in);
    if (!rtf) {
        std::cerr << "pelapad-bench: " << args[0] << ": "
                  << pelapad::mainwindow::wordErrorMessage().toStdString() << '\n';
        return 1;
    }
    // A page keeps its text text, as Open HTML File keeps it.
    const QString suffix = QFileInfo(in).suffix().toLower();
    if (suffix == u"html" || suffix == u"htm")
        rtf = pelapad::web::pageTextKeptText(*rtf);
    if (!pelapad::platform::writeWholeFile(QString::fromStdString(args[1]), *rtf)) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}

const pelapad::bench::Command command("word-import",
    "word-import IN OUT.rtf  (a Word document or a page through LibreOffice, as the program opens"
    " it)",
    wordImport, true);

} // namespace
