/*
 * Dispatches pelapad-bench's subcommands. Each bench file defines a namespace-scope Command, and
 * its constructor files a usage line, a handler and a GUI flag under the command's name in one
 * shared map during static initialisation, before main runs. main looks up the first argument and
 * passes the remaining arguments as Args. It starts a QGuiApplication only for commands flagged
 * gui, then returns the handler's status. Status 2 marks a usage error, which leaves 1 for a
 * handler's own failure.
 */
#include "bench/bench.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace pelapad::bench {
namespace {

struct Entry
{
    std::string usage;
    Handler handler;
    bool gui;
};

// A function-local static is built on its first call, so Command objects in other files can
// register during static initialisation whatever order those files are initialised in.
std::map<std::string, Entry> &registry()
{
    static std::map<std::string, Entry> r;
    return r;
}

void printHelp(std::ostream &out)
{
    out << "usage: pelapad-bench COMMAND [ARGS]\n"
           "Runs one engine of Pelapad over a file or standard input.\n\ncommands:\n";
    // The map is ordered by name, so help lists the commands alphabetically.
    for (const auto &[name, e] : registry())
        out << "  " << e.usage << '\n';
}

} // namespace

Command::Command(const char *name, const char *usage, Handler handler, bool gui)
{
    registry()[name] = Entry { usage, handler, gui };
}

int usageError(const std::string &message)
{
    std::cerr << "pelapad-bench: " << message << '\n';
    return 2;
}

std::string readAll(std::istream &in)
{
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool readFile(const std::string &path, std::string &out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out = readAll(f);
    return !f.bad();
}

bool writeFile(const std::string &path, const std::string &data)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(f);
}

} // namespace pelapad::bench

int main(int argc, char *argv[])
{
    using namespace pelapad::bench;
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        printHelp(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return 0;
    }
    const auto it = registry().find(name);
    if (it == registry().end())
        return usageError("unknown command '" + name + "' (see --help)");
    Args args(argv + 2, argv + argc);
    std::unique_ptr<QGuiApplication> app;
    // Only the commands that need a GUI application start one; without a session's runtime
    // folder Qt would warn and make one of its own, so such a run gets a private folder for itself.
    std::unique_ptr<QTemporaryDir> runtimeFolder;
    if (it->second.gui) {
        // Both variables are set before the QGuiApplication is built, because Qt reads them when
        // it starts; offscreen lets a run lay out and draw without a display.
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            runtimeFolder = std::make_unique<QTemporaryDir>();
            if (runtimeFolder->isValid())
                setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()).constData(), 1);
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return it->second.handler(args);
}
