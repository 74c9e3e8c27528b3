/*
 * Drives a print preview window that shows one rendered page of a PageSequence at a time. It has a
 * toolbar for printing, zoom and page steps, one tab per page, and scroll bars when the zoomed
 * page exceeds the view. previewLayout computes all geometry in twips from the window and page
 * sizes, the zoom and the scroll positions; layoutWindow converts it to pixels and applies it on
 * every resize, scroll, zoom and page change. The slider, the tab bar and the page label are kept
 * in step by Slider1_Change and tabPreview_Click, and m_pageBarFlag stops those two from driving
 * each other. Unload returns the window to one empty page and hides it rather than destroying it.
 * An image job shows pages without the toolbar or tabs while they are saved.
 */
#include "print/forms/frmpreview.h"

#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/deactivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

#include <cmath>

namespace pelapad::print {
namespace {

// Fractional twips for a pixel count, so previewLayout works without rounding.
double toTwips(int pixels)
{
    return richtext::RichTextModel::pixelsToTwips(pixels);
}

int toPixels(double twips)
{
    return int(std::lround(richtext::RichTextModel::twipsToPixels(twips)));
}

// Rounds each edge and size separately and keeps width and height at least one pixel, so a guide
// line thinner than half a pixel still shows.
QRect toPixels(const QRectF &twips)
{
    return QRect(toPixels(twips.left()), toPixels(twips.top()),
        std::max(1, toPixels(twips.width())), std::max(1, toPixels(twips.height())));
}

// Dark grey panel used for the page's right and bottom drop shadows.
QLabel *shadow(QWidget *parent, const char16_t *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf16(name));
    label->setAutoFillBackground(true);
    QPalette grey = label->palette();
    grey.setColor(QPalette::Window, QColor(96, 96, 96));
    label->setPalette(grey);
    return label;
}

// Plain one-pixel light blue line, used for the guides that layoutWindow places at the layout's
// guide rectangles.
QFrame *guide(QWidget *parent, const QString &name, bool vertical)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette blue = line->palette();
    blue.setColor(QPalette::WindowText, QColor(128, 160, 220));
    line->setPalette(blue);
    return line;
}

} // namespace

// Caption set at construction and restored when an image job ends.
QString frmPreview::initialCaption()
{
    return QStringLiteral(
        "Print Preview [ Please Note: The Printed Page May Have Slight Variations. "
        "Use This As a Rough Guide. ]");
}

