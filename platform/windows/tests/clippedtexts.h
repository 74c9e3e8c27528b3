#pragma once

// For tests of windows laid out at fixed sizes: the controls whose text the desktop's font
// does not fit.

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

namespace pelapad::testing {

// The shown controls under window whose text is cut: smaller than their size hint (a label, a
// button, a tab strip that elides), a list whose rows are wider than it, or one of these reaching
// beyond its parent. Each as "objectName: why".
inline QStringList clippedTexts(const QWidget *window)
{
    QStringList found;
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        bool texted = false;
        QSize needed;
        if (const auto *label = qobject_cast<const QLabel *>(w);
            label && !label->text().isEmpty()) {
            texted = true;
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->sizeHint();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w);
                   button && !button->text().isEmpty()) {
            texted = true;
            // A push button's hint has the style's minimum width: the caption inside its frame
            // counts.
            const QString caption = QString(button->text()).remove(u'&');
            needed = qobject_cast<const QPushButton *>(w)
                ? QSize(button->fontMetrics().horizontalAdvance(caption)
                        + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth),
                    button->fontMetrics().height())
                : QSize(button->sizeHint().width(), button->fontMetrics().height());
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
            // Narrower than its hint, a strip elides its tabs' captions.
            texted = true;
            needed = tabs->sizeHint();
        } else if (const auto *list = qobject_cast<const QListWidget *>(w)) {
            texted = true;
            if (list->viewMode() == QListView::ListMode && !list->isWrapping() && list->count() > 0
                && list->sizeHintForColumn(0) > list->viewport()->width())
                found << name(w) + QStringLiteral(": rows wider than the list");
        }
        if (texted && (w->width() < needed.width() || w->height() < needed.height()))
            found << name(w)
                    + QStringLiteral(": %1x%2 for %3x%4")
                          .arg(w->width())
                          .arg(w->height())
                          .arg(needed.width())
                          .arg(needed.height());
        const QWidget *parent = w->parentWidget();
        if (texted && parent && !parent->rect().contains(w->geometry()))
            found << name(w) + QStringLiteral(": beyond %1").arg(name(parent));
    }
    return found;
}

} // namespace pelapad::testing
