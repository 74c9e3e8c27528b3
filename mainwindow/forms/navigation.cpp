/*
 * Builds the navigation control and turns its mouse input into handler calls. The constructor puts
 * a tab strip over three pages: a command list, a face list and a colour page. It installs this
 * object as event filter on the list viewports, swatches, "More Colors." link, palette and marker,
 * and eventFilter maps each event to one handler method. Command presses leave as the queued
 * commandRequested signal, while faces and colours are written straight to the active document's
 * rich text box. One timer clears hover highlights, and pageResized tells the owner to read
 * sizeHint again whenever a page or the palette is shown or hidden.
 */
#include "mainwindow/forms/navigation.h"

#include "document/forms/frmdocument.h"
#include "platform/color/colorref.h"
#include "platform/context/appcontext.h"
#include "platform/richtext/richtextbox.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/fittotext.h"

#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace pelapad::mainwindow {

namespace {

// Row texts of the command page; the empty entries at 3 and 6 become the separator rows.
constexpr const char16_t *kCommandTexts[10]
    = { u"Open New File", u"Open File", u"Open Recent File", u"", u"Save File", u"Save File As",
          u"", u"Insert Character", u"View As Web Page", u"Print Preview" };
// Row texts of the face page, with the same two empty separator slots; List2_MouseDown passes the
// text after each row's lead to the selection as a face name.
constexpr const char16_t *kFontTexts[10] = { u"dUderuVud", u"MenduvakWeb", u"Dadode", u"",
    u"MenduvakApple", u"MenduvakType", u"", u"Tahoma", u"Verdana", u"Times New Roman" };
// RGB values of the 25 swatches in swatch index order; swatchColor, the constructor and
// Label1_Click all read them.
constexpr int kSwatches[25]
    = { 0x000000, 0x808080, 0xC0C0C0, 0xE0E0E0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0xFF8000,
          0xFFC080, 0x808000, 0xFFFFC0, 0xFFFF00, 0x80FF80, 0x00FF00, 0x008000, 0x008080, 0x8080FF,
          0x0000FF, 0x000080, 0xFFC0C0, 0xFFE0C0, 0xFFFF80, 0x80FFFF, 0xFF00FF };

// A hue-by-lightness palette of 122 x 119 pixels, the picker's size on the panel.
QImage makePalette()
{
    // Hue runs left to right as x / width and lightness from 1.0 in the top row to 0.0 in the
    // bottom row (y 118), all at full saturation.
    QImage image(122, 119, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double light = 1.0 - double(y) / (image.height() - 1);
            image.setPixelColor(x, y, QColor::fromHslF(double(x) / image.width(), 1.0, light));
        }
    }
    return image;
}

// Mouse tracking on both the list and its viewport lets move events arrive with no button pressed,
// which hover needs.
QListWidget *makeList(QWidget *parent, const char16_t *name, const QStringList &rows)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromUtf16(name));
    list->addItems(rows);
    list->setMouseTracking(true);
    list->viewport()->setMouseTracking(true);
    return list;
}

} // namespace

QStringList commandRows(const char16_t *const (&texts)[10])
{
    QStringList rows;
    // The lead is four characters: a blank, code 0x95 and two blanks. List2_MouseDown's mid(4)
    // drops it again. An empty text gives a fully empty row, not a lead alone.
    const QString lead = QStringLiteral(" ") + text::byteToQChar(0x95) + QStringLiteral("  ");
    for (const char16_t *t : texts)
        rows << (t[0] ? lead + QString::fromUtf16(t) : QString());
    return rows;
}

QStringList navigationCommandRows()
{
    return commandRows(kCommandTexts);
}

int rowAfterClick(int row)
{
    // For example 3 gives 2 and 6 gives 5; every other row is returned unchanged.
    return row == 3 || row == 6 ? row - 1 : row;
}

int Navigation::swatchColor(int index)
{
    // The index must lie in 0..24, the size of kSwatches.
    return kSwatches[index];
}

