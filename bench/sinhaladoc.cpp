/*
 * Builds a synthetic RTF document for benchmarks from a Mersenne Twister seeded with `seed`, so
 * one seed always gives the same bytes. A font table and an optional colour table come first.
 * Paragraphs of random runs follow until the chosen measure reaches `amount`. That measure is
 * either the RTF's byte count or the counted text.
 */
#include "bench/sinhaladoc.h"

#include <random>

namespace pelapad::bench {

QByteArray sinhalaRtf(std::size_t amount, unsigned seed, bool colours, bool countText)
{
    std::mt19937 rng(seed);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil dUderuVud;}"
                     "{\\f1\\fnil DL-Manel;}{\\f2\\fnil MenduvakWeb;}{\\f3\\fnil Tahoma;}}";
    if (colours)
        out += "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    out += '\n';
    static const char hex[] = "0123456789abcdef";
    std::size_t text = 0;
    bool first = true;
    // The check comes before each paragraph, so the last paragraph is always written whole and the
    // result can pass amount; with amount 0 no paragraph is written.
    while ((countText ? text : static_cast<std::size_t>(out.size())) < amount) {
        if (!first) {
            out += "\\par\n";
            text += 2;
        }
        first = false;
        const int length = 60 + int(rng() % 80);
        for (int i = 0; i < length;) {
            // Each run opens with a random face f0 to f3 and a size fs20 to fs34 in half points;
            // for example rng() % 8 == 3 gives fs26.
            out += "\\f" + QByteArray::number(int(rng() % 4)) + "\\fs"
                + QByteArray::number(20 + 2 * int(rng() % 8));
            if (colours)
                out += "\\cf" + QByteArray::number(int(rng() % 3));
            out += ' ';
            const int run = 5 + int(rng() % 30);
            for (int j = 0; j < run && i < length; ++j, ++i) {
                const int code = 0x20 + int(rng() % 0xE0);
                // Codes 0x80 and up, 0x7F, and RTF's backslash and braces go out as \'hh escapes,
                // for example 0xE9 as \'e9; every other code is written as it is.
                if (code >= 0x80 || code == '\\' || code == '{' || code == '}' || code == 0x7F) {
                    out += "\\'";
                    out += hex[code >> 4];
                    out += hex[code & 15];
                } else {
                    out += char(code);
                }
            }
        }
        text += std::size_t(length);
    }
    out += '}';
    return out;
}

} // namespace pelapad::bench
