// frmDocument: the pop-up character lists (the related list and the quick list), the tab strip
// over them and the character history strip.

#include "document/forms/frmdocument.h"

#include "document/core/bookmarks.h"
#include "document/core/relatedlist.h"
#include "document/core/supplementfont.h"
#include "document/forms/frameservices.h"
#include "encodings/core/fontfamily.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/caretcontext.h"
#include "platform/richtext/keypreview.h"
#include "platform/richtext/richtextbox.h"
#include "platform/ruler/ruler.h"
#include "platform/settings/settings.h"
#include "platform/text/qtcodec.h"
#include "platform/units/twips.h"
#include "platform/windows/fittotext.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

namespace pelapad::document {

namespace {

// Builds and drives a pop-up panel under the caret and the character history strip. The panel is a
// Command3 button used as a frame, a two-tab strip, and two lists sharing one spot: List1 holds
// readBookmarks entries and List2 holds entries related to the characters before the caret.
// setupCharacterAssistance must run first. It creates and hides the widgets and wires their
// signals. A Timer1 request, chosen by its Tag, builds one list and ends in showPopup. The tabs
// swap both lists between a normal face and a supplement face, and listPick inserts the chosen
// entry at the selection in the list's face.
constexpr int kListHeight = 1590; // twips
// Width of the panel in twips. placePopup uses Command3's own width instead when that is larger.
constexpr int kPanelWidth = 4575; // twips
// Extra height under the list inside the frame, converted with the vertical DPI.
constexpr int kPanelMargin = 225; // twips
// Point size given to List1 each time the quick list opens.
constexpr int kQuickListPoints = 16;

QString relatedToolTip()
{
    return QStringLiteral("Press Shift + F1 - F12 To Add Characters.");
}

// Only the family list is replaced by the one face; size, weight and style of the widget's current
// font carry over.
void setFontFamily(QWidget *widget, const QString &face)
{
    QFont font = widget->font();
    font.setFamilies({ face });
    widget->setFont(font);
}

} // namespace

// It uses m_rtfText and m_list3 without creating them, so both must exist before this runs. It
// also docks the slider and ruler above the text and moves List3 into the Picture2 frame.
void frmDocument::setupCharacterAssistance()
{
    // Names the widget and hands the same pointer back, so creation and naming fit in one
    // expression. The callers cast the result back to the concrete type.
    const auto named = [](QWidget *widget, const char16_t *name) {
        widget->setObjectName(QString::fromUtf16(name));
        return widget;
    };
    m_command3 = static_cast<QPushButton *>(named(new QPushButton(this), u"Command3"));
    m_command3->setFocusPolicy(Qt::NoFocus);
    m_command4 = static_cast<QPushButton *>(
        named(new QPushButton(QStringLiteral("Check Image"), this), u"Command4"));
    m_command4->hide();
    m_tabStrip1 = static_cast<QTabBar *>(named(new QTabBar(this), u"TabStrip1"));
    m_tabStrip1->setFocusPolicy(Qt::NoFocus);
    // selectedTabKey and selectTab compare the tab data s1 and s2, not the captions.
    const int normal = m_tabStrip1->addTab(QStringLiteral("Norm.."));
    m_tabStrip1->setTabData(normal, QStringLiteral("s1"));
    m_tabStrip1->setTabToolTip(normal, QStringLiteral("Normal Character Set"));
    const int supplement = m_tabStrip1->addTab(QStringLiteral("Supp.."));
    m_tabStrip1->setTabData(supplement, QStringLiteral("s2"));
    m_tabStrip1->setTabToolTip(supplement, QStringLiteral("Supplement Characater Set"));
    const QColor lightGrey(0xE0, 0xE0, 0xE0);
    m_list1 = static_cast<QListWidget *>(named(new QListWidget(this), u"List1"));
    m_list2 = static_cast<QListWidget *>(named(new QListWidget(this), u"List2"));
    for (QListWidget *list : { m_list1, m_list2 }) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, lightGrey);
        list->setPalette(palette);
        // The text keeps the focus while a list is shown; picks come by mouse or hot key.
        list->setFocusPolicy(Qt::ClickFocus);
        // The viewport, not the list, gets the mouse presses, so assistanceEvent filters there.
        list->viewport()->installEventFilter(this);
        // Glyphs of legacy faces reach far below the line (and "_", "`" in others): rows hold them.
        list->setItemDelegate(new platform::InkRowDelegate(list));
    }
    // List2 starts in this fixed face. TabStrip1_Click and buildRelatedList replace it later.
    setFontFamily(m_list2, QStringLiteral("dUderuVud"));
    m_list2->setToolTip(relatedToolTip());
    m_text3 = new QLineEdit(QString(kWijesekaraSigns.toString()), this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->hide();
    for (QWidget *popup :
        std::initializer_list<QWidget *> { m_command3, m_tabStrip1, m_list1, m_list2 })
        popup->hide();

    m_mruler1 = new platform::Ruler(Qt::Horizontal, this);
    m_mruler1->setObjectName(QStringLiteral("mruler1"));
    m_slider1 = new QSlider(Qt::Horizontal, this);
    m_slider1->setObjectName(QStringLiteral("Slider1"));
    // The slider works on its own 0 to 1000 scale. sliderValueOf and indentOfSlider convert
    // between that scale and twips of indent.
    m_slider1->setRange(0, 1000);
    m_slider1->installEventFilter(this);
    // Both are inserted at the text's index, the slider first and then the ruler in front of it,
    // so the order becomes ruler, slider, text. Without a box layout, neither is placed.
    if (auto *outer = qobject_cast<QBoxLayout *>(layout())) {
        const int text = outer->indexOf(m_rtfText);
        outer->insertWidget(text, m_slider1);
        outer->insertWidget(text, m_mruler1);
    }

    // Picture2 frames the history strip.
    m_picture2 = named(new QWidget(this), u"Picture2");
    m_picture2->setMouseTracking(true);
    m_picture2->installEventFilter(this);
    auto *frameLayout = new QHBoxLayout(m_picture2);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    // Searches each nested box layout for List3 and puts Picture2 in its slot with stretch 1.
    // List3 is then added inside the frame.
    for (int i = 0; layout() && i < layout()->count(); ++i) {
        auto *box = qobject_cast<QBoxLayout *>(layout()->itemAt(i)->layout());
        const int at = box ? box->indexOf(m_list3) : -1;
        if (at < 0)
            continue;
        box->removeWidget(m_list3);
        box->insertWidget(at, m_picture2, 1);
    }
    frameLayout->addWidget(m_list3);
    // Tracking on both the list and its viewport sends MouseMove with no button held, which
    // List3_MouseMove needs in order to follow the pointer.
    m_list3->setMouseTracking(true);
    m_list3->viewport()->setMouseTracking(true);
    m_list3->viewport()->installEventFilter(this);

    connect(Timer1(), &platform::FormTimer::Timer, this, &frmDocument::Timer1_Timer);
    connect(Timer11(), &platform::FormTimer::Timer, this, &frmDocument::Timer11_Timer);
    connect(m_tabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // Row -1 means no entry is current, so nothing is picked.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    connect(m_list2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List2_Click();
    });
    connect(m_command3, &QPushButton::clicked, this, &frmDocument::Command3_Click);
    // showIndent raises m_settingSlider while it moves the slider to match the text, so that move
    // does not write an indent back.
    connect(m_slider1, &QSlider::valueChanged, this, [this] {
        if (!m_settingSlider)
            Slider1_Scroll();
    });

    // Keys pass previewKeyDown before they reach their receiver. keyCode and shift are passed by
    // reference, so the handler can change them.
    auto *preview = new richtext::KeyPreview(this);
    connect(
        preview, &richtext::KeyPreview::KeyDown, this, [this, preview](int &keyCode, int &shift) {
            previewKeyDown(keyCode, shift, preview->receiver());
        });
    connect(m_rtfText, &richtext::RichTextBox::KeyDown, this, &frmDocument::rtfText_KeyDown);
    connect(m_rtfText, &richtext::RichTextBox::KeyPress, this, &frmDocument::rtfText_KeyPress);
    connect(m_rtfText, &richtext::RichTextBox::KeyUp, this, &frmDocument::rtfText_KeyUp);
    connect(m_rtfText, &richtext::RichTextBox::MouseDown, this, &frmDocument::rtfText_MouseDown);
    connect(m_rtfText, &richtext::RichTextBox::MouseUp, this, &frmDocument::rtfText_MouseUp);
    connect(m_rtfText, &richtext::RichTextBox::Click, this, &frmDocument::rtfText_Click);
    // The text box asks claimsKey whether the form takes a key combination for itself.
    m_rtfText->setKeyClaim([this](int keyCode, int shift) { return claimsKey(keyCode, shift); });
}

