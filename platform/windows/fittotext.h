#pragma once

// Windows laid out at fixed sizes meet the desktop's fonts, which are often wider and taller
// than the ones the sizes were chosen for. These keep every text whole.

#include <QStyledItemDelegate>

class QWidget;

namespace pelapad::platform {

// A control keeps its laid-out size where its text fits, and grows (never shrinks) to its size
// hint where it does not; its top-left corner stays.
void growToText(QWidget *control);

// Controls placed at the fixed places of a design (no layout) meet the desktop's fonts: each text
// control grows to its text, whatever lies below a control that grew moves down with it, a group
// box's controls start below its title, whatever lies to the right of a control that grew moves
// right with it, and the container grows to hold them (a fixed-size window too). Group boxes
// inside are done first. Returns how much wider and taller the container became.
QSize reflowToText(QWidget *container);

// How wide a window must be for the window manager to show its title whole: the title in a
// bold face, with the icon and the three buttons, each about as wide as the title bar is high.
int titleBarWidth(const QWidget *window);

// A window at least titleBarWidth wide; its height stays.
void growToTitle(QWidget *window);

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
