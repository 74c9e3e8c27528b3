/*
 * Builds and lays out the side panel and its splitter bar. The constructor makes a host widget
 * under the given parent and puts the SplitterBar and then the panel itself in one row. It fills
 * the panel with title and close links, the Navigation control over a command list, a hidden
 * virtual clipboard box, a typing-lesson link and a two-tab character picker. Places are kept in
 * twips and turned into pixels through the logical horizontal DPI. layoutPanel sets every width
 * and position and ends in relayoutHeights, which a resize also calls on its own; mouse input
 * reaches the handlers through eventFilter, and commands, hiding and the lesson leave as signals.
 */
#include "mainwindow/forms/sidepanel.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/core/editcommands.h"
#include "mainwindow/core/toolwindows.h"
#include "mainwindow/forms/navigation.h"
#include "platform/context/appcontext.h"
#include "platform/richtext/fontfamilies.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/text/qtcodec.h"
#include "platform/units/twips.h"
#include "platform/windows/fittotext.h"

#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>

namespace pelapad::mainwindow {

namespace {

// 35 twips is about 2.3 pixels at 96 dpi, so the constructor's floor of 3 pixels sets the bar's
// width there.
constexpr int kBarWidth = 35;
// The same rows as the navigation's command page; commandRows turns them into the list kept behind
// it.
constexpr const char16_t *kPanelCommands[10]
    = { u"Open New File", u"Open File", u"Open Recent File", u"", u"Save File", u"Save File As",
          u"", u"Insert Character", u"View As Web Page", u"Print Preview" };

// For example "Foo Supplement " becomes "FOO": the text is upper-cased, every "SUPPLEMENT" is
// removed and trailing blanks are chopped.
QString supplementStripped(const QString &face)
{
    QString upper = face.toUpper();
    upper.replace(QStringLiteral("SUPPLEMENT"), QString());
    while (upper.endsWith(u' '))
        upper.chop(1);
    return upper;
}

} // namespace

SplitterBar::SplitterBar(SidePanel &panel, QWidget *parent)
    : QWidget(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("Picture7"));
    // The resize pointer shows while idle; a press swaps it for an application-wide override
    // cursor until release.
    setCursor(Qt::SizeHorCursor);
    setAutoFillBackground(true);
}

void SplitterBar::mousePressEvent(QMouseEvent *)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    unsetCursor();
    // Pushed onto the override stack; mouseReleaseEvent pops every entry.
    QApplication::setOverrideCursor(Qt::SplitHCursor);
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    // Only a drag with the left button alone updates the pointer.
    if (event->buttons() != Qt::LeftButton)
        return;
    // The candidate width in twips runs from the panel's right edge back to the pointer.
    const int candidate = m_panel.splitterCandidate(QCursor::pos().x());
    // The pointer tells whether the edge can go there.
    QApplication::changeOverrideCursor(panelWidthAccepted(candidate, m_panel.mainWidthTwips())
            ? Qt::SplitHCursor
            : Qt::ForbiddenCursor);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *)
{
    // Pops the whole stack, including the cursor changes made while moving.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setCursor(Qt::SizeHorCursor);
    // The width is taken from where the button went up; the bar's black palette then returns to
    // the default.
    m_panel.Picture7_MouseUp(QCursor::pos().x());
    setPalette(QPalette());
}

