/*
 * Builds and runs the Search and Replace tool window for the active document. The constructor lays
 * out every control in twips converted to pixels, wires the buttons and hides two line edits that
 * relay text into the combo boxes. Loading happens on the first show and only when a document is
 * active: the boxes get their last texts from the frame's Timer6 and Timer7 tags and their
 * histories from storage. Find, Replace and Replace All go through m_commands, whose search start
 * is reset whenever the find text changes. Closing stores both histories and unloads, so the next
 * show loads again.
 */
#include "mainwindow/forms/dialog.h"

#include "document/forms/frmdocument.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/units/twips.h"
#include "platform/windows/fittotext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace pelapad::mainwindow {

namespace {

// Pending events run about this often during Replace All.
constexpr qint64 kEventsEveryMs = 30;

} // namespace

// A parentless tool window that stays on top of others and keeps a fixed size.
Dialog::Dialog(platform::AppContext &context)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Search and Replace"));
    const double dpi = logicalDpiX();
    // Converts twips to pixels at this widget's logical DPI; at 96 dpi, 4680 twips (3.25 inches)
    // comes to about 312 pixels.
    const auto px = [dpi](int twips) { return platform::twipsToPixelsRounded(twips, dpi); };
    const auto place = [&px](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    const QFont tahoma(QStringLiteral("Tahoma"), 8);
    setFixedSize(px(4680), px(2520));

    m_frame3 = new QGroupBox(QStringLiteral("Search And Replace"), this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    m_frame3->setFont(tahoma);
    place(m_frame3, 80, 80, 3135, 2320);
    auto *label1 = new QLabel(QStringLiteral("Find..."), m_frame3);
    label1->setObjectName(QStringLiteral("Label1"));
    place(label1, 195, 280, 2415, 255);
    m_cboFind = new QComboBox(m_frame3);
    m_cboFind->setObjectName(QStringLiteral("cboFind"));
    m_cboFind->setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the list; entries come only
    // from addTo and the stored history.
    m_cboFind->setInsertPolicy(QComboBox::NoInsert);
    place(m_cboFind, 200, 530, 2415, 315);
    auto *label2 = new QLabel(QStringLiteral("Replace..."), m_frame3);
    label2->setObjectName(QStringLiteral("Label2"));
    place(label2, 200, 960, 2415, 255);
    m_cboReplace = new QComboBox(m_frame3);
    m_cboReplace->setObjectName(QStringLiteral("cboReplace"));
    m_cboReplace->setEditable(true);
    m_cboReplace->setInsertPolicy(QComboBox::NoInsert);
    place(m_cboReplace, 200, 1200, 2415, 315);
    m_chCase = new QCheckBox(QStringLiteral("Match Case"), m_frame3);
    m_chCase->setObjectName(QStringLiteral("ChCase"));
    place(m_chCase, 200, 1680, 1215, 255);
    m_chWord = new QCheckBox(QStringLiteral("Whole word"), m_frame3);
    m_chWord->setObjectName(QStringLiteral("ChWord"));
    place(m_chWord, 200, 1920, 1215, 255);
    // Two ".." buttons: index 0 copies the document's selection into the find box, index 1 into
    // the replace box.
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(QStringLiteral(".."), m_frame3);
        button->setObjectName(QStringLiteral("cmdSelection_%1").arg(i));
        button->setToolTip(QStringLiteral("Get selected text"));
        button->setFont(QApplication::font());
        button->setAutoDefault(false);
        place(button, 2760, i == 0 ? 600 : 1275, 255, 315);
        // i is captured by value, so each button passes its own index.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSelection_Click(i); });
        m_cmdSelection[i] = button;
    }
    const auto button = [&](const char16_t *name, const char16_t *caption, int top, int height) {
        auto *b = new QPushButton(QString::fromUtf16(caption), this);
        b->setObjectName(QString::fromUtf16(name));
        b->setFont(tahoma);
        // Enter does not search: no button is the default.
        b->setAutoDefault(false);
        place(b, 3360, top, 1215, height);
        return b;
    };
    m_cmdFindNext = button(u"cmdFindNext", u"&Find Next", 120, 400);
    m_cmdReplace = button(u"cmdReplace", u"&Replace", 720, 400);
    m_cmdReplaceAll = button(u"cmdReplaceAll", u"Replace &All", 1200, 400);
    m_cmdCancel = button(u"cmdCancel", u"&Cancel", 2040, 360);
    // The three action buttons start disabled; cboFind_Change enables them once the find text
    // holds non-blank characters, and only Replace is disabled again in this file.
    for (QPushButton *b : { m_cmdFindNext, m_cmdReplace, m_cmdReplaceAll })
        b->setEnabled(false);
    platform::reflowToText(this);

    // The relays, out of sight: what code puts into them goes into the boxes' edit fields.
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *relay : { m_text1, m_text2 }) {
        // Placed below the window's bottom edge, disabled and hidden, so the relays never show or
        // take focus.
        relay->setGeometry(0, height() + 10, 10, 10);
        relay->setEnabled(false);
        relay->hide();
    }
    // Setting Text1 both fills the find box and runs cboFind_Change, so the search start resets;
    // Text2 only fills the replace box.
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_cboFind->setEditText(text);
        cboFind_Change();
    });
    connect(m_text2, &QLineEdit::textChanged, this,
        [this](const QString &text) { m_cboReplace->setEditText(text); });
    // Typing is a change of the find text; choosing from the drop-down list is not.
    connect(m_cboFind->lineEdit(), &QLineEdit::textEdited, this, [this] { cboFind_Change(); });
    connect(m_cmdFindNext, &QPushButton::clicked, this, &Dialog::cmdFindNext_Click);
    connect(m_cmdReplace, &QPushButton::clicked, this, &Dialog::cmdReplace_Click);
    connect(m_cmdReplaceAll, &QPushButton::clicked, this, &Dialog::cmdReplaceAll_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &Dialog::cmdCancel_Click);
    // The window previews its keys: Escape closes it wherever the focus is.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Fires while focus is in this window or any of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    setTabOrder(m_cboFind, m_cmdFindNext);
    setTabOrder(m_cmdFindNext, m_cmdReplace);
    setTabOrder(m_cmdReplace, m_cmdReplaceAll);
    setTabOrder(m_cmdReplaceAll, m_cmdCancel);
    setTabOrder(m_cmdCancel, m_cboReplace);
    setTabOrder(m_cboReplace, m_chCase);
    setTabOrder(m_chCase, m_chWord);
}

