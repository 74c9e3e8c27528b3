#pragma once

// The one rule by which every opener picks the window a file loads into.

#include <QString>

#include <optional>

namespace pelapad::mainwindow {

// Who opens the file decides the default of "Open New Window Separate" while the user has never
// saved that option.
enum class Opener {
    DeferredOpen, // command line, recent-files window, dropped files (Timer1)
    FileOpen, // File > Open
    WordOpen, // File > Open Word document
    MenuOpener, // recent entries of the File menu, text, HTML and Apple-text openers
    SecondInstance, // a file handed over by a second start
    SlsConversion, // the output of the SLS conversion
};

QString separateWindowDefault(Opener opener);

struct OpenTarget
{
    bool hasActiveDocument = false;
    bool activeTextEmpty = true;
    // Options/"Open New Window Separate" as stored; nothing when it was never saved.
    std::optional<QString> separateSetting;
};

bool opensInNewWindow(const OpenTarget &target, const QString &separateDefault);
inline bool opensInNewWindow(const OpenTarget &target, Opener opener)
{
    return opensInNewWindow(target, separateWindowDefault(opener));
}

} // namespace pelapad::mainwindow
