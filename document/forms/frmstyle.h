#pragma once

// The six predefined styles: pointing at a name previews it on a sample, pressing the mouse on
// it (or Get This) closes the window and lets the main window apply it to the active document.
// The window closes as soon as it loses the activation.

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QTextEdit;

namespace pelapad::document {

class frmStyle : public QWidget
{
    Q_OBJECT

public:
    // Puts the style number into the main window's Timer11 Tag and starts it.
    using ApplyStyle = std::function<void(const QString &)>;

    explicit frmStyle(ApplyStyle apply, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list1; }
    QTextEdit *Text1() const { return m_text1; }

    void List1_Click();
    void List1_MouseMove(const QPoint &at);
    void List1_MouseDown();
    void Command1_Click();
    void Form_KeyDown(int &keyCode, int &shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ApplyStyle m_apply;
    QListWidget *m_list1 = nullptr;
    QTextEdit *m_text1 = nullptr;
    QPushButton *m_command1 = nullptr;
    bool m_done = false;
};

} // namespace pelapad::document