Dialog::~Dialog() = default;

// The window is loaded and centred on the primary screen only the first time; with no active
// document Form_Load leaves it unloaded and nothing is shown.
void Dialog::showWithFindText(const QString &text)
{
    if (!m_loaded) {
        Form_Load();
        if (!m_loaded)
            return;
        if (const QScreen *screen = QApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    // The relay only reports a change; the same text again must fill the box too.
    m_text1->blockSignals(true);
    m_text1->clear();
    m_text1->blockSignals(false);
    m_text1->setText(text);
    m_cboFind->lineEdit()->setCursorPosition(0);
    m_cboFind->setFocus();
}

// Does nothing without an active document, and m_loaded stays false.
void Dialog::Form_Load()
{
    document::frmDocument *doc = m_context.activeDocument();
    if (!doc)
        return;
    m_loaded = true;
    m_cboFind->clear();
    m_cboReplace->clear();
    // The frame keeps the last find text in Timer6's Tag and the replace text in Timer7's.
    m_text1->setText(m_context.frame->commandTimer(6).Tag());
    m_text2->setText(m_context.frame->commandTimer(7).Tag());
    // Runs again after addItems, because adding the first items to an empty editable box selects
    // item 0 and replaces the edit text.
    m_cboFind->setEditText(m_text1->text());
    m_cboReplace->setEditText(m_text2->text());
    QPalette palette = m_cboFind->palette();
    // Both boxes take the document's background colour.
    palette.setColor(QPalette::Base, doc->rtfText()->model()->backQColor());
    m_cboFind->setPalette(palette);
    m_cboReplace->setPalette(palette);
    const QStringList finds = readHistory(true);
    const QStringList replaces = readHistory(false);
    m_cboFind->addItems(finds);
    m_cboReplace->addItems(replaces);
    m_cboFind->setEditText(m_text1->text());
    m_cboReplace->setEditText(m_text2->text());
    m_cboFind->lineEdit()->setCursorPosition(0);
    m_cboFind->lineEdit()->deselect();
}

// Never disables the buttons, and always resets SearchStart to 0, whether or not the text is
// blank.
void Dialog::cboFind_Change()
{
    if (!m_cboFind->currentText().trimmed().isEmpty()) {
        m_cmdFindNext->setEnabled(true);
        m_cmdReplace->setEnabled(true);
        m_cmdReplaceAll->setEnabled(true);
    }
    m_commands.SearchStart = 0;
}

// Keeps the checkbox states in members, then combines them into the flags findOptions builds.
int Dialog::options()
{
    m_wholeWord = m_chWord->isChecked();
    m_matchCase = m_chCase->isChecked();
    return findOptions(m_wholeWord, m_matchCase);
}

namespace {

// addToHistory gets the current entries and decides whether text is added; when it is, the edit
// text is put back, since adding an item can replace it.
void addTo(QComboBox *box, const QString &text)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    if (addToHistory(entries, text)) {
        const QString edit = box->currentText();
        box->addItem(text);
        box->setEditText(edit);
    }
}

} // namespace

void Dialog::message(const QString &text)
{
    // Without a dialogs service the message is dropped silently.
    if (m_context.dialogs)
        platform::WindowDialogs(*m_context.dialogs, this)
            .msgBox(text, platform::MsgButtons::OKOnly, platform::MsgIcon::None,
                QString::fromUtf16(platform::kProgramTitle));
}

// The find may have given the document focus; this makes the dialog the active window again.
void Dialog::giveFocusBack()
{
    activateWindow();
}

void Dialog::cmdFindNext_Click()
{
    const QString what = m_cboFind->currentText();
    QPointer<document::frmDocument> doc = m_context.activeDocument();
    // With every document closed, nothing changes.
    if (what.isEmpty() || !doc)
        return;
    // Form_Load reads this tag back as the find text on the next load.
    m_context.frame->commandTimer(6).setTag(what);
    const int flags = options();
    addTo(m_cboFind, what);
    FindCommands::Outcome outcome;
    {
        // Painting of the frame is held until the block ends, and focus moves to the document
        // inside the lock on a hit, so the selection shows.
        richtext::PaintLock lock(m_context.frame->frameWidget());
        outcome = m_commands.findNext(*doc->rtfText()->model(), what, flags);
        if (outcome == FindCommands::Outcome::Hit)
            doc->rtfText()->setFocus();
    }
    // An outcome other than Hit or NotFound leaves the Replace button as it was.
    if (outcome == FindCommands::Outcome::NotFound) {
        m_cmdReplace->setEnabled(false);
        message(textNotFoundMessage());
    } else if (outcome == FindCommands::Outcome::Hit) {
        m_cmdReplace->setEnabled(true);
    }
    giveFocusBack();
}

void Dialog::cmdReplace_Click()
{
    const QString what = m_cboFind->currentText();
    if (what.isEmpty())
        return;
    const QString with = m_cboReplace->currentText();
    // A QPointer, because the nested find may end with the document destroyed; the check after
    // that find relies on it turning null.
    QPointer<document::frmDocument> doc = m_context.activeDocument();
    if (!doc)
        return;
    richtext::RichTextBox *box = doc->rtfText();
    // The comparison is exact, case included: a selection equal to the find text is replaced at
    // once, otherwise Find Next runs first and the new selection is replaced if it now equals the
    // find text.
    if (box->selText() == what) {
        box->setSelText(with);
    } else {
        cmdFindNext_Click();
        if (doc && doc->rtfText()->selText() == what)
            doc->rtfText()->setSelText(with);
    }
    addTo(m_cboFind, what);
    addTo(m_cboReplace, with);
    giveFocusBack();
}

void Dialog::cmdReplaceAll_Click()
{
    const QString what = m_cboFind->currentText();
    // processEvents inside the run can deliver another click; the running flag turns that click
    // away.
    if (what.isEmpty() || m_replaceAllRunning)
        return;
    const QString with = m_cboReplace->currentText();
    QPointer<document::frmDocument> doc = m_context.activeDocument();
    if (!doc)
        return;
    // The dialog itself may be destroyed while pending events run, so self is checked before any
    // member is touched afterwards.
    QPointer<Dialog> self(this);
    doc->setSuppressFlag(true);
    FindCommands::ReplaceAllResult result;
    {
        richtext::PaintLock lock(doc);
        m_replaceAllRunning = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int flags = options();
        addTo(m_cboFind, what);
        addTo(m_cboReplace, with);
        // The run starts from the top of the document.
        doc->rtfText()->setSelStart(0);
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        // Called by replaceAll as it goes: it runs pending events at most about every 30 ms (a 200
        // ms run pumps about six times) and answers DocumentGone if the document or dialog is
        // destroyed, Stop after Cancel, else Go.
        result = m_commands.replaceAll(*doc->rtfText()->model(), what, with, flags, [&] {
            if (sinceEvents.elapsed() >= kEventsEveryMs) {
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
            if (!doc || !self)
                return FindCommands::Pace::DocumentGone;
            return m_cancelRequested ? FindCommands::Pace::Stop : FindCommands::Pace::Go;
        });
        QApplication::restoreOverrideCursor();
    }
    if (!self)
        return;
    // Both flags are cleared once the run ends, however it ended.
    m_cancelRequested = false;
    m_replaceAllRunning = false;
    if (result.documentGone || !doc)
        return;
    // With no replacement, the not-found message shows and then the count message with 0 follows
    // it.
    if (result.count == 0) {
        m_cmdReplace->setEnabled(false);
        message(replaceAllNotFoundMessage());
    }
    // Collapses the selection to the start of the text.
    doc->rtfText()->select(0, 0);
    doc->setSuppressFlag(false);
    // Pending events may close the document, hence the check on doc before Timer9 is enabled.
    QCoreApplication::processEvents();
    if (doc)
        doc->Timer9()->setEnabled(true);
    message(itemsReplacedMessage(result.count));
}

// Index 0 fills the find box and resets the search via cboFind_Change; any other index fills the
// replace box.
void Dialog::cmdSelection_Click(int index)
{
    document::frmDocument *doc = m_context.activeDocument();
    if (!doc)
        return;
    const QString text = doc->rtfText()->selText();
    if (index == 0) {
        m_cboFind->setEditText(text);
        cboFind_Change();
    } else {
        m_cboReplace->setEditText(text);
    }
}

// During Replace All, Cancel only sets the request, which the next progress callback answers with
// Stop; otherwise it closes the window.
void Dialog::cmdCancel_Click()
{
    if (m_replaceAllRunning) {
        m_cancelRequested = true;
        m_replaceAllRunning = false;
        return;
    }
    close();
}

void Dialog::keyPressEvent(QKeyEvent *event)
{
    // Escape also closes here when the key reaches the window itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The close is always accepted.
void Dialog::closeEvent(QCloseEvent *event)
{
    // A run of Replace All ends here: nothing further is replaced.
    if (m_replaceAllRunning)
        m_cancelRequested = true;
    Form_QueryUnload();
    // Marking the window unloaded makes the next showWithFindText run Form_Load again.
    m_loaded = false;
    event->accept();
}

// Nothing is stored for a window that never loaded; otherwise every list entry of both boxes is
// stored, in list order.
void Dialog::Form_QueryUnload()
{
    if (!m_loaded)
        return;
    QStringList finds, replaces;
    for (int i = 0; i < m_cboFind->count(); ++i)
        finds << m_cboFind->itemText(i);
    for (int i = 0; i < m_cboReplace->count(); ++i)
        replaces << m_cboReplace->itemText(i);
    storeHistory(true, finds);
    storeHistory(false, replaces);
}

} // namespace pelapad::mainwindow
