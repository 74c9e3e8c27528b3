// frmMain's Edit menu (clipboard, selection, format) and Insert menu (dates, times, links, colour
// effects). The work is done by the command classes in core/ on the active document's text.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/core/editcommands.h"
#include "mainwindow/core/formatcommands.h"
#include "mainwindow/core/insertcommands.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace pelapad::mainwindow {

namespace {

using document::frmDocument;
using richtext::RichTextModel;

RichTextModel *textOf(frmDocument *doc)
{
    return doc ? doc->rtfText()->model() : nullptr;
}

// Asks the document to show the selection's format again.
void refreshFormat(frmDocument *doc)
{
    doc->Timer8()->setTag(QStringLiteral("1"));
    doc->Timer8()->setEnabled(true);
}

void insertLinkInto(
    platform::DialogPresenter &presenter, frmDocument *doc, InsertCommands::Link link)
{
    if (!doc)
        return;
    const QString answer
        = presenter.inputBox(InsertCommands::linkRequest(link)).value_or(QString());
    if (!InsertCommands::linkAccepted(link, answer))
        return;
    richtext::PaintLock lock(doc);
    InsertCommands::insertLink(
        *textOf(doc), link, answer, [doc](bool on) { doc->setSuppressFlag(on); });
    refreshFormat(doc);
}

} // namespace

void frmMain::connectEditCommands()
{
    auto on = [this](const QString &name, auto handler) {
        QAction *item = m_actions.value(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, handler);
    };
    const std::pair<const char16_t *, void (frmMain::*)()> plain[] = {
        { u"select_all", &frmMain::select_all_Click },
        { u"mnuEditCut", &frmMain::mnuEditCut_Click },
        { u"mnuEditCopy", &frmMain::mnuEditCopy_Click },
        { u"mnuEditPaste", &frmMain::mnuEditPaste_Click },
        { u"copytext", &frmMain::copytext_Click },
        { u"pastetext", &frmMain::pastetext_Click },
        { u"right1", &frmMain::right1_Click },
        { u"left1", &frmMain::left1_Click },
        { u"moveup", &frmMain::moveup_Click },
        { u"movedown", &frmMain::movedown_Click },
        { u"normal", &frmMain::normal_Click },
        { u"bullet", &frmMain::bullet_Click },
        { u"strike1", &frmMain::strike1_Click },
        { u"fonttype", &frmMain::fonttype_Click },
        { u"fontcolor", &frmMain::fontcolor_Click },
        { u"fdsfdsfdsfds", &frmMain::fdsfdsfdsfds_Click },
        { u"tsfdsafds", &frmMain::tsfdsafds_Click },
        { u"bigger", &frmMain::bigger_Click },
        { u"smaller", &frmMain::smaller_Click },
        { u"rainbow", &frmMain::rainbow_Click },
        { u"datetime", &frmMain::datetime_Click },
        { u"email_link", &frmMain::email_link_Click },
        { u"mnu_web_link", &frmMain::mnu_web_link_Click },
    };
    for (const auto &entry : plain) {
        const auto handler = entry.second;
        on(QString::fromUtf16(entry.first), [this, handler] { (this->*handler)(); });
    }
    for (int i = 1; i <= 3; ++i) {
        on(QStringLiteral("mnu_kandynew_%1").arg(i), [this, i] { mnu_kandynew_Click(i); });
        on(QStringLiteral("mnu_kandynew3_%1").arg(i), [this, i] { mnu_kandynew3_Click(i); });
    }
    for (int i = 1; i <= 2; ++i)
        on(QStringLiteral("mnu_kandynew2_%1").arg(i), [this, i] { mnu_kandynew2_Click(i); });
    for (int i = 0; i <= 2; ++i) {
        on(QStringLiteral("mnuDate_%1").arg(i), [this, i] { mnuDate_Click(i); });
        on(QStringLiteral("mnuTime_%1").arg(i), [this, i] { mnuTime_Click(i); });
    }
    // Their check marks follow the command, not the click.
    for (const char16_t *name : { u"bullet", u"strike1" })
        m_actions.value(QString::fromUtf16(name))->setCheckable(true);
    connect(m_menus.value(QStringLiteral("datetimes")), &QMenu::aboutToShow, this,
        &frmMain::datetimes_Click);
    // The document's font-type label and colour list ask for the dialogs through these.
    onTimer(8, &frmMain::Timer8_Timer);
    onTimer(10, &frmMain::Timer10_Timer);
}

void frmMain::Timer8_Timer()
{
    fonttype_Click();
    Timer(8)->setEnabled(false);
}

void frmMain::Timer10_Timer()
{
    fontcolor_Click();
    Timer(10)->setEnabled(false);
}

// --- clipboard and selection -------------------------------------------------------------------

void frmMain::select_all_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    richtext::PaintLock lock(doc);
    // The document's control with the focus, normally its text; a control without text to
    // select is left as it is.
    QWidget *control = doc->focusWidget();
    if (!control)
        EditCommands::selectAll(*textOf(doc));
    else if (auto *box = qobject_cast<richtext::RichTextBox *>(control))
        EditCommands::selectAll(*box->model());
    else if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void frmMain::mnuEditCut_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        EditCommands::cut(*text);
}

void frmMain::mnuEditCopy_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        EditCommands::copy(*text);
}

void frmMain::mnuEditPaste_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    richtext::PaintLock lock(doc);
    EditCommands::paste(*textOf(doc));
}

void frmMain::copytext_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        EditCommands::copyText(*text);
}

void frmMain::pastetext_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    richtext::PaintLock lock(doc);
    EditCommands::pasteText(*textOf(doc));
}

