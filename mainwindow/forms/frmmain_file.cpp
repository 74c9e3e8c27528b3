// frmMain's File menu: open, save, print and the recent files.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/printservice.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextbox.h"
#include "shell/core/fileprocs.h"
#include "shell/forms/frmrecent.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pelapad::mainwindow {

namespace {

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

} // namespace

void frmMain::connectFileCommands()
{
    auto on = [this](const QString &name, auto handler) {
        QAction *item = m_actions.value(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    };
    on(QStringLiteral("mnuFileOpen"), [this] { mnuFileOpen_Click(); });
    on(QStringLiteral("recent"), [this] { recent_Click(); });
    on(QStringLiteral("mnuFileSave"), [this] { mnuFileSave_Click(); });
    on(QStringLiteral("mnuFileSaveAs"), [this] { mnuFileSaveAs_Click(); });
    on(QStringLiteral("mnuFileSaveAll"), [this] { mnuFileSaveAll_Click(); });
    on(QStringLiteral("mnuFilePrint"), [this] { mnuFilePrint_Click(); });
    for (int i = 1; i <= 5; ++i)
        on(QStringLiteral("mnuFileMRU_%1").arg(i), [this, i] { mnuFileMRU_Click(i); });
    // The deferred runs of Save As, Print and Open.
    onTimer(2, &frmMain::Timer2_Timer);
    onTimer(12, &frmMain::Timer12_Timer);
    onTimer(16, &frmMain::Timer16_Timer);
}

void frmMain::mnuFileOpen_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = m_dlgCommonDialogFilter;
    request.initDir = documentsFolder();
    const auto answer = m_presenter->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    QPointer<frmMain> self(this);
    OpenDocumentSequence(answer->fileName, Opener::FileOpen);
    if (self)
        shell::appendRecent(answer->fileName);
}

bool frmMain::saveDocument(document::frmDocument *doc, const QString &path)
{
    QString error;
    if (!doc->rtfText()->saveFile(path, &error)) {
        m_presenter->msgBox(saveFailedMessage(path, error), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Critical, title());
        return false;
    }
    doc->Label1()->setText(QString::fromUtf16(kFileSaved));
    doc->Timer3()->setEnabled(true);
    doc->setModifiedState(document::ModifiedState::Clean);
    return true;
}

std::optional<QString> frmMain::askSaveName(const QString &dialogTitle)
{
    platform::FileRequest request;
    request.title = dialogTitle;
    request.filter = m_dlgCommonDialogFilter;
    request.initDir = documentsFolder();
    const auto answer = m_presenter->showSave(request);
    if (!answer || answer->fileName.isEmpty())
        return std::nullopt;
    if (!shell::IsFileWritable(answer->fileName)) {
        m_presenter->msgBox(readOnlyMessage(answer->fileName), platform::MsgButtons::OKOnly,
            platform::MsgIcon::None, title());
        return std::nullopt;
    }
    return answer->fileName;
}

void frmMain::mnuFileSave_Click()
{
    QPointer<document::frmDocument> doc = ActiveForm();
    if (!doc)
        return;
    const QString caption = doc->Caption();
    if (saveAsksForName(caption)) {
        const auto path = askSaveName(QStringLiteral("Save"));
        if (!path || !doc)
            return;
        if (saveDocument(doc, *path))
            doc->setCaption(*path);
        return;
    }
    if (!shell::IsFileWritable(caption)) {
        m_presenter->msgBox(readOnlyMessage(caption), platform::MsgButtons::OKOnly,
            platform::MsgIcon::None, title());
        return;
    }
    saveDocument(doc, caption);
}

void frmMain::mnuFileSaveAs_Click()
{
    if (document::frmDocument *doc = ActiveForm())
        saveDocumentAs(*doc);
}

bool frmMain::saveDocumentAs(document::frmDocument &document)
{
    QPointer<document::frmDocument> doc(&document);
    // The user sees which document the dialog saves.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget()); sub && m_mdi->currentSubWindow() != sub)
        m_mdi->setActiveSubWindow(sub);
    const auto path = askSaveName(QStringLiteral("Save As"));
    if (!path || !doc)
        return false;
    // Retitled only once the file holds the document.
    if (!saveDocument(doc, *path))
        return false;
    doc->setCaption(*path);
    return true;
}

