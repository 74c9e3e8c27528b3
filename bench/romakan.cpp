#include "bench/bench.h"
#include "plugins/romakan/core/transliterate.h"

#include <iostream>

namespace {

// Romanised bytes on standard input, the dumlorwriter codes the plug-in shows on standard output.
int romakanCommand(const pelapad::bench::Args &args)
{
    if (!args.empty())
        return pelapad::bench::usageError("romakan reads standard input and takes no arguments");
    const std::string out = romakan::transliterate(pelapad::bench::readAll(std::cin));
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    return std::cout ? 0 : 1;
}

const pelapad::bench::Command romakan(
    "romakan", "romakan  < romanised.txt > codes.txt", romakanCommand);

} // namespace
