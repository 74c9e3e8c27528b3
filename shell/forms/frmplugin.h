#pragma once

// The plug-in manager: runs a plug-in program from the Plugins folder on the active document
// through the exchange file Plugins/Sinhala.rtf and merges its result back.

#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "platform/program/pluginexchange.h"
#include "platform/program/pluginlink.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/windows/ownership.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QPushButton;

namespace pelapad::document {
class frmDocument;
}
namespace pelapad::platform {
class FormTimer;
}

namespace pelapad::shell {

class frmPlugin : public QWidget
{
    Q_OBJECT

public:
    struct Frame
    {
        // The main window's active document, nullptr when none is open.
        std::function<document::frmDocument *()> activeForm;
        // The main window's Enabled.
        platform::FrameLocker setEnabled;
    };

    // The one argument every plug-in is started with.
    static QString pluginToken() { return platform::pluginlink::token(); }
    static QString exchangePath() { return platform::PluginExchange::path(); }

    // Loads the window (Form_Load): the frame is disabled until Done or Cancel.
    frmPlugin(Frame frame, platform::DialogPresenter &dialogs, platform::ProcessService &processes,
        QWidget *parent = nullptr);
    ~frmPlugin() override;

    QListWidget *File1() const { return m_file1; }
    platform::FormTimer *Timer1() const { return m_timer1; }
    QString AppliedCaption() const { return m_appliedCaption; }
    // The size of the exchange file this window wrote, -1 when it holds no run of this window.
    qint64 ExchangeLength() const { return m_exchangeWritten ? m_exchangeWritten->size() : -1; }
    // Whether the plug-in this window started still runs.
    bool pluginRunning() const { return m_process != 0 && m_processes.isRunning(m_process); }
    // Whether the plug-in this window started last said it was the active program; it stays so
    // after the plug-in ended, until the next one starts. A plug-in that tells nothing never is.
    bool pluginHasActivation() const { return m_pluginActive; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void File1_DblClick();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    // Asks the running plug-in to end, which hands its work over as it goes, and runs then once it
    // has gone, unless the window closed meanwhile. Nobody waits: the window takes no command until
    // then.
    void afterPluginEnded(std::function<void()> then);
    // Ends the running plug-in and drops what it leaves as it goes, with nothing of this window's
    // needed for that: the window may go at once.
    void dropPlugin(bool removeExchange);
    // The plug-in was started on this document and has ended. False when the active document is
    // not the one applied to: nothing is merged then.
    bool readBack(bool selectMerged);
    void startPlugin(const QString &name);
    void releaseFrame();
    void finishExchange();
    void message(const QString &text, platform::MsgIcon icon, bool rightToLeft = false);
    void pluginSaid(const QByteArray &line);

    Frame m_frame;
    // What it asks, it asks from itself.
    platform::WindowDialogs m_dialogs;
    platform::ProcessService &m_processes;
    QListWidget *m_file1 = nullptr;
    platform::FormTimer *m_timer1 = nullptr;
    richtext::RichTextModel m_richTextBox1;
    QString m_appliedCaption;
    // The caption alone cannot tell two documents apart: the merge also needs the same window.
    QPointer<document::frmDocument> m_appliedDocument;
    bool m_appliedToSelection = false;
    // The bytes written for the plug-in: a result is its content, not its length, so a same-length
    // change (a case change, "cat" for "dog") is still taken back.
    std::optional<QByteArray> m_exchangeWritten;
    platform::ProcessService::ProcessId m_process = 0;
    // Counts the plug-ins started and dropped: a line of an earlier one is not the running one's,
    // nor is an earlier end.
    int m_run = 0;
    // Between asking the plug-in to end and its end.
    bool m_ending = false;
    // The plug-in ignored the request to end and was killed: what it would hand over never came.
    bool m_pluginKilled = false;
    bool m_pluginActive = false;
    bool m_frameDisabled = false;
    // Held from writing the exchange file until its result is merged or dropped, also by a plug-in
    // still ending after this window went.
    std::shared_ptr<platform::PluginExchange> m_exchange
        = std::make_shared<platform::PluginExchange>();
};

} // namespace pelapad::shell
