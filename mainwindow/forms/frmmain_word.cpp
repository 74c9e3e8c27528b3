// Word documents: opened into and saved from a document through the Word converter, and a
// document handed to the desktop's own program for its kind of file.

#include "document/forms/frmdocument.h"
#include "mainwindow/core/wordconverter.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "shell/core/fileprocs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace pelapad::mainwindow {

namespace {

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

platform::FileRequest wordRequest()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Word Documents");
    request.filter = QStringLiteral("Word Documents (*.doc,*.rtf)|*.doc;*.rtf|Pelapad Documents (*.pdz)|*.pdz");
    return request;
}

// The hourglass for as long as a conversion runs.
struct BusyCursor
{
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void frmMain::OpenWordDocument(const QString &path)
{
    QPointer<document::frmDocument> doc = ActiveForm();
    std::optional<QByteArray> rtf;
    {
        BusyCursor busy;
        rtf = wordConverter().toRtf(path);
    }
    if (rtf && doc) {
        doc->rtfText()->setSelRTF(*rtf);
        return;
    }
    if (!rtf) {
        const QString extension = path.right(4).toLower();
        if (doc && (extension == u".rtf" || extension == u".pdz" || extension == u".txt"))
            doc->rtfText()->loadFile(path);
        m_presenter->msgBox(wordErrorMessage(), platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
    }
}

bool frmMain::SaveAsWordDocument(const QString &path)
{
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return false;
    const QByteArray rtf = doc->rtfText()->textRTF();
    bool saved = false;
    {
        BusyCursor busy;
        saved = wordConverter().saveAsWord(rtf, path);
    }
    if (!saved)
        m_presenter->msgBox(wordErrorMessage(), platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
    return saved;
}

void frmMain::openword_Click()
{
    const auto answer = m_presenter->showOpen(wordRequest());
    if (!answer || answer->fileName.isEmpty())
        return;
    QPointer<document::frmDocument> doc = ruleDocument(Opener::WordOpen);
    if (!doc)
        return;
    doc->setModifiedState(document::ModifiedState::Loading);
    OpenWordDocument(answer->fileName);
    if (!doc)
        return;
    doc->Timer7()->setEnabled(true);
    doc->setCaption(QStringLiteral("New Sinhala Document (Microsoft Word Document)"));
}

void frmMain::open_msword_Click()
{
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    const QString temp = platform::dataFile(u"Temp");
    QDir().mkpath(temp);
    QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = temp + QStringLiteral("/temp.doc");
    QFile::remove(path);
    QString error;
    if (!doc->rtfText()->saveFile(path, &error)) {
        m_presenter->msgBox(path + QStringLiteral("\r\nCould not be written: ") + error,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
        return;
    }
    if (!desktopOpener().openFile(path)) {
        m_presenter->msgBox(platform::noProgramMessage(path), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, title());
    }
}

void frmMain::saveWord_Click()
{
    if (!ActiveForm())
        return;
    const auto answer = m_presenter->showSave(wordRequest());
    if (!answer || answer->fileName.isEmpty())
        return;
    const QString path = answer->fileName;
    if (!shell::IsFileWritable(path)) {
        m_presenter->msgBox(path + QStringLiteral("\r\nIs Read Only ! Please Select Another File To Save !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
        return;
    }
    platform::MessageRequest question;
    question.prompt = QStringLiteral("Do you want to use LibreOffice to save the document !\r\nYou need to have "
                                     "LibreOffice installed to do it ! Click No to use the built in system !");
    question.buttons = platform::MsgButtons::YesNo;
    question.title = title();
    question.rightToLeft = true;
    const auto use = m_presenter->msgBox(question);
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    if (use == platform::MsgAnswer::Yes) {
        SaveAsWordDocument(path);
        return;
    }
    QString error;
    if (!doc->rtfText()->saveFile(path, &error)) {
        m_presenter->msgBox(path + QStringLiteral("\r\nCould not be written: ") + error,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
    }
}

} // namespace pelapad::mainwindow
