// frmMain's web and mail commands: the HTML opener, sending the document, the web page and its
// preview, and the e-mail composer.

#include "mainwindow/forms/frmmain.h"

#include "platform/windows/ownership.h"
#include "web/forms/form1.h"
#include "web/forms/frmhtml.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace pelapad::mainwindow {

void frmMain::connectMailCommands()
{
    connectItems({ { menu::openhtml, &frmMain::openhtml_Click },
        { menu::mnuMail2, &frmMain::mnuMail2_Click }, { menu::mnuMail1, &frmMain::mnuMail1_Click },
        { menu::mnuMail4, &frmMain::mnuMail4_Click },
        { menu::mnuFileSend1, &frmMain::mnuFileSend1_Click },
        { menu::webc, &frmMain::webc_Click } });
    // The Send menu is enabled unconditionally once the mail items are connected.
    actionOf(menu::mnuSend).setEnabled(true);
}

void frmMain::connectWebCommands()
{
    connectItems({ { menu::shtml, &frmMain::shtml_Click },
        { menu::previewhtml, &frmMain::previewhtml_Click } });
    m_buttons.value(QStringLiteral("html"))->setEnabled(true);
    // Only the Save drop-down entry whose data is "a6" is enabled here.
    for (QAction *item : m_buttons.value(QStringLiteral("Save"))->menu()->actions()) {
        if (item->data().toString() == u"a6")
            item->setEnabled(true);
    }
}

void frmMain::openhtml_Click()
{
    m_mail.openHtml();
}

void frmMain::mnuFileSend1_Click()
{
    m_mail.mnuFileSend1_Click();
}

void frmMain::mnuMail2_Click()
{
    m_mail.sendRichText();
}

void frmMain::mnuMail1_Click()
{
    m_mail.sendPicture();
}

void frmMain::mnuMail4_Click()
{
    m_mail.sendWebPage();
}

void frmMain::webc_Click()
{
    // The composer pointer that comes back is not used here.
    Command1_Click();
}

web::Form1 *frmMain::Command1_Click()
{
    // The services are rebuilt on every call and handed to the shared composer, which is then
    // opened. The composer is returned so callers such as showMailComposer can fill it.
    web::Form1::Services services;
    services.dialogs = m_presenter;
    services.processes = m_services.processes;
    services.opener = m_services.desktop;
    services.findExecutable = m_services.findExecutable;
    web::Form1 *composer = web::Form1::shared(services);
    platform::openWindow(composer, this);
    return composer;
}

void frmMain::showMailComposer(const QString &text)
{
    // Any text already in Text5 is replaced.
    Command1_Click()->Text5()->setPlainText(text);
}

web::frmHTML *frmMain::frmHTMLForm() const
{
    return m_frmHTML;
}

void frmMain::shtml_Click()
{
    m_mail.saveWebPage();
}

void frmMain::shtml2_Click(bool &embedFonts, int viewMode, bool linkStyleSheetDirectly)
{
    // embedFonts is passed by reference, so saveWebPage can change the caller's flag.
    m_mail.saveWebPage(embedFonts, viewMode, linkStyleSheetDirectly);
}

void frmMain::previewhtml_Click()
{
    m_mail.previewWebPage();
}

} // namespace pelapad::mainwindow
