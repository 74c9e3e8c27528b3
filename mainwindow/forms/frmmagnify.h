#pragma once

// "Zoom Window": an enlarged live picture of the screen around the pointer, refreshed ten
// times a second, kept on top of the other windows.

#include "mainwindow/core/toolwindows.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;
class QScreen;

namespace pelapad::platform {
class FormTimer;
}

namespace pelapad::mainwindow {

class frmMagnify : public QWidget
{
    Q_OBJECT

public:
    frmMagnify();

    // Whether this session lets a program read the screen (not so on native Wayland).
    static bool canReadScreen();
    static bool canReadScreen(const QString &platformName);
    static QString needsX11Message();

    void Timer1_Timer();
    platform::FormTimer *Timer1() const { return m_timer1; }
    QLabel *Picture1() const { return m_picture1; }
    PixelRect lastLens() const { return m_lens; }

    // The screen reader and the pointer, replaceable in tests.
    std::function<QPixmap(QScreen *, const QRect &)> grab;
    std::function<QPoint()> pointer;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_picture1 = nullptr;
    platform::FormTimer *m_timer1 = nullptr;
    PixelRect m_lens;
};

} // namespace pelapad::mainwindow
