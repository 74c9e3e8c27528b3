// Picture subcommands: an image file as the RTF metafile fragment the picture window inserts.

#include "bench/bench.h"
#include "print/core/picturertf.h"

#include <QImageReader>
#include <QString>

#include <iostream>

namespace {

using pelapad::bench::Args;

int pictureRtf(const Args &args)
{
    if (args.size() != 2)
        return pelapad::bench::usageError("usage: picture-rtf IMAGE OUT");
    QImageReader reader(QString::fromStdString(args[0]));
    // The limit is in megabytes: an image whose decoding would need more than 1024 MB is refused,
    // read() returns a null image and the reader's error string is printed.
    reader.setAllocationLimit(1024);
    const QImage image = reader.read();
    if (image.isNull()) {
        std::cerr << "pelapad-bench: " << args[0] << ": " << reader.errorString().toStdString()
                  << '\n';
        return 1;
    }
    QString error;
    // An empty fragment is the converter's only sign of failure; the reason is then in error.
    const QByteArray rtf = pelapad::print::PictureToRTF(image, {}, &error);
    if (rtf.isEmpty()) {
        std::cerr << "pelapad-bench: " << args[0] << ": " << error.toStdString() << '\n';
        return 1;
    }
    if (!pelapad::bench::writeFile(
            args[1], std::string(rtf.constData(), std::size_t(rtf.size())))) {
        std::cerr << "pelapad-bench: cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}

// gui is set, so main starts a QGuiApplication before this handler runs.
const pelapad::bench::Command pictureRtfCommand(
    "picture-rtf", "picture-rtf IMAGE OUT", pictureRtf, true);

} // namespace
