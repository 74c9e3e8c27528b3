#pragma once

// Form2, "Insert Character": a small window above the others that shows the codes 32 to 255 of
// the face at the active document's caret, collects the clicked characters in Text1 and puts
// them into the active document. It is no child of the frame, so it stays usable while the
// frame is locked; it finds the active document through the frame's MDI area.

#include "platform/dialogs/dialogs.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelapad::richtext {
class RichTextBox;
}

namespace pelapad::document {

class frmDocument;

class Form2 : public QWidget
{
    Q_OBJECT

public:
    // activeDocument: the frame's active document, nullptr when none is open.
    Form2(std::function<frmDocument *()> activeDocument, platform::DialogPresenter &dialogs,
        QWidget *parent = nullptr);
    ~Form2() override;

    QGroupBox *Frame1() const { return m_frame1; }
    QListWidget *List1() const { return m_list1; }
    QWidget *Picture1() const { return m_picture1; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label2() const { return m_label2; }
    richtext::RichTextBox *Text1() const { return m_text1; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *Command2() const { return m_command2; }
    QCheckBox *Check1() const { return m_check1; }
    QLabel *Label1() const { return m_label1; }
    // List1's font name: the face whose codes the list shows.
    QString List1FontName() const;

    // Runs once, when the window is first shown; later calls do nothing.
    void Form_Load();
    void Form_KeyDown(int &keyCode, int shift);
    void List1_Click();
    // x and y are twips from the top left of the list.
    void List1_MouseMove(int button, int shift, double x, double y);
    void List1_MouseUp();
    void List1_GotFocus();
    void List1_LostFocus();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmDocument *activeDocument() const;
    void setList1FontName(const QString &face);
    void setList1Height();
    // Picture1's top-left corner, in twips of the list.
    QPoint picture1Place() const;
    void movePicture1(QPoint twipsInList);

    std::function<frmDocument *()> m_activeDocument;
    platform::WindowDialogs m_dialogs;
    QGroupBox *m_frame1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QWidget *m_picture1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label2 = nullptr;
    richtext::RichTextBox *m_text1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QLabel *m_label1 = nullptr;
    QString m_listFace;
    bool m_loaded = false;
};

} // namespace pelapad::document
