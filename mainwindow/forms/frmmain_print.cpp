// Page Setup, Print Preview, Save as Image, the gradient effect and clip art.

#include "mainwindow/forms/frmmain.h"

#include "platform/windows/ownership.h"
#include "print/forms/frmclipart.h"
#include "print/forms/frmimage.h"
#include "print/forms/frmpreview.h"

#include <QAction>
#include <QMenu>

namespace pelapad::mainwindow {

void frmMain::pagesetup_Click()
{
    m_print.pageSetup();
}

print::frmPreview *frmMain::frmPreviewForm()
{
    // The preview is created on first use and holds timer 12, whose handler runs Print once and
    // then switches itself off.
    if (!m_frmPreview)
        m_frmPreview = new print::frmPreview(*Timer(12), this);
    return m_frmPreview;
}

void frmMain::mnuFilePageSetup_Click()
{
    m_print.preview();
}

void frmMain::save_image_Click()
{
    m_print.savePicture();
}

void frmMain::showImageOutput(const QString &path)
{
    // Each call opens a new image window with the path as its tag. The preview is passed as a
    // getter, so it is created only if the window asks for it.
    auto *window = new print::frmImage(
        *m_presenter, [this] { return ActiveForm(); }, lockSetter());
    window->setTag(path);
    window->setPreview([this] { return frmPreviewForm(); });
    platform::openWindow(window, this);
}

void frmMain::gradiant_Click()
{
    m_print.gradient();
}

void frmMain::clipart_Click()
{
    // Each click opens a new clip-art window.
    auto *clipart = new print::frmClipart(*m_presenter, [this] { return ActiveForm(); });
    platform::openWindow(clipart, this);
}

void frmMain::connectPrintCommands()
{
    connectItems({ { menu::pagesetup, &frmMain::pagesetup_Click },
        { menu::mnuFilePageSetup, &frmMain::mnuFilePageSetup_Click },
        { menu::save_image, &frmMain::save_image_Click },
        { menu::gradiant, &frmMain::gradiant_Click }, { menu::clipart, &frmMain::clipart_Click } });
    QAction *image = m_buttons.value(QStringLiteral("image"));
    image->setEnabled(true);
    connect(image, &QAction::triggered, this, &frmMain::save_image_Click);
    // The Save drop-down entry whose data is "a7" runs Save as Image, the same as the toolbar's
    // image button.
    for (QAction *item : m_buttons.value(QStringLiteral("Save"))->menu()->actions()) {
        if (item->data().toString() == u"a7") {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this, &frmMain::save_image_Click);
        }
    }
}

} // namespace pelapad::mainwindow
