#include "platform/windows/fittotext.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace pelapad::platform {

void growToText(QWidget *control)
{
    const QSize wanted = control->sizeHint().expandedTo(control->size());
    if (wanted != control->size())
        control->resize(wanted);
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
    const int margins = size.height() - QFontMetrics(font).height();
    size.setHeight(std::max(size.height(), text + std::max(0, margins)));
    return size;
}

} // namespace pelapad::platform
