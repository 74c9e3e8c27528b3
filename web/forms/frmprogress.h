#pragma once

// The shared progress window of long jobs: a caption, a bar from 0 to 100, and a button that
// cannot stop anything. It stays on top of the other windows while it is shown.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pelapad::web {

class frmProgress : public QWidget
{
    Q_OBJECT

public:
    explicit frmProgress(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }

private:
    QLabel *m_label1;
    QProgressBar *m_progressBar1;
    QPushButton *m_command1;
};

} // namespace pelapad::web