// Builds the toolbar, the page viewport and the tab bar. The preview starts with one tab at 100%
// zoom, with navigation disabled until AddPage adds a second page. The window filters key presses
// for itself and for every child created here, so the shortcuts work whichever control has the
// focus.
frmPreview::frmPreview(platform::FormTimer &timer12, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_timer12(timer12)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(initialCaption());
    QFont tahoma(QStringLiteral("Tahoma"));
    setFont(tahoma);

    m_picToolbar = new QWidget(this);
    m_picToolbar->setObjectName(QStringLiteral("picToolbar"));
    auto *bar = new QHBoxLayout(m_picToolbar);
    bar->setContentsMargins(2, 2, 2, 2);
    // Button i calls btnPreview_Click(i): 0 prints, 1 zooms in and 2 zooms out.
    const char16_t *captions[] = { u"&Print", u"Zoom &In", u"Zoom &Out" };
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromUtf16(captions[i]), m_picToolbar);
        button->setObjectName(QStringLiteral("btnPreview_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { btnPreview_Click(i); });
        bar->addWidget(button);
        m_btnPreview[std::size_t(i)] = button;
    }
    QFont bold = m_btnPreview[0]->font();
    bold.setBold(true);
    m_btnPreview[0]->setFont(bold);
    m_cboPercent = new QComboBox(m_picToolbar);
    m_cboPercent->setObjectName(QStringLiteral("cboPercent"));
    m_cboPercent->setEditable(true);
    bar->addWidget(m_cboPercent);
    auto navButton = [&](const char16_t *name, Qt::ArrowType arrow, const char16_t *tip) {
        auto *button = new QToolButton(m_picToolbar);
        button->setObjectName(QString::fromUtf16(name));
        button->setArrowType(arrow);
        button->setToolTip(QString::fromUtf16(tip));
        bar->addWidget(button);
        return button;
    };
    m_cmdStart = navButton(u"cmdStart", Qt::UpArrow, u"First Page");
    m_cmdPrevious = navButton(u"cmdPrevious", Qt::LeftArrow, u"Previous Page");
    m_slider1 = new QScrollBar(Qt::Horizontal, m_picToolbar);
    m_slider1->setObjectName(QStringLiteral("Slider1"));
    // The slider holds the 1-based page number; its maximum follows pageCount.
    m_slider1->setRange(1, 1);
    m_slider1->setMinimumWidth(160);
    bar->addWidget(m_slider1);
    m_cmdNext = navButton(u"cmdNext", Qt::RightArrow, u"Next Page");
    m_cmdEnd = navButton(u"cmdEnd", Qt::DownArrow, u"Last Page");
    m_label2 = new QLabel(QStringLiteral("Page 1 Of 1"), m_picToolbar);
    m_label2->setObjectName(QStringLiteral("Label2"));
    bar->addWidget(m_label2);
    m_lblLayout = new QLabel(m_picToolbar);
    m_lblLayout->setObjectName(QStringLiteral("lblLayout"));
    bar->addWidget(m_lblLayout);
    bar->addStretch(1);
    m_cmdClose = new QPushButton(QStringLiteral("&Done"), m_picToolbar);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bar->addWidget(m_cmdClose);
    // The counters keep room for four-digit numbers in the widest digit of the face, and the
    // window for its whole bar.
    const auto roomFor = [](QLabel *label, const QString &pattern) {
        const QFontMetrics metrics = label->fontMetrics();
        QChar widest = u'0';
        // Finds the digit with the largest advance. Replacing every '#' with it gives the widest
        // text the pattern can take: if '8' is widest, "Page #### of ####" is measured as "Page
        // 8888 of 8888".
        for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
                widest = QChar(digit);
        }
        const QString shown = label->text();
        label->setText(QString(pattern).replace(u'#', widest));
        // The minimum width is measured on the pattern, then the label's real text is put back.
        label->setMinimumWidth(label->sizeHint().width());
        label->setText(shown);
    };
    roomFor(m_label2, QStringLiteral("Page #### of ####"));
    roomFor(m_lblLayout, QStringLiteral("Laying out .. #### (##%)"));
    m_picToolbar->adjustSize();

    m_picParent = new QWidget(this);
    m_picParent->setObjectName(QStringLiteral("picParent"));
    m_picParent->setAutoFillBackground(true);
    QPalette dark = m_picParent->palette();
    dark.setColor(QPalette::Window, QColor(160, 160, 160));
    m_picParent->setPalette(dark);
    m_picChild = new QLabel(m_picParent);
    m_picChild->setObjectName(QStringLiteral("picChild"));
    m_picChild->setScaledContents(true);
    m_picture1 = shadow(m_picParent, u"Picture1");
    m_label1 = shadow(m_picParent, u"Label1");
    for (int i = 0; i < 2; ++i) {
        m_picV1[std::size_t(i)] = guide(m_picParent, QStringLiteral("picV1_%1").arg(i), true);
        m_picH[std::size_t(i)] = guide(m_picParent, QStringLiteral("picH_%1").arg(i), false);
    }
    m_picPageNum = new QWidget(m_picParent);
    m_picPageNum->setObjectName(QStringLiteral("picPageNum"));
    auto *pageNum = new QHBoxLayout(m_picPageNum);
    pageNum->setContentsMargins(4, 1, 4, 1);
    m_lblPerVr = new QLabel(QStringLiteral("100% of 100%"), m_picPageNum);
    m_lblPerVr->setObjectName(QStringLiteral("lblPerVr"));
    m_lblPerVr->setToolTip(QStringLiteral("Visible Area"));
    QFont boldLabel = m_lblPerVr->font();
    boldLabel.setBold(true);
    m_lblPerVr->setFont(boldLabel);
    pageNum->addWidget(m_lblPerVr);
    m_picPageNum->setAutoFillBackground(true);
    // Starting size of 1800 × 300 twips; layoutWindow widens it to fit its text.
    m_picPageNum->resize(toPixels(1800), toPixels(300));
    m_vscPreview = new QScrollBar(Qt::Vertical, m_picParent);
    m_vscPreview->setObjectName(QStringLiteral("vscPreview"));
    m_hscPreview = new QScrollBar(Qt::Horizontal, m_picParent);
    m_hscPreview->setObjectName(QStringLiteral("hscPreview"));
    m_imgCorner = new QWidget(m_picParent);
    m_imgCorner->setObjectName(QStringLiteral("imgCorner"));
    // Both scroll bars stay hidden until previewLayout asks for them.
    for (QScrollBar *scroll : { m_vscPreview, m_hscPreview }) {
        scroll->setSingleStep(100);
        scroll->hide();
    }
    m_imgCorner->hide();
    // The minimum is 12000 × 8000 twips (800 × 533 pixels at 15 twips per pixel), widened to fit
    // the whole toolbar.
    setMinimumSize(
        std::max(toPixels(12000), m_picToolbar->minimumSizeHint().width()), toPixels(8000));

    m_tabPreview = new QTabBar(this);
    m_tabPreview->setObjectName(QStringLiteral("tabPreview"));
    m_tabPreview->addTab(QStringLiteral("Page 1"));

    // m_fillingList makes cboPercent_Click return while the list is filled and 100% is chosen, so
    // setting up renders nothing.
    m_fillingList = true;
    m_cboPercent->addItems(zoomList());
    m_cboPercent->setCurrentIndex(
        m_cboPercent->findText(QStringLiteral("100%"), Qt::MatchStartsWith));
    m_zoom = 100;
    m_fillingList = false;

    connect(m_cboPercent, &QComboBox::currentIndexChanged, this, [this] { cboPercent_Click(); });
    connect(m_cmdStart, &QToolButton::clicked, this, &frmPreview::cmdStart_Click);
    connect(m_cmdPrevious, &QToolButton::clicked, this, &frmPreview::cmdPrevious_Click);
    connect(m_cmdNext, &QToolButton::clicked, this, &frmPreview::cmdNext_Click);
    connect(m_cmdEnd, &QToolButton::clicked, this, &frmPreview::cmdEnd_Click);
    connect(m_slider1, &QScrollBar::valueChanged, this, [this] { Slider1_Change(); });
    connect(m_tabPreview, &QTabBar::currentChanged, this,
        [this](int index) { tabPreview_Click(index); });
    connect(m_cmdClose, &QPushButton::clicked, this, &frmPreview::Unload);
    connect(m_vscPreview, &QScrollBar::valueChanged, this, [this] { layoutWindow(); });
    connect(m_hscPreview, &QScrollBar::valueChanged, this, [this] { layoutWindow(); });

    // The window sees its keys before its controls do.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Navigation stays off until a second page exists.
    for (QAbstractButton *button :
        { static_cast<QAbstractButton *>(m_cmdStart), static_cast<QAbstractButton *>(m_cmdPrevious),
            static_cast<QAbstractButton *>(m_cmdNext), static_cast<QAbstractButton *>(m_cmdEnd) })
        button->setEnabled(false);
    m_slider1->setEnabled(false);
}

