#pragma once

// "Search and Replace": the one find-and-replace window of the main window, modeless and on
// top, acting on the active document. Its histories are stored at every close and read at
// every load; its search position and options last for the whole run.

#include "mainwindow/core/findcommands.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::mainwindow {

class Dialog : public QWidget
{
    Q_OBJECT

public:
    explicit Dialog(platform::AppContext &context);
    ~Dialog() override;

    // Shows the window (loading it first when it is not loaded) and relays the initial find text.
    void showWithFindText(const QString &text);
    bool isLoaded() const { return m_loaded; }

    void Form_Load();
    void cboFind_Change();
    void cmdFindNext_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdSelection_Click(int index);
    void cmdCancel_Click();

    FindCommands &commands() { return m_commands; }
    bool ReplaceAllRunning() const { return m_replaceAllRunning; }
    bool CancelRequested() const { return m_cancelRequested; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_QueryUnload();
    int options();
    void message(const QString &text);
    void giveFocusBack();

    platform::AppContext &m_context;
    FindCommands m_commands;
    QGroupBox *m_frame3 = nullptr;
    QComboBox *m_cboFind = nullptr;
    QComboBox *m_cboReplace = nullptr;
    QCheckBox *m_chCase = nullptr;
    QCheckBox *m_chWord = nullptr;
    QPushButton *m_cmdSelection[2];
    QPushButton *m_cmdFindNext = nullptr;
    QPushButton *m_cmdReplace = nullptr;
    QPushButton *m_cmdReplaceAll = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    bool m_loaded = false;
    bool m_cancelRequested = false;
    bool m_replaceAllRunning = false;
    bool m_wholeWord = false;
    bool m_matchCase = false;
};

} // namespace pelapad::mainwindow
