// Tembar's Replace All over a file: tembar-replace-all IN FIND REPLACE
// IN is RTF, or Windows-1252 text with one paragraph per line, read as Tembar reads the exchange
// file; prints the count of replaced hits, and on standard error the milliseconds of the
// Replace All itself.

#include "bench/bench.h"
#include "platform/rtf/rtf.h"
#include "platform/text/qtcodec.h"
#include "plugins/tembar/core/findreplace.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <iostream>

namespace {

int replaceAll(const pelapad::bench::Args &args)
{
    if (args.size() != 3)
        return pelapad::bench::usageError("usage: tembar-replace-all IN FIND REPLACE");
    std::string data;
    if (!pelapad::bench::readFile(args[0], data))
        return pelapad::bench::usageError("cannot read " + args[0]);
    const auto decode = [](const std::string &s) {
        return pelapad::text::decodeBytes(
            QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    };
    QTextDocument document;
    QTextDocument findBox;
    QTextDocument replaceBox;
    const auto read = pelapad::rtf::readDocument(
        QByteArrayView(data.data(), static_cast<qsizetype>(data.size())), document);
    if (!read.ok)
        return pelapad::bench::usageError(
            "cannot read " + args[0] + ": " + pelapad::text::encodeText(read.error).toStdString());
    QTextCursor(&findBox).insertText(decode(args[1]));
    QTextCursor(&replaceBox).insertText(decode(args[2]));

    tembar::FindReplace engine(document, findBox, replaceBox);
    QElapsedTimer timer;
    timer.start();
    const auto message = engine.replaceAll();
    const qint64 ms = timer.elapsed();
    QString count = QStringLiteral("0");
    if (message && message->text.endsWith(QLatin1String(" Items Replaced")))
        count = message->text.section(u'\n', -1).section(u' ', 0, 0);
    std::cout << pelapad::text::encodeText(count).toStdString() << '\n';
    std::cerr << "replace all: " << ms << " ms\n";
    return 0;
}

const pelapad::bench::Command command(
    "tembar-replace-all", "tembar-replace-all IN FIND REPLACE", replaceAll, true);

} // namespace
