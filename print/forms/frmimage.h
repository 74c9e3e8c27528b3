#pragma once

// "Save Image Output Options": the picture size and the JPEG quality for saving the active
// document as one picture per page. The target path arrives in Tag; the choices are kept in
// the settings. The main window takes no input while this window is open or saving.

#include "platform/dialogs/dialogs.h"
#include "platform/windows/ownership.h"

#include <QWidget>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;

namespace pelapad::document {
class frmDocument;
}
namespace pelapad::platform {
class FormTimer;
} // namespace pelapad::platform

namespace pelapad::print {

class frmPreview;

class frmImage : public QWidget
{
    Q_OBJECT

public:
    using ActiveDocument = std::function<document::frmDocument *()>;
    // mainEnabled(false) when the window loads, mainEnabled(true) once when it goes.
    frmImage(platform::DialogPresenter &dialogs, ActiveDocument activeDocument,
        platform::FrameLocker mainEnabled, QWidget *parent = nullptr);
    ~frmImage() override;

    // The preview window that shows the pages while they are written.
    void setPreview(std::function<frmPreview *()> preview) { m_preview = std::move(preview); }

    QString Tag() const { return m_tag; }
    void setTag(const QString &path) { m_tag = path; }

    QRadioButton *Option(int number) const { return m_option.at(std::size_t(number - 1)); }
    QSlider *Slider1() const { return m_slider1; }
    QScrollBar *HScroll1() const { return m_hscroll1; }
    platform::FormTimer *Timer1() const { return m_timer1; }

    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();
    // The screen's twips per pixel for the captions; 15 on a 96-dpi screen.
    void setTwipsPerPixel(double x, double y);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void optionChosen(int number);
    void Slider1_Change();
    void HScroll1_Change();
    void releaseMain();
    int chosenOption() const;

    platform::WindowDialogs m_dialogs;
    ActiveDocument m_activeDocument;
    platform::FrameLocker m_mainEnabled;
    std::function<frmPreview *()> m_preview;
    QString m_tag;
    double m_twipsX = 15;
    double m_twipsY = 15;
    bool m_mainHeld = false;
    bool m_saving = false;

    std::array<QRadioButton *, 4> m_option {};
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QGroupBox *m_frame4 = nullptr;
    QSlider *m_slider1 = nullptr;
    QScrollBar *m_hscroll1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    platform::FormTimer *m_timer1 = nullptr;
};

} // namespace pelapad::print
