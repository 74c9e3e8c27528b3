// The Insert menu's picture commands: both open the picture window on a document.

#include "document/forms/frmdocument.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/windows/ownership.h"
#include "print/forms/frmpic.h"

#include <QAction>
#include <QRadioButton>

namespace pelapad::mainwindow {

print::FrmPic *frmMain::FrmPicForm()
{
    // One window at a time: the open one is brought forward; one that is going is not opened
    // again, as it goes once its close is over.
    if (!m_frmPic || m_frmPic->closing())
        m_frmPic = new print::FrmPic(
            *m_presenter, [this] { return ActiveForm(); }, m_richTextBox1, *Timer(9));
    return m_frmPic;
}

void frmMain::insertpic_Click()
{
    if (!ActiveForm())
        LoadNewDoc();
    print::FrmPic *pic = FrmPicForm();
    platform::openWindow(pic, this);
}

void frmMain::picture_Click()
{
    insertpic_Click();
    if (m_frmPic)
        m_frmPic->Option4()->setChecked(true);
}

void frmMain::connectPictureCommands()
{
    connectItems({ { menu::picture, &frmMain::picture_Click },
        { menu::insertpic, &frmMain::insertpic_Click } });
    // The toolbar's "Insert Image" is "&Picture File".
    QAction *image1 = m_buttons.value(QStringLiteral("image1"));
    image1->setEnabled(true);
    connect(image1, &QAction::triggered, this, &frmMain::picture_Click);
}

} // namespace pelapad::mainwindow
