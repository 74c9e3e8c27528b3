#pragma once

// "Convert SinhalaSLS To Kandy": the progress window of the SLS and Dumlor conversions. A
// caller puts the text in Text2, names an output file for the exports, shows it and starts one
// conversion; the result goes to a document, or to the file. Holds the main window's lock
// while open.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pelapad::platform {
class FormTimer;
}
namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::encodings {

class ConversionWindows;

// In the order of the window's timers, Timer1 to Timer4.
enum class SlsRun { SlsToKandy, KandyToSls, KandyToDumlor, DumlorToKandy };

class frmSLS : public QWidget
{
    Q_OBJECT

public:
    explicit frmSLS(ConversionWindows &windows, QWidget *parent = nullptr);
    ~frmSLS() override;

    QPlainTextEdit *Text2() const { return m_text2; }
    // Text2 holds the text with CR LF breaks as the converters take it.
    QString text2() const;
    void setText2(const QString &text);
    QComboBox *Combo1() const { return m_combo1; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    richtext::RichTextModel *RichTextBox1() const { return m_richTextBox1; }
    platform::FormTimer *Timer(SlsRun run) const;
    // The cancel flag: "1" once cancelled.
    QString Tag() const { return m_tag; }
    // Whether a started conversion waits for Text2 to receive text.
    bool waiting() const { return m_waiting; }

    // Starts run once the caller's event has returned; outputPath (the exports only) sends
    // the result to that file instead of a document.
    void start(SlsRun run, const QString &outputPath = QString());

    void Command1_Click(); // Done: the result into a document
    void Command2_Click(); // Cancel

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void runTimer(SlsRun run);
    void convert(SlsRun run);
    void convertWaitingText();
    void handToFile(const QString &path);
    void releaseMainLock();

    ConversionWindows &m_windows;
    QGroupBox *m_frame1;
    QPlainTextEdit *m_text2;
    QComboBox *m_combo1;
    QProgressBar *m_progressBar1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    richtext::RichTextModel *m_richTextBox1;
    platform::FormTimer *m_timers[4];
    QString m_tag;
    SlsRun m_pending = SlsRun::SlsToKandy;
    bool m_waiting = false;
    bool m_converting = false;
    bool m_holdsLock = false;
};

} // namespace pelapad::encodings
