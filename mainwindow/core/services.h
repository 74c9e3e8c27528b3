#pragma once

// The services the main window and its commands use. The program makes each once and hands
// them to the frame together; tests hand it recording fakes. None may be missing.

#include "mainwindow/core/commandservices.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace pelapad::platform {
class DesktopOpener;
class ProcessService;
}
namespace pelapad::shell {
class PrinterPage;
}

namespace pelapad::mainwindow {

class PrintService;
class RestartService;
class WordConverter;

struct Services
{
    platform::ProcessService *processes = nullptr;
    platform::DesktopOpener *desktop = nullptr;
    WordConverter *word = nullptr;
    PrintService *printer = nullptr;
    // The printer whose page the page metrics follow until Page Setup chooses one.
    shell::PrinterPage *printerPage = nullptr;
    RestartService *restart = nullptr;
    // The full path of a program in the PATH; empty when there is none.
    std::function<QString(const QString &name)> findExecutable;
    // The font families the font windows list.
    std::function<QStringList()> installedFaces;
    CommandServices commands;
};

} // namespace pelapad::mainwindow
