#pragma once

// The Help menu's documents and links, Run Programme, and what the frame does at its first
// run and when it closes.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/services.h"
#include "platform/dialogs/dialogs.h"

#include <QString>
#include <QUrl>

namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::mainwindow {

class HelpCommands
{
public:
    class Frame : public CommandFrame
    {
    public:
        // Closes the frame as Exit does; false when a document kept it open.
        virtual bool closeFrame() = 0;
    };

    HelpCommands(Frame &frame, const Services &services, platform::AppContext &context);

    // A help document of the program folder as a new document titled with its path.
    void openHelpDocument(const QString &fileName);
    void typingLesson();
    // Run Programme: 0 the desktop's text editor, 1 the maker's home page, 2 the mail program,
    // 3 the character map.
    void runProgramme(int index);
    void downloadFonts();
    void checkForUpdates();
    void reportBug();
    // The frame has loaded: the first run shows the typing lesson and offers to restart, so
    // that fonts just installed are seen; a normal run opens an empty document when the
    // options say so.
    void frameLoaded();
    // At the end: a large clipboard is offered to be cleared.
    void askToClearClipboard();

private:
    // An address handed to the desktop; the user is told when nothing took it.
    void openAddress(const QUrl &address);
    QString firstInstalled(const QStringList &programs) const;
    void message(const QString &text, platform::MsgIcon icon);

    Frame &m_frame;
    const Services &m_services;
    platform::AppContext &m_context;
};

} // namespace pelapad::mainwindow
