#include "mainwindow/forms/frmmain.h"

#include "document/forms/form2.h"
#include "document/forms/frmdocument.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QPushButton>

namespace pelapad::mainwindow {

void frmMain::connectInsertCharacter()
{
    auto *command3 = new QPushButton(QStringLiteral("Insert Character"), this);
    command3->setObjectName(QStringLiteral("Command3"));
    command3->hide();
    connect(command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    for (QAction *item : {m_actions.value(QStringLiteral("insc")), m_buttons.value(QStringLiteral("insert"))}) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, &frmMain::insc_Click);
    }
}

void frmMain::insc_Click()
{
    // Timer12's Tag is only a carrier here; the timer stays off.
    if (document::frmDocument *doc = ActiveForm())
        Timer(12)->setTag(doc->rtfText()->selFontName().value_or(QString()));
    Command3_Click();
}

void frmMain::Command3_Click()
{
    if (!ActiveForm() && !LoadNewDoc())
        return;
    if (!m_form2) {
        // Not a child of the frame, so that it stays usable while the frame is locked; it goes
        // with the frame all the same.
        m_form2 = new document::Form2(m_mdi, *m_presenter);
        connect(this, &QObject::destroyed, m_form2.data(), &QObject::deleteLater);
    }
    m_form2->show();
    m_form2->raise();
    m_form2->activateWindow();
}

} // namespace pelapad::mainwindow