void frmMain::mnuFileSaveAll_Click()
{
    QPointer<document::frmDocument> doc = ActiveForm();
    if (!doc)
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QString::fromUtf16(kTextFilter);
    const auto answer = m_presenter->showSave(request);
    if (!answer || answer->fileName.isEmpty() || !doc)
        return;
    const QString path = answer->fileName;
    if (!shell::IsFileWritable(path)) {
        m_presenter->msgBox(
            readOnlyMessage(path), platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
        return;
    }
    QString error;
    qsizetype replaced = 0;
    if (!platform::writeWholeFile(path, ansiTextBytes(doc->rtfText()->text(), &replaced), &error)) {
        m_presenter->msgBox(saveFailedMessage(path, error), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Critical, title());
    } else if (replaced != 0) {
        m_presenter->msgBox(shell::writtenAsQuestionMarksMessage(replaced), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, title());
    }
}

void frmMain::mnuFilePrint_Click()
{
    QPointer<document::frmDocument> doc = ActiveForm();
    if (!doc)
        return;
    PrintService &printer = printService();
    const bool hasPrinter = printer.HasPrinter();
    if (!hasPrinter && !printer.CanPrintToFile()) {
        m_presenter->msgBox(printerMessage(), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Critical, QString::fromUtf16(kPrinterErrorTitle));
        return;
    }
    platform::PrintRequest request;
    request.selectionAvailable = doc->rtfText()->selLength() != 0;
    if (!hasPrinter)
        request.outputFile = pdfOutputFile(doc->Caption());
    const auto answer = m_presenter->showPrinter(request);
    QPointer<frmMain> self(this);
    QCoreApplication::processEvents();
    if (!answer || !self || !doc)
        return;
    // The dialog may have changed the printer's settings.
    shell::InitNuvexHelper(m_context.pageMetrics, m_printer);
    m_pageMetricsRead = true;
    doc->Timer10()->setEnabled(true);
    bool printed = false;
    if (answer->range == platform::PrintAnswer::Range::Selection && request.selectionAvailable) {
        printed = printer.print(*doc->rtfText()->model(), *answer);
    } else {
        // All pages, whatever is selected: print a copy that has no selection.
        richtext::RichTextModel whole;
        whole.setTextRTF(doc->rtfText()->textRTF());
        printed = printer.print(whole, *answer);
    }
    if (!printed)
        m_presenter->msgBox(printerMessage(), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Critical, QString::fromUtf16(kPrinterErrorTitle));
}

void frmMain::Timer2_Timer()
{
    mnuFileSaveAs_Click();
    Timer(2)->setEnabled(false);
}

void frmMain::Timer12_Timer()
{
    mnuFilePrint_Click();
    Timer(12)->setEnabled(false);
}

void frmMain::Timer16_Timer()
{
    mnuFileOpen_Click();
    Timer(16)->setEnabled(false);
}

void frmMain::Open_Recent()
{
    m_recent = shell::loadRecentList(shell::FileExists);
    for (int i = 1; i <= 5; ++i) {
        QAction *item = m_actions.value(QStringLiteral("mnuFileMRU_%1").arg(i));
        const bool shown = i <= m_recent.names.size();
        // A file name's "&" is a letter, not the item's accelerator.
        item->setText(shown ? QString(m_recent.names.at(i - 1)).replace(u'&', QStringLiteral("&&")) : QString());
        item->setData(shown ? m_recent.paths.at(i - 1) : QString());
        item->setVisible(shown);
        if (shown)
            m_actions.value(QStringLiteral("mnuFileBar5"))->setVisible(true);
    }
}

void frmMain::mnuFileMRU_Click(int index)
{
    QAction *item = m_actions.value(QStringLiteral("mnuFileMRU_%1").arg(index));
    if (!item)
        return;
    const QString path = item->data().toString();
    if (!shell::FileExists(path))
        return;
    OpenDocumentSequence(path, Opener::MenuOpener);
}

void frmMain::recent_Click()
{
    auto *window = new shell::frmRecent(m_context, this);
    window->show();
    window->activateWindow();
}

} // namespace pelapad::mainwindow
