#pragma once

// Opening a file or address with the desktop's own program for it (the browser for a web
// page), behind an interface so that tests record what would be opened.

#include <QString>
#include <QStringList>

namespace pelapad::platform {

class ProcessService;

class DesktopOpener
{
public:
    virtual ~DesktopOpener();
    // False when the desktop opened nothing: no opener, or one that reported a failure.
    virtual bool openFile(const QString &path) = 0;
    virtual bool openAddress(const QString &url) = 0;
};

// How long a hand-off to the desktop may take to say whether it failed.
inline constexpr int kDesktopWaitMs = 5000;

// xdg-open, run through the process service; its exit status says whether it worked.
class SystemDesktopOpener : public DesktopOpener
{
public:
    explicit SystemDesktopOpener(ProcessService &processes);
    bool openFile(const QString &path) override;
    bool openAddress(const QString &url) override;

private:
    ProcessService &m_processes;
};

class FakeDesktopOpener : public DesktopOpener
{
public:
    bool openFile(const QString &path) override;
    bool openAddress(const QString &url) override;
    QStringList opened; // files and addresses, in order
    bool result = true;
};

// What the user is told when the desktop took nothing: what is missing, and the file or address
// it was to open or send, for the user to deal with by hand.
QString noBrowserMessage(const QString &fileOrAddress);
QString noMailProgramMessage(const QStringList &attachments);
// A web address wants a browser, a mailto: address a mail program.
QString addressNotOpenedMessage(const QString &url);
QString noProgramMessage(const QString &file);

} // namespace pelapad::platform
