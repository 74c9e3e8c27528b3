// Any bytes as an HTML file into the importer: no crash, no hang, and the result is one RTF
// document whose groups balance.

#include "web/core/htmltortf.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray rtf = pelapad::web::HTMLToRTF(pelapad::web::readHtmlFileText(bytes));
    if (!rtf.startsWith("{\\rtf1\\ansi") || !rtf.endsWith('}'))
        std::abort();
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        if (depth < 0)
            std::abort();
    }
    if (depth != 0)
        std::abort();
    return 0;
}
