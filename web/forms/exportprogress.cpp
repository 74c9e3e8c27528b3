#include "web/forms/exportprogress.h"

#include "platform/windows/activation.h"
#include "shell/forms/frmprogress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace pelapad::web {

FrameExportProgress::FrameExportProgress(
    platform::AppContext &context, QWidget *mainWindow, platform::FrameLocker setEnabled)
    : m_context(context)
    , m_main(mainWindow)
    , m_setEnabled(std::move(setEnabled))
{ }

FrameExportProgress::~FrameExportProgress()
{
    end();
}

void FrameExportProgress::begin()
{
    if (m_holding)
        return;
    m_window = new shell::frmProgress(m_context);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    // Owned by no window: the frame goes down to the task bar meanwhile, and the window manager
    // takes an owned window down with its owner.
    m_window->show();
    if (m_main)
        m_main->showMinimized();
    QCoreApplication::processEvents();
    m_holding = true;
    // The frame goes down to the task bar meanwhile: nothing is kept above it.
    if (m_setEnabled)
        m_setEnabled(nullptr, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void FrameExportProgress::end()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_window)
        m_window->close();
    if (m_main)
        platform::Activation::instance().restore(m_main, Qt::WindowMaximized);
    if (m_setEnabled)
        m_setEnabled(nullptr, true);
    QApplication::restoreOverrideCursor();
}

void FrameExportProgress::setCaption(const QString &caption)
{
    if (m_window)
        m_window->Label1()->setText(caption);
}

void FrameExportProgress::setValue(int percent)
{
    if (m_window)
        m_window->ProgressBar1()->setValue(percent);
}

void FrameExportProgress::yield()
{
    QCoreApplication::processEvents();
}

} // namespace pelapad::web