frmPreview::~frmPreview() = default;

// There is always at least one tab: Unload removes every tab but the first.
int frmPreview::pageCount() const
{
    return m_tabPreview->count();
}

// 1-based, like the slider.
int frmPreview::currentPage() const
{
    return m_tabPreview->currentIndex() + 1;
}

// Records the page size in twips and allocates a page image in screen pixels, tagged with the
// screen dpi, which renderCurrent uses for page 1 at 100%. Example: 12240 × 15840 twips at 15
// twips per pixel is 816 × 1056 pixels. The product is taken in 64 bits so that huge pages cannot
// overflow int before the cap is checked.
void frmPreview::SizePreview(int width, int height)
{
    m_pageTwips = QSize(width, height);
    const QSize pixels(toPixels(width), toPixels(height));
    m_firstPage = QImage();
    // A page too large for a picture leaves it null: drawing on it then fails.
    if (width > 0 && height > 0 && qint64(pixels.width()) * pixels.height() <= 64'000'000)
        m_firstPage = QImage(pixels, QImage::Format_RGB32);
    if (!m_firstPage.isNull()) {
        // dpi divided by 0.0254 metres per inch gives dots per metre: 96 dpi becomes 3780.
        m_firstPage.setDotsPerMeterX(int(std::lround(richtext::RichTextModel::dpiX() / 0.0254)));
        m_firstPage.setDotsPerMeterY(int(std::lround(richtext::RichTextModel::dpiY() / 0.0254)));
    }
    layoutWindow();
}

