// frmMain's Edit menu (undo, clipboard, selection, format) and Insert menu (dates, times, links,
// colour effects): forwards to the edit, format and insert command groups.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace pelapad::mainwindow {

namespace {

// Select All in a control without rich text; false for one it does not apply to.
bool selectAllIn(QWidget *control)
{
    // A line edit always has its whole text selected and the call reports true.
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->selectAll();
        return true;
    }
    // A combo box counts as handled even when it has no line edit and nothing gets selected; any
    // other control makes the pointer convert to false.
    auto *combo = qobject_cast<QComboBox *>(control);
    if (combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    return combo;
}

} // namespace

// The aboutToShow hook on the date-and-time submenu rewrites its captions just before it opens, so
// the texts that mnuDate_Click and mnuTime_Click insert are the ones shown at that moment.
void frmMain::connectEditCommands()
{
    connectItems({ { menu::select_all, &frmMain::select_all_Click },
        { menu::mnuEditCut, &frmMain::mnuEditCut_Click },
        { menu::mnuEditCopy, &frmMain::mnuEditCopy_Click },
        { menu::mnuEditPaste, &frmMain::mnuEditPaste_Click },
        { menu::copytext, &frmMain::copytext_Click },
        { menu::pastetext, &frmMain::pastetext_Click } });
    connectFormatItems();
    connectIndexedEditItems();
    connect(&menuOf(menu::datetimes), &QMenu::aboutToShow, this, &frmMain::datetimes_Click);
}

// The format and insert items of the Edit menu.
void frmMain::connectFormatItems()
{
    connectItems({ { menu::right1, &frmMain::right1_Click }, { menu::left1, &frmMain::left1_Click },
        { menu::moveup, &frmMain::moveup_Click }, { menu::movedown, &frmMain::movedown_Click },
        { menu::normal, &frmMain::normal_Click }, { menu::bullet, &frmMain::bullet_Click },
        { menu::strike1, &frmMain::strike1_Click }, { menu::fonttype, &frmMain::fonttype_Click },
        { menu::fontcolor, &frmMain::fontcolor_Click },
        { menu::fdsfdsfdsfds, &frmMain::fdsfdsfdsfds_Click },
        { menu::tsfdsafds, &frmMain::tsfdsafds_Click }, { menu::bigger, &frmMain::bigger_Click },
        { menu::smaller, &frmMain::smaller_Click }, { menu::rainbow, &frmMain::rainbow_Click },
        { menu::datetime, &frmMain::datetime_Click },
        { menu::email_link, &frmMain::email_link_Click },
        { menu::mnu_web_link, &frmMain::mnu_web_link_Click } });
    // Their check marks follow the command, not the click.
    for (const menu::Name name : { menu::bullet, menu::strike1 })
        actionOf(name).setCheckable(true);
}

// The Font Type items and the date and time formats, by their index.
void frmMain::connectIndexedEditItems()
{
    // The Font Type submenus hold items 1 to 3, 1 to 2 and 1 to 3. The date and time items are
    // numbered 0 to 2, which matches the loop in datetimes_Click and the index checks in
    // mnuDate_Click and mnuTime_Click.
    for (int i = 1; i <= 3; ++i) {
        connectIndexed(menu::item(menu::mnu_kandynew, i), i, &frmMain::mnu_kandynew_Click);
        connectIndexed(menu::item(menu::mnu_kandynew3, i), i, &frmMain::mnu_kandynew3_Click);
    }
    for (int i = 1; i <= 2; ++i)
        connectIndexed(menu::item(menu::mnu_kandynew2, i), i, &frmMain::mnu_kandynew2_Click);
    for (int i = 0; i <= 2; ++i) {
        connectIndexed(menu::item(menu::mnuDate, i), i, &frmMain::mnuDate_Click);
        connectIndexed(menu::item(menu::mnuTime, i), i, &frmMain::mnuTime_Click);
    }
}

// The document's font-type label and colour list ask for the dialogs through these.
void frmMain::Timer8_Timer()
{
    // The timer shows the dialog once and is then switched off, so each time it is enabled it
    // fires a single time.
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
    document::frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    // The lock is held until the method returns, so the selection is repainted once.
    richtext::PaintLock lock(doc);
    // The document's control with the focus, normally its text; a control without text to
    // select is left as it is.
    QWidget *control = doc->focusWidget();
    auto *box = qobject_cast<richtext::RichTextBox *>(control);
    // With no focused control, or with a rich text box in focus, Select All goes to a rich text
    // model: the focused box, or the document's rtfText when nothing has focus. Other controls go
    // to selectAllIn.
    if (!control || box)
        EditCommands::selectAll(*(box ? box : doc->rtfText())->model());
    else
        selectAllIn(control);
}

