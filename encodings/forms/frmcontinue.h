#pragma once

// "Convert Fonts": picks one of six plain-text conversions and what follows it, then prepares
// and starts the text conversion window (Kandy/Apple) or the SLS conversion window (Dumlor,
// SLS). Holds the main window's lock while open.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace pelapad::encodings {

class ConversionWindows;

class frmContinue : public QWidget
{
    Q_OBJECT

public:
    explicit frmContinue(ConversionWindows &windows, QWidget *parent = nullptr);
    ~frmContinue() override;

    // The text to convert, filled by the caller (line breaks as CR LF).
    QString Text1() const { return m_text1; }
    void setText1(const QString &text) { m_text1 = text; }
    QComboBox *Combo1() const { return m_combo1; }
    QRadioButton *Option1() const { return m_option1; }
    QRadioButton *Option2() const { return m_option2; }
    QCheckBox *Check1() const { return m_check1; }
    QCheckBox *Check2() const { return m_check2; }

    void Combo1_Click();
    void Command1_Click(); // Continue
    void Command2_Click(); // Cancel

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void releaseMainLock();

    ConversionWindows &m_windows;
    QString m_text1;
    QGroupBox *m_frame1;
    QGroupBox *m_frame2;
    QGroupBox *m_frame3;
    QComboBox *m_combo1;
    QRadioButton *m_option1;
    QRadioButton *m_option2;
    QCheckBox *m_check1;
    QCheckBox *m_check2;
    QPushButton *m_command1;
    QPushButton *m_command2;
    bool m_holdsLock = false;
};

} // namespace pelapad::encodings
