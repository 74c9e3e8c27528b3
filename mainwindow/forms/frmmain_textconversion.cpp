// The main window's plain-text conversion commands: the Convert Fonts dialog (F8), the SLS and
// Dumlor imports and exports, the Apple-text import, and the windows of the Tools menu that
// work on Sinhala faces (typing console, font tables, font chooser).

#include "document/forms/frmdocument.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmconsole.h"
#include "encodings/forms/frmcontinue.h"
#include "encodings/forms/frmconvert.h"
#include "encodings/forms/frmfont.h"
#include "encodings/forms/frmsls.h"
#include "encodings/forms/frmtables.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "shell/core/fileprocs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>

namespace pelapad::mainwindow {

namespace {

QString slsInformation()
{
    // This notice is shown before every SLS or Dumlor import (indexes 1 and 2).
    return QStringLiteral(
        "Converting SLS and Dumlor to Kandy is not full proof,\r\n\r\n"
        "While you are able to view the original documents correctly the converted\r\n"
        "text may have slight varations and some characters may not be visible.\r\n\r\n"
        "This is due to the type of fonts Dumlor and SinhalaSLS are, they are not\r\n"
        "full True Type Fonts and have problems specially under Windows XP.\r\n\r\n"
        "You can type using Dumlor fonts inside Pelapad, but you\r\n"
        "cannot use SinhalaSLS since it is not supported.\r\n\r\n"
        "If you need to publish your documents to the web using Dumlor fonts (not a good idea,\r\n"
        "since it has problems in character alignment on web pages.) type your documents\r\n"
        "using Kandy and export them to Dumlor text, But again I reccommend using\r\n"
        "Kandy type fonts publish your documents to the web.");
}

QString title()
{
    // The program title is stored as UTF-16 and is converted here for message-box captions.
    return QString::fromUtf16(platform::kProgramTitle);
}

} // namespace

void frmMain::connectConversionCommands()
{
    // The helper finds an action by its string name, enables it and connects it. A name with no
    // action is skipped silently, whereas actionOf would end the program.
    const auto on = [this](const QString &name, auto handler) {
        QAction *action = m_actions.value(name);
        if (!action)
            return;
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    on(QStringLiteral("convert"), [this] { convert_Click(); });
    on(QStringLiteral("appletext"), [this] { appletext_Click(); });
    // For example, "mnu_import_SLS_3" is connected to mnu_import_SLS_Click(3).
    for (int i = 1; i <= 4; ++i)
        on(QStringLiteral("mnu_import_SLS_%1").arg(i), [this, i] { mnu_import_SLS_Click(i); });
    on(QStringLiteral("SinhalaFonts"), [this] { SinhalaFonts_Click(); });
    on(QStringLiteral("fonttable"), [this] { fonttable_Click(); });
    on(QStringLiteral("mnuConsole_1"), [this] { mnuConsole_Click(1); });
    on(QStringLiteral("openword"), [this] { openword_Click(); });
    on(QStringLiteral("open_msword"), [this] { open_msword_Click(); });
    on(QStringLiteral("saveWord"), [this] { saveWord_Click(); });
    on(QStringLiteral("open_text"), [this] { open_text_Click(); });
    on(QStringLiteral("astext"), [this] { astext_Click(); });
    on(QStringLiteral("asrtf"), [this] { asrtf_Click(); });
    on(QStringLiteral("using_keywords"), [this] { using_keywords_Click(); });
    on(QStringLiteral("mnu_keywords"), [this] { mnu_keywords_Click(); });
    // The convert button and the Open drop-down entry whose data is "a8" are enabled only if they
    // exist.
    if (QAction *button = m_buttons.value(QStringLiteral("convert")))
        button->setEnabled(true);
    if (QAction *button = m_buttons.value(QStringLiteral("Open"))) {
        for (QAction *item : button->menu()->actions()) {
            if (item->data().toString() == u"a8")
                item->setEnabled(true);
        }
    }
}

encodings::ConversionWindows &frmMain::conversionWindows()
{
    // The windows are built on the first call. Their host locks through m_enabledLock and gets its
    // rule document through ruleDocument(Opener::SlsConversion).
    if (!m_conversionWindows) {
        encodings::DocumentHost host;
        host.dialogs = m_presenter;
        host.mainLock = &m_enabledLock;
        host.activeDocument = [this] { return ActiveForm(); };
        host.newDocument = [this] { return LoadNewDoc(); };
        host.ruleDocument = [this] { return ruleDocument(Opener::SlsConversion); };
        host.installedFaces = m_services.installedFaces;
        host.timer5 = Timer(5);
        host.timer13 = Timer(13);
        m_conversionWindows = std::make_unique<encodings::ConversionWindows>(std::move(host));
    }
    return *m_conversionWindows;
}

// The active document is reused unless opensInNewWindow asks for a new one. With no active
// document, its text counts as empty. The result is null when there is no active document and no
// new window is opened.
document::frmDocument *frmMain::ruleDocument(Opener opener)
{
    document::frmDocument *doc = ActiveForm();
    OpenTarget target;
    target.hasActiveDocument = doc != nullptr;
    target.activeTextEmpty = doc ? doc->rtfText()->isEmpty() : true;
    target.separateSetting = platform::readSetting(platform::keys::OpenNewWindowSeparate, separateWindowDefault(opener));
    if (opensInNewWindow(target, opener))
        doc = LoadNewDoc();
    return doc;
}

void frmMain::convert_Click()
{
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        doc = LoadNewDoc();
    if (!doc)
        return;
    richtext::RichTextBox *box = doc->rtfText();
    // The selection is converted if there is one; with selLength 0, the whole text is used.
    const QString text = box->selLength() != 0 ? box->selText() : box->text();
    encodings::frmContinue *dialog = conversionWindows().continueForm();
    // The dialog is shown and activated first, and the text is set afterwards.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->setText1(text);
}

void frmMain::appletext_Click()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf");
    const auto answer = m_presenter->showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    // The QPointer becomes null if the document is deleted while it is being opened.
    QPointer<document::frmDocument> doc
        = openIntoDocument(answer->fileName, Opener::MenuOpener, [](document::frmDocument *into) {
              into->rtfText()->setFontName(QStringLiteral("MenduvakApple"));
              into->rtfText()->setSelFontName(QStringLiteral("MenduvakApple"));
          });
    // An empty document stops here, and the conversion dialog is not opened.
    if (!doc || doc->rtfText()->isEmpty())
        return;
    doc->setCaption(QStringLiteral("New Sinhala Document (Original Text File)"));
    convert_Click();
    // loadedContinue returns only a dialog that already exists. Here it is the one convert_Click
    // has just shown, and it is preset to combo entry 1 with Check1 ticked.
    if (encodings::frmContinue *dialog = conversionWindows().loadedContinue()) {
        dialog->Combo1()->setCurrentIndex(1);
        dialog->Check1()->setChecked(true);
    }
}

void frmMain::mnu_import_SLS_Click(int index)
{
    // Indexes 1 and 2 import a file and indexes 3 and 4 export one; any other index does nothing.
    if (index == 1 || index == 2) {
        m_presenter->msgBox(slsInformation(), platform::MsgButtons::OKOnly, platform::MsgIcon::Information, title());
        platform::FileRequest request;
        request.title = QStringLiteral("Open");
        request.filter = QStringLiteral("Text Files (*.txt)|*.txt");
        const auto answer = m_presenter->showOpen(request);
        if (!answer || answer->fileName.isEmpty())
            return;
        const QString name = answer->fileName;
        // The target document is chosen before the SLS window reads the file.
        QPointer<document::frmDocument> doc = ruleDocument(Opener::MenuOpener);
        encodings::frmSLS *sls = conversionWindows().slsForm();
        sls->show();
        // The SLS window's RichTextBox1 is only used to read the file into Text2, and it is
        // cleared afterwards.
        sls->RichTextBox1()->loadFile(name);
        sls->setText2(sls->RichTextBox1()->text());
        sls->RichTextBox1()->setText(QString());
        if (!doc)
            return;
        // Index 1 (SLS) uses LKSinhala_NM, and index 2 (Dumlor) uses dumlorwriter.
        const QString face = index == 1 ? QStringLiteral("LKSinhala_NM") : QStringLiteral("dumlorwriter");
        {
            // The paint lock covers only this block, so it is released before the emptiness check
            // and the start of the conversion.
            richtext::PaintLock lock(doc);
            richtext::RichTextBox *box = doc->rtfText();
            box->setFontName(face);
            box->setSelFontName(face);
            // The document is marked as Loading before the file goes in, and Timer7 is enabled
            // after it.
            doc->setModifiedState(document::ModifiedState::Loading);
            box->loadFile(name);
            doc->Timer7()->setEnabled(true);
        }
        if (doc->rtfText()->isEmpty())
            return;
        doc->setCaption(QStringLiteral("New Sinhala Document (Original Text File)"));
        // The conversion starts only for a document that is not empty, running SlsToKandy for
        // index 1 or DumlorToKandy for index 2.
        sls->start(index == 1 ? encodings::SlsRun::SlsToKandy : encodings::SlsRun::DumlorToKandy);
        return;
    }
    if (index != 3 && index != 4)
        return;
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt");
    const auto answer = m_presenter->showSave(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    const QString name = answer->fileName;
    // A file that cannot be written is refused with a message before any conversion starts.
    if (!shell::IsFileWritable(name)) {
        m_presenter->msgBox(name + QStringLiteral("\r\nIs Read Only ! Please Select Another File To Save !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
        return;
    }
    // The active document is read again after the dialogs, since it may have closed or changed
    // while they were open.
    doc = ActiveForm();
    if (!doc)
        return;
    encodings::frmSLS *sls = conversionWindows().slsForm();
    sls->show();
    sls->setText2(doc->rtfText()->text());
    // Index 3 writes SLS text and index 4 writes Dumlor text to the chosen path.
    sls->start(index == 3 ? encodings::SlsRun::KandyToSls : encodings::SlsRun::KandyToDumlor, name);
}

void frmMain::Timer5_Timer()
{
    // The timer is switched off first, so it fires only once per enable, even when the method
    // returns early.
    Timer(5)->setEnabled(false);
    encodings::frmConvert *convert = m_conversionWindows ? m_conversionWindows->loadedConvert() : nullptr;
    if (!convert)
        return;
    // A tag of "1" takes the face and text from Text1; any other tag takes them from Text2.
    const QPlainTextEdit *box = Timer(5)->Tag() == u"1" ? convert->Text1() : convert->Text2();
    const QString face = encodings::frmConvert::boxFace(box);
    const QString text = encodings::frmConvert::boxText(box);
    if (QPointer<document::frmDocument> doc = LoadNewDoc()) {
        richtext::PaintLock lock(doc);
        doc->rtfText()->setFontName(face);
        doc->setModifiedState(document::ModifiedState::Loading);
        doc->rtfText()->setText(text);
        // The whole text is selected so every character gets the face, and then the caret is
        // collapsed to the start.
        doc->rtfText()->select(0, doc->rtfText()->textLength());
        doc->rtfText()->setSelFontName(face);
        doc->rtfText()->select(0, 0);
        doc->setCaption(QStringLiteral("New Sinhala Document (Converted)"));
        doc->Timer7()->setEnabled(true);
        // Converted text is in no file yet: closing the window asks.
        doc->markFilled();
    }
    // The convert window is looked up again before it is closed, because it may already be gone.
    if (m_conversionWindows && m_conversionWindows->loadedConvert())
        m_conversionWindows->loadedConvert()->close();
}

void frmMain::Timer17_Timer()
{
    // The timer is switched off before the file dialog opens. Otherwise, since the dialog runs its
    // own event loop, the timer could fire again while it is open.
    Timer(17)->setEnabled(false);
    appletext_Click();
}

void frmMain::SinhalaFonts_Click()
{
    // fontForm returns the existing chooser or creates one, which is then shown, raised and
    // activated.
    encodings::frmFont *chooser = conversionWindows().fontForm();
    chooser->show();
    chooser->raise();
    chooser->activateWindow();
}

void frmMain::fonttable_Click()
{
    encodings::frmTables *tables = conversionWindows().tablesForm();
    tables->show();
    tables->raise();
    tables->activateWindow();
}

void frmMain::mnuConsole_Click(int index)
{
    // Only console item 1 opens a window.
    if (index != 1)
        return;
    encodings::frmConsole *console = conversionWindows().consoleForm();
    console->show();
    console->raise();
    console->activateWindow();
}

} // namespace pelapad::mainwindow
