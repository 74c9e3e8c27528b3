#pragma once

// Preferences: start-up options and the default face and size of new documents, the web
// template, the file-type registration and where the program's files are. The check boxes and
// font lists change the settings on Apply or OK; the template and registration buttons act at
// once. Loaded anew at every opening.

#include "platform/windows/ownership.h"
#include <QPointer>

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;

namespace pelapad::platform {
struct AppContext;
class ProcessService;
}

namespace pelapad::shell {

class frmOptions : public QWidget
{
    Q_OBJECT

public:
    struct Frame
    {
        // The main window's Enabled lock, taken while the window loads.
        platform::FrameLocker setMainEnabled;
        platform::ProcessService *processes = nullptr;
        // The program the file types open; empty: this executable.
        QString programPath;
    };

    frmOptions(platform::AppContext &context, Frame frame, QWidget *parent = nullptr);

    QTabBar *tbsOptions() const { return m_tbsOptions; }
    QWidget *Picture1(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }

    void Form_Load();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void tbsOptions_Click();
    void Form_KeyDown(int &keyCode, int &shift);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildStartupPage(QWidget *page);
    void buildInfoPage(QWidget *page);
    void buildPublishingPage(QWidget *page);
    void buildFileTypesPage(QWidget *page);
    void registerType(const QString &ext);

    platform::AppContext &m_context;
    Frame m_frame;
    QTabBar *m_tbsOptions = nullptr;
    std::array<QWidget *, 4> m_pages {};
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    std::array<QCheckBox *, 6> m_check {}; // Check1 .. Check6
    QLabel *m_label7 = nullptr;
    QLabel *m_label10 = nullptr;
    QLabel *m_label9 = nullptr;
    QListWidget *m_file1 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdApply = nullptr;
};

} // namespace pelapad::shell
