#pragma once

// "Convert Fonts (Plain Text)": plain text between the Kandy and Apple encodings in two boxes
// side by side; "New Document" hands a box to the main window (its Timer5), which opens it as
// a new document and closes this window.

#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pelapad::encodings {

class ConversionWindows;

class frmConvert : public QWidget
{
    Q_OBJECT

public:
    explicit frmConvert(ConversionWindows &windows, QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_text1; } // Kandy box
    QPlainTextEdit *Text2() const { return m_text2; } // Apple box
    // A box's text with every line break as CR LF, and its face.
    static QString boxText(const QPlainTextEdit *box);
    static void setBoxText(QPlainTextEdit *box, const QString &text);
    static QString boxFace(const QPlainTextEdit *box);
    // The status line: how many characters the last conversion left as they were.
    QString statusText() const;

    void Command1_Click(); // Kandy to Apple
    void Command2_Click(); // Apple to Kandy
    void Command4_Click(); // the Kandy box as a new document
    void Command5_Click(); // the Apple box as a new document

private:
    void convert(bool kandyToApple);

    ConversionWindows &m_windows;
    QGroupBox *m_frame1;
    QGroupBox *m_frame2;
    QLabel *m_label1;
    QLabel *m_label2;
    QPlainTextEdit *m_text1;
    QPlainTextEdit *m_text2;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command4;
    QPushButton *m_command5;
    QProgressBar *m_bar1;
    QLabel *m_status;
    bool m_converting = false;
};

} // namespace pelapad::encodings
