/*
 * Shows an enlarged live picture of the screen around the pointer. A 100 ms timer calls
 * Timer1_Timer, which asks pointer for the position, picks the screen under it, works out the lens
 * rectangle with lensRect, keeps it for lastLens, and hands the cropped grab to the label. The
 * label stretches that grab over the whole window, and resizeEvent keeps it sized to the window,
 * so the enlargement follows the window's size. grab and pointer are members set in the
 * constructor so that other code can replace them.
 */
#include "mainwindow/forms/frmmagnify.h"

#include "platform/timer/formtimer.h"
#include "platform/units/twips.h"
#include "platform/windows/fittotext.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace pelapad::mainwindow {

frmMagnify::frmMagnify()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMagnify"));
    setWindowTitle(QStringLiteral("Zoom Window"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    // Stretching the small grabbed rectangle to the label's size is what enlarges it.
    m_picture1->setScaledContents(true);
    // 2415 x 1935 twips, counted at 96 pixels per inch whatever the screen.
    resize(platform::twipsToPixelsRounded(2415, 96), platform::twipsToPixelsRounded(1935, 96));
    platform::growToTitle(this);
    // grabWindow with window 0 takes coordinates relative to the screen, so the global lens is
    // shifted by the screen's origin: a lens at x 2000 on a screen starting at 1920 is read at x
    // 80.
    grab = [](QScreen *screen, const QRect &rect) {
        const QRect g = screen->geometry();
        return screen->grabWindow(
            0, rect.x() - g.x(), rect.y() - g.y(), rect.width(), rect.height());
    };
    pointer = [] { return QCursor::pos(); };
    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 100, true, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, &frmMagnify::Timer1_Timer);
}

bool frmMagnify::canReadScreen()
{
    return canReadScreen(QGuiApplication::platformName());
}

bool frmMagnify::canReadScreen(const QString &platformName)
{
    // Any platform name starting with "wayland" reads as unable; "xcb" or an empty name reads as
    // able.
    return !platformName.startsWith(QStringLiteral("wayland"));
}

QString frmMagnify::needsX11Message()
{
    return QStringLiteral("The Zoom Window needs an X11 session to read the screen.\r\n"
                          "On Wayland, start Pelapad with QT_QPA_PLATFORM=xcb (XWayland).");
}

void frmMagnify::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picture1->setGeometry(rect());
}

void frmMagnify::Timer1_Timer()
{
    // A minimised zoom window skips the grab altogether.
    if (isMinimized())
        return;
    const QPoint at = pointer();
    QScreen *screen = QGuiApplication::screenAt(at);
    // The pointer can sit where no screen reports it; the primary screen stands in, and with no
    // screen at all the tick does nothing.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double perPixel = platform::twipsPerPixel(logicalDpiX());
    m_lens = lensRect(at.x(), at.y(), perPixel, perPixel);
    const QPixmap picture
        = grab(screen, QRect(m_lens.left, m_lens.top, m_lens.width, m_lens.height));
    m_picture1->setPixmap(picture);
    // Raising only while visible keeps a hidden window from being brought up.
    if (isVisible())
        raise();
}

} // namespace pelapad::mainwindow