void frmMain::mnuEditCut_Click()
{
    m_edit.cut();
}

void frmMain::mnuEditCopy_Click()
{
    m_edit.copy();
}

void frmMain::mnuEditPaste_Click()
{
    m_edit.paste();
}

void frmMain::copytext_Click()
{
    m_edit.copyText();
}

void frmMain::pastetext_Click()
{
    m_edit.pasteText();
}

// --- paragraph and character format --------------------------------------------------------------

void frmMain::right1_Click()
{
    m_format.indentRight();
}

void frmMain::left1_Click()
{
    m_format.indentLeft();
}

void frmMain::moveup_Click()
{
    m_format.superscript();
}

void frmMain::movedown_Click()
{
    m_format.subscript();
}

void frmMain::normal_Click()
{
    m_format.normal();
}

void frmMain::bullet_Click()
{
    // An empty result leaves the check mark as it is; otherwise the mark takes the state that
    // toggleBullet returns.
    if (const auto checked = m_format.toggleBullet())
        actionOf(menu::bullet).setChecked(*checked);
}

void frmMain::strike1_Click()
{
    if (const auto checked = m_format.toggleStrikeThru())
        actionOf(menu::strike1).setChecked(*checked);
}

void frmMain::mnu_kandynew_Click(int index)
{
    // The first argument names the submenu (1, 2 or 3), so item 2 of one Font Type submenu is told
    // apart from item 2 of another.
    m_format.fontType(1, index);
}

void frmMain::mnu_kandynew2_Click(int index)
{
    m_format.fontType(2, index);
}

void frmMain::mnu_kandynew3_Click(int index)
{
    m_format.fontType(3, index);
}

void frmMain::Command2_Click()
{
    m_format.Command2();
}

void frmMain::fonttype_Click()
{
    m_format.fontDialog();
}

// This item is a second entry point to the font dialog.
void frmMain::tsfdsafds_Click()
{
    fonttype_Click();
}

void frmMain::fontcolor_Click()
{
    m_format.colorDialog();
}

void frmMain::fdsfdsfdsfds_Click()
{
    fontcolor_Click();
}

void frmMain::Label2_Click()
{
    m_format.bigger();
}

void frmMain::Label3_Click()
{
    m_format.smaller();
}

// Bigger and Smaller reach the format commands through the Label2 and Label3 handlers.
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
    m_format.rainbow();
}

// --- dates, times and links ----------------------------------------------------------------------

void frmMain::datetimes_Click()
{
    // A single now() reading feeds every caption, so the date items and the time items describe
    // the same moment. The loop reads entries 0 to 2 of each caption array.
    const auto captions
        = InsertCommands::dateTimeCaptions(m_services.commands.now(), m_services.commands.locale);
    for (int i = 0; i < 3; ++i) {
        actionOf(menu::item(menu::mnuDate, i)).setText(captions.dates[std::size_t(i)]);
        actionOf(menu::item(menu::mnuTime, i)).setText(captions.times[std::size_t(i)]);
    }
}

void frmMain::mnuDate_Click(int index)
{
    // The text inserted is the item's caption as datetimes_Click last set it, not a freshly
    // formatted date.
    if (index >= 0 && index <= 2)
        m_insert.insertText(actionOf(menu::item(menu::mnuDate, index)).text());
}

void frmMain::mnuTime_Click(int index)
{
    if (index >= 0 && index <= 2)
        m_insert.insertText(actionOf(menu::item(menu::mnuTime, index)).text());
}

void frmMain::datetime_Click()
{
    // The combined entry joins the captions of date item 2 and time item 1 with one space between
    // them.
    m_insert.insertText(actionOf(menu::mnuDate_2).text() + u' ' + actionOf(menu::mnuTime_1).text());
}

void frmMain::email_link_Click()
{
    m_insert.insertLink(InsertCommands::Link::Email);
}

void frmMain::mnu_web_link_Click()
{
    m_insert.insertLink(InsertCommands::Link::Web);
}

} // namespace pelapad::mainwindow
