// The main window's conversion commands: whole-document conversion and the rich Apple import.

#include "document/forms/frmdocument.h"
#include "encodings/forms/frmrich.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"

#include <QMdiSubWindow>

namespace pelapad::mainwindow {

encodings::frmRich *frmMain::frmRichForm()
{
    if (!m_frmRich)
        m_frmRich = new encodings::frmRich(*m_presenter, m_enabledLock, *Timer(14));
    return m_frmRich;
}

void frmMain::convertrtf_Click()
{
    QByteArray rtf;
    if (document::frmDocument *doc = ActiveForm())
        rtf = doc->rtfText()->textRTF();
    encodings::frmRich *rich = frmRichForm();
    rich->show();
    rich->raise();
    // A running conversion is reading its source.
    if (!rich->converting())
        rich->Rtf1()->setTextRTF(rtf);
}

void frmMain::wordapple_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Word Documents");
    request.filter = QStringLiteral(
        "Word Documents (*.doc,*.rtf)|*.doc;*.rtf|Pelapad Documents (*.pdz)|*.pdz");
    const auto answer = m_presenter->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    const QString name = answer->fileName;
    const QString extension = name.right(4).toLower();
    const bool direct = extension == u".rtf" || extension == u".pdz" || extension == u".txt";

    QPointer<document::frmDocument> doc = ActiveForm();
    const QString separate = platform::readSetting(
        platform::keys::OpenNewWindowSeparate, separateWindowDefault(Opener::MenuOpener));
    const OpenTarget target { doc != nullptr, doc ? doc->rtfText()->isEmpty() : true, separate };
    const bool newWindow = opensInNewWindow(target, separateWindowDefault(Opener::MenuOpener));
    if (newWindow)
        doc = LoadNewDoc();
    if (!doc)
        return;
    const QString captionBefore = doc->Caption();
    richtext::LoadResult loaded;
    {
        richtext::PaintLock lock(doc);
        doc->setModifiedState(document::ModifiedState::Loading);
        if (direct)
            loaded = doc->rtfText()->loadFile(name);
    }
    if (!direct) {
        // The Word importer reports its own failures.
        OpenWordDocument(name);
        if (!doc)
            return;
        loaded.ok = true;
    }
    if (!loaded.ok) {
        // Reported as File > Open does; nothing is converted.
        reportFailedLoad(doc, newWindow, captionBefore, name, loaded.error);
        return;
    }
    {
        richtext::PaintLock lock(doc);
        doc->Timer7()->setEnabled(true);
        doc->setCaption(QStringLiteral("New Sinhala Document (Original Apple Document)"));
        // The imported text is in no file of Pelapad's yet.
        doc->markFilled();
    }
    convertrtf_Click();
    if (m_frmRich) {
        m_frmRich->Timer1()->setTag(QString());
        m_frmRich->Timer1()->setEnabled(true);
    }
}

void frmMain::Timer14_Timer()
{
    const QByteArray rtf = m_frmRich ? m_frmRich->Rtf1()->textRTF() : QByteArray();
    if (QPointer<document::frmDocument> doc = LoadNewDoc()) {
        richtext::PaintLock lock(doc);
        doc->rtfText()->setTextRTF(rtf);
        doc->Timer7()->setEnabled(true);
        doc->setCaption(QStringLiteral("New Sinhala Document (Converted)"));
        doc->markFilled();
    }
    if (m_frmRich)
        m_frmRich->close();
    Timer(14)->setEnabled(false);
}

} // namespace pelapad::mainwindow
