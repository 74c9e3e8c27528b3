#pragma once

// "Sinhala Fonts": a pop-up listing the Kandy-style and Apple-style faces side by side with a
// live preview; releasing a mouse button over a face hands it to the main window (Timer13),
// which gives it to the active document's selection. Closes when it loses the activation.

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelapad::encodings {

class ConversionWindows;

class frmFont : public QWidget
{
    Q_OBJECT

public:
    explicit frmFont(ConversionWindows &windows, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list1; } // Kandy style
    QListWidget *List2() const { return m_list2; } // Apple style
    QLabel *Label1() const { return m_label1; }
    QPushButton *Command1() const { return m_command1; }

    void Command1_Click(); // Get Supplements
    void Command3_Click(); // Add Fonts
    // A mouse button released over a list: apply its selected face.
    void applyFrom(QListWidget *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void preview(const QString &face);

    ConversionWindows &m_windows;
    QGroupBox *m_frame1;
    QGroupBox *m_frame2;
    QGroupBox *m_frame3;
    QListWidget *m_list1;
    QListWidget *m_list2;
    QLabel *m_label1;
    QPushButton *m_command1;
    QPushButton *m_command3;
    bool m_inMessage = false;
};

} // namespace pelapad::encodings
