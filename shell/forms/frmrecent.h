#pragma once

// "Open Recent": the remembered files that still exist, newest first; the chosen one goes to
// the main window's deferred open. The window closes as soon as it stops being active.

#include "shell/core/recentfiles.h"

#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::shell {

class frmRecent : public QWidget
{
    Q_OBJECT

public:
    explicit frmRecent(platform::AppContext &context, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QListWidget *List3() const { return m_list3; }

    void Form_Load();
    void Command1_Click();
    void List3_DblClick();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The chosen path, or nothing when it is gone (after telling the user).
    std::optional<QString> chosenPath();
    void openInMain(const QString &path);

    platform::AppContext &m_context;
    QListWidget *m_list1 = nullptr;
    QListWidget *m_list2 = nullptr;
    QListWidget *m_list3 = nullptr;
    QPushButton *m_command1 = nullptr;
    QLabel *m_label1 = nullptr;
    bool m_inMessage = false;
};

} // namespace pelapad::shell
