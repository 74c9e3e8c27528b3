/*
 * Adapts the main window (frmMain) and its document windows to the abstract frame and document
 * interfaces the command classes call. FrameDocument wraps one document window and forwards text,
 * caption and state calls to it. Its arm method defers work by enabling one of the window's own
 * timers. handleOf makes a new handle on each lookup. CommandHost reaches into frmMain's members
 * to create (on first use), show or close the secondary windows, to show and hide bars and to run
 * menu items.
 */
#include "mainwindow/forms/commandhost.h"

#include "document/forms/form2.h"
#include "document/forms/frmdocument.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmcontinue.h"
#include "encodings/forms/frmconvert.h"
#include "encodings/forms/frmrich.h"
#include "encodings/forms/frmsls.h"
#include "mainwindow/forms/dialog.h"
#include "mainwindow/forms/frmfloat.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/ruler/ruler.h"
#include "platform/windows/ownership.h"
#include "print/forms/frmfade.h"
#include "print/forms/frmpreview.h"
#include "shell/forms/frmprogress.h"
#include "web/forms/exportprogress.h"
#include "web/forms/frmhtml.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

namespace pelapad::mainwindow {

namespace {

// A document window's parent is its MDI sub-window; a null window, or a parent that is not a
// QMdiSubWindow, gives nullptr.
QMdiSubWindow *subWindowOf(document::frmDocument *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// Progress for the mail commands: the progress form is shown on construction, placed over the
// frame when there is one, and lasts as long as this object.
class ProgressWindow : public MailCommands::Progress
{
public:
    ProgressWindow(platform::AppContext &context, const QString &text)
        : m_window(context)
    {
        m_window.setText(text);
        platform::placeWhenShown(&m_window, context.frame ? context.frame->frameWidget() : nullptr);
        m_window.show();
    }
    void setValue(int percent) override { m_window.setValue(percent); }

private:
    shell::frmProgress m_window;
};

} // namespace

// --- the document handle ----------------------------------------------------------------------

FrameDocument::FrameDocument(document::frmDocument *window)
    : m_window(window)
{ }

FrameDocument::~FrameDocument() = default;

document::frmDocument *FrameDocument::window() const
{
    return m_window;
}

bool FrameDocument::alive() const
{
    // Callers check this after commands that may close the window, as floatBarClick does after
    // Paste, Redo or Undo.
    return !m_window.isNull();
}

richtext::RichTextModel &FrameDocument::text()
{
    // The reference is to the model of the window's rich text box, so it is usable only while the
    // window exists.
    return *m_window->rtfText()->model();
}

QString FrameDocument::caption() const
{
    return m_window->Caption();
}

void FrameDocument::setCaption(const QString &caption)
{
    m_window->setCaption(caption);
}

void FrameDocument::setModifiedState(document::ModifiedState state)
{
    m_window->setModifiedState(state);
}

void FrameDocument::markFilled()
{
    m_window->markFilled();
}

void FrameDocument::setSuppressFlag(bool on)
{
    m_window->setSuppressFlag(on);
}

void FrameDocument::arm(Step step)
{
    platform::FormTimer *timer = nullptr;
    QString tag;
    // Each step only enables one of the window's timers; the step's work happens whenever that
    // timer runs, not in this call.
    switch (step) {
    case Step::Settle:
        timer = m_window->Timer7();
        break;
    case Step::ToggleWrap:
        timer = m_window->Timer8();
        break;
    case Step::RecordChange:
        timer = m_window->Timer9();
        break;
    case Step::RefreshPage:
        timer = m_window->Timer10();
        break;
    case Step::SavePicture:
        timer = m_window->Timer2();
        break;
    case Step::Undo:
        timer = m_window->Timer4();
        break;
    case Step::Redo:
        timer = m_window->Timer5();
        break;
    case Step::QuickList:
        timer = m_window->Timer1();
        break;
    // RefreshFormat shares Timer8 with ToggleWrap, and RelatedList shares Timer1 with QuickList;
    // the tag "1" is what tells each pair apart.
    case Step::RefreshFormat:
        timer = m_window->Timer8();
        tag = QStringLiteral("1");
        break;
    case Step::RelatedList:
        timer = m_window->Timer1();
        tag = QStringLiteral("1");
        break;
    case Step::Saved:
        // Saved also puts kFileSaved into Label1 before its timer starts.
        m_window->Label1()->setText(QString::fromUtf16(kFileSaved));
        timer = m_window->Timer3();
        break;
    }
    // Untagged steps leave the timer's tag as it was.
    if (!tag.isNull())
        timer->setTag(tag);
    timer->setEnabled(true);
}

void FrameDocument::focusText()
{
    m_window->rtfText()->setFocus();
}

std::shared_ptr<void> FrameDocument::holdPainting()
{
    // The lock lasts as long as the returned pointer or any copy of it; the void type means
    // callers can only hold it.
    return std::make_shared<richtext::PaintLock>(m_window.data());
}

void FrameDocument::close()
{
    // The document window itself is not closed directly; its sub-window is.
    if (QMdiSubWindow *sub = subWindowOf(m_window))
        sub->close();
}

void FrameDocument::discard()
{
    // The close is marked as agreed before the sub-window closes, so the window sees it as already
    // agreed.
    m_window->setCloseAgreed(true);
    close();
}

void FrameDocument::keyDown(int keyCode)
{
    // The key is sent as if pressed with no modifier.
    int shift = 0;
    m_window->Form_KeyDown(keyCode, shift);
}

void FrameDocument::saveScreenShot(const QString &path)
{
    m_window->CtlScreenShot(m_window->rtfText(), path, m_window->Picture1());
}

DocumentRef handleOf(document::frmDocument *window)
{
    // Every call makes a new handle, even for the same window; a null window gives an empty
    // DocumentRef.
    return window ? std::make_shared<FrameDocument>(window) : nullptr;
}

// --- the frame ----------------------------------------------------------------------------------

platform::DialogPresenter &CommandHost::presenter()
{
    return *m_main.m_presenter;
}

DocumentRef CommandHost::activeDocument()
{
    return handleOf(m_main.ActiveForm());
}

DocumentRef CommandHost::newDocument()
{
    return handleOf(m_main.LoadNewDoc());
}

platform::FormTimer &CommandHost::timer(int number)
{
    return *m_main.Timer(number);
}

QString CommandHost::commonDialogFilter() const
{
    return m_main.m_dlgCommonDialogFilter;
}

void CommandHost::setCommonDialogFilter(const QString &filter)
{
    m_main.m_dlgCommonDialogFilter = filter;
}

void CommandHost::showDocument(DocumentHandle &doc)
{
    // The static_cast relies on doc having come from handleOf, as do the handles from
    // activeDocument and newDocument.
    QMdiSubWindow *sub = subWindowOf(static_cast<FrameDocument &>(doc).window());
    // setActiveSubWindow is skipped when the window has no sub-window or is already active.
    if (sub && m_main.m_mdi->activeSubWindow() != sub)
        m_main.m_mdi->setActiveSubWindow(sub);
}

print::PreviewSurface &CommandHost::previewSurface()
{
    return *m_main.frmPreviewForm();
}

void CommandHost::showGradientWindow()
{
    // One gradient window: the command shows it again on the selection of now.
    if (m_main.m_frmFade)
        m_main.m_frmFade->takeActiveSelection();
    else
        m_main.m_frmFade
            = new print::frmFade(*m_main.m_presenter, [this] { return m_main.ActiveForm(); });
    // bringUp runs whether the window was just made or already existed.
    bringUp(m_main.m_frmFade.data(), &m_main);
}

void CommandHost::showRichConverter(const QByteArray &rtf)
{
    encodings::frmRich *rich = m_main.frmRichForm();
    platform::placeWhenShown(rich, &m_main);
    rich->show();
    rich->raise();
    // A running conversion is reading its source.
    if (!rich->converting())
        rich->Rtf1()->setTextRTF(rtf);
}

void CommandHost::startRichConversion()
{
    if (encodings::frmRich *rich = m_main.m_frmRich) {
        // An empty tag before enabling Timer1 starts the conversion; nothing happens when the rich
        // window was never created.
        rich->Timer1()->setTag(QString());
        rich->Timer1()->setEnabled(true);
    }
}

QByteArray CommandHost::richConversion()
{
    // Empty when the rich window does not exist.
    return m_main.m_frmRich ? m_main.m_frmRich->Rtf1()->textRTF() : QByteArray();
}

void CommandHost::closeRichConverter()
{
    if (m_main.m_frmRich)
        m_main.m_frmRich->close();
}

void CommandHost::showTextConverter(const QString &text)
{
    encodings::frmContinue *dialog = m_main.conversionWindows().continueForm();
    bringUp(dialog, &m_main);
    dialog->setText1(text);
}

void CommandHost::presetAppleText()
{
    if (encodings::frmContinue *dialog = m_main.conversionWindows().loadedContinue()) {
        // Presets only a dialog that is already loaded; none is created here.
        dialog->Combo1()->setCurrentIndex(1);
        dialog->Check1()->setChecked(true);
    }
}

std::optional<ConversionCommands::Converted> CommandHost::convertedText(bool firstBox)
{
    encodings::frmConvert *convert
        = m_main.m_conversionWindows ? m_main.m_conversionWindows->loadedConvert() : nullptr;
    if (!convert)
        return std::nullopt;
    const QPlainTextEdit *box = firstBox ? convert->Text1() : convert->Text2();
    // Reads the chosen box through the form's static helpers; nullopt when no convert window is
    // loaded.
    return ConversionCommands::Converted { encodings::frmConvert::boxFace(box),
        encodings::frmConvert::boxText(box) };
}

void CommandHost::closeTextConverter()
{
    if (m_main.m_conversionWindows && m_main.m_conversionWindows->loadedConvert())
        m_main.m_conversionWindows->loadedConvert()->close();
}

void CommandHost::showSls(const QString &text)
{
    encodings::frmSLS *sls = m_main.conversionWindows().slsForm();
    platform::openWindow(sls, &m_main);
    sls->setText2(text);
}

void CommandHost::startSls(ConversionCommands::Sls run, const QString &file)
{
    using Sls = ConversionCommands::Sls;
    // Maps the first three values one to one; any value other than those three becomes
    // DumlorToKandy.
    const encodings::SlsRun slsRun = run == Sls::SlsToKandy ? encodings::SlsRun::SlsToKandy
        : run == Sls::KandyToSls                            ? encodings::SlsRun::KandyToSls
        : run == Sls::KandyToDumlor                         ? encodings::SlsRun::KandyToDumlor
                                                            : encodings::SlsRun::DumlorToKandy;
    m_main.conversionWindows().slsForm()->start(slsRun, file);
}

std::unique_ptr<web::HtmlExportProgress> CommandHost::exportProgress()
{
    return std::make_unique<web::FrameExportProgress>(
        m_main.m_context, &m_main, m_main.lockSetter());
}

void CommandHost::showWebPageOptions()
{
    // Created once. The callbacks read the active document's text when called, giving an empty
    // string when there is no document, and pass the chosen options to shtml2_Click.
    if (!m_main.m_frmHTML) {
        web::frmHTML::Frame frame {
            [this] {
                return m_main.ActiveForm() ? m_main.ActiveForm()->rtfText()->text() : QString();
            },
            m_main.lockSetter(),
            [this](bool embedFonts, int viewMode, bool direct) {
                m_main.shtml2_Click(embedFonts, viewMode, direct);
            },
        };
        m_main.m_frmHTML
            = new web::frmHTML(std::move(frame), m_main.m_context, *m_main.m_presenter);
    }
    bringUp(m_main.m_frmHTML.data(), &m_main);
}

std::unique_ptr<MailCommands::Progress> CommandHost::showProgress(const QString &text)
{
    return std::make_unique<ProgressWindow>(m_main.m_context, text);
}

void CommandHost::showFindWindow(const QString &findText)
{
    // Created on first use and kept; each call shows the window again with the new find text.
    if (!m_main.m_dialog)
        m_main.m_dialog = new Dialog(m_main.m_context);
    m_main.m_dialog->showWithFindText(findText);
}

void CommandHost::showCharacterWindow()
{
    if (!m_main.m_form2) {
        // Not a child of the frame, so that it stays usable while the frame is locked; it goes
        // with the frame all the same.
        m_main.m_form2
            = new document::Form2([this] { return m_main.ActiveForm(); }, *m_main.m_presenter);
        QObject::connect(
            &m_main, &QObject::destroyed, m_main.m_form2.data(), &QObject::deleteLater);
    }
    bringUp(m_main.m_form2.data(), &m_main);
}

void CommandHost::showBookmarkWindow()
{
    m_main.showBookmarkWindow();
}

void CommandHost::setMenuItemTag(menu::Name name, const QString &tag)
{
    m_main.setMenuItemTag(name, tag);
}

void CommandHost::showBar(ViewCommands::Bar bar, bool shown)
{
    switch (bar) {
    case ViewCommands::Bar::Toolbar:
        m_main.m_toolBar->setVisible(shown);
        break;
    case ViewCommands::Bar::StatusBar:
        m_main.statusBar()->setVisible(shown);
        break;
    case ViewCommands::Bar::SideRuler:
        // The ruler goes with the dock that holds it.
        m_main.m_multiRuler->parentWidget()->setVisible(shown);
        break;
    case ViewCommands::Bar::FloatBar:
        m_main.loadFloatBar()->setVisible(shown);
        break;
    }
}

bool CommandHost::acceptsInput() const
{
    // Input is accepted only when the frame's enabled lock and the widget's own enabled state both
    // allow it.
    return m_main.m_enabledLock.enabled() && m_main.isEnabled();
}

bool CommandHost::menuItemEnabled(menu::Name name) const
{
    return m_main.menuItemEnabled(name);
}

void CommandHost::runMenuCommand(menu::Name name)
{
    m_main.runMenuCommand(name);
}

bool CommandHost::closeFrame()
{
    // Returns QWidget::close's result, which is false when the close event is ignored.
    return m_main.close();
}

} // namespace pelapad::mainwindow