// Takes the page sequence, drops the cached rendering, shows the window maximised and active,
// renders the current page and sets the slider range from the tab count. Restarting m_lastEvents
// makes layoutProgress wait 30 ms before its first event pass.
void frmPreview::Show(std::shared_ptr<PageSequence> pages)
{
    m_pages = std::move(pages);
    m_shown = QImage();
    m_shownIndex = -1;
    m_lastEvents = QDateTime::currentMSecsSinceEpoch();
    showMaximized();
    raise();
    activateWindow();
    PictureShow();
    m_slider1->setMaximum(pageCount());
    Slider1_Change();
}

// Adds the tab for a later page. Page 1's tab always exists, so numbers of 1 or less are ignored;
// duplicates are not checked.
void frmPreview::AddPage(int pageNumber)
{
    if (pageNumber <= 1)
        return;
    m_tabPreview->addTab(QStringLiteral("Page %1").arg(pageNumber));
    m_slider1->setMaximum(pageCount());
    m_slider1->setEnabled(true);
    Slider1_Change();
}

// Shows the layout state in the toolbar, e.g. pages 3 at 40% reads "Laying out .. 3 (40%)", and
// 100% or more clears it. Events run at most every 30 ms. Returns false once the sequence is gone,
// which means the preview was unloaded.
bool frmPreview::layoutProgress(int pages, int percent)
{
    if (!m_pages)
        return false;
    if (percent >= 100)
        m_lblLayout->clear();
    else
        m_lblLayout->setText(QStringLiteral("Laying out .. %1 (%2%)").arg(pages).arg(percent));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastEvents >= 30) {
        m_lastEvents = now;
        QCoreApplication::processEvents();
    }
    // Checked again because Unload may have run during processEvents.
    return m_pages != nullptr;
}

// Returns the window to its initial one-page state and hides it; the object stays for reuse.
// m_pageBarFlag keeps the tab resets from moving the slider, and m_fillingList keeps the zoom
// reset from rendering. With m_pages reset, any PictureShow these changes trigger renders nothing.
void frmPreview::Unload()
{
    m_pages.reset();
    m_shown = QImage();
    m_shownIndex = -1;
    m_firstPage = QImage();
    m_picChild->clear();
    m_lblLayout->clear();
    m_pageBarFlag = true;
    // Removes from the end until only the first tab is left.
    while (m_tabPreview->count() > 1)
        m_tabPreview->removeTab(m_tabPreview->count() - 1);
    m_tabPreview->setCurrentIndex(0);
    m_slider1->setRange(1, 1);
    m_pageBarFlag = false;
    m_label2->setText(QStringLiteral("Page 1 Of 1"));
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_cmdStart, m_cmdPrevious, m_cmdNext, m_cmdEnd, m_slider1 })
        w->setEnabled(false);
    m_fillingList = true;
    m_cboPercent->setCurrentIndex(
        m_cboPercent->findText(QStringLiteral("100%"), Qt::MatchStartsWith));
    m_zoom = 100;
    m_fillingList = false;
    hide();
}