// m_palette is built in the initializer list, before the widgets below, so Picture2 and the shapes
// can be sized from it.
Navigation::Navigation(platform::AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_palette(makePalette())
{
    setObjectName(QStringLiteral("Navigation1"));
    // Opaque: the panel's command list behind it never shows between the swatches or the tabs.
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_tabStrip = new QTabBar(this);
    m_tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    m_tabStrip->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_tabStrip->setUsesScrollButtons(false);
    m_tabStrip->setElideMode(Qt::ElideRight);
    m_tabStrip->setExpanding(true);
    const std::pair<const char16_t *, const char16_t *> tabs[] = { { u"Menu", u"View Menu" },
        { u"Font", u"Select Fonts" }, { u"Color", u"Select Font Color" } };
    for (const auto &[caption, tip] : tabs) {
        const int i = m_tabStrip->addTab(QString::fromUtf16(caption));
        m_tabStrip->setTabToolTip(i, QString::fromUtf16(tip));
    }
    layout->addWidget(m_tabStrip);

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    auto *pages = new QVBoxLayout(m_picture1);
    pages->setContentsMargins(0, 0, 0, 0);
    m_list1 = makeList(m_picture1, u"List1", navigationCommandRows());
    QStringList fonts;
    for (const char16_t *f : kFontTexts)
        fonts << (f[0] ? QStringLiteral(" ") + text::byteToQChar(0x95) + QStringLiteral("  ")
                    + QString::fromUtf16(f)
                       : QString());
    m_list2 = makeList(m_picture1, u"List2", fonts);
    m_list2->hide();
    pages->addWidget(m_list1);
    pages->addWidget(m_list2);
    layout->addWidget(m_picture1, 1);

    // The colour page: the swatch grid, "More Colors." and the palette with its marker.
    m_list3 = new QWidget(this);
    m_list3->setObjectName(QStringLiteral("List3"));
    m_list3->hide();
    layout->addWidget(m_list3, 1);
    const int cell = 19; // 280 twips at 96 dpi
    const int step = 24; // 360 twips
    for (int i = 0; i < 25; ++i) {
        auto *swatch = new QLabel(m_list3);
        swatch->setObjectName(QStringLiteral("Label1_%1").arg(i));
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(kSwatches[i])));
        swatch->setPalette(p);
        // Swatches 0 to 19 fill five columns of four, top to bottom, and 20 to 24 form a fifth
        // row. For example swatch 6 is column 1, row 2 at (30, 56), and swatch 22 is column 2, row
        // 4 at (54, 104).
        const int column = i < 20 ? i / 4 : i - 20;
        const int row = i < 20 ? i % 4 : 4;
        swatch->setGeometry(6 + column * step, 8 + row * step, cell, cell);
        swatch->setMouseTracking(true);
        // Each swatch's mouse events reach eventFilter, which finds the swatch's index by
        // searching m_swatches.
        swatch->installEventFilter(this);
        m_swatches[static_cast<std::size_t>(i)] = swatch;
    }
    m_label2 = new QLabel(QStringLiteral("More Colors."), m_list3);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_label2->setGeometry(6, 8 + 5 * step, 100, 16);
    // The link is first placed below the fifth row, at y 8 + 120, and then grown to its text, so
    // the palette's top follows the link's real height.
    platform::growToText(m_label2);
    const int paletteTop = m_label2->geometry().bottom() + 5;
    m_label2->setCursor(Qt::PointingHandCursor);
    m_label2->installEventFilter(this);
    m_picture2 = new QLabel(m_list3);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->setPixmap(QPixmap::fromImage(m_palette));
    m_picture2->setGeometry(6, paletteTop, m_palette.width(), m_palette.height());
    m_picture2->setMouseTracking(true);
    m_picture2->installEventFilter(this);
    // The palette and the two shapes start hidden; Label2_Click shows and hides all three
    // together.
    m_picture2->hide();
    m_image1 = new QLabel(m_picture2);
    m_image1->setObjectName(QStringLiteral("Image1"));
    // The marker is a 17 x 17 crosshair in a circle, centred on (8, 8). The handlers offset it by
    // half its size so that centre lands on the picked pixel.
    QPixmap marker(17, 17);
    marker.fill(Qt::transparent);
    {
        QPainter painter(&marker);
        painter.setPen(Qt::black);
        painter.drawEllipse(3, 3, 10, 10);
        painter.drawLine(8, 0, 8, 16);
        painter.drawLine(0, 8, 16, 8);
    }
    m_image1->setPixmap(marker);
    m_image1->setGeometry(0, 0, 17, 17);
    m_image1->setMouseTracking(true);
    m_image1->installEventFilter(this);
    for (QLabel **shape : { &m_shape1, &m_shape2 }) {
        *shape = new QLabel(m_list3);
        (*shape)->setObjectName(
            shape == &m_shape1 ? QStringLiteral("Shape1") : QStringLiteral("Shape2"));
        (*shape)->setAutoFillBackground(true);
        (*shape)->setFrameShape(QFrame::Box);
        (*shape)->hide();
    }
    // The shapes sit 4 pixels right of the palette, at x 132. Shape1 previews the colour under the
    // pointer and Shape2 shows the selection's colour.
    m_shape1->setGeometry(6 + m_palette.width() + 4, paletteTop, 20, 20);
    m_shape2->setGeometry(6 + m_palette.width() + 4, paletteTop + 24, 20, 20);

    // Timer1 clears the hover highlight of both lists; hover enables it on every move over a list.
    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 2000, false, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, &Navigation::Timer1_Timer);
    // Any tab change, by click or by code, runs TabStrip1_Click.
    connect(m_tabStrip, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    for (QListWidget *list : { m_list1, m_list2 }) {
        list->viewport()->installEventFilter(this);
        // The press has already sent its command by the time the click arrives, so here the click
        // only moves the selection off a separator row.
        connect(list, &QListWidget::itemClicked, this, [list](QListWidgetItem *item) {
            const int row = rowAfterClick(list->row(item));
            list->setCurrentRow(row);
        });
    }
    // Every swatch flat, then swatch 0 with a border.
    for (int i = 0; i < 25; ++i)
        setBorder(i, i == 0);
}

