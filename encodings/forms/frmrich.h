#pragma once

// "Convert Fonts (Rich Text)": converts a whole document between the Kandy and Apple families
// with a progress bar and a Cancel button, and hands the result to the main window, which opens
// it as a new document. The window is not a child of the main window: it stays usable while
// it holds the main window's lock.

#include "encodings/document/documentconverter.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/ownership.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace pelapad::platform {
class FormTimer;
} // namespace pelapad::platform
namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::encodings {

class frmRich : public QWidget
{
    Q_OBJECT

public:
    // mainLock: the main window's Enabled; timer14: the main window's hand-over timer.
    frmRich(platform::DialogPresenter &dialogs, platform::FrameLocker mainLock,
        platform::FormTimer &timer14, QWidget *parent = nullptr);
    ~frmRich() override;

    // The source document; after a finished or cancelled conversion, the result.
    richtext::RichTextModel *Rtf1() const { return m_rtf1; }
    // The result being built.
    richtext::RichTextModel *Rtf2() const { return m_rtf2; }
    // Automatic conversion: Tag "1" to Apple, anything else to Kandy, then "New Document".
    platform::FormTimer *Timer1() const { return m_timer1; }
    // The watchdog of a running conversion.
    platform::FormTimer *Timer2() const { return m_timer2; }

    // Percent of the source converted (0-100), as the watchdog and the caption read it.
    double progress() const { return m_progress; }
    bool converting() const { return m_converting; }

    // Test hook: the engine the window runs; empty restores convertDocument.
    using Converter = std::function<ConversionResult(const QTextDocument &, QTextDocument &,
        const DocumentConversionOptions &, const ConversionProgress &)>;
    static void setConverterForTesting(Converter converter);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // Hidden diagnostic: selects in Rtf1 the format run that starts at its caret.
    void Command6_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void convert(bool toApple);
    bool onProgress(double fraction);
    void setControlsEnabled(bool enabled);
    void takeMainLock();
    void releaseMainLock();
    void setBusyCursor(bool busy);
    void showResult();
    void Timer1_Timer();
    void Timer2_Timer();

    platform::WindowDialogs m_dialogs;
    platform::FrameLocker m_mainLock;
    platform::FormTimer &m_timer14;

    richtext::RichTextModel *m_rtf1;
    richtext::RichTextModel *m_rtf2;
    richtext::RichTextModel *m_richTextBox1;
    QGroupBox *m_frame1;
    QComboBox *m_combo1;
    QComboBox *m_combo2;
    QCheckBox *m_check1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QPushButton *m_command4;
    QPushButton *m_command5;
    QPushButton *m_command6;
    QProgressBar *m_progressBar1;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label3;
    platform::FormTimer *m_timer1;
    platform::FormTimer *m_timer2;

    ConversionFaceLists m_lists;
    QElapsedTimer m_sinceEvents;
    double m_progress = 0;
    bool m_cancelRequest = false;
    bool m_converting = false;
    bool m_closeWhenStopped = false;
    bool m_holdsMainLock = false;
    bool m_busyCursor = false;
};

} // namespace pelapad::encodings