// The panel starts without a parent because the host, made under parent, must exist first;
// setParent below moves the panel into the host, after the bar in the row.
SidePanel::SidePanel(platform::AppContext &context, QWidget *parent)
    : QWidget(nullptr)
    , m_context(context)
{
    setObjectName(QStringLiteral("Picture3"));
    m_host = new QWidget(parent);
    m_host->setObjectName(QStringLiteral("Picture3_host"));
    auto *row = new QHBoxLayout(m_host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_picture7 = new SplitterBar(*this, m_host);
    m_picture7->setFixedWidth(std::max(3, px(kBarWidth)));
    m_picture7->setMinimumHeight(1);
    row->addWidget(m_picture7);
    setParent(m_host);
    setMinimumHeight(1);
    row->addWidget(this);

    m_label6 = new QLabel(QStringLiteral("Navigation Bar"), this);
    m_label6->setObjectName(QStringLiteral("Label6"));
    QFont bold = m_label6->font();
    bold.setBold(true);
    m_label6->setFont(bold);
    m_label6->setToolTip(QStringLiteral("Click Here To Change The Size Of The Navigation Bar."));
    m_label6->setCursor(Qt::PointingHandCursor);
    m_label6->installEventFilter(this);
    m_label5 = new QLabel(QStringLiteral("\u00D7"), this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setToolTip(QStringLiteral("Hide Navigation Bar."));
    m_label5->setCursor(Qt::PointingHandCursor);
    m_label5->installEventFilter(this);
    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameShape(QFrame::HLine);

    m_picture4 = new QWidget(this);
    m_picture4->setObjectName(QStringLiteral("Picture4"));
    m_list1 = new QListWidget(m_picture4);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->addItems(commandRows(kPanelCommands));
    m_list1->viewport()->installEventFilter(this);
    connect(m_list1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_list1->setCurrentRow(rowAfterClick(m_list1->row(item)));
    });
    // Navigation's command presses pass on unchanged as this panel's commandRequested, and its
    // page changes run layoutPanel again.
    m_navigation = new Navigation(context, this);
    connect(m_navigation, &Navigation::commandRequested, this, &SidePanel::commandRequested);
    connect(m_navigation, &Navigation::pageResized, this, &SidePanel::layoutPanel);

    m_label8 = new QLabel(QStringLiteral("Virtual Clipboard :"), this);
    m_label8->setObjectName(QStringLiteral("Label8"));
    m_label8->setToolTip(QStringLiteral("Use This To Store Text Temporary Like The Clipboard."));
    // The clipboard label and box start hidden; layoutPanel shows them when the layout allows it
    // and they fit.
    m_label8->hide();
    m_richTextBox2 = new richtext::RichTextBox(this);
    m_richTextBox2->setObjectName(QStringLiteral("RichTextBox2"));
    m_richTextBox2->hide();
    connect(
        m_richTextBox2, &richtext::RichTextBox::KeyDown, this, [this](int &keyCode, int &shift) {
            // Keys typed in the clipboard box go to EditCommands with its model, and keyCode and
            // shift are passed by reference.
            EditCommands::sidePanelKeyDown(*m_richTextBox2->model(), keyCode, shift);
        });

    m_label7 = new QLabel(QStringLiteral("How to type..."), this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setCursor(Qt::PointingHandCursor);
    m_label7->installEventFilter(this);
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(QIcon::fromTheme(QStringLiteral("help-contents")).pixmap(16, 16));
    m_image1->setCursor(Qt::PointingHandCursor);
    m_image1->installEventFilter(this);

    m_tabStrip = new QTabBar(this);
    m_tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    m_tabStrip->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_tabStrip->setUsesScrollButtons(false);
    m_tabStrip->setElideMode(Qt::ElideRight);
    m_tabStrip->addTab(QStringLiteral("Normal"));
    m_tabStrip->setTabToolTip(0, QStringLiteral("Normal Character Set"));
    // TabStrip1_Click reads the tab data, not the caption, to choose which picker to show.
    m_tabStrip->setTabData(0, QStringLiteral("Normal"));
    m_tabStrip->addTab(QStringLiteral("Supplement"));
    m_tabStrip->setTabToolTip(1, QStringLiteral("Supplement Character Set"));
    m_tabStrip->setTabData(1, QStringLiteral("Supplement"));
    connect(m_tabStrip, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // Both pickers flow top to bottom in wrapped columns that re-flow on resize. Mouse tracking on
    // the viewport lets hover follow the pointer.
    for (QListWidget **list : { &m_list2, &m_list3 }) {
        *list = new QListWidget(this);
        (*list)->setObjectName(
            list == &m_list2 ? QStringLiteral("List2") : QStringLiteral("List3"));
        (*list)->setFlow(QListView::TopToBottom);
        (*list)->setWrapping(true);
        (*list)->setResizeMode(QListView::Adjust);
        (*list)->setUniformItemSizes(true);
        (*list)->setMouseTracking(true);
        (*list)->viewport()->setMouseTracking(true);
        (*list)->viewport()->installEventFilter(this);
        (*list)->viewport()->setCursor(Qt::CrossCursor);
    }
    m_list3->hide();
    // Set last, because minimumPanelWidth reads the size hints of the children made above.
    setWidthTwips(kPanelDefaultWidth);
}

int SidePanel::px(int twipsValue) const
{
    // Converts twips to pixels on the horizontal logical DPI; twips() converts back, rounded to
    // the nearest twip.
    return platform::twipsToPixelsRounded(twipsValue, logicalDpiX());
}

int SidePanel::twips(int pixels) const
{
    return static_cast<int>(std::lround(platform::pixelsToTwips(pixels, logicalDpiX())));
}

int SidePanel::widthTwips() const
{
    // The width asked for, in twips; the real width can be larger when minimumPanelWidth demands
    // it.
    return property("widthTwips").toInt();
}

void SidePanel::setWidthTwips(int twipsValue)
{
    setProperty("widthTwips", twipsValue);
    // The fixed pixel width is the larger of the asked width and the minimum, so the texts of
    // larger desktop fonts keep their room.
    setFixedWidth(std::max(px(twipsValue), minimumPanelWidth()));
}

int SidePanel::pickerCellWidth() const
{
    // The widest code of the face, with room on both sides.
    const QFontMetrics metrics(m_list2->font());
    // Each code counts by the larger of its advance and its ink width. An empty list gives 8.
    int widest = 0;
    for (int i = 0; i < m_list2->count(); ++i) {
        const QString code = m_list2->item(i)->text();
        widest = std::max(
            { widest, metrics.horizontalAdvance(code), metrics.tightBoundingRect(code).width() });
    }
    return widest + 8;
}

int SidePanel::minimumPanelWidth() const
{
    const int closeWidth = std::max(px(195), m_label5->sizeHint().width());
    // Each term is one row of controls with its margins in twips: title and close, navigation,
    // lesson link, tab strip, and the picker at its default column count.
    const int defaultColumns = sidePanelLayout(kPanelDefaultWidth).columns;
    return std::max({ px(120) + m_label6->sizeHint().width() + px(120) + closeWidth + px(165),
        px(120) + m_navigation->sizeHint().width() + px(150),
        px(405) + m_label7->sizeHint().width() + px(150),
        px(60) + m_tabStrip->sizeHint().width() + px(95),
        px(100) + defaultColumns * pickerCellWidth() + 4 + px(145) });
}

int SidePanel::mainWidthTwips() const
{
    // The whole window's width including its frame, in twips.
    const QWidget *main = window();
    return twips(main ? main->frameGeometry().width() : 0);
}

int SidePanel::splitterCandidate(int globalX) const
{
    // For example, the panel's right edge at x 800 and the pointer at x 500 give 300 pixels, which
    // is 4500 twips at 96 dpi.
    const int right = mapToGlobal(QPoint(width(), 0)).x();
    return twips(right - globalX);
}

void SidePanel::layoutPanel()
{
    // The places in twips, kept where the desktop's fonts fit them; a control whose text needs
    // more room gets it, and the controls below or beside it move on.
    setFixedWidth(std::max(px(widthTwips()), minimumPanelWidth()));
    const int w = width();
    // The layout rules are chosen from the width in twips after the minimum has been applied.
    const SidePanelLayout l = sidePanelLayout(twips(w));
    const int titleHeight
        = std::max({ px(255), m_label6->sizeHint().height(), m_label5->sizeHint().height() });
    const int closeWidth = std::max(px(195), m_label5->sizeHint().width());
    m_label6->setGeometry(
        px(120), px(120), std::max(px(1455), m_label6->sizeHint().width()), titleHeight);
    m_label5->setGeometry(w - px(165) - closeWidth, px(80), closeWidth, titleHeight);
    // The rule sits 360 twips down or 3 pixels under the title, whichever is lower.
    const int lineTop = std::max(px(360), m_label6->geometry().bottom() + 3);
    m_line1->setGeometry(px(120), lineTop, std::max(1, w - px(105) - px(120)), 2);

    const int navigationTop = lineTop + px(120);
    // At least 1935 by 2415 twips, and more when Navigation's shown page needs it.
    const QSize navigation = m_navigation->sizeHint().expandedTo(QSize(px(1935), px(2415)));
    m_navigation->setGeometry(px(120), navigationTop, navigation.width(), navigation.height());
    // The command list waits behind the navigation's pages.
    m_picture4->setGeometry(
        px(120), navigationTop + px(160), navigation.width(), navigation.height() - px(160));
    // The command list fills Picture4, which starts 160 twips below the navigation's top and is as
    // wide as the navigation.
    m_list1->setGeometry(0, 0, m_picture4->width(), m_picture4->height());
    // Raised so the command list stays behind the navigation's pages.
    m_navigation->raise();

    // The clipboard starts 180 twips right of the navigation, and never left of 2235 twips. It
    // runs to 205 twips from the right edge.
    const int clipboardLeft = std::max(px(2235), m_navigation->geometry().right() + 1 + px(180));
    const int clipboardWidth = w - px(205) - clipboardLeft;
    // Shown only when the layout allows it and its label fits; the geometry is set even while
    // hidden.
    const bool clipboard = l.clipboardShown && clipboardWidth >= m_label8->sizeHint().width();
    m_label8->setGeometry(clipboardLeft, navigationTop, std::max(0, clipboardWidth),
        std::max(px(255), m_label8->sizeHint().height()));
    m_richTextBox2->setGeometry(
        clipboardLeft, m_label8->geometry().bottom() + 1, std::max(0, clipboardWidth), px(2535));
    m_label8->setVisible(clipboard);
    m_richTextBox2->setVisible(clipboard);

    const int lessonTop = m_navigation->geometry().bottom() + 1 + px(155);
    const int lessonHeight = std::max(px(255), m_label7->sizeHint().height());
    m_label7->setGeometry(
        px(405), lessonTop, std::max(px(1635), m_label7->sizeHint().width()), lessonHeight);
    m_image1->setGeometry(px(120), lessonTop, px(255), lessonHeight);

    // m_tabTop and m_pickerTop are kept for relayoutHeights.
    m_tabTop = m_label7->geometry().bottom() + 1 + px(175);
    m_tabStrip->setGeometry(px(60), m_tabTop, w - px(60) - px(95), m_tabStrip->sizeHint().height());
    m_pickerTop = m_tabTop + std::max(px(360), m_tabStrip->height() + 2);
    const int pickerWidth = w - px(100) - px(145);
    const int cell = pickerCellWidth();
    // For example, a 200-pixel picker with 30-pixel cells fits (200 - 4) / 30 = 6 columns, and the
    // grid cell is then max(30, 196 / 6) = 32 pixels wide.
    const int columns = std::min(l.columns, std::max(1, (pickerWidth - 4) / cell));
    for (QListWidget *list : { m_list2, m_list3 }) {
        list->setGeometry(px(100), m_pickerTop, pickerWidth, list->height());
        list->setProperty("Columns", columns);
        QStringList codes;
        for (int i = 0; i < list->count(); ++i)
            codes << list->item(i)->text();
        // The row height covers both the font's line and the ink of the codes the list holds.
        const int rowHeight = std::max(QFontMetrics(list->font()).height() + 4,
            platform::inkRowHeight(list->font(), codes) + 2);
        list->setGridSize(QSize(std::max(cell, (pickerWidth - 4) / columns), rowHeight));
    }
    // Heights come last, since they depend on the tops set here.
    relayoutHeights();
}

void SidePanel::relayoutHeights()
{
    const PickerHeights h = pickerHeights(twips(height()), twips(m_tabTop));
    // The picker's height is the tab area's height from pickerHeights, less the gap between tab
    // top and picker top and 60 twips, never below 0.
    const int picker = std::max(0, px(h.tabStrip) - (m_pickerTop - m_tabTop) - px(60));
    m_list2->resize(m_list2->width(), picker);
    // Both pickers share one place, and only one of them is visible at a time.
    m_list3->setGeometry(m_list2->geometry());
    // Both heights are stored in twips as properties.
    setProperty("TabStripHeight", h.tabStrip);
    setProperty("ListHeight", twips(picker));
}

void SidePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize changes only heights; widths change only through layoutPanel.
    relayoutHeights();
}

void SidePanel::fillPickers()
{
    m_list2->clear();
    m_list3->clear();
    m_list2->hide();
    QStringList codes;
    // Codes 32 to 255, 224 items, each one character from byteToQChar.
    for (int c = 32; c <= 255; ++c)
        codes << QString(text::byteToQChar(static_cast<unsigned char>(c)));
    m_list2->addItems(codes);
    m_list3->addItems(codes);
    m_list3->hide();
    // Laid out after filling, since the cell width comes from the items; List2 stays hidden until
    // then.
    layoutPanel();
    m_list2->show();
}

void SidePanel::showPickerFace(const QString &face)
{
    // The same face, ignoring case and a Supplement word in the new name, leaves everything as it
    // is.
    if (m_list2->font().family().toUpper() == supplementStripped(face))
        return;
    const bool shown = m_list2->isVisible();
    m_list2->hide();
    QFont font(face);
    font.setItalic(false);
    font.setBold(false);
    // Fixed at 15 points, neither bold nor italic, whatever the face's own style.
    font.setPointSize(15);
    m_list2->setFont(font);
    // The cell width depends on the font, so the panel is laid out again.
    layoutPanel();
    // The Supplement picker, when it is the one shown, stays in front.
    m_list2->setVisible(shown || !m_list3->isVisible());
}

void SidePanel::Label6_Click()
{
    // The lock holds the window's painting while the width changes.
    richtext::PaintLock lock(window());
    // titleClickWidth may return no width, and then nothing changes.
    if (const auto width = titleClickWidth(widthTwips(), mainWidthTwips())) {
        setWidthTwips(*width);
        layoutPanel();
    }
}

void SidePanel::setPanelVisible(bool visible)
{
    // Inside a dock widget the dock itself is hidden or shown; otherwise the host, with the bar,
    // is.
    QWidget *holder
        = qobject_cast<QDockWidget *>(m_host->parentWidget()) ? m_host->parentWidget() : m_host;
    holder->setVisible(visible);
}

bool SidePanel::panelVisible() const
{
    // Visibility is checked against the window, so the window's own shown state does not count.
    return isVisibleTo(window());
}

void SidePanel::Label5_Click()
{
    setPanelVisible(false);
    // Sent after hiding, so receivers already see the panel hidden.
    Q_EMIT hidden();
}

void SidePanel::Picture7_MouseUp(int globalX)
{
    // splitterWidth checks the candidate width in twips; layoutPanel runs either way.
    if (const auto width = splitterWidth(splitterCandidate(globalX), mainWidthTwips()))
        setWidthTwips(*width);
    layoutPanel();
}

void SidePanel::TabStrip1_Click()
{
    // On the Normal tab, any Supplement ending is taken off List2's face and List2 is shown.
    if (m_tabStrip->tabData(m_tabStrip->currentIndex()).toString() == u"Normal") {
        QString face = m_list2->font().family();
        if (face.contains(QStringLiteral("SUPPLEMENT"), Qt::CaseInsensitive)) {
            face = face.toUpper();
            // Ten is the length of "SUPPLEMENT". For example "Foo Supplement" becomes "FOO".
            face.chop(10);
            while (face.endsWith(u' '))
                face.chop(1);
            QFont font = m_list2->font();
            font.setFamily(face);
            m_list2->setFont(font);
        }
        m_list2->show();
        m_list3->hide();
        return;
    }
    // On the Supplement tab, an installed family is looked for that, upper-cased and without
    // blanks, equals the face plus SUPPLEMENT. For example "Foo" matches "Foo Supplement".
    const QString wanted = m_list2->font().family().toUpper() + QStringLiteral("SUPPLEMENT");
    for (const QString &family : richtext::installedFamilies()) {
        QString squeezed = family.toUpper();
        squeezed.remove(u' ');
        if (squeezed == wanted) {
            QFont font = m_list2->font();
            font.setFamily(family);
            // The found family goes to List3 only; List2 keeps its own face.
            m_list3->setFont(font);
            m_list2->hide();
            m_list3->show();
            return;
        }
    }
    // With no such family the strip goes back to the Normal tab, and that index change runs this
    // method again for it.
    m_tabStrip->setCurrentIndex(0);
}

void SidePanel::hover(QListWidget *list)
{
    // The current item follows the pointer; off every item, the current item stays as it was.
    if (QListWidgetItem *item = list->itemAt(list->viewport()->mapFromGlobal(QCursor::pos())))
        list->setCurrentItem(item);
}

void SidePanel::insertPicked(QListWidget *list, bool supplement)
{
    QListWidgetItem *item = list->currentItem();
    document::frmDocument *doc = m_context.activeDocument();
    // Needs both a picked item and an active document.
    if (!item || !doc)
        return;
    richtext::RichTextBox *box = doc->rtfText();
    // The face in use before the insertion. It can be absent, and then a Supplement character
    // leaves the picker's face in place.
    const std::optional<QString> before = box->selFontName();
    // The character goes in with the picker's face.
    box->setSelFontName(list->font().family());
    box->setSelText(item->text());
    // Typing goes on in the face it was in before a Supplement character.
    if (supplement && before)
        box->setSelFontName(*before);
    box->setFocus();
    // Each inserted character is added to the document's character history.
    doc->AddToCharHistory(item->text());
}

void SidePanel::List2_MouseUp()
{
    insertPicked(m_list2, false);
}

void SidePanel::List3_MouseUp()
{
    insertPicked(m_list3, true);
}

void SidePanel::Timer15_Tidy()
{
    // Deselects the current item of each list but leaves it current.
    for (QListWidget *list : { m_list1, m_list2, m_list3 }) {
        if (QListWidgetItem *item = list->currentItem())
            item->setSelected(false);
    }
}

bool SidePanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_label6 && type == QEvent::MouseButtonRelease)
        Label6_Click();
    else if (watched == m_label5 && type == QEvent::MouseButtonRelease)
        Label5_Click();
    else if (watched == m_label7 || watched == m_image1) {
        // The icon and the link look pressed together and open the same lesson.
        if (type == QEvent::MouseButtonPress) {
            QPalette p = m_label7->palette();
            // The link turns pure blue while pressed, and a release restores the default palette.
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
            m_label7->setPalette(p);
        } else if (type == QEvent::MouseButtonRelease) {
            m_label7->setPalette(QPalette());
            Q_EMIT typingLessonRequested();
        }
    } else if (m_list1 && watched == m_list1->viewport() && type == QEvent::MouseButtonPress) {
        // Any button runs the command of the row selected at that moment.
        const int row = m_list1->currentRow();
        // A press with no current row sends nothing.
        if (row >= 0)
            QMetaObject::invokeMethod(
                this, [this, row] { Q_EMIT commandRequested(row); }, Qt::QueuedConnection);
    } else {
        for (QListWidget *list : { m_list2, m_list3 }) {
            if (!list || watched != list->viewport())
                continue;
            // On release the insertion is queued, so it runs after the list has finished handling
            // the event.
            if (type == QEvent::MouseMove)
                hover(list);
            else if (type == QEvent::MouseButtonRelease)
                QMetaObject::invokeMethod(
                    this, [this, list] { insertPicked(list, list == m_list3); },
                    Qt::QueuedConnection);
        }
    }
    // Every event also goes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::mainwindow