// Shows the window maximised, disabled and without toolbar or tabs, to display pages while they
// are saved. m_imageJob keeps deactivation and close from unloading it until endImageJob.
void frmPreview::beginImageJob(int width, int height)
{
    m_imageJob = true;
    SizePreview(width, height);
    setWindowTitle(QStringLiteral("Previewing and Saving Images .."));
    m_picToolbar->hide();
    m_tabPreview->hide();
    setEnabled(false);
    // The options window keeps the activation: losing it would end the preview.
    setAttribute(Qt::WA_ShowWithoutActivating);
    showMaximized();
    // Cleared straight after showing, so later shows activate the window as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    layoutWindow();
}

// Shows a page given directly. m_shownIndex -1 matches no tab, so renderCurrent renders afresh
// afterwards instead of reusing this image.
void frmPreview::showImageJobPage(const QImage &page)
{
    if (!m_imageJob)
        return;
    m_shown = page;
    m_shownIndex = -1;
    m_picChild->setPixmap(QPixmap::fromImage(m_shown));
    layoutWindow();
}

// Unload hides and resets the window, then the normal caption, toolbar, tabs and input are
// restored.
void frmPreview::endImageJob()
{
    if (!m_imageJob)
        return;
    m_imageJob = false;
    Unload();
    setWindowTitle(initialCaption());
    m_picToolbar->show();
    m_tabPreview->show();
    setEnabled(true);
}

// Makes the tab follow the slider and updates the page label. With more than one page, First and
// Previous are enabled except on the first page, and Next and End except on the last. Example: 5
// of 5 disables Next and End; 3 of 5 enables all four.
void frmPreview::Slider1_Change()
{
    const int value = m_slider1->value();
    if (m_tabPreview->currentIndex() != value - 1) {
        // The flag stops tabPreview_Click from setting the slider back. Updates are off during the
        // switch so it is not painted half-done.
        m_pageBarFlag = true;
        setUpdatesEnabled(false);
        m_tabPreview->setCurrentIndex(value - 1);
        setUpdatesEnabled(true);
        m_pageBarFlag = false;
        layoutWindow();
    }
    m_label2->setText(QStringLiteral("Page %1 of %2").arg(value).arg(m_slider1->maximum()));
    if (pageCount() > 1) {
        const bool first = value == m_slider1->minimum();
        const bool last = value == m_slider1->maximum();
        m_cmdPrevious->setEnabled(!first);
        m_cmdStart->setEnabled(!first);
        m_cmdNext->setEnabled(!last);
        m_cmdEnd->setEnabled(!last);
    }
}

// Index -1 means no current tab. Scrolling goes back to the page's top left, and the slider
// follows only when the tab bar caused the change.
void frmPreview::tabPreview_Click(int index)
{
    if (index < 0)
        return;
    m_vscPreview->setValue(0);
    m_hscPreview->setValue(0);
    if (!m_pageBarFlag)
        m_slider1->setValue(index + 1);
    PictureShow();
}

// Renders the current tab's page at the current zoom, unless the cached image already matches
// both. The zoom percent becomes a scale factor: 150 gives 1.5.
void frmPreview::renderCurrent()
{
    const int index = m_tabPreview->currentIndex();
    if (!m_pages || index < 0 || index >= m_pages->pageCount())
        return;
    if (index == m_shownIndex && m_zoom == m_shownZoom && !m_shown.isNull())
        return;
    // Only the page on screen is kept as a picture.
    if (index == 0 && m_zoom == 100 && !m_firstPage.isNull())
        m_shown = m_firstPage;
    else
        m_shown = m_pages->pageImage(index, m_zoom / 100.0);
    m_shownIndex = index;
    m_shownZoom = m_zoom;
    m_picChild->setPixmap(QPixmap::fromImage(m_shown));
}

// The override cursor is pushed and popped around the render, so the two calls must stay balanced.
void frmPreview::PictureShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    renderCurrent();
    QApplication::restoreOverrideCursor();
    layoutWindow();
}

