// frmMain's Insert Character: the hidden Command3 button, the menu item and the toolbar button.

#include "mainwindow/forms/frmmain.h"

#include <QAction>
#include <QPushButton>

namespace pelapad::mainwindow {

void frmMain::connectInsertCharacter()
{
    auto *command3 = new QPushButton(QStringLiteral("Insert Character"), this);
    command3->setObjectName(QStringLiteral("Command3"));
    command3->hide();
    connect(command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    for (QAction *item : { &actionOf(menu::insc), m_buttons.value(QStringLiteral("insert")) }) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, &frmMain::insc_Click);
    }
}

void frmMain::insc_Click()
{
    m_tools.insertCharacter();
}

void frmMain::Command3_Click()
{
    m_tools.characterWindow();
}

} // namespace pelapad::mainwindow
