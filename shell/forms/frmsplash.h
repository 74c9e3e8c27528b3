#pragma once

// The splash window: the start-up picture once more, until the user turns to another window.

#include <QWidget>

class QLabel;

namespace pelapad::shell {

class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    void Form_Load();

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_picture = nullptr;
};

} // namespace pelapad::shell
