// A write over a file in place that stops dead at a chosen byte, as a crash or a kill -9 would:
//   crashwrite DATAFOLDER FILE NEWCONTENTS BYTE
// The writer is the program's own; the process kills itself when the write reaches BYTE.

#include "platform/program/program.h"
#include "platform/program/tests/piecewrites.h"
#include "platform/program/wholefile.h"

#include <QFile>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    using namespace pelapad::platform;
    if (argc != 5)
        return 2;
    setDataFolderForTesting(QFile::decodeName(argv[1]));
    QFile in(QFile::decodeName(argv[3]));
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray data = in.readAll();
    const qint64 killAt = std::atoll(argv[4]);
    PieceWrites stopping(argv[2], [killAt](qint64 offset, qsizetype size) -> qsizetype {
        if (offset >= killAt)
            std::raise(SIGKILL);
        return qsizetype(std::min<qint64>(size, killAt - offset));
    });
    setFileCallsForTesting(&stopping);
    QString error;
    // What the user is told goes where a test, or a person trying it by hand, reads it.
    const bool written
        = writeWholeFile(QFile::decodeName(argv[2]), data, &error, [](const QString &text) {
              std::fprintf(stderr, "told: %s\n", text.toLocal8Bit().constData());
          });
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return written ? 0 : 1;
}