QSize Navigation::sizeHint() const
{
    // Width is the largest of the tab strip, each list's widest row plus frame and scroll bar, and
    // the colour page's parts. Height is the tab strip plus the layout spacing plus the shown
    // page.
    const int tabs = m_tabStrip->sizeHint().height();
    int width = m_tabStrip->sizeHint().width();
    int page = 0;
    for (const QListWidget *list : { m_list1, m_list2 }) {
        const int frame = 2 * list->frameWidth();
        const int rows = list->sizeHintForRow(0) * list->count();
        width = std::max(width,
            list->sizeHintForColumn(0) + frame + list->verticalScrollBar()->sizeHint().width());
        // Only the visible list sets the page height: the first row's height times the row count,
        // plus the frame.
        if (list->isVisibleTo(this))
            page = rows + frame;
    }
    // The colour page is as wide with its palette as without: the panel does not jump.
    QRect colours;
    // This is the union of all direct children, hidden ones included, so the palette and shapes
    // count toward the width whether shown or not.
    for (const QWidget *part : m_list3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        colours |= part->geometry();
    width = std::max(width, colours.right() + 7);
    if (m_list3->isVisibleTo(this)) {
        QRect shown;
        for (const QWidget *part : m_list3->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (part->isVisibleTo(m_list3))
                shown |= part->geometry();
        }
        // Only the shown children count toward the height, so hiding the palette shortens the
        // page; the 7 pixels are the bottom margin.
        page = shown.bottom() + 7;
    }
    return QSize(width, tabs + layout()->spacing() + page);
}

QColor Navigation::shape2Color() const
{
    // Shape2's background holds the last selection colour read back from the document.
    return m_shape2->palette().color(QPalette::Window);
}

void Navigation::setBorder(int index, bool on)
{
    // Only the frame changes; Label1_MouseMove clears every other swatch, so one border shows at a
    // time.
    m_swatches[static_cast<std::size_t>(index)]->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

void Navigation::TabStrip1_Click()
{
    // Tab 0 shows List1 and tab 1 shows List2, both inside Picture1; tab 2 hides Picture1 and
    // shows the colour page.
    const int tab = m_tabStrip->currentIndex();
    m_list1->setVisible(tab == 0);
    m_list2->setVisible(tab == 1);
    m_picture1->setVisible(tab != 2);
    m_list3->setVisible(tab == 2);
    // Sent on every tab change; the side panel answers it by laying itself out again.
    Q_EMIT pageResized();
    if (tab == 2) {
        if (document::frmDocument *doc = m_context.activeDocument()) {
            // Shape2 is refreshed only when selColor returns a value; otherwise it keeps its last
            // colour.
            if (const auto color = doc->rtfText()->selColor()) {
                QPalette p = m_shape2->palette();
                p.setColor(QPalette::Window, platform::ColorRef(*color).to<QColor>());
                m_shape2->setPalette(p);
            }
        }
    }
}

void Navigation::hover(QListWidget *list, QPoint globalPos)
{
    // Rows 3 and 6 are separators and never take the hover highlight. With the pointer off every
    // item, only the timer is touched.
    QListWidgetItem *item = list->itemAt(list->viewport()->mapFromGlobal(globalPos));
    if (item) {
        const int row = list->row(item);
        if (row != 3 && row != 6)
            list->setCurrentRow(row);
    }
    // Timer1 is enabled on every move; when it fires, Timer1_Timer clears both lists.
    m_timer1->setEnabled(true);
}

void Navigation::Timer1_Timer()
{
    // Clears both lists, shown or not, then disables the timer until the next hover.
    for (QListWidget *list : { m_list1, m_list2 }) {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    m_timer1->setEnabled(false);
}

void Navigation::List2_MouseDown()
{
    // Works on the current item, which hover set before the press; with no item or an empty
    // separator row, nothing happens.
    QListWidgetItem *item = m_list2->currentItem();
    if (!item || item->text().isEmpty())
        return;
    if (document::frmDocument *doc = m_context.activeDocument()) {
        // mid(4) drops the row's four-character lead, leaving the face name.
        doc->rtfText()->setSelFontName(item->text().mid(4));
        doc->rtfText()->setFocus();
    }
}

void Navigation::Label1_Click(int index)
{
    document::frmDocument *doc = m_context.activeDocument();
    if (!doc)
        return;
    // The swatch's RGB goes through ColorRef into the value form setSelColor takes.
    const QColor c = QColor::fromRgb(static_cast<QRgb>(kSwatches[index]));
    doc->rtfText()->setSelColor(platform::ColorRef::of(c).value());
    // Every colour change from this page sets the document's Timer8 tag to "1" and enables the
    // timer, as Picture2_MouseDown does too.
    doc->Timer8()->setTag(QStringLiteral("1"));
    doc->Timer8()->setEnabled(true);
    doc->rtfText()->setFocus();
}

void Navigation::Label1_MouseMove(int index)
{
    // Borders the swatch under the pointer and clears the other 24.
    for (int i = 0; i < 25; ++i)
        setBorder(i, i == index);
}

void Navigation::Label2_Click()
{
    // Toggles the palette and both shapes together, then refreshes Shape2 from the selection the
    // way TabStrip1_Click does.
    const bool show = !m_picture2->isVisible();
    m_picture2->setVisible(show);
    m_shape1->setVisible(show);
    m_shape2->setVisible(show);
    Q_EMIT pageResized();
    if (document::frmDocument *doc = m_context.activeDocument()) {
        if (const auto color = doc->rtfText()->selColor()) {
            QPalette p = m_shape2->palette();
            p.setColor(QPalette::Window, platform::ColorRef(*color).to<QColor>());
            m_shape2->setPalette(p);
        }
    }
}

void Navigation::Picture2_MouseMove(QPoint at)
{
    // Points outside the 122 x 119 image are ignored, so neither the preview nor the marker
    // follows the pointer there.
    if (!m_palette.rect().contains(at))
        return;
    QPalette p = m_shape1->palette();
    p.setColor(QPalette::Window, m_palette.pixelColor(at));
    m_shape1->setPalette(p);
    // Centres the marker on the point by placing its top-left corner at the point minus (8, 8).
    m_image1->move(at - QPoint(m_image1->width() / 2, m_image1->height() / 2));
}

void Navigation::Picture2_MouseDown(QPoint at)
{
    document::frmDocument *doc = m_context.activeDocument();
    // The colour is set only for a point inside the palette. The marker moves in any case, even
    // when no document is active.
    if (doc && m_palette.rect().contains(at))
        doc->rtfText()->setSelColor(platform::ColorRef::of(m_palette.pixelColor(at)).value());
    m_image1->move(at - QPoint(m_image1->width() / 2, m_image1->height() / 2));
    if (!doc)
        return;
    doc->Timer8()->setTag(QStringLiteral("1"));
    doc->Timer8()->setEnabled(true);
    doc->rtfText()->setFocus();
    // Shape2 shows the colour the box reports back, not the picked pixel.
    if (const auto color = doc->rtfText()->selColor()) {
        QPalette p = m_shape2->palette();
        p.setColor(QPalette::Window, platform::ColorRef(*color).to<QColor>());
        m_shape2->setPalette(p);
    }
}

void Navigation::Image1_MouseUp()
{
    // The marker's centre, its position plus (8, 8), is passed as the pick point, so letting go of
    // the marker sets the colour under it.
    Picture2_MouseDown(m_image1->pos() + QPoint(m_image1->width() / 2, m_image1->height() / 2));
}

bool Navigation::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // On list viewports, moves feed hover with the global cursor position and presses act on the
    // current row. Returning false lets the list go on to its own click handling.
    for (QListWidget *list : { m_list1, m_list2 }) {
        if (!list || watched != list->viewport())
            continue;
        if (type == QEvent::MouseMove)
            hover(list, QCursor::pos());
        if (type == QEvent::MouseButtonPress) {
            // The press acts on the row selected at that moment; the click selects after it.
            if (list == m_list1) {
                const int row = m_list1->currentRow();
                if (row >= 0)
                    QMetaObject::invokeMethod(
                        this, [this, row] { Q_EMIT commandRequested(row); }, Qt::QueuedConnection);
            } else {
                List2_MouseDown();
            }
        }
        return false;
    }
    // On a swatch, entering or moving borders it and a button release applies its colour.
    for (int i = 0; i < 25; ++i) {
        if (watched != m_swatches[static_cast<std::size_t>(i)])
            continue;
        if (type == QEvent::MouseMove || type == QEvent::Enter)
            Label1_MouseMove(i);
        else if (type == QEvent::MouseButtonRelease)
            Label1_Click(i);
        return false;
    }
    if (watched == m_label2 && type == QEvent::MouseButtonRelease)
        Label2_Click();
    if (watched == m_picture2 || watched == m_image1) {
        // Read as a mouse event only where it is one.
        const auto at = [event] { return static_cast<QMouseEvent *>(event)->position().toPoint(); };
        // Events on the marker arrive in the marker's own coordinates; adding its position turns
        // them into palette coordinates.
        const QPoint offset = watched == m_image1 ? m_image1->pos() : QPoint();
        if (type == QEvent::MouseMove)
            Picture2_MouseMove(at() + offset);
        else if (type == QEvent::MouseButtonPress && watched == m_picture2)
            Picture2_MouseDown(at());
        else if (type == QEvent::MouseButtonRelease && watched == m_image1)
            Image1_MouseUp();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::mainwindow
