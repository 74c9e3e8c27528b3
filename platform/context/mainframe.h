#pragma once

// What the windows may ask of the main window, typed, so that neither a window's name nor the
// frame's header is needed to reach it. The frame implements it and sets AppContext::frame.

#include <QString>

class QWidget;

namespace pelapad::document {
class frmDocument;
}

namespace pelapad::platform {

class FormTimer;

class MainFrame
{
public:
    virtual ~MainFrame() = default;

    // The frame's own window: the one to hold painting of, to maximise.
    virtual QWidget *frameWidget() = 0;
    // False while a window holds the frame's counted lock.
    virtual bool acceptsInput() const = 0;
    // The active document, also while a tool window has the focus; nullptr when none is open.
    virtual document::frmDocument *activeDocument() const = 0;
    // Opens path as a dropped or recent file opens: by the deferred open (Timer1).
    virtual void openFile(const QString &path) = 0;
    // The frame's deferred command TimerN (1 to 17): its Tag carries the command's argument,
    // enabling it fires the command. Timer6 and Timer7 keep the find and replace texts.
    virtual FormTimer &commandTimer(int number) = 0;

    // The floating toolbar: whether it is on screen, whether the user wants it (View > Float
    // Bar), and showing or hiding it for a while without changing what the user wants.
    virtual bool floatBarShown() const = 0;
    virtual bool floatBarWanted() const = 0;
    virtual void showFloatBar(bool shown) = 0;
};

} // namespace pelapad::platform
