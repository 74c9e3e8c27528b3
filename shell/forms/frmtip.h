#pragma once

// The tip of the day: one random line of Tips.TXT, Next for another, and the check box that
// switches the window off at start-up. OK with nothing being edited asks for the start chooser.
// The window closes as soon as it stops being active.

#include "shell/core/tips.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::shell {

class frmTip : public QWidget
{
    Q_OBJECT

public:
    explicit frmTip(platform::AppContext &context, RandomSource random = clockSeededRandom(),
        QWidget *parent = nullptr);

    // Shows the window unless its load closed it (tips switched off).
    void Show();
    bool unloaded() const { return m_unloaded; }

    const QStringList &Tips() const { return m_tips; }
    int CurrentTip() const { return m_currentTip; }

    void Form_Load();
    bool LoadTips(const QString &path);
    void DisplayCurrentTip();
    void ShowRandomTip();
    void cmdNextTip_Click();
    void chkLoadTipsAtStartup_Click();
    void cmdOK_Click();

Q_SIGNALS:
    // OK was pressed while nothing is being edited in an enabled main window.
    void ShowChooser();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setTipCaption(const QString &text);
    bool nothingBeingEdited() const;

    platform::AppContext &m_context;
    RandomSource m_random;
    QStringList m_tips;
    int m_currentTip = 0;
    bool m_unloaded = false;

    QFrame *m_picture1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_lblTipText = nullptr;
    QPlainTextEdit *m_text1 = nullptr;
    QPushButton *m_cmdNextTip = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QCheckBox *m_chkLoadTipsAtStartup = nullptr;
};

} // namespace pelapad::shell
