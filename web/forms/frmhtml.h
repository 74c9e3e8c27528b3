#pragma once

// The web page options window: template, picture quality, font embedding, the passes of the
// conversion and whether the page opens afterwards. Continue stores the choices and saves.

#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/ownership.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace pelapad::web {

class frmHTML : public QWidget
{
    Q_OBJECT

public:
    struct Frame
    {
        // The active document's plain text; a null string when no document is open.
        std::function<QString()> activeText;
        // The main window's Enabled.
        platform::FrameLocker setEnabled;
        // frmMain.shtml2_Click
        std::function<void(bool embedFonts, int viewMode, bool linkStyleSheetDirectly)> shtml2;
    };

    // Loads the window (Form_Load): the frame is disabled until Continue or Cancel.
    frmHTML(Frame frame, platform::AppContext &context, platform::DialogPresenter &dialogs,
        QWidget *parent = nullptr);
    ~frmHTML() override;

    QListWidget *File1() const { return m_file1; }
    QLabel *Label1() const { return m_label1; }
    QCheckBox *Check(int n) const { return m_check[n - 1]; }
    QSlider *Slider1() const { return m_slider1; }
    QGroupBox *Frame3() const { return m_frame3; }

    void Check4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void setLabel1(const QString &caption);
    void Slider1_Change();
    void releaseFrame();

    Frame m_frame;
    platform::AppContext &m_context;
    platform::WindowDialogs m_dialogs;
    QListWidget *m_file1 = nullptr;
    QLabel *m_label1 = nullptr;
    QCheckBox *m_check[6] = {};
    QSlider *m_slider1 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QPushButton *m_command[5] = {};
    bool m_holdsFrame = false;
};

} // namespace pelapad::web
