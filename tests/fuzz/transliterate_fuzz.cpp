// Any bytes typed or pasted into the input box must convert without a crash, and the
// conversion must keep the shape the live conversion relies on.
#include "plugins/romakan/core/transliterate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    int last = -1;
    const std::string out = romakan::transliterate(input, [&](int percent) {
        if (percent <= last || percent > 100)
            std::abort();
        last = percent;
        return true;
    });
    if (out.empty() || out.back() != ' ')
        std::abort();
    // Line breaks survive one for one.
    std::size_t in = 0, kept = 0;
    for (char c : input)
        in += c == '\n';
    for (char c : out)
        kept += c == '\n';
    if (in != kept)
        std::abort();
    return 0;
}
