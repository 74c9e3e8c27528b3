// Text the reader cannot read: each file opened in turn in this one process, as the editor
// opens it, and the characters drawn as the missing-glyph box counted after a whole layout.
// Documents opened earlier stay open, as windows do, so one cannot hide what it does to the next.

#include "bench/bench.h"

#include "platform/richtext/missingglyphs.h"
#include "platform/richtext/richtextmodel.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using pelapad::richtext::RichTextModel;

int rtfBoxes(const pelapad::bench::Args &args)
{
    if (args.empty())
        return pelapad::bench::usageError("rtf-boxes: one or more files expected");
    std::vector<std::unique_ptr<RichTextModel>> open;
    int status = 0;
    for (const std::string &file : args) {
        auto model = std::make_unique<RichTextModel>();
        // A file cut short opens with what it holds, as the editor opens it.
        const auto loaded
            = model->loadFile(QString::fromStdString(file), pelapad::richtext::Truncated::Keep);
        if (!loaded.ok) {
            std::cerr << "pelapad-bench: " << file << ": " << loaded.error.toStdString() << '\n';
            status = 1;
            continue;
        }
        const pelapad::richtext::MissingGlyphs count = pelapad::richtext::missingGlyphs(*model);
        std::printf("%s: %lld of %lld characters drawn as a missing-glyph box\n", file.c_str(),
            static_cast<long long>(count.boxes), static_cast<long long>(count.characters));
        std::fflush(stdout);
        open.push_back(std::move(model));
    }
    return status;
}

const pelapad::bench::Command boxesCommand("rtf-boxes",
    "rtf-boxes FILE...  (per file, in one process: the characters drawn as a missing-glyph box)",
    rtfBoxes, true);

} // namespace
