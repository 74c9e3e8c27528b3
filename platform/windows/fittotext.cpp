/*
 * Grows controls, their containers and windows to fit their text as it is shown at run time. A
 * control grows to its size hint or its caption, and the controls after it are pushed right or
 * down by as much as the controls before them grew. The container then grows by the total growth.
 * The file also gives the width a title needs and row heights with room for ink that reaches
 * beyond the font's line box.
 */
#include "platform/windows/fittotext.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace pelapad::platform {

void growToText(QWidget *control)
{
    // expandedTo keeps each dimension that is already larger, so a control only ever grows and
    // never shrinks.
    const QSize wanted = control->sizeHint().expandedTo(control->size());
    if (wanted != control->size())
        control->resize(wanted);
}

namespace {

// A push button's hint has the style's minimum width; a design's small button ("..") keeps its
// size as long as its caption fits inside its frame.
void growButtonToCaption(QPushButton *button)
{
    const QFontMetrics metrics(button->font());
    // Twice the frame width: one frame on each side of the caption.
    const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize caption(
        metrics.horizontalAdvance(QString(button->text()).remove(u'&')) + frame, metrics.height());
    const QSize wanted = caption.expandedTo(button->size());
    if (wanted != button->size())
        button->resize(wanted);
}

} // namespace

QSize reflowToText(QWidget *container)
{
    struct Placed
    {
        QRect designed;
        QRect now;
    };
    std::vector<QWidget *> controls;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && !w->isHidden())
            controls.push_back(w);
    }
    if (controls.empty())
        return {};
    // Top to bottom, then left to right, so every control that can push one comes before it in
    // `placed`; the stable sort keeps child order for controls at the same position.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    // The design counts a group box's title inside the gap above its first row.
    int titleShift = 0;
    if (auto *group = qobject_cast<QGroupBox *>(container); group && !group->title().isEmpty())
        titleShift = std::max(0, group->contentsRect().top() - controls.front()->y());
    // Designs leave a pixel or two of slack between neighbours.
    constexpr int slack = 2;
    std::vector<Placed> placed;
    QRect designedArea;
    QRect area;
    for (QWidget *w : controls) {
        const QRect designed = w->geometry();
        // A group box without a layout is reflowed first, so its grown size pushes the neighbours
        // after it.
        if (qobject_cast<QGroupBox *>(w) && !w->layout())
            reflowToText(w);
        else if (auto *button = qobject_cast<QPushButton *>(w))
            growButtonToCaption(button);
        else if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
            growToText(w);
        int dx = 0;
        int dy = titleShift;
        // A placed control pushes this one right when they share rows and it lies to the left
        // within the slack. Example: a label designed to end at x 80 that now ends at 95 moves a
        // control starting at x 82 by 15. The largest push wins.
        for (const Placed &p : placed) {
            const bool rows
                = p.designed.top() < designed.bottom() && designed.top() < p.designed.bottom();
            const bool columns
                = p.designed.left() < designed.right() && designed.left() < p.designed.right();
            if (rows && p.designed.right() <= designed.left() + slack)
                dx = std::max(dx, p.now.right() - p.designed.right());
            if (columns && p.designed.bottom() <= designed.top() + slack)
                dy = std::max(dy, p.now.bottom() - p.designed.bottom());
        }
        w->move(w->pos() + QPoint(dx, dy));
        placed.push_back({ designed, w->geometry() });
        designedArea |= designed;
        area |= w->geometry();
    }
    // Growth is measured at the right and bottom edges against the designed extent, and a shrink
    // counts as 0.
    const QSize growth(std::max(0, area.right() - designedArea.right()),
        std::max(0, area.bottom() - designedArea.bottom()));
    if (growth.width() > 0 || growth.height() > 0) {
        const QSize size = container->size() + growth;
        // A fixed-size container stays fixed, at its new size; a plain resize would be clamped by
        // its maximum size.
        if (container->minimumSize() == container->maximumSize())
            container->setFixedSize(size);
        else
            container->resize(size);
    }
    return growth;
}

int titleBarWidth(const QWidget *window)
{
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Room for the bold title plus five squares, each the text height plus 8. For example, a
    // height of 16 gives 5 × 24 = 120 pixels beyond the title's width.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(window->windowTitle()) + 5 * button;
}

void growToTitle(QWidget *window)
{
    if (const int wanted = titleBarWidth(window); window->width() < wanted)
        window->resize(wanted, window->height());
}

int inkRowHeight(const QFont &font, const QStringList &texts)
{
    const QFontMetrics metrics(font);
    // How far the ink reaches beyond the line box, above or below: centred text needs it twice.
    int beyond = 0;
    for (const QString &text : texts) {
        if (text.isEmpty())
            continue;
        const QRect ink = metrics.tightBoundingRect(text);
        if (ink.isEmpty())
            continue;
        // For example, with an ascent of 12 and an ink top of -14, `beyond` is 2, and the row
        // height is the font height plus 4.
        beyond = std::max(
            { beyond, -metrics.ascent() - ink.top(), ink.bottom() + 1 - metrics.descent() });
    }
    return metrics.height() + 2 * beyond;
}

QSize InkRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont font = option.font;
    if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>())
        font = qvariant_cast<QFont>(own).resolve(option.font);
    const int text = inkRowHeight(font, { index.data(Qt::DisplayRole).toString() });
    // Whatever the base hint adds beyond one line of text is kept around the ink height; a
    // negative value counts as 0.
    const int margins = size.height() - QFontMetrics(font).height();
    size.setHeight(std::max(size.height(), text + std::max(0, margins)));
    return size;
}

} // namespace pelapad::platform
