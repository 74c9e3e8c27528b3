#pragma once

// Subcommands of pelapad-bench. A file in bench/ registers its commands with a static Command
// object; main() dispatches on the first argument.

#include <string>
#include <vector>

namespace pelapad::bench {

using Args = std::vector<std::string>;
using Handler = int (*)(const Args &args);

struct Command
{
    // usage: the subcommand and its arguments as --help shows them, e.g. "rtf-runs IN".
    // gui: the command builds documents and needs a (offscreen) QGuiApplication.
    Command(const char *name, const char *usage, Handler handler, bool gui = false);
};

// Exit status and message for wrong arguments: one line on standard error, status 2.
int usageError(const std::string &message);

std::string readAll(std::istream &in);
bool readFile(const std::string &path, std::string &out);
bool writeFile(const std::string &path, const std::string &data);

} // namespace pelapad::bench