// --- paragraph and character format --------------------------------------------------------------

void frmMain::right1_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    doc->rtfText()->setFocus();
    const auto result = FormatCommands::moreRight(*textOf(doc));
    if (result == FormatCommands::StepResult::Beep)
        m_services.commands.beep();
    else if (result == FormatCommands::StepResult::Changed)
        refreshFormat(doc);
}

void frmMain::left1_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    doc->rtfText()->setFocus();
    const auto result = FormatCommands::moreLeft(*textOf(doc));
    if (result == FormatCommands::StepResult::Beep)
        m_services.commands.beep();
    else if (result == FormatCommands::StepResult::Changed)
        refreshFormat(doc);
}

void frmMain::moveup_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        FormatCommands::superscript(*text);
}

void frmMain::movedown_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        FormatCommands::subscript(*text);
}

void frmMain::normal_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        FormatCommands::normal(*text);
}

void frmMain::bullet_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        m_actions.value(QStringLiteral("bullet"))->setChecked(FormatCommands::toggleBullet(*text));
}

void frmMain::strike1_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        m_actions.value(QStringLiteral("strike1"))
            ->setChecked(FormatCommands::toggleStrikeThru(*text));
}

void frmMain::mnu_kandynew_Click(int index)
{
    if (frmDocument *doc = ActiveForm()) {
        FormatCommands::setFace(*textOf(doc), FormatCommands::fontTypeFace(1, index));
        refreshFormat(doc);
    }
}

void frmMain::mnu_kandynew2_Click(int index)
{
    if (frmDocument *doc = ActiveForm()) {
        FormatCommands::setFace(*textOf(doc), FormatCommands::fontTypeFace(2, index));
        refreshFormat(doc);
    }
}

void frmMain::mnu_kandynew3_Click(int index)
{
    if (frmDocument *doc = ActiveForm()) {
        FormatCommands::setFace(*textOf(doc), FormatCommands::fontTypeFace(3, index));
        refreshFormat(doc);
    }
}

void frmMain::Command2_Click()
{
    RichTextModel *text = textOf(ActiveForm());
    if (!text)
        return;
    if (m_command2Tag.isEmpty()) {
        const auto font = m_presenter->showFont(FormatCommands::fontDialogPreset(*text));
        if (font)
            FormatCommands::applyFontDialog(*text, *font);
        return;
    }
    // A cancelled colour dialog leaves the request standing.
    const auto color = m_presenter->showColor(text->selColor().value_or(0));
    if (!color)
        return;
    text->setSelColor(*color);
    m_command2Tag.clear();
}

void frmMain::fonttype_Click()
{
    m_command2Tag.clear();
    Command2_Click();
}

void frmMain::tsfdsafds_Click()
{
    fonttype_Click();
}

void frmMain::fontcolor_Click()
{
    m_command2Tag = QStringLiteral("1");
    Command2_Click();
}

void frmMain::fdsfdsfdsfds_Click()
{
    fontcolor_Click();
}

void frmMain::Label2_Click()
{
    if (frmDocument *doc = ActiveForm()) {
        FormatCommands::bigger(*textOf(doc));
        refreshFormat(doc);
    }
}

void frmMain::Label3_Click()
{
    if (frmDocument *doc = ActiveForm()) {
        FormatCommands::smaller(*textOf(doc));
        refreshFormat(doc);
    }
}

void frmMain::bigger_Click()
{
    Label2_Click();
}

void frmMain::smaller_Click()
{
    Label3_Click();
}

void frmMain::rainbow_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    if (doc->rtfText()->selLength() == 0) {
        m_presenter->msgBox(FormatCommands::selectFirstMessage(), platform::MsgButtons::OKOnly,
            platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
        return;
    }
    // One edit, unseen while it runs, recorded afterwards as one undo step.
    richtext::PaintLock lock(doc);
    doc->setSuppressFlag(true);
    FormatCommands::rainbow(*textOf(doc), m_services.commands.random);
    doc->setSuppressFlag(false);
    doc->Timer9()->setEnabled(true);
}

// --- dates, times and links
// -----------------------------------------------------------------------

void frmMain::datetimes_Click()
{
    const auto captions = InsertCommands::dateTimeCaptions(m_services.commands.now(), m_services.commands.locale);
    for (int i = 0; i < 3; ++i) {
        m_actions.value(QStringLiteral("mnuDate_%1").arg(i))
            ->setText(captions.dates[std::size_t(i)]);
        m_actions.value(QStringLiteral("mnuTime_%1").arg(i))
            ->setText(captions.times[std::size_t(i)]);
    }
}

void frmMain::mnuDate_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    if (RichTextModel *text = textOf(ActiveForm()))
        InsertCommands::insertInTahoma(
            *text, m_actions.value(QStringLiteral("mnuDate_%1").arg(index))->text());
}

void frmMain::mnuTime_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    if (RichTextModel *text = textOf(ActiveForm()))
        InsertCommands::insertInTahoma(
            *text, m_actions.value(QStringLiteral("mnuTime_%1").arg(index))->text());
}

void frmMain::datetime_Click()
{
    if (RichTextModel *text = textOf(ActiveForm()))
        InsertCommands::insertInTahoma(*text,
            m_actions.value(QStringLiteral("mnuDate_2"))->text() + u' '
                + m_actions.value(QStringLiteral("mnuTime_1"))->text());
}

void frmMain::email_link_Click()
{
    insertLinkInto(*m_presenter, ActiveForm(), InsertCommands::Link::Email);
}

void frmMain::mnu_web_link_Click()
{
    insertLinkInto(*m_presenter, ActiveForm(), InsertCommands::Link::Web);
}

} // namespace pelapad::mainwindow
