// Printing: a document through the program's own print path into a PDF file, on the page a
// print takes when no Page Setup was made and no printer is set up.

#include "bench/bench.h"
#include "platform/richtext/richtextmodel.h"
#include "print/core/pagerender.h"

#include <QFile>
#include <QPdfWriter>
#include <QString>

#include <iostream>

namespace {

int printPdf(const pelapad::bench::Args &args)
{
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: print-pdf IN.rtf OUT.pdf");
    QFile file(QString::fromStdString(args[0]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "pelapad-bench: cannot read " << args[0] << '\n';
        return 1;
    }
    pelapad::richtext::RichTextModel model;
    const auto loaded = model.setTextRTF(file.readAll());
    if (!loaded.ok) {
        std::cerr << "pelapad-bench: " << args[0] << ": " << loaded.error.toStdString() << '\n';
        return 1;
    }
    const pelapad::platform::PageLayout layout;
    int pages = 0;
    {
        QPdfWriter pdf(QString::fromStdString(args[1]));
        if (!pelapad::print::printPages(model, pdf, layout, {}, &pages)) {
            std::cerr << "pelapad-bench: cannot print into " << args[1] << '\n';
            return 1;
        }
    }
    std::cout << pages << " pages of " << layout.page.width << " x " << layout.page.height
              << " twips\n";
    return 0;
}

const pelapad::bench::Command printPdfCommand(
    "print-pdf", "print-pdf IN.rtf OUT.pdf", printPdf, true);

} // namespace
