#pragma once

// Windows laid out at fixed sizes meet the desktop's fonts, which are often wider and taller
// than the ones the sizes were chosen for. These keep every text whole.

#include <QStyledItemDelegate>

class QWidget;

namespace pelapad::platform {

// A control keeps its laid-out size where its text fits, and grows (never shrinks) to its size
// hint where it does not; its top-left corner stays.
void growToText(QWidget *control);

// The height a row of font needs so that each of texts is drawn whole, also the glyphs that a
// face draws above its ascent or below its descent (accents, "_", signs below the line of a
// legacy face), with the text centred in the row as item views draw it.
int inkRowHeight(const QFont &font, const QStringList &texts);

// Item rows as tall as inkRowHeight for their own text.
class InkRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace pelapad::platform
