#pragma once

// Opening a file or address with the desktop's own program for it (the browser for a web
// page), behind an interface so that tests record what would be opened.

#include <QString>
#include <QStringList>

namespace pelapad::platform {

class DesktopOpener
{
public:
    virtual ~DesktopOpener();
    // False when the desktop could not be asked.
    virtual bool openFile(const QString &path) = 0;
    virtual bool openAddress(const QString &url) = 0;
};

// QDesktopServices underneath.
class SystemDesktopOpener : public DesktopOpener
{
public:
    bool openFile(const QString &path) override;
    bool openAddress(const QString &url) override;
};

class FakeDesktopOpener : public DesktopOpener
{
public:
    bool openFile(const QString &path) override;
    bool openAddress(const QString &url) override;
    QStringList opened; // files and addresses, in order
    bool result = true;
};

} // namespace pelapad::platform