// Every branch returns false, so each event still reaches its widget after the handler runs.
bool frmDocument::assistanceEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_list1->viewport() || watched == m_list2->viewport()) {
        auto *list = watched == m_list1->viewport() ? m_list1 : m_list2;
        // A press on the entry already chosen picks it again; another entry comes through
        // the change of the current row.
        if (type == QEvent::MouseButtonPress) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            const int row = list->row(list->itemAt(at));
            // currentRowChanged does not fire when the row stays the same. A press on the current
            // row therefore calls the click handler here, and a press on another row is left to
            // that signal.
            if (row >= 0 && row == list->currentRow())
                list == m_list1 ? List1_Click() : List2_Click();
        } else if (type == QEvent::MouseButtonRelease) {
            // Release adds the current entry's first character to the history, whichever path
            // picked it.
            list == m_list1 ? List1_MouseUp() : List2_MouseUp();
        }
        return false;
    }
    if (watched == m_list3->viewport()) {
        if (type == QEvent::MouseMove)
            List3_MouseMove();
        else if (type == QEvent::MouseButtonRelease)
            List3_MouseUp();
        return false;
    }
    if (watched == m_picture2 && type == QEvent::MouseMove) {
        Picture2_MouseMove();
        return false;
    }
    // Key and mouse release commit the slider position as an indent, alongside the valueChanged
    // path.
    if (watched == m_slider1) {
        if (type == QEvent::KeyRelease)
            Slider1_KeyUp();
        else if (type == QEvent::MouseButtonRelease)
            Slider1_MouseUp();
    }
    return false;
}

