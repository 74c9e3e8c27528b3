// frmMain's toolbar buttons for the format, clipboard, font, colour, export-as-text, date and time
// commands, and the button and Edit item states that the active document's selection sets.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace pelapad::mainwindow {

namespace {

// Turns a UTF-16 literal into a QString key for the tables below.
QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// These are the data keys of the buttons that connectToolbarFormatButtons walks. Each key other
// than Cut, Copy and Paste is expected in m_buttons, since its action is used without a check.
constexpr const char16_t *kFormatButtons[] = {
    u"Cut",
    u"Copy",
    u"Paste",
    u"Bold",
    u"Italic",
    u"Underline",
    u"Align Left",
    u"Center",
    u"Align Right",
    u"font",
    u"color",
    u"text",
    u"date",
    u"time",
};

// Built once on first call and shared by every click: the three style keys, each with the style
// m_format toggles.
const QHash<QString, FormatCommands::Style> &formatBarStyles()
{
    static const QHash<QString, FormatCommands::Style> styles
        = { { str(u"Bold"), FormatCommands::Style::Bold },
              { str(u"Italic"), FormatCommands::Style::Italic },
              { str(u"Underline"), FormatCommands::Style::Underline } };
    return styles;
}

// The alignments of the rich-text control: 0 left, 1 right, 2 centre.
const QHash<QString, int> &formatBarAlignments()
{
    // Center maps to 2 and Align Right to 1, so the values do not follow the order of the buttons
    // on the bar.
    static const QHash<QString, int> alignments
        = { { str(u"Align Left"), 0 }, { str(u"Align Right"), 1 }, { str(u"Center"), 2 } };
    return alignments;
}

} // namespace

void frmMain::connectToolbarFormatButtons()
{
    // Comparing through std::u16string_view matches by characters, so the test does not depend on
    // two equal literals sharing one address.
    for (const char16_t *key : kFormatButtons) {
        QAction *button = m_buttons.value(str(key));
        // Clicks reach tbToolBar_FormatButtonClick through the toolbar's one dispatch.
        // The clipboard buttons follow the selection; the others are always there.
        if (key != std::u16string_view(u"Cut") && key != std::u16string_view(u"Copy")
            && key != std::u16string_view(u"Paste"))
            button->setEnabled(true);
    }
    // What was copied can be pasted at once, not only after the caret moves.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (document::frmDocument *doc = ActiveForm())
            doc->rtfText_SelChange();
    });
}

// A key here runs a frmMain handler. This table is looked up before the style and alignment
// tables, so a key here is never handled as either. The text key runs mnuFileSaveAll_Click.
const QHash<QString, void (frmMain::*)()> &frmMain::formatButtonCommands()
{
    static const QHash<QString, void (frmMain::*)()> commands
        = { { QStringLiteral("Cut"), &frmMain::mnuEditCut_Click },
              { QStringLiteral("Copy"), &frmMain::mnuEditCopy_Click },
              { QStringLiteral("Paste"), &frmMain::mnuEditPaste_Click },
              { QStringLiteral("font"), &frmMain::fonttype_Click },
              { QStringLiteral("color"), &frmMain::fontcolor_Click },
              { QStringLiteral("text"), &frmMain::mnuFileSaveAll_Click },
              { QStringLiteral("date"), &frmMain::dateButton_Click },
              { QStringLiteral("time"), &frmMain::timeButton_Click } };
    return commands;
}

void frmMain::tbToolBar_FormatButtonClick(QAction *button)
{
    const QString key = button ? button->data().toString() : QString();
    // A null member pointer from value tests false, so the next table is tried. For example,
    // Center is in neither the commands nor the styles, so align(2) runs and showAlignment shows
    // what it returns. A null button gives an empty key, and nothing happens.
    if (const auto command = formatButtonCommands().value(key))
        (this->*command)();
    // The pressed look is read back from the text, not taken from the click.
    else if (button && formatBarStyles().contains(key))
        button->setChecked(m_format.toggleStyle(formatBarStyles().value(key)));
    else if (formatBarAlignments().contains(key))
        showAlignment(m_format.align(formatBarAlignments().value(key)));
}

// datetimes_Click runs first, then mnuDate_Click with 2. timeButton_Click keeps the same order
// with mnuTime_Click and 1.
void frmMain::dateButton_Click()
{
    datetimes_Click();
    mnuDate_Click(2);
}

void frmMain::timeButton_Click()
{
    datetimes_Click();
    mnuTime_Click(1);
}

// Checks one of the three buttons by the index align returned: 0 left, 1 right and 2 centre. Any
// other value leaves all three unchecked.
void frmMain::showAlignment(int alignment)
{
    m_buttons.value(QStringLiteral("Align Left"))->setChecked(alignment == 0);
    m_buttons.value(QStringLiteral("Center"))->setChecked(alignment == 2);
    m_buttons.value(QStringLiteral("Align Right"))->setChecked(alignment == 1);
}

// The six toggle buttons are always set. The bullet and strikethrough items are set only when the
// state holds a value, so an empty optional keeps their check mark as it was.
void frmMain::showSelectionState(const document::FrameSelectionState &state)
{
    const std::pair<const char16_t *, bool> pressed[]
        = { { u"Bold", state.bold }, { u"Italic", state.italic }, { u"Underline", state.underline },
              { u"Align Left", state.alignLeft }, { u"Center", state.center },
              { u"Align Right", state.alignRight } };
    for (const auto &[key, on] : pressed)
        m_buttons.value(str(key))->setChecked(on);
    if (state.bullet)
        actionOf(menu::bullet).setChecked(*state.bullet);
    if (state.strikeThru)
        actionOf(menu::strike1).setChecked(*state.strikeThru);
    showClipboardState(state);
    setUndoState(state.canUndo, state.canRedo);
}

// Copy and Cut, as buttons and as the three copy items, follow canCopy. The Paste button and item
// follow canPaste, while pastetext has its own flag.
void frmMain::showClipboardState(const document::FrameSelectionState &state)
{
    for (const char16_t *key : { u"Copy", u"Cut" })
        m_buttons.value(str(key))->setEnabled(state.canCopy);
    for (const menu::Name name : { menu::mnuEditCopy, menu::mnuEditCut, menu::copytext })
        actionOf(name).setEnabled(state.canCopy);
    m_buttons.value(QStringLiteral("Paste"))->setEnabled(state.canPaste);
    actionOf(menu::mnuEditPaste).setEnabled(state.canPaste);
    actionOf(menu::pastetext).setEnabled(state.canPasteText);
}

// Only starts timer 10; the work happens in that timer's handler, after this returns.
void frmMain::armFontColor()
{
    Timer(10)->setEnabled(true);
}

} // namespace pelapad::mainwindow
