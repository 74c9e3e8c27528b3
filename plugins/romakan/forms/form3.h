#pragma once

// The insert-character palette: sixteen buttons that add romanised letter groups to the input.

#include <QList>
#include <QWidget>

class QPushButton;

namespace romakan::forms {

class Form1;

class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(Form1 *form1);

    QList<QPushButton *> buttons() const { return m_buttons; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Form1 *m_form1;
    QList<QPushButton *> m_buttons;
};

} // namespace romakan::forms
