#include "platform/windows/ownership.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pelapad::platform {

namespace {

QPointer<QWidget> &askingWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

Asking::Asking(QWidget *window)
    : m_previous(askingWindow())
{
    askingWindow() = window ? window->window() : nullptr;
}

Asking::~Asking()
{
    askingWindow() = m_previous;
}

QWidget *Asking::window()
{
    return askingWindow();
}

void setOwner(QWidget *window, QWidget *owner)
{
    if (!window || !owner || window == owner)
        return;
    window = window->window();
    QWidget *ownerWindow = owner->window();
    const bool wasShown = window->isVisible();
    const bool wasActive = window->isActiveWindow();
    if (window->windowType() != Qt::Dialog) {
        // Only dialogs carry an owner to the window manager. Changing the type hides the window.
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    }
    (void)ownerWindow->winId();
    (void)window->winId();
    QWindow *handle = window->windowHandle();
    if (handle->transientParent() == ownerWindow->windowHandle() && window->isVisible())
        return;
    if (window->isVisible())
        window->hide();
    handle->setTransientParent(ownerWindow->windowHandle());
    if (wasShown) {
        window->show();
        if (wasActive)
            window->activateWindow();
    }
}

QWidget *ownerOf(const QWidget *window)
{
    const QWindow *handle = window ? window->window()->windowHandle() : nullptr;
    const QWindow *parent = handle ? handle->transientParent() : nullptr;
    if (!parent)
        return nullptr;
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (candidate->windowHandle() == parent)
            return candidate;
    }
    return nullptr;
}

void placeOnOwner(QWidget *window, const QWidget *fallback)
{
    if (!window || !window->isWindow() || window->testAttribute(Qt::WA_Moved))
        return;
    // The size it shows with, as showing it would set it.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QWidget *owner = ownerOf(window);
    if (!owner || !owner->isVisible())
        owner = fallback && fallback->isVisible() && fallback != window ? fallback : nullptr;
    QRect area;
    // The window manager's frame is not there before the window is mapped: the owner's (or the
    // frame's) stands for it.
    QMargins decoration;
    if (const QWidget *like = owner ? owner : fallback; like && like->isVisible()) {
        const QRect outer = like->window()->frameGeometry();
        const QRect inner = like->window()->geometry();
        decoration = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    if (owner && !owner->isMinimized()) {
        area = owner->window()->frameGeometry();
    } else {
        const QScreen *screen = owner ? owner->screen() : window->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    QRect placed(QPoint(), window->size().grownBy(decoration));
    placed.moveCenter(area.center());
    // A window larger than its owner still opens with its title bar on the screen.
    if (const QScreen *screen = QGuiApplication::screenAt(area.center())) {
        const QRect available = screen->availableGeometry();
        placed.moveLeft(std::max(
            available.left(), std::min(placed.left(), available.right() - placed.width() + 1)));
        placed.moveTop(std::max(
            available.top(), std::min(placed.top(), available.bottom() - placed.height() + 1)));
    }
    window->move(placed.topLeft() + QPoint(decoration.left(), decoration.top()));
}

} // namespace pelapad::platform