// Recomputes every position from the current state and applies it. m_placing blocks re-entry,
// since setting scroll ranges and geometry emits valueChanged and resize events that lead back
// here. A minimised window is skipped.
void frmPreview::layoutWindow()
{
    if (m_placing || isMinimized())
        return;
    m_placing = true;
    PreviewLayoutInput in;
    in.innerWidth = toTwips(width());
    in.innerHeight = toTwips(height());
    in.outerWidth = toTwips(frameGeometry().width());
    in.outerHeight = toTwips(frameGeometry().height());
    in.toolbarHeight = toTwips(m_picToolbar->sizeHint().height());
    in.tabHeight = toTwips(m_tabPreview->sizeHint().height());
    in.pageWidth = m_pageTwips.width();
    in.pageHeight = m_pageTwips.height();
    in.zoom = m_zoom;
    in.vbarWidth = toTwips(m_vscPreview->sizeHint().width());
    in.hbarHeight = toTwips(m_hscPreview->sizeHint().height());
    in.pageNumWidth = toTwips(m_picPageNum->width());
    in.pageNumHeight = toTwips(m_picPageNum->height());
    // A hidden bar counts as scrolled to 0.
    in.hValue = m_hscPreview->isVisible() ? m_hscPreview->value() : 0;
    in.vValue = m_vscPreview->isVisible() ? m_vscPreview->value() : 0;
    m_layout = previewLayout(in);

    m_picToolbar->setGeometry(toPixels(m_layout.toolbar));
    m_tabPreview->setGeometry(toPixels(m_layout.tabs));
    m_picParent->setGeometry(toPixels(m_layout.viewport));
    m_picChild->setGeometry(toPixels(m_layout.image));
    m_picture1->setGeometry(toPixels(m_layout.rightShadow));
    m_label1->setGeometry(toPixels(m_layout.bottomShadow));
    m_picV1[0]->setGeometry(toPixels(m_layout.guideRight));
    m_picV1[1]->setGeometry(toPixels(m_layout.guideLeft));
    m_picH[0]->setGeometry(toPixels(m_layout.guideTop));
    m_picH[1]->setGeometry(toPixels(m_layout.guideBottom));
    m_lblPerVr->setText(m_layout.visibleArea);
    // As wide as its text needs, centred where the box of the layout would be.
    const QRect pageNum = toPixels(m_layout.pageNum);
    // Example: a layout box centred at x 200 and a text needing 240 pixels puts the box at x 80.
    m_picPageNum->resize(m_picPageNum->sizeHint().expandedTo(QSize(toPixels(1800), toPixels(300))));
    m_picPageNum->move(pageNum.center().x() - m_picPageNum->width() / 2, pageNum.top());
    auto setUp = [](QScrollBar *scroll, const ScrollBarSetup &setup, const QRectF &where) {
        scroll->setVisible(setup.visible);
        if (!setup.visible)
            return;
        scroll->setRange(0, setup.maximum);
        // The page step is kept at least 1, even when the layout asks for 0.
        scroll->setPageStep(std::max(1, setup.largeChange));
        scroll->setGeometry(toPixels(where));
    };
    setUp(m_vscPreview, m_layout.vertical, m_layout.vbar);
    setUp(m_hscPreview, m_layout.horizontal, m_layout.hbar);
    m_imgCorner->setVisible(m_layout.cornerVisible);
    // The corner square fills the gap where the two bars meet.
    m_imgCorner->setGeometry(
        m_vscPreview->x(), m_hscPreview->y(), m_vscPreview->width(), m_hscPreview->height());
    // Order of stacking: shadows, guides and page number above the page image, then the scroll
    // bars and corner above all.
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_picture1, m_label1, m_picV1[0], m_picV1[1], m_picH[0], m_picH[1], m_picPageNum })
        w->raise();
    for (QWidget *w : std::initializer_list<QWidget *> { m_vscPreview, m_hscPreview, m_imgCorner })
        w->raise();
    m_placing = false;
}

// Parses the item text without its last character: "150%" gives 150. Text that is not a number
// followed by one character, or no current item, is ignored. Scrolling resets before the new zoom
// is rendered.
void frmPreview::cboPercent_Click()
{
    if (m_fillingList)
        return;
    const QString item = m_cboPercent->currentText();
    bool ok = false;
    const int percent = item.left(item.size() - 1).toInt(&ok);
    if (!ok || m_cboPercent->currentIndex() < 0)
        return;
    m_vscPreview->setValue(0);
    m_hscPreview->setValue(0);
    m_zoom = percent;
    PictureShow();
}

