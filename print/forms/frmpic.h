#pragma once

// "Insert Image": loads a picture file and turns it into document content, either as an RTF
// metafile picture or as character art (one coloured character a pixel). Conversions collect
// in a preview box, which goes into the active document at its selection or into a new one.
// The window is modeless, not a child of the main window, and closes when it loses activation
// or on Escape.

#include "platform/dialogs/dialogs.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace pelapad::document {
class frmDocument;
}
namespace pelapad::platform {
class FormTimer;
} // namespace pelapad::platform
namespace pelapad::richtext {
class RichTextBox;
class RichTextModel;
} // namespace pelapad::richtext

namespace pelapad::print {

class FrmPic : public QWidget
{
    Q_OBJECT

public:
    using ActiveDocument = std::function<document::frmDocument *()>;
    // richTextBox1 and timer9: the main window's hand-over box and the timer that opens a new
    // document with its content.
    FrmPic(platform::DialogPresenter &dialogs, ActiveDocument activeDocument,
        richtext::RichTextModel &richTextBox1, platform::FormTimer &timer9,
        QWidget *parent = nullptr);
    ~FrmPic() override;

    static QString openFilter();

    QRadioButton *Option4() const { return m_option[4]; }
    richtext::RichTextBox *Text1() const { return m_text1; }
    // Text1's Tag: "1" while character art runs and from the moment the window closes.
    QString Text1Tag() const { return m_text1Tag; }
    bool StopConversion() const { return m_stopConversion; }
    // From the moment it is closed: it goes, and is opened no more.
    bool closing() const { return m_closing; }
    // Image1's picture; null when none is loaded.
    const QImage &picture() const { return m_picture; }

    void Command1_Click();
    void Image1_Click() { Command1_Click(); }
    void Command4_Click();
    void Command3a_Click();
    void Command3b_Click();
    void Command2_Click();
    void Option1_Click();
    void Option2_Click();
    void Form_Deactivate();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insertPicture();
    void characterArt();
    void endConversion();
    void conversionFailed(const QString &description);
    // The picture as the preview box shows it, stretched over its inner area, on white.
    QImage shownPicture() const;

    platform::WindowDialogs m_dialogs;
    ActiveDocument m_activeDocument;
    richtext::RichTextModel &m_richTextBox1;
    platform::FormTimer &m_timer9;

    QLabel *m_picture1 = nullptr;
    QLabel *m_image1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QRadioButton *m_option[9] = {};
    QLineEdit *m_text2 = nullptr;
    QPushButton *m_command4 = nullptr;
    richtext::RichTextBox *m_text1 = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    QPushButton *m_command3a = nullptr;
    QPushButton *m_command3b = nullptr;
    QPushButton *m_command2 = nullptr;

    QImage m_picture;
    QString m_text1Tag;
    bool m_stopConversion = false;
    bool m_closing = false;
    // Our own dialogs and message boxes take the activation without closing us.
    int m_ownDialogs = 0;
};

} // namespace pelapad::print