platform::FileRequest frmDocument::cd4()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Save Picture");
    // The filter is pipe-separated pairs of description and pattern.
    request.filter = QStringLiteral("BMP Files (*.bmp)|*.bmp|jpg Files (*.jpg)|*.jpg");
    return request;
}

QString frmDocument::selectedTabKey() const
{
    // With no tab current, currentIndex is -1 and the data is empty, so the key comes back as an
    // empty string.
    return m_tabStrip1->tabData(m_tabStrip1->currentIndex()).toString();
}

void frmDocument::selectTab(const QString &key)
{
    // Any key other than s2 selects the first tab.
    const int index = key == u"s2" ? 1 : 0;
    // Setting the current index to itself emits no currentChanged, so the handler is called
    // directly to refresh the list faces.
    if (m_tabStrip1->currentIndex() == index)
        TabStrip1_Click(); // selecting the tab again runs its handler all the same
    else
        m_tabStrip1->setCurrentIndex(index);
}

// Returns the entries of the font-name box in order. companionFace looks for a supplement face
// among them.
QStringList frmDocument::screenFonts() const
{
    QStringList faces;
    faces.reserve(m_lstFontName->count());
    for (int i = 0; i < m_lstFontName->count(); ++i)
        faces.append(m_lstFontName->itemText(i));
    return faces;
}

void frmDocument::hidePopups()
{
    for (QWidget *popup :
        std::initializer_list<QWidget *> { m_list1, m_list2, m_command3, m_tabStrip1 })
        popup->hide();
}

void frmDocument::Command3_Click()
{
    m_list1->hide();
    m_command3->hide();
    m_tabStrip1->hide();
}

void frmDocument::rtfText_Click()
{
    hidePopups();
}

