/*
 * An MDI document window: a format bar, the rich text box, a strip of recent characters and a
 * page-width marker, plus eleven one-shot timers the frame arms to run commands later. Loading
 * happens once, from the first show, with m_skipChangeFlag set so that filling the text records no
 * undo step; Timer7 then ends the load by resetting the undo history to the loaded text. Each text
 * change goes through m_undo and pushes the undo state to the frame, and undo and redo (Timer4,
 * Timer5) put a stored RTF snapshot back with a matching selection. Closing asks about unsaved
 * work first; once the close is accepted, the timers stop and the frame is told.
 */
#include "document/forms/frmdocument.h"

#include "document/core/bookmarks.h"
#include "document/core/closequestion.h"
#include "document/core/selectionstate.h"
#include "document/forms/frameservices.h"
#include "platform/color/colorref.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/fontfamilies.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/ruler/ruler.h"
#include "platform/settings/settings.h"
#include "platform/text/qtcodec.h"
#include "platform/units/twips.h"
#include "shell/core/charhistory.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace pelapad::document {

namespace {

// The history strip shows at most this many lines from the bookmark file.
constexpr int kHistoryStripMax = 39;

QString programTitle()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

// The colour box lists colours by number once they have no name; it is as wide as the widest
// number (white) in its own font, so none shows cut.
void fitColorBox(QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QFontMetrics metrics(box->font());
    // 0xFFFFFF prints as 16777215, the longest number the box can show.
    const QSize widest(metrics.horizontalAdvance(QString::number(0xFFFFFF)), metrics.height());
    // sizeFromContents adds the combo box's frame and arrow to the text size, giving the smallest
    // width that shows the widest number whole.
    box->setMinimumWidth(
        box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, widest, box).width());
}

} // namespace