// Changing the current item fires cboPercent_Click, which applies the zoom; the first item has
// nothing above it.
void frmPreview::ZoomIn()
{
    const int index = m_cboPercent->currentIndex();
    if (index > 0)
        m_cboPercent->setCurrentIndex(index - 1);
}

void frmPreview::ZoomOut()
{
    const int index = m_cboPercent->currentIndex();
    if (index >= 0 && index + 1 < m_cboPercent->count())
        m_cboPercent->setCurrentIndex(index + 1);
}

// Moving the slider emits valueChanged, which runs Slider1_Change to switch the tab.
void frmPreview::cmdStart_Click()
{
    m_slider1->setValue(1);
}

void frmPreview::cmdPrevious_Click()
{
    if (m_slider1->value() != 1)
        m_slider1->setValue(m_slider1->value() - 1);
}

void frmPreview::cmdNext_Click()
{
    if (m_slider1->value() != m_slider1->maximum())
        m_slider1->setValue(m_slider1->value() + 1);
}

void frmPreview::cmdEnd_Click()
{
    m_slider1->setValue(m_slider1->maximum());
}

// Print enables timer12 first and then unloads the preview.
void frmPreview::btnPreview_Click(int index)
{
    switch (index) {
    case 0:
        m_timer12.setEnabled(true);
        Unload();
        break;
    case 1:
        ZoomIn();
        break;
    case 2:
        ZoomOut();
        break;
    default:
        break;
    }
}

// Codes come from eventFilter. 27 is Escape and unloads. 107 and 109 are keypad plus and minus and
// zoom. 112 and 113 are F1 and F2 and step pages only while the matching button is enabled. 33 and
// 34 are PageUp and PageDown and move the vertical bar by half its maximum, clamped to its range.
void frmPreview::Form_KeyDown(int keyCode)
{
    switch (keyCode) {
    case 27:
        Unload();
        break;
    case 107:
        ZoomIn();
        layoutWindow();
        break;
    case 109:
        ZoomOut();
        layoutWindow();
        break;
    case 112:
        if (m_cmdPrevious->isEnabled())
            cmdPrevious_Click();
        break;
    case 113:
        if (m_cmdNext->isEnabled())
            cmdNext_Click();
        break;
    case 33:
        if (m_vscPreview->isVisible())
            m_vscPreview->setValue(std::max(m_vscPreview->minimum(),
                m_vscPreview->value() - roundHalfEven(m_vscPreview->maximum() / 2.0)));
        break;
    case 34:
        if (m_vscPreview->isVisible())
            m_vscPreview->setValue(std::min(m_vscPreview->maximum(),
                m_vscPreview->value() + roundHalfEven(m_vscPreview->maximum() / 2.0)));
        break;
    default:
        break;
    }
}

// Translates key presses on the window, or on any filtered child, into Form_KeyDown codes and
// consumes them, so PageDown never reaches the zoom box. Plus and minus count only from the
// keypad; every other key passes through.
bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int code = 0;
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Escape:
            code = 27;
            break;
        case Qt::Key_Plus:
            code = keypad ? 107 : 0;
            break;
        case Qt::Key_Minus:
            code = keypad ? 109 : 0;
            break;
        case Qt::Key_F1:
            code = 112;
            break;
        case Qt::Key_F2:
            code = 113;
            break;
        case Qt::Key_PageUp:
            code = 33;
            break;
        case Qt::Key_PageDown:
            code = 34;
            break;
        default:
            break;
        }
        if (code) {
            Form_KeyDown(code);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWindow();
}

void frmPreview::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // During an image job losing the activation is ignored, since beginImageJob shows the window
    // without taking it.
    if (!m_imageJob && platform::lostActivationToAnotherWindow(this, event))
        Unload();
}

void frmPreview::closeEvent(QCloseEvent *event)
{
    // The one instance stays; closing only unloads it, once the page images are written.
    event->ignore();
    // During an image job the close request is refused and nothing is reset.
    if (!m_imageJob)
        Unload();
}

} // namespace pelapad::print
