#include "shell/forms/frmstart.h"

#include "platform/settings/settings.h"
#include "platform/units/twips.h"
#include "shell/core/startup.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace pelapad::shell {

// The start-up picture: the program's name on a plain ground.
QPixmap frmStart::StartPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(std::max(12, size.height() / 8));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Pelapad 1.0"));
    return picture;
}

// A splash screen to the desktop: it stays up behind the main window until the start-up
// questions are answered, and a plain window there would be a task of its own, listed untitled
// beside them in the window switcher and the task bar.
frmStart::frmStart(const QString &commandLine, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_commandLine(commandLine)
{
    setObjectName(QStringLiteral("frmStart"));
    const double dpi = logicalDpiX();
    const QSize client(
        platform::twipsToPixelsRounded(6045, dpi), platform::twipsToPixelsRounded(4470, dpi));
    setFixedSize(client);
    const int strip = std::max(4, client.width() / 60);

    m_picture = new QPushButton(this);
    m_picture->setObjectName(QStringLiteral("Command1"));
    m_picture->setGeometry(0, 0, client.width() - strip, client.height());
    m_picture->setFlat(true);
    m_picture->setEnabled(false);

    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->setOrientation(Qt::Vertical);
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setGeometry(client.width() - strip, 0, strip, client.height());

    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 800, true, this);
    m_timer2 = new platform::FormTimer(QStringLiteral("Timer2"), 15, true, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, &frmStart::Timer1_Timer);
    connect(m_timer2, &platform::FormTimer::Timer, this, &frmStart::Timer2_Timer);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Form_Load();
}

void frmStart::Form_Load()
{
    // A disabled button shows its picture as is, not greyed.
    const QPixmap picture = StartPicture(m_picture->size());
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    m_picture->setIcon(icon);
    m_picture->setIconSize(m_picture->size());
}

void frmStart::Timer1_Timer()
{
    if (++m_ticks != 1)
        return;
    m_timer1->setEnabled(false);
    m_timer2->setEnabled(false);
    QPointer<frmStart> self(this);
    Q_EMIT InitApplication();
    if (!self)
        return;
    if (showTipAtStartup(m_commandLine, platform::readSetting(platform::keys::ShowTipsAtStartup),
            platform::readSetting(platform::keys::ShowTipsAtStartupFile)))
        Q_EMIT ShowTip();
    if (!self)
        return;
    // Deleted, as it closes, from the event loop once this tick is over: never under a call on it.
    close();
}

void frmStart::Timer2_Timer()
{
    // Single precision, as the bar keeps it: 15 steps that stop just short of 100.
    const float next = static_cast<float>(m_progress) + 100.0f / 15.0f;
    if (next < 100.0f) {
        m_progress = next;
        m_progressBar1->setValue(static_cast<int>(m_progress));
    } else {
        m_timer2->setEnabled(false);
    }
}

} // namespace pelapad::shell
