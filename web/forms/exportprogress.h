#pragma once

// The progress of a web-page export as the main window shows it: the progress window on top,
// the main window minimised, disabled and busy until the conversion ends, then maximised and
// enabled again.

#include "platform/windows/ownership.h"
#include "web/core/htmlexport.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>

class QWidget;

namespace pelapad::platform {
struct AppContext;
}
namespace pelapad::shell {
class frmProgress;
}

namespace pelapad::web {

class FrameExportProgress : public HtmlExportProgress
{
public:
    FrameExportProgress(
        platform::AppContext &context, QWidget *mainWindow, platform::FrameLocker setEnabled);
    ~FrameExportProgress() override;

    void begin() override;
    void end() override;
    void setCaption(const QString &caption) override;
    void setValue(int percent) override;
    void yield() override;

private:
    platform::AppContext &m_context;
    QPointer<QWidget> m_main;
    platform::FrameLocker m_setEnabled;
    QPointer<shell::frmProgress> m_window;
    bool m_holding = false;
};

} // namespace pelapad::web
