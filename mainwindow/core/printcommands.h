#pragma once

// The File menu's printing commands: Print, Page Setup, Print Preview and Save as Image, the
// Insert menu's gradient effect, and the page metrics they share.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/pagesetupprinter.h"
#include "mainwindow/core/services.h"

namespace pelapad::platform {
struct PageLayout;
struct PageMetrics;
}
namespace pelapad::print {
class PreviewSurface;
}

namespace pelapad::mainwindow {

class PrintCommands
{
public:
    class Frame : public CommandFrame
    {
    public:
        // The one print preview window, loaded on first use.
        virtual print::PreviewSurface &previewSurface() = 0;
        // The one gradient window, on the active document's selection of now.
        virtual void showGradientWindow() = 0;
    };

    // metrics: the page every window lays out on.
    PrintCommands(Frame &frame, const Services &services, platform::PageMetrics &metrics);

    // Without a printer a PDF file stands in, named after the document.
    void print();
    void pageSetup();
    void preview();
    void savePicture();
    // The gradient window, once text is selected.
    void gradient();
    // The page width in twips. The printer is read once, then again only after printing or
    // Page Setup: a slow print server must not stall activation or resizing.
    int pageWidth();

private:
    void readPageMetrics();
    // The page of the preview and of every print: the page metrics as last read, with the
    // margins of Page Setup.
    platform::PageLayout pageLayout() const;
    void printerError();

    Frame &m_frame;
    const Services &m_services;
    platform::PageMetrics &m_metrics;
    PageSetupPrinter m_page;
    bool m_metricsRead = false;
    bool m_previewBusy = false;
};

} // namespace pelapad::mainwindow