frmDocument::frmDocument(FrameServices &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("frmDocument"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The caption starts as the initial caption; setStatusToCaption later copies it into status
    // panel 1.
    setWindowTitle(initialCaption());

    m_command1 = new QPushButton(QStringLiteral("Copy This Text And Run Web Component"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // A bar button: clicking it leaves the focus in the text.
    // A bar button: clicking it leaves the focus where it was.
    m_command1->setFocusPolicy(Qt::NoFocus);
    m_lstFontName = new QComboBox(this);
    m_lstFontName->setObjectName(QStringLiteral("lstFontName"));
    m_lstFontSize = new QComboBox(this);
    m_lstFontSize->setObjectName(QStringLiteral("lstFontSize"));
    m_lstFontColor = new QComboBox(this);
    m_lstFontColor->setObjectName(QStringLiteral("lstFontColor"));
    for (QComboBox *box : { m_lstFontName, m_lstFontSize, m_lstFontColor })
        box->setFont(QFont(QStringLiteral("Tahoma")));
    // Measured after the Tahoma font is set, so the width matches the font the box draws in.
    fitColorBox(m_lstFontColor);
    // The face and size boxes take typed text; the colour box is a list.
    for (QComboBox *box : { m_lstFontName, m_lstFontSize }) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // The face box completes through its own key handler only.
        box->setCompleter(nullptr);
    }
    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setToolTip(QStringLiteral("Font Type and Color"));
    m_label3->setMinimumWidth(25);
    m_shape1 = new QWidget(this);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setAutoFillBackground(true);
    m_shape1->setFixedSize(12, 12);
    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setToolTip(QStringLiteral("Bookmarked Characters "));
    m_label1 = new QLabel(QStringLiteral("Characters : None"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(QFont(QStringLiteral("Tahoma")));

    m_rtfText = new richtext::RichTextBox(this);
    m_rtfText->setObjectName(QStringLiteral("rtfText"));

    m_label5 = new QLabel(QStringLiteral("Recent List:"), this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_list3 = new QListWidget(this);
    m_list3->setObjectName(QStringLiteral("List3"));
    m_list3->setFlow(QListView::LeftToRight);
    // The recent-characters strip is at most two text lines high.
    m_list3->setMaximumHeight(m_list3->fontMetrics().height() * 2);

    m_picture3 = new QWidget(this);
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    m_picture3->setToolTip(QStringLiteral("Normal Width Of a Page"));
    m_picture3->setAutoFillBackground(true);
    m_picture3->setFixedSize(3, 12);
    // Hidden until Form_Resize places it and finds that it fits over the text.
    m_picture3->hide();

    auto *formatBar = new QHBoxLayout;
    formatBar->addWidget(m_command1);
    formatBar->addWidget(m_lstFontName, 2);
    formatBar->addWidget(m_lstFontSize);
    formatBar->addWidget(m_lstFontColor);
    formatBar->addWidget(m_label3);
    formatBar->addWidget(m_shape1);
    formatBar->addWidget(m_command2);
    formatBar->addStretch(1);
    formatBar->addWidget(m_label1);
    auto *strip = new QHBoxLayout;
    strip->addWidget(m_label5);
    strip->addWidget(m_list3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(formatBar);
    layout->addWidget(m_rtfText, 1);
    layout->addLayout(strip);

    // Timer6 is the page-width marker's blink. Timer7 starts enabled, but only from Form_Load,
    // so that it runs once the window is loaded.
    static constexpr std::array<int, 11> intervals = { 1, 1, 1000, 1, 1, 500, 1, 1, 1, 1, 2 };
    // Every timer is created disabled with its interval in milliseconds, Timer1 at index 0; each
    // one is started by the frame or by this window and then stops itself.
    for (int i = 0; i < 11; ++i)
        m_timers[static_cast<std::size_t>(i)]
            = new platform::FormTimer(QStringLiteral("Timer%1").arg(i + 1),
                intervals[static_cast<std::size_t>(i)], false, this);
    connect(Timer3(), &platform::FormTimer::Timer, this, &frmDocument::Timer3_Timer);
    connect(Timer4(), &platform::FormTimer::Timer, this, &frmDocument::Timer4_Timer);
    connect(Timer5(), &platform::FormTimer::Timer, this, &frmDocument::Timer5_Timer);
    connect(Timer6(), &platform::FormTimer::Timer, this, &frmDocument::Timer6_Timer);
    connect(Timer7(), &platform::FormTimer::Timer, this, &frmDocument::Timer7_Timer);
    connect(Timer8(), &platform::FormTimer::Timer, this, &frmDocument::Timer8_Timer);
    connect(Timer9(), &platform::FormTimer::Timer, this, &frmDocument::Timer9_Timer);
    connect(Timer10(), &platform::FormTimer::Timer, this, &frmDocument::Timer10_Timer);
    setUpViewImage();

    connect(m_rtfText, &richtext::RichTextBox::Change, this, &frmDocument::rtfText_Change);
    connect(m_rtfText, &richtext::RichTextBox::SelChange, this, &frmDocument::rtfText_SelChange);
    connect(m_rtfText, &richtext::RichTextBox::GotFocus, this, &frmDocument::rtfText_GotFocus);
    connect(m_rtfText, &richtext::RichTextBox::LostFocus, this, &frmDocument::rtfText_LostFocus);
    connectFormatBoxes();
    // eventFilter turns releases on Picture3 and Label3 into clicks.
    m_picture3->installEventFilter(this);
    // The bookmark bar opens through the frame's deferred command, not directly from this click.
    connect(m_command2, &QPushButton::clicked, this, [this] { m_frame.armBookmarkBar(); });
    connect(m_command1, &QPushButton::clicked, this, &frmDocument::Command1_Click);
    m_label3->installEventFilter(this);

    setupCharacterAssistance();

    // The smallest useful document window: 10245 x 6330 twips.
    setMinimumSize(platform::twipsToPixelsRounded(10245, logicalDpiX()),
        platform::twipsToPixelsRounded(6330, logicalDpiY()));
}

bool frmDocument::eventFilter(QObject *watched, QEvent *event)
{
    // The clicks on Label3 and Picture3 are acted on but not consumed, so the format-box and
    // assistance filters still see the event.
    if (watched == m_label3 && event->type() == QEvent::MouseButtonRelease)
        m_frame.armFontType();
    if (watched == m_picture3 && event->type() == QEvent::MouseButtonRelease)
        Picture3_Click();
    if (formatBoxEvent(watched, event))
        return true;
    if (assistanceEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

frmDocument::~frmDocument() = default;

void frmDocument::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Load();
}

void frmDocument::Form_Load()
{
    // showEvent comes with every show, but the load runs only once.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    // The window deletes itself on close, and processEvents can run a close, so each processEvents
    // is followed by a check that the window still exists.
    QPointer<frmDocument> self(this);
    m_mruler1->hide();
    m_slider1->hide();
    // Stops the changes made while loading from being recorded as user edits.
    m_skipChangeFlag = true;
    QCoreApplication::processEvents();
    if (!self)
        return;

    // The face and size of new text come from the stored settings.
    m_rtfText->setFontName(platform::readSetting(platform::keys::FontType));
    m_rtfText->setFontSize(platform::readSetting(platform::keys::FontSize).toDouble());
    // Its first tick, after this load has returned, resets the undo history to the loaded text.
    Timer7()->setEnabled(true);

    loadHistoryStrip();
    m_list3->setFont(QFont(m_rtfText->fontName(), 10));

    m_lstFontName->addItems(richtext::installedFamilies());
    m_lstFontSize->addItems({ QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"),
        QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36"),
        QStringLiteral("48") });
    m_lstFontColor->addItems(colorBoxRows());
    // An empty selFontName result leaves the face box blank, and the size box keeps its text when
    // there is no single size.
    m_lstFontName->setEditText(m_rtfText->selFontName().value_or(QString()));
    if (const auto size = m_rtfText->selFontSize())
        m_lstFontSize->setEditText(sizeText(*size));
    rtfText_SelChange();

    // New text starts in the system's button-text colour, as 0x00BBGGRR.
    const QColor buttonText = palette().color(QPalette::ButtonText);
    m_rtfText->setSelColor(platform::ColorRef::of(buttonText).value());
    m_mruler1->show();
    m_slider1->show();
    // From here on every change to the text is recorded.
    m_skipChangeFlag = false;
    setStatusToCaption();
    QCoreApplication::processEvents();
    if (!self)
        return;
    // Form_Activate does nothing until this is set, so an activation during loading does not
    // resize or refresh.
    m_formLoaded = true;
    // A new window starts with the caret in its text, not in a format box.
    m_rtfText->setFocus();
}

void frmDocument::loadHistoryStrip()
{
    // The history strip keeps empty lines, as the file has them.
    m_list3->addItems(readBookmarkLines().mid(0, kHistoryStripMax));
}

// Works on a copy of the strip; the strip is rebuilt only when shell::AddToCharHistory changes the
// copy, so an unchanged history keeps the strip and its scroll position.
void frmDocument::AddToCharHistory(const QString &text)
{
    QStringList history;
    history.reserve(m_list3->count());
    for (int i = 0; i < m_list3->count(); ++i)
        history.append(m_list3->item(i)->text());
    const QStringList before = history;
    shell::AddToCharHistory(&history, m_frame.charPanelOn(), text);
    if (history == before)
        return;
    m_list3->clear();
    m_list3->addItems(history);
}

void frmDocument::setStatusToCaption()
{
    // For example, a caption of Document1 shows as "Status : Document1..".
    m_frame.setStatusPanel(1, QStringLiteral("Status : ") + Caption() + QStringLiteral(".."));
}

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDocument::Form_Resize()
{
    // Nothing is laid out while this window or the frame is minimized, or before the text box
    // exists.
    if (isMinimized() || m_frame.frameMinimized() || !m_rtfText)
        return;
    m_pageWidth = m_frame.refreshPageWidth();
    // The page-wrap margin counts from the text's left edge, as the right margin does.
    const int wrapAt = m_pageWidth - PageWrapAllowance;
    m_picture3Tag = QString::number(wrapAt);
    // Wrapping at the window leaves 400 twips free at the right; at a width of 9000 twips the
    // margin is 8600.
    const int windowWrap = m_rtfText->widthTwips() - 400;
    // std::max keeps the margin at least 1 when the box is narrower than 400 twips.
    m_rtfText->setRightMargin(m_pageWrapFlag ? wrapAt : std::max(1, windowWrap));
    // When the margin read back is the window's, the page-wrap flag and the frame's Word Wrap
    // check are cleared.
    if (m_rtfText->rightMargin() == windowWrap) {
        m_pageWrapFlag = false;
        m_frame.setWordWrapChecked(false);
    }
    // An indent at or past the page edge starts the marker blinking.
    if (m_rtfText->selIndent().value_or(0) >= wrapAt)
        Timer6()->setEnabled(true);

    // The marker sits over the text's top edge, where the page would end.
    const QPoint origin = m_rtfText->geometry().topLeft();
    const int x = pageMarkerX(wrapAt);
    m_picture3->move(x, std::max(0, origin.y() - m_picture3->height()));
    // The marker is shown only when all of it lies within the text box's right edge.
    m_picture3->setVisible(x + m_picture3->width() <= m_rtfText->geometry().right());
    m_picture3->raise();
    layoutRuler();
}

int frmDocument::pageMarkerX(int wrapAt) const
{
    // 1440 twips make an inch; at 96 dpi a wrapAt of 11520 twips lands 768 pixels right of the
    // text's left edge.
    return m_rtfText->geometry().left() + platform::twipsToPixelsRounded(wrapAt, logicalDpiX());
}

void frmDocument::Timer6_Timer()
{
    // Each 500 ms tick flips the marker between red and black while the indent stays at or past
    // the page edge; once it moves back, the timer stops and the marker stays black.
    if (m_rtfText->selIndent().value_or(0) < m_pageWidth - PageWrapAllowance) {
        Timer6()->setEnabled(false);
        m_markerRed = false;
    } else {
        m_markerRed = !m_markerRed;
    }
    QPalette palette = m_picture3->palette();
    palette.setColor(QPalette::Window, m_markerRed ? QColor(Qt::red) : QColor(Qt::black));
    m_picture3->setPalette(palette);
}

void frmDocument::Form_Activate()
{
    if (!m_formLoaded)
        return;
    const int wrapAt = m_frame.refreshPageWidth() - PageWrapAllowance;
    if (!m_pageWrapFlag) {
        m_frame.setWordWrapChecked(false);
    } else {
        m_frame.setWordWrapChecked(true);
        // m_picture3Tag holds the wrap position of the last layout; a new page width lays the
        // window out again under a paint lock, so no step of the move is drawn.
        if (m_picture3Tag != QString::number(wrapAt)) {
            richtext::PaintLock lock(this);
            Form_Resize();
        }
    }
    // A page changed in Page Setup moves the marker, also while the text wraps at the window.
    if (m_picture3->x() != pageMarkerX(wrapAt)) {
        richtext::PaintLock lock(this);
        Form_Resize();
    }
    rtfText_SelChange();
    setStatusToCaption();
}

void frmDocument::Form_Deactivate()
{
    richtext::lockWindowUpdate(nullptr);
}

// Keeps a filled document unsaved: Timer7 leaves it Modified, and closing asks whatever the undo
// history says.
void frmDocument::markFilled()
{
    m_modifiedState = document::ModifiedState::Modified;
    m_unsavedFill = true;
}

bool frmDocument::Form_QueryUnload()
{
    // The question is asked only for a Modified document that was filled or whose undo history
    // calls for it.
    const bool unsaved = m_modifiedState == document::ModifiedState::Modified
        && (m_unsavedFill || m_undo.asksOnClose(m_modifiedState));
    if (m_closeAgreed || !unsaved)
        return true;
    platform::MessageRequest question { closeQuestionText(), platform::MsgButtons::YesNoCancel,
        platform::MsgIcon::None, platform::MsgDefault::Button1, closeQuestionTitle(Caption()) };
    question.rightToLeft = true;
    // The right-to-left flag is set on this question only.
    const auto answer = m_frame.presenter().msgBox(question);
    // Yes saves this very document, not whichever is active; closing goes on only once it is saved.
    if (answer == platform::MsgAnswer::Yes)
        return m_frame.saveDocumentAs(*this);
    // No closes without saving; Cancel, or any other answer, keeps the window open.
    return answer == platform::MsgAnswer::No;
}

void frmDocument::closeEvent(QCloseEvent *event)
{
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    // A low-resource warning still waiting is dropped, so none opens for a closed window.
    m_lowResourcePending = false;
    hide();
    m_undo.clear();
    // Stops every timer, so no deferred command runs on a window that is closing.
    for (platform::FormTimer *t : m_timers)
        t->setEnabled(false);
    m_frame.documentClosed();
    event->accept();
    Q_EMIT closed();
}

void frmDocument::rtfText_Change()
{
    // The length and the RTF are passed as callables, so they are read only when recordChange asks
    // for them.
    const auto outcome = m_undo.recordChange([this] { return m_rtfText->textRTFLength(); },
        [this] { return m_rtfText->textRTF(); }, m_modifiedState, m_suppressFlag, m_skipChangeFlag);
    if (outcome.warnLowResources) {
        // A message that opens while the user types takes the keys typed next: it waits until
        // the text loses the focus.
        if (m_rtfText->applyingKey())
            m_lowResourcePending = true;
        else
            warnLowResources();
    }
    // Runs after every change, so the frame's undo and redo buttons always follow the history.
    pushUndoState();
}

void frmDocument::warnLowResources()
{
    m_lowResourcePending = false;
    m_frame.presenter().msgBox(UndoHistory::lowResourcesMessage(), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Critical, programTitle());
}

void frmDocument::pushUndoState()
{
    m_frame.setUndoState(m_undo.canUndo(), m_undo.canRedo());
}

void frmDocument::applyStep(const QByteArray &snapshot)
{
    // The selection is taken before the text is replaced, because the placement is worked out
    // against the old text.
    const int start = m_rtfText->selStart();
    const int length = m_rtfText->selLength();
    // m_richText1 serves only to read the snapshot's plain text, and it is emptied again right
    // after.
    m_richText1.setTextRTF(snapshot);
    const SelectionPlacement place
        = placeAfterStep(m_rtfText->text(), m_richText1.text(), start, length);
    m_richText1.setText(QString());
    m_rtfText->setTextRTF(snapshot);
    // A selection is restored only when the placement has a length; otherwise only the caret is
    // placed.
    if (place.length > 0)
        m_rtfText->select(static_cast<int>(place.start), static_cast<int>(place.length));
    else
        m_rtfText->setSelStart(static_cast<int>(place.start));
}

void frmDocument::Timer4_Timer()
{
    // Disabled first, so that each arming performs a single undo.
    Timer4()->setEnabled(false);
    if (!m_undo.canUndo())
        return;
    richtext::PaintLock lock(this);
    // The restored text must not be recorded as a new change.
    m_skipChangeFlag = true;
    if (const auto snapshot = m_undo.undo())
        applyStep(*snapshot);
    m_skipChangeFlag = false;
    pushUndoState();
    rtfText_SelChange();
}

void frmDocument::Timer5_Timer()
{
    Timer5()->setEnabled(false);
    richtext::PaintLock lock(this);
    m_skipChangeFlag = true;
    // No canRedo check here: redo() yielding nothing leaves the text and the selection unchanged.
    if (const auto snapshot = m_undo.redo()) {
        applyStep(*snapshot);
        rtfText_SelChange();
    }
    m_skipChangeFlag = false;
    pushUndoState();
}

void frmDocument::Timer7_Timer()
{
    m_skipChangeFlag = true;
    // The end of a load; a filled document stays unsaved.
    m_modifiedState
        = m_unsavedFill ? document::ModifiedState::Modified : document::ModifiedState::Clean;
    // reset returns true when the loaded text is too large to keep, and the warning comes only
    // after the skip flag is cleared.
    const bool tooLarge = m_undo.reset(m_rtfText->textRTF());
    m_lowResourcePending = false;
    m_rtfText->textRTFLength(); // measured with the load, not at the first keystroke
    Timer7()->setEnabled(false);
    pushUndoState();
    rtfText_SelChange();
    m_skipChangeFlag = false;
    if (tooLarge)
        warnLowResources();
}

void frmDocument::Timer3_Timer()
{
    Timer3()->setEnabled(false);
    // The count is the number of characters of the plain text, formatting left out.
    m_label1->setText(QStringLiteral("Characters : ") + QString::number(m_rtfText->text().size()));
}

void frmDocument::Timer8_Timer()
{
    // With Tag "1" the selection state is refreshed and the Tag cleared; otherwise the tick acts
    // as a click on the page marker.
    if (Timer8()->Tag() == u"1") {
        rtfText_SelChange();
        Timer8()->setEnabled(false);
        Timer8()->setTag(QString());
    } else {
        Picture3_Click();
        Timer8()->setEnabled(false);
    }
}

void frmDocument::Timer9_Timer()
{
    Timer9()->setEnabled(false);
    // Records the current text as a change once more, as an edit would.
    rtfText_Change();
}

void frmDocument::Timer10_Timer()
{
    Timer10()->setEnabled(false);
    // Runs the activation refresh again, so the marker, the Word Wrap check and the selection
    // state follow any change of page.
    Form_Activate();
}

void frmDocument::Command1_Click()
{
    const QString selected = m_rtfText->selText();
    // The selection is sent when there is one; otherwise the whole plain text is.
    m_frame.showMailComposer(selected.isEmpty() ? m_rtfText->text() : selected);
}

} // namespace pelapad::document
