#pragma once

// The start-up window: the program's picture and a progress strip that fills in 15 ms steps.
// Its first Timer1 tick, counted from when the window is up, runs the start-up routine, then
// decides on the tip of the day and closes.

#include "platform/timer/formtimer.h"

#include <QPixmap>
#include <QWidget>

class QProgressBar;
class QPushButton;

namespace pelapad::shell {

class frmStart : public QWidget
{
    Q_OBJECT

public:
    explicit frmStart(const QString &commandLine, QWidget *parent = nullptr);

    platform::FormTimer *Timer1() const { return m_timer1; }
    platform::FormTimer *Timer2() const { return m_timer2; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    // The bar keeps a fraction; the widget shows its whole part.
    double progress() const { return m_progress; }

    // The start-up picture, also shown by the splash window.
    static QPixmap StartPicture(const QSize &size);

    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();

Q_SIGNALS:
    void InitApplication();
    void ShowTip();

private:
    QString m_commandLine;
    QPushButton *m_picture = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    platform::FormTimer *m_timer1 = nullptr;
    platform::FormTimer *m_timer2 = nullptr;
    int m_ticks = 0; // the window's Tag
    double m_progress = 0;
};

} // namespace pelapad::shell