void frmDocument::placePopup()
{
    // Twips become pixels at the form's logical DPI. At 96 DPI, 1590 twips give 1590*96/1440 = 106
    // px of list, 4575 twips give 305 px of width and 225 twips give 15 px of margin.
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const int listHeight = platform::twipsToPixelsRounded(kListHeight, dpiY);
    const int margin = platform::twipsToPixelsRounded(kPanelMargin, dpiY);
    const int width
        = std::max(m_command3->width(), platform::twipsToPixelsRounded(kPanelWidth, dpiX));
    const int tabs = m_tabStrip1->sizeHint().height();
    const int height = tabs + listHeight + margin;
    // Under the caret, kept inside the window.
    const QRect caret = m_rtfText->cursorRect();
    // Four pixels below the caret's bottom, mapped from the viewport into form coordinates.
    QPoint at = m_rtfText->viewport()->mapTo(this, caret.bottomLeft() + QPoint(0, 4));
    // Clamped so the panel's right edge stays inside the form. A form narrower than the panel pins
    // the panel at x 0.
    at.setX(std::clamp(at.x(), 0, std::max(0, this->width() - width)));
    // A panel that would run past the bottom flips above the caret, again 4 px away, and stops at
    // y 0.
    if (at.y() + height > this->height())
        at.setY(std::max(0, m_rtfText->viewport()->mapTo(this, caret.topLeft()).y() - height - 4));
    // Command3 is the frame behind the rest. The tab strip sits 2 px inside it, and both lists
    // share one rectangle 4 px in under the tabs, since only one of them is shown.
    m_command3->setGeometry(at.x(), at.y(), width, height);
    m_tabStrip1->setGeometry(at.x() + 2, at.y() + 2, width - 4, tabs);
    for (QListWidget *list : { m_list1, m_list2 })
        list->setGeometry(at.x() + 4, at.y() + tabs + 2, width - 8, listHeight);
    // Raised in this order so the tabs and lists end up above the button frame and above the text.
    m_command3->raise();
    m_tabStrip1->raise();
    m_list1->raise();
    m_list2->raise();
}

void frmDocument::Timer1_Timer()
{
    // A request runs once; what it asks for stays in the Tag until the list is built.
    Timer1()->setEnabled(false);
    // Both lists are hidden while the next one is built.
    m_list2->hide();
    m_list1->hide();
    QFont font = m_list2->font();
    font.setItalic(false);
    font.setBold(false);
    m_list2->setFont(font);
    // Going back to the normal tab resets the list faces through TabStrip1_Click before building.
    selectTab(QStringLiteral("s1"));
    const QPointer<frmDocument> self(this);
    // processEvents can run any pending event, including one that closes and deletes this form.
    // The QPointer is null then, and the handler stops.
    QCoreApplication::processEvents();
    if (!self)
        return;
    // Tag 1 asks for the related list; any other value opens the quick list.
    if (Timer1()->Tag() == u"1")
        buildRelatedList();
    else
        openQuickList();
}

