#include "mainwindow/core/mailcommands.h"

#include "mainwindow/core/filecommands.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"

#include <QDir>
#include <QFile>

namespace pelapad::mainwindow {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString howToSendMessage()
{
    return QStringLiteral("There are two ways to send a message in sinhala !") + kCrLf + kCrLf
        + QStringLiteral("1. If the recipient does not have the font type you have used for the document,") + kCrLf
        + QStringLiteral("    Send using our Web Component or Send as a picture attachment.") + kCrLf + kCrLf
        + QStringLiteral("2. If the recipient has the font you are using,") + kCrLf
        + QStringLiteral("    Save your file and send as a rich text attachment.");
}

MailCommands::MailCommands(
    platform::DialogPresenter &dialogs, platform::ProcessService &processes, web::MailSender::ExecutableFinder find)
    : m_dialogs(dialogs)
    , m_processes(processes)
    , m_find(std::move(find))
{
}

QString MailCommands::tempFolder()
{
    const QString folder = platform::dataFile(u"Temp");
    QDir().mkpath(folder);
    return folder;
}

void MailCommands::report(const QString &text)
{
    platform::MessageRequest request;
    request.prompt = text;
    request.icon = platform::MsgIcon::Exclamation;
    request.title = QString::fromUtf16(platform::kProgramTitle);
    m_dialogs.msgBox(request);
}

void MailCommands::mnuFileSend1_Click()
{
    platform::MessageRequest request;
    request.prompt = howToSendMessage();
    request.icon = platform::MsgIcon::Information;
    request.title = QString::fromUtf16(platform::kProgramTitle);
    m_dialogs.msgBox(request);
}

void MailCommands::sendRichText(richtext::RichTextModel &document)
{
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Sinhala.rtf"));
    QString error;
    if (!document.saveFile(path, &error)) {
        // The mail program is never handed an older copy.
        QFile::remove(path);
        report(saveFailedMessage(path, error));
        return;
    }
    sendTempFiles(QStringLiteral("Sinhala.rtf"));
}

void MailCommands::sendTempFiles(const QString &fileNames)
{
    web::MailSender sender(m_processes, m_find);
    const web::MailSender::Result result = sender.SendToDefaultEmail(tempFolder(), fileNames);
    if (result != web::MailSender::Result::Started)
        report(web::mailFailureMessage(result, sender.attachments()));
}

} // namespace pelapad::mainwindow
