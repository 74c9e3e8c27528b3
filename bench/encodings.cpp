// Conversion engines: text conversion, compound glyphs, the typing console and the tables.

#include "bench/bench.h"
#include "encodings/core/consoleengine.h"
#include "encodings/core/conversiontable.h"
#include "encodings/core/editorboundary.h"
#include "encodings/core/fonttext.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <sys/stat.h>

namespace pelapad::bench {
namespace {

using namespace pelapad::encodings;

// Reads all of standard input in 64 KiB blocks. When the input is a regular file, its size is
// reserved first, so the string grows only once; a read error ends the loop just as end of input
// does.
std::string readStdin()
{
    std::string data;
    struct stat info
    {
    };
    if (fstat(fileno(stdin), &info) == 0 && S_ISREG(info.st_mode))
        data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        data.append(buffer, n);
    return data;
}

// Returns 1 when fewer bytes were written than given or the flush fails, and 0 otherwise.
int writeStdout(const std::string &data)
{
    if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() || std::fflush(stdout) != 0)
        return 1;
    return 0;
}

int convert(const Args &args)
{
    // The argument names of the six directions that convertLines accepts.
    static const std::map<std::string, Direction> directions = {
        { "kandy-apple", Direction::KandyToApple },
        { "apple-kandy", Direction::AppleToKandy },
        { "kandy-sls", Direction::KandyToSls },
        { "sls-kandy", Direction::SlsToKandy },
        { "kandy-dumlor", Direction::KandyToDumlor },
        { "dumlor-kandy", Direction::DumlorToKandy },
    };
    if (args.size() != 1)
        return usageError("convert: expected one DIRECTION");
    const auto it = directions.find(args[0]);
    if (it == directions.end())
        return usageError("convert: unknown direction '" + args[0] + "'");
    const std::string text = readStdin();
    bool written = true;
    // convertLines hands each converted piece to the callback. Once one write is short, written
    // stays false, and the && skips every later write.
    convertLines(it->second, text, [&written](std::string_view piece) {
        written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    // The status also counts the final flush, so output lost in the buffer gives 1 as well.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

int fontText(const Args &args)
{
    if (args.size() != 2 || (args[0] != "compose" && args[0] != "decompose"))
        return usageError("font-text: expected compose|decompose FACE");
    // "compose" selects composing and "decompose" its reverse; args[1] names the face, and all of
    // standard input is converted in one call.
    return writeStdout(convertFontText(args[0] == "compose", args[1], readStdin()));
}

// Plays standard input into a ConsoleEngine one byte at a time, as keystrokes.
int console(const Args &args)
{
    if (args.size() != 1)
        return usageError("console: expected one FACE");
    ConsoleEngine engine(args[0]);
    const std::string keys = readStdin();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char key = keys[i];
        // Each '\b' is one Backspace; the bytes are handled in order, so it removes what came
        // before it.
        if (key == '\b') {
            engine.backspace();
        } else if (key == '\r' || key == '\n') {
            // Enter, however the line ends on input, puts a CR LF into the text box.
            if (key == '\r' && i + 1 < keys.size() && keys[i + 1] == '\n')
                ++i;
            // A lone CR, a lone LF and a CR LF pair are each one Enter, so "a\r\n\nb" types two
            // line breaks.
            engine.typeText("\r\n");
        } else {
            // Any other byte is typed as one character of text.
            engine.typeText(std::string_view(&key, 1));
        }
    }
    return writeStdout(engine.text());
}

// Each byte as two uppercase hex digits, separated by single spaces: the bytes 0x0A and 0xFF give
// "0A FF", and no bytes give an empty string.
std::string hexPairs(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out.push_back(' ');
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Dumps a table as one line per row, "from>to" in hex pairs. The "-prepared" names take the table
// from conversionTables() instead of from storedTable.
int tables(const Args &args)
{
    if (args.size() != 1)
        return usageError("tables: expected one NAME");
    const std::string &name = args[0];
    ConversionTable table;
    if (name == "kandy-apple")
        table = storedTable(TableId::KandyApple);
    else if (name == "apple-ligature")
        table = storedTable(TableId::AppleLigature);
    else if (name == "manel-ligature")
        table = storedTable(TableId::ManelLigature);
    else if (name == "sls")
        table = storedTable(TableId::Sls);
    else if (name == "dumlor")
        table = storedTable(TableId::Dumlor);
    else if (name == "apple-ligature-prepared")
        table = conversionTables().appleLigature;
    else if (name == "manel-ligature-prepared")
        table = conversionTables().manelLigature;
    else
        return usageError("tables: unknown table '" + name + "'");
    std::string out;
    for (std::size_t row = 0; row < table.rowCount(); ++row)
        out += hexPairs(table.from(row)) + '>' + hexPairs(table.to(row)) + '\n';
    return writeStdout(out);
}

// These commands leave gui at false, so they run without a QGuiApplication.
const Command convertCommand("convert",
    "convert kandy-apple|apple-kandy|kandy-sls|sls-kandy|kandy-dumlor|dumlor-kandy", convert);
const Command fontTextCommand("font-text", "font-text compose|decompose FACE", fontText);
const Command consoleCommand("console", "console FACE", console);
const Command tablesCommand("tables",
    "tables kandy-apple|apple-ligature|manel-ligature|sls|dumlor"
    "|apple-ligature-prepared|manel-ligature-prepared",
    tables);

} // namespace
} // namespace pelapad::bench