void frmDocument::buildRelatedList()
{
    {
        // Cleared with signals blocked, so removing the current row does not trigger List2_Click.
        const QSignalBlocker blocker(m_list2);
        m_list2->clear();
    }
    // Collapses the selection to its end, so the related entries follow the last character
    // selected.
    const int caret = m_rtfText->selStart() + m_rtfText->selLength();
    m_rtfText->setSelStart(caret);
    // A selection with no single face gives an empty name here.
    const QString face = m_rtfText->selFontName().value_or(QString());
    RelatedFamily family = relatedFamilyOf(
        face, [](const QString &name) { return encodings::IsWijesekaraFont(name); },
        [](const QString &name) { return encodings::IsKandyFont(name); });
    // For an unknown family the user is asked. The answer decides which of IsWijesekaraFont or
    // IsKandyFont is called with true and the presenter, and sets the family to match.
    if (family == RelatedFamily::Unknown) {
        const auto answer = m_frame.presenter().msgBox(
            QStringLiteral("Is this a Wijesekara Keyboard Font ?"), platform::MsgButtons::YesNo,
            platform::MsgIcon::Information, QString::fromUtf16(platform::kProgramTitle));
        if (answer == platform::MsgAnswer::Yes) {
            encodings::IsWijesekaraFont(face, true, m_frame.presenter());
            family = RelatedFamily::Wijesekara;
        } else {
            encodings::IsKandyFont(face, true, m_frame.presenter());
            family = RelatedFamily::Kandy;
        }
    }
    // Only the few characters before the caret count, whatever the document's size.
    const QString before = richtext::textBefore(*m_rtfText->model(), caret, kRelatedLookBehind);
    const QStringList entries = relatedEntries(family, before);
    {
        const QSignalBlocker blocker(m_list2);
        // Only the Dumlor family changes the list face here; the others keep the face the tab
        // handler set.
        if (family == RelatedFamily::Dumlor)
            setFontFamily(m_list2, QString(encodings::faces::Dumlor.toString()));
        m_list2->addItems(entries);
        // With no row current, the first press on any entry emits currentRowChanged and picks it.
        m_list2->setCurrentRow(-1);
    }
    showRelatedList();
}

// Returns false only when the form was deleted during processEvents. Then nothing is shown, and
// the caller must not touch members.
bool frmDocument::showPopup(QListWidget *shown, QListWidget *hidden)
{
    // With the supplement flag on, the supplement tab and its faces are applied before the panel
    // appears.
    if (m_supplementFlag) {
        selectTab(QStringLiteral("s2"));
        const QPointer<frmDocument> self(this);
        QCoreApplication::processEvents();
        if (!self)
            return false;
    }
    placePopup();
    shown->show();
    hidden->hide();
    m_command3->show();
    m_tabStrip1->show();
    // Timer1 is stopped again in case it was started while events ran.
    Timer1()->setEnabled(false);
    return true;
}

void frmDocument::showRelatedList()
{
    // The Tag is cleared only when the list was actually shown, which ends the request.
    if (showPopup(m_list2, m_list1))
        Timer1()->setTag(QString());
}

void frmDocument::openQuickList()
{
    {
        const QSignalBlocker blocker(m_list1);
        m_list1->clear();
        QFont font = m_list1->font();
        // The list takes the selection's face when it has one, else keeps its own family, at
        // kQuickListPoints points.
        font.setFamilies({ m_rtfText->selFontName().value_or(m_list1->font().family()) });
        font.setPointSize(kQuickListPoints);
        m_list1->setFont(font);
        m_list1->addItems(readBookmarks());
        m_list1->setCurrentRow(-1);
    }
    showPopup(m_list1, m_list2);
}

void frmDocument::Timer11_Timer()
{
    // Switches to the supplement tab and then turns itself off, so it acts once each time it is
    // started.
    selectTab(QStringLiteral("s2"));
    Timer11()->setEnabled(false);
}

void frmDocument::TabStrip1_Click()
{
    // The strip is visible only while the Command3 frame is, so a tab change with the panel closed
    // leaves it hidden.
    m_tabStrip1->setVisible(m_command3->isVisible());
    if (selectedTabKey() == u"s1") {
        // On the normal tab, SUPPLEMENT is removed from the upper-cased family, with its leading
        // space first: "ABC SUPPLEMENT" gives "ABC" and "ABCSUPPLEMENT" gives "ABC". A single
        // selection face overrides that through normalListFace.
        QString name = m_list2->font().family().toUpper();
        name.remove(QStringLiteral(" SUPPLEMENT"));
        name.remove(QStringLiteral("SUPPLEMENT"));
        if (const auto face = m_rtfText->selFontName())
            name = normalListFace(*face);
        setFontFamily(m_list2, name);
        m_list2->setToolTip(normalToolTip(m_list2->toolTip()));
        setFontFamily(m_list1, name);
    } else {
        // When no screen font pairs with the current face, the strip falls back to the first tab.
        // That change emits currentChanged, which re-enters this handler and applies the normal
        // faces.
        const auto companion = companionFace(m_list2->font().family(), screenFonts());
        if (!companion) {
            m_tabStrip1->setCurrentIndex(0);
            return;
        }
        setFontFamily(m_list1, *companion);
        setFontFamily(m_list2, *companion);
        m_list2->setToolTip(supplementToolTip(m_list2->toolTip()));
    }
}

