/*
 * Shows the start-up picture in a fixed-size tool window centred on the primary screen, and closes
 * and deletes it once the activation passes to another window. frmStart::StartPicture draws the
 * picture at the window's own size.
 */
#include "shell/forms/frmsplash.h"

#include "platform/units/twips.h"
#include "platform/windows/deactivation.h"
#include "shell/forms/frmstart.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace pelapad::shell {

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Splash Screen"));
    setAttribute(Qt::WA_DeleteOnClose);
    const double dpi = logicalDpiX();
    setFixedSize(
        platform::twipsToPixelsRounded(5970, dpi), platform::twipsToPixelsRounded(4515, dpi));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    // This comes after setFixedSize, so the label covers the whole client area and matches the
    // size that Form_Load asks StartPicture for.
    m_picture->setGeometry(rect());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Form_Load();
}

void frmSplash::Form_Load()
{
    m_picture->setPixmap(frmStart::StartPicture(size()));
}

void frmSplash::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (platform::lostActivationToAnotherWindow(this, event))
        close();
}

} // namespace pelapad::shell
