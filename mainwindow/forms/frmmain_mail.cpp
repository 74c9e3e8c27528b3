#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/mailcommands.h"
#include "platform/context/appcontext.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "platform/timer/formtimer.h"
#include "shell/forms/frmprogress.h"
#include "web/core/htmltortf.h"
#include "web/forms/form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace pelapad::mainwindow {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

void frmMain::connectMailCommands()
{
    const std::pair<const char *, void (frmMain::*)()> items[] = {
        {"openhtml", &frmMain::openhtml_Click},
        {"mnuMail2", &frmMain::mnuMail2_Click},
        {"mnuMail1", &frmMain::mnuMail1_Click},
        {"mnuMail4", &frmMain::mnuMail4_Click},
        {"mnuFileSend1", &frmMain::mnuFileSend1_Click},
        {"webc", &frmMain::webc_Click},
    };
    for (const auto &[name, handler] : items) {
        QAction *item = m_actions.value(QLatin1String(name));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    }
    m_actions.value(QStringLiteral("mnuSend"))->setEnabled(true);
}

void frmMain::openhtml_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("HTML Files (*.html)|*.html|HTM Files(*.htm)|*.htm");
    const auto answer = m_presenter->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    const QString path = answer->fileName;
    QPointer<document::frmDocument> doc = ruleDocument(Opener::MenuOpener);
    if (!doc || !QFileInfo(path).isFile())
        return;
    doc->setModifiedState(document::ModifiedState::Loading);
    const QString question = QStringLiteral("Do you want to use the built-in system to import the HTML File ?") + kCrLf
        + kCrLf + QStringLiteral("Or click No to use LibreOffice to import the HTML file !") + kCrLf
        + QStringLiteral(" You need to have LibreOffice installed to do it !");
    platform::MessageRequest ask;
    ask.prompt = question;
    ask.buttons = platform::MsgButtons::YesNo;
    ask.title = QString::fromUtf16(platform::kProgramTitle);
    ask.rightToLeft = true;
    if (m_presenter->msgBox(ask) == platform::MsgAnswer::Yes) {
        if (!importHtml(doc, path))
            return;
    } else {
        // The Word-document converter reads HTML too, and reports its own failures.
        OpenWordDocument(path);
        if (!doc)
            return;
    }
    doc->Timer7()->setEnabled(true);
    // Imported text is in no file of Pelapad's yet: closing it asks.
    doc->markFilled();
    doc->setCaption(QStringLiteral("New Sinhala Document (HTML File)"));
}

bool frmMain::importHtml(document::frmDocument *target, const QString &path)
{
    QPointer<document::frmDocument> doc = target;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_presenter->msgBox(openFailedMessage(path, file.errorString()), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, QString::fromUtf16(platform::kProgramTitle));
        return false;
    }
    const QString html = web::readHtmlFileText(file.readAll());
    m_presenter->msgBox(QStringLiteral("This could take some time ! Please wait until it is completed !"),
        platform::MsgButtons::OKOnly, platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
    QByteArray rtf;
    {
        shell::frmProgress progress(m_context);
        progress.setText(QStringLiteral("Coverting HTML To RTF ...."));
        progress.show();
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        rtf = web::HTMLToRTF(html, [&](int percent) {
            if (sinceEvents.elapsed() >= 30) {
                progress.setValue(percent);
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
        });
    }
    QCoreApplication::processEvents();
    if (!doc)
        return false;
    richtext::PaintLock lock(doc);
    doc->rtfText()->setTextRTF(rtf);
    return true;
}

void frmMain::mnuFileSend1_Click()
{
    MailCommands(*m_presenter, processService(), m_services.findExecutable).mnuFileSend1_Click();
}

void frmMain::mnuMail2_Click()
{
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    MailCommands(*m_presenter, processService(), m_services.findExecutable).sendRichText(*doc->rtfText()->model());
}

void frmMain::mnuMail1_Click()
{
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    // The picture of the visible text; an earlier picture is never sent in its place.
    const QString jpeg = QDir(MailCommands::tempFolder()).filePath(QStringLiteral("Sinhala.jpg"));
    QFile::remove(jpeg);
    doc->CtlScreenShot(doc->rtfText(), jpeg, doc->Picture1());
    MailCommands(*m_presenter, processService(), m_services.findExecutable).sendTempFiles(QStringLiteral("Sinhala.jpg"));
}

void frmMain::webc_Click()
{
    Command1_Click();
}

web::Form1 *frmMain::Command1_Click()
{
    web::Form1::Services services;
    services.dialogs = m_presenter;
    services.processes = &processService();
    services.opener = &desktopOpener();
    services.findExecutable = m_services.findExecutable;
    web::Form1 *composer = web::Form1::shared(services);
    composer->show();
    composer->raise();
    composer->activateWindow();
    return composer;
}

void frmMain::showMailComposer(const QString &text)
{
    Command1_Click()->Text5()->setPlainText(text);
}

} // namespace pelapad::mainwindow