// Inserts the entry in the list's face. m_skipChangeFlag is raised only around the face changes,
// not around the insertion.
void frmDocument::listPick(QListWidget *list, const QString &entry, bool recordHistory)
{
    const bool supplementTab = selectedTabKey() == u"s2";
    // before stays empty on the normal tab or when the selection has no single face, and then no
    // face is put back.
    const std::optional<QString> before = supplementTab ? m_rtfText->selFontName() : std::nullopt;
    m_skipChangeFlag = true;
    m_rtfText->setSelFontName(list->font().family());
    m_skipChangeFlag = false;
    m_rtfText->setSelText(entry);
    if (recordHistory)
        AddToCharHistory(entry);
    // On the supplement tab the selection's earlier face is restored after the insertion, so
    // further typing goes on in that face.
    if (supplementTab && before) {
        m_skipChangeFlag = true;
        m_rtfText->setSelFontName(*before);
        m_skipChangeFlag = false;
    }
    // Refreshes the format boxes and status panels for the new caret position.
    rtfText_SelChange();
}

void frmDocument::List2_Click()
{
    const QListWidgetItem *item = m_list2->currentItem();
    if (!item)
        return;
    const QString entry = item->text();
    if (entry.isEmpty())
        return; // the bare base at the start of the text replaces nothing
    // The span to replace comes from pickRange on the caret and the entry, and the entry is
    // written over it.
    const PickRange range = pickRange(m_rtfText->selStart(), entry);
    m_rtfText->select(range.start, range.length);
    listPick(m_list2, entry, false);
    // With RelatedFontsList set to 1, the panel closes after one pick and focus returns to the
    // text; otherwise the panel stays open for more picks.
    if (platform::readSetting(platform::keys::RelatedFontsList) == u"1") {
        m_list2->hide();
        m_command3->hide();
        m_tabStrip1->hide();
        selectTab(QStringLiteral("s1"));
        m_rtfText->setFocus();
    }
}

void frmDocument::List1_Click()
{
    const QListWidgetItem *item = m_list1->currentItem();
    if (!item)
        return;
    // Quick-list picks go into the history whole; related-list picks do not.
    listPick(m_list1, item->text(), true);
    if (platform::readSetting(platform::keys::QuickList) == u"1") {
        m_list1->hide();
        m_command3->hide();
        m_tabStrip1->hide();
        selectTab(QStringLiteral("s1"));
        m_rtfText->setFocus();
    }
}

void frmDocument::List1_MouseUp()
{
    // Release records only the first character of the current entry, and an empty entry adds
    // nothing.
    if (const QListWidgetItem *item = m_list1->currentItem(); item && !item->text().isEmpty())
        AddToCharHistory(item->text().left(1));
}

void frmDocument::List2_MouseUp()
{
    if (const QListWidgetItem *item = m_list2->currentItem(); item && !item->text().isEmpty())
        AddToCharHistory(item->text().left(1));
}

void frmDocument::List3_MouseUp()
{
    if (const QListWidgetItem *item = m_list3->currentItem()) {
        // Inserts the history entry under the pointer, since List3_MouseMove keeps the current
        // item on it.
        m_rtfText->setSelText(item->text());
        m_rtfText->setFocus();
    }
}

void frmDocument::List3_MouseMove()
{
    // Uses the global cursor position rather than an event's, so the same code serves moves over
    // the Picture2 frame. Outside any row, the current item stays as it was.
    const QPoint at = m_list3->viewport()->mapFromGlobal(QCursor::pos());
    if (QListWidgetItem *item = m_list3->itemAt(at))
        m_list3->setCurrentItem(item);
}

void frmDocument::Picture2_MouseMove()
{
    // Movement over the frame around List3 counts as movement over the list.
    List3_MouseMove();
}

} // namespace pelapad::document
