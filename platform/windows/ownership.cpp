#include "platform/windows/ownership.h"

#include "platform/windows/activation.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pelapad::platform {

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

void setStaysOnTop(QWidget *window, bool onTop)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == window->windowFlags())
        return;
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

QWidgetList onTopWindows(const QWidget *except)
{
    QWidgetList windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != except && window->isVisible() && !window->isMinimized()
            && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && type != Qt::Popup
            && type != Qt::ToolTip && type != Qt::SplashScreen)
            windows << window;
    }
    return windows;
}

namespace {

// Moves a window about to open beside the program's windows that stay on top it would open
// under, where its screen has room for it there. Returns the one it stays under for want of room.
QWidget *moveClearOfOnTopWindows(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return nullptr;
    const QRect available = screen->availableGeometry();
    // It has no frame before it is mapped: the frame of a window that stays on top stands for
    // it, with room for the handles a window the user can resize has and that one may not.
    const QRect start = window->geometry();
    QRect placed = start;
    QWidget *under = nullptr;
    for (QWidget *onTop : onTopWindows(window)) {
        const QRect covering = onTop->frameGeometry();
        const QRect inner = onTop->geometry();
        const int handles = 8;
        const QMargins frame(inner.left() - covering.left() + handles,
            inner.top() - covering.top() + handles, covering.right() - inner.right() + handles,
            covering.bottom() - inner.bottom() + handles);
        const QRect framed = placed.marginsAdded(frame);
        if (!covering.intersects(framed))
            continue;
        QRect left = framed, right = framed, up = framed, down = framed;
        left.moveRight(covering.left() - 1);
        right.moveLeft(covering.right() + 1);
        up.moveBottom(covering.top() - 1);
        down.moveTop(covering.bottom() + 1);
        bool moved = false;
        for (const QRect &beside : { left, right, up, down }) {
            if (available.contains(beside)) {
                placed = beside.marginsRemoved(frame);
                moved = true;
                break;
            }
        }
        if (!moved && !under)
            under = onTop;
    }
    if (placed != start)
        window->move(window->pos() + placed.topLeft() - start.topLeft());
    return under;
}

} // namespace

void placeOnOwner(QWidget *window, const QWidget *fallback)
{
    if (!window || !window->isWindow() || window->testAttribute(Qt::WA_Moved))
        return;
    // The size it shows with, as showing it would set it: a window resized smaller than its
    // layout needs grows when it shows.
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    else if (const QSize grown = window->size().expandedTo(window->minimumSizeHint());
             grown != window->size() && window->layout()
             && window->layout()->sizeConstraint() != QLayout::SetNoConstraint)
        window->resize(grown);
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

namespace {

// Places the window it watches as that window shows, at its final size and before it is mapped,
// once; then it goes.
class PlaceOnShow : public QObject
{
public:
    PlaceOnShow(QWidget *window, const QWidget *from)
        : QObject(window)
        , m_from(from)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        window->removeEventFilter(this);
        placeOnOwner(window, m_from);
        (void)moveClearOfOnTopWindows(window);
        deleteLater();
        return false;
    }

private:
    QPointer<const QWidget> m_from;
};

} // namespace

void placeWhenShown(QWidget *window, const QWidget *from)
{
    if (window && !window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        new PlaceOnShow(window, from);
}

void openWindow(QWidget *window, const QWidget *from)
{
    if (!window)
        return;
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved)) {
        // Made first: a window not yet made is moved by its frame's corner, which it has none of.
        (void)window->winId();
        placeOnOwner(window, from);
        // Where the screen has no room beside a window that stays on top, the window opens above
        // it: owned by it, as the window manager keeps an owned window above its owner.
        if (QWidget *onTop = moveClearOfOnTopWindows(window))
            setOwner(window, onTop);
    }
    window->show();
    Activation::instance().handBack(window);
}

} // namespace pelapad::platform
