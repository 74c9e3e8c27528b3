#pragma once

// For tests of windows laid out at fixed sizes: the controls whose text the desktop's font
// does not fit.

#include "platform/windows/fittotext.h"

#include <QAbstractButton>
#include <QGroupBox>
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
// button, a tab strip that elides), a list whose rows are wider than it, one of these reaching
// beyond its parent, lying over another one or under its group box's title; and a window title
// that the title bar cuts. Each as "objectName: why".
inline QStringList clippedTexts(const QWidget *window)
{
    QStringList found;
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    const auto isTexted = [](const QWidget *w) {
        const auto *label = qobject_cast<const QLabel *>(w);
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        return (label && !label->text().isEmpty()) || (button && !button->text().isEmpty());
    };
    if (window->isWindow() && window->width() < pelapad::platform::titleBarWidth(window))
        found << name(window) + QStringLiteral(": title \"%1\" cut").arg(window->windowTitle());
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
        if (const auto *group = qobject_cast<const QGroupBox *>(parent); group && texted
            && !group->title().isEmpty() && !group->layout()
            && w->y() < group->contentsRect().top())
            found << name(w) + QStringLiteral(": under the title of %1").arg(name(group));
        if (!isTexted(w) || !parent)
            continue;
        for (const QObject *other : parent->children()) {
            const auto *sibling = qobject_cast<const QWidget *>(other);
            // Each pair once: the later sibling reports it.
            if (sibling == w)
                break;
            // Designs let neighbours share an edge pixel or two.
            const QRect shared = sibling ? sibling->geometry() & w->geometry() : QRect();
            if (sibling && sibling->isVisibleTo(window) && isTexted(sibling) && shared.width() > 2
                && shared.height() > 2)
                found << name(w) + QStringLiteral(": over %1").arg(name(sibling));
        }
    }
    return found;
}

} // namespace pelapad::testing
