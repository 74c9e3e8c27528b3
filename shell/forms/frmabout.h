#pragma once

// The About window: title, version and description, System Info (the first installed
// system-information program) and Update (the maker's update page). S shows the splash window.

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace pelapad::platform {
struct AppContext;
class ProcessService;
class DesktopOpener;
}

namespace pelapad::shell {

class frmSplash;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    frmAbout(platform::AppContext &context, platform::ProcessService &processes,
        platform::DesktopOpener &opener, QWidget *parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Command2_Click();
    void Form_KeyDown(int &keyCode, int &shift);
    frmSplash *splash() const;

private:
    platform::AppContext &m_context;
    platform::ProcessService &m_processes;
    platform::DesktopOpener &m_opener;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblDescription = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdSysInfo = nullptr;
    QPushButton *m_command2 = nullptr;
    QPointer<frmSplash> m_splash;
};

} // namespace pelapad::shell
