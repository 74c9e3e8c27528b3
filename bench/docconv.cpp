// Whole-document conversion: the engine of the "Convert Fonts (Rich Text)" window on a file.

#include "bench/bench.h"
#include "encodings/document/documentconverter.h"
#include "platform/program/program.h"
#include "platform/rtf/rtf.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextDocument>

#include <exception>
#include <iostream>
#include <string>

namespace {

using pelapad::bench::Args;

const char kUsage[] = "usage: convert-document apple|kandy FACE [--font-tables] [--program-folder "
                      "DIR] IN.rtf OUT.rtf";

// The face lists come from fonts.db and fonts1.db of the program folder, which is the folder
// of pelapad-bench unless --program-folder names another. --cancel-at stops the conversion as a
// Cancel would once that fraction is done, writes the part converted, and prints how long the
// engine took to stop and to hand the part over as RTF (as the window does).
int convertDocument(const Args &args)
{
    std::vector<std::string> plain;
    bool fontTables = false;
    QString folder = pelapad::platform::programFolder();
    double cancelAt = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--font-tables") {
            fontTables = true;
        } else if (args[i] == "--program-folder") {
            if (++i == args.size())
                return pelapad::bench::usageError(kUsage);
            folder = QString::fromStdString(args[i]);
        } else if (args[i] == "--cancel-at") {
            if (++i == args.size())
                return pelapad::bench::usageError(kUsage);
            try {
                cancelAt = std::stod(args[i]);
            } catch (const std::exception &) {
                return pelapad::bench::usageError(kUsage);
            }
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 4 || (plain[0] != "apple" && plain[0] != "kandy"))
        return pelapad::bench::usageError(kUsage);

    std::string data;
    if (!pelapad::bench::readFile(plain[2], data)) {
        std::cerr << "pelapad-bench: cannot read " << plain[2] << '\n';
        return 1;
    }
    QTextDocument source;
    const auto read
        = pelapad::rtf::readDocument(QByteArrayView(data.data(), qsizetype(data.size())), source);
    if (!read.ok) {
        std::cerr << "pelapad-bench: " << plain[2] << ": " << read.error.toStdString() << '\n';
        return 1;
    }
    pelapad::encodings::DocumentConversionOptions options;
    options.toApple = plain[0] == "apple";
    options.targetFace = QString::fromStdString(plain[1]);
    options.useFontTables = fontTables;
    options.lists = pelapad::encodings::loadConversionFaceLists(folder);
    QTextDocument output;
    QElapsedTimer sinceRequest;
    pelapad::encodings::ConversionProgress progress;
    if (cancelAt >= 0) {
        progress = [&](double fraction) {
            if (fraction < cancelAt)
                return true;
            if (!sinceRequest.isValid())
                sinceRequest.start();
            return false;
        };
    }
    pelapad::encodings::convertDocument(source, output, options, progress);
    const qint64 stopped = sinceRequest.isValid() ? sinceRequest.nsecsElapsed() : 0;
    const QByteArray out = pelapad::rtf::writeDocument(output);
    if (sinceRequest.isValid()) {
        QTextDocument handedOver;
        pelapad::rtf::readDocument(out, handedOver);
        std::cout << "stopped " << double(stopped) / 1e6
                  << " ms after the request, part handed over after "
                  << double(sinceRequest.nsecsElapsed()) / 1e6 << " ms\n";
    }
    if (!pelapad::bench::writeFile(
            plain[3], std::string(out.constData(), std::size_t(out.size())))) {
        std::cerr << "pelapad-bench: cannot write " << plain[3] << '\n';
        return 1;
    }
    return 0;
}

const pelapad::bench::Command convertDocumentCommand("convert-document",
    "convert-document apple|kandy FACE [--font-tables] [--program-folder DIR] IN.rtf OUT.rtf",
    convertDocument, true);

} // namespace
