// Shell engines: the font-size scalers over an RTF file (or standard input), result on standard
// output.

#include "bench/bench.h"

#include "platform/text/qtcodec.h"
#include "shell/core/fontsizes.h"

#include <iostream>

namespace {

using namespace pelapad;

// Shared by both commands: more than one argument is a usage error, and the input is the named
// file, or standard input when there is none or it is "-".
int scale(const bench::Args &args, QString (*scaler)(QString &))
{
    if (args.size() > 1)
        return bench::usageError("expected at most one input file");
    std::string bytes;
    if (args.empty() || args[0] == "-")
        bytes = bench::readAll(std::cin);
    else if (!bench::readFile(args[0], bytes))
        return bench::usageError("cannot read " + args[0]);
    // The bytes are decoded to text before scaling, and the scaler's result is turned back into
    // bytes with text::encodeText.
    QString rtf
        = text::decodeBytes(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const QByteArray out = text::encodeText(scaler(rtf));
    std::cout.write(out.constData(), out.size());
    // Status 1 when standard output is in a failed state after the write.
    return std::cout ? 0 : 1;
}

int sizesUp(const bench::Args &args)
{
    return scale(args, &shell::ScaleFontSizesUp);
}

int sizesDown(const bench::Args &args)
{
    return scale(args, &shell::ScaleFontSizesDown);
}

const bench::Command up(
    "font-sizes-up", "font-sizes-up [IN]      every RTF font size one step up", &sizesUp);
const bench::Command down(
    "font-sizes-down", "font-sizes-down [IN]    every RTF font size one step down", &sizesDown);

} // namespace
