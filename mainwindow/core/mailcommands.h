#pragma once

// The File menu's "Send File As" commands and Help's "How To Send": the document goes into an
// exchange file in Temp and on to the desktop's mail program as an attachment.

#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "web/core/mail.h"

#include <QString>

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

QString howToSendMessage();

class MailCommands
{
public:
    MailCommands(platform::DialogPresenter &dialogs, platform::ProcessService &processes,
        web::MailSender::ExecutableFinder find = {});

    // The folder of the exchange files: Temp in the user's data folder, made when missing.
    static QString tempFolder();

    void mnuFileSend1_Click();
    // The whole document, not the selection, as Temp/Sinhala.rtf.
    void sendRichText(richtext::RichTextModel &document);
    // Files of the Temp folder, "|"-separated, as the page and picture commands name them.
    void sendTempFiles(const QString &fileNames);

private:
    void report(const QString &text);

    platform::DialogPresenter &m_dialogs;
    platform::ProcessService &m_processes;
    web::MailSender::ExecutableFinder m_find;
};

} // namespace pelapad::mainwindow
