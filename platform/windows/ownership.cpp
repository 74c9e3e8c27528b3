#include "platform/windows/ownership.h"

#include "platform/windows/activation.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace pelapad::platform {

void setOwner(QWidget *window, QWidget *owner)
{
    if (!window || !owner || window == owner)
        return;
    window = window->window();
    QWidget *ownerWindow = owner->window();
    (void)ownerWindow->winId();
    (void)window->winId();
    QWindow *handle = window->windowHandle();
    // Mapped already: the window manager reads the owner only when it maps a window.
    const bool mapped = handle->isVisible();
    const bool wasShown = window->isVisible();
    const bool wasActive = window->isActiveWindow();
    if (handle->transientParent() == ownerWindow->windowHandle() && mapped)
        return;
    if (window->windowType() == Qt::Window) {
        // Only dialogs and tool windows carry an owner to the window manager.
        const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
        if (mapped) {
            window->setWindowFlags(flags); // hides it
        } else {
            window->overrideWindowFlags(flags);
            handle->setFlags(flags);
        }
    }
    if (mapped && window->isVisible())
        window->hide();
    (void)window->winId();
    handle = window->windowHandle();
    handle->setTransientParent(ownerWindow->windowHandle());
    Activation::instance().ownerGiven(window);
    if (mapped && wasShown) {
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

// A window's outer rectangle as Qt last heard of it from the window manager: the native window's,
// read again at every configure event, not the widget's copy of it, which only a move refreshes
// (a window framed right where it was placed keeps a copy without its frame).
QRect frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameGeometry() : window->frameGeometry();
}

// The window manager's frame around a window, as the native window has it: a framed window's
// own, else, for one not mapped yet, that of `like` (its owner or the window it is opened from),
// which the same window manager frames alike; else none. Never taken from an unrelated window.
QMargins decorationOf(const QWidget *window, const QWidget *like)
{
    for (const QWidget *w : { window, like }) {
        if (!w || !w->window()->windowHandle() || !w->isVisible())
            continue;
        const QWindow *handle = w->window()->windowHandle();
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull())
            return margins;
    }
    return {};
}

// Puts a window's frame at `frame`: its inside is placed, which means the same whether or not the
// window is made yet and whether or not its frame is known (move() places the frame of a window
// not made yet, the inside of one made but not yet framed).
void placeFrame(QWidget *window, const QRect &frame, const QMargins &decoration)
{
    // Only its place is given: a window not resized yet still takes the size it shows with.
    const bool resized = window->testAttribute(Qt::WA_Resized);
    window->setGeometry(
        QRect(frame.topLeft() + QPoint(decoration.left(), decoration.top()), window->size()));
    window->setAttribute(Qt::WA_Resized, resized);
}

// The windows that own `window` (by Qt parent or by the window manager's owner), nearest first:
// each is kept below it.
QList<const QWidget *> ownersOf(const QWidget *window)
{
    QList<const QWidget *> owners;
    for (const QWidget *w = window; w;) {
        const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : ownerOf(w);
        if (!owner || owners.contains(owner) || owner == window)
            break;
        owners << owner;
        w = owner;
    }
    return owners;
}

// Moves a window that is about to open to the nearest place on its screen where no window of the
// program that stays on top covers it (those that own it aside); `from`, the window it is opened
// from, is framed as it will be. Where the screen has no room for that, it stays and the covering
// window is returned.
QWidget *placeClearOfOnTopWindows(QWidget *window, const QWidget *from)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return nullptr;
    const QRect available = screen->availableGeometry();
    const QList<const QWidget *> owners = ownersOf(window);
    const QMargins decoration = decorationOf(window, owners.isEmpty() ? from : owners.first());
    // Room for the handles a window the user can resize has and a frame may not show.
    const QMargins handles(8, 8, 8, 8);
    QList<QWidget *> onTop;
    QList<QRect> covering;
    for (QWidget *w : onTopWindows(window)) {
        // A window it is owned by stays under it.
        if (owners.contains(w))
            continue;
        onTop << w;
        covering << frameOf(w).marginsAdded(handles);
    }
    const QRect start = window->geometry().marginsAdded(decoration);
    const auto clear = [&covering](const QRect &r) {
        return std::none_of(
            covering.begin(), covering.end(), [&r](const QRect &c) { return c.intersects(r); });
    };
    if (clear(start))
        return nullptr;
    // Beside one window that stays on top must be clear of every other: the nearest place whose
    // edges meet those of the windows, or the screen's, that is clear of all of them.
    QList<int> xs { start.left(), available.left(), available.right() - start.width() + 1 };
    QList<int> ys { start.top(), available.top(), available.bottom() - start.height() + 1 };
    for (const QRect &c : covering) {
        xs << c.left() - start.width() << c.right() + 1;
        ys << c.top() - start.height() << c.bottom() + 1;
    }
    std::optional<QRect> best;
    for (int x : xs) {
        for (int y : ys) {
            const QRect candidate(QPoint(x, y), start.size());
            if (!available.contains(candidate) || !clear(candidate))
                continue;
            const int distance = (candidate.topLeft() - start.topLeft()).manhattanLength();
            if (!best || distance < (best->topLeft() - start.topLeft()).manhattanLength())
                best = candidate;
        }
    }
    if (best) {
        placeFrame(window, *best, decoration);
        return nullptr;
    }
    for (qsizetype i = 0; i < covering.size(); ++i)
        if (covering.at(i).intersects(start))
            return onTop.at(i);
    return nullptr;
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
    const QWidget *owner
        = window->parentWidget() ? window->parentWidget()->window() : ownerOf(window);
    if (!owner || !owner->isVisible())
        owner = fallback && fallback->isVisible() && fallback != window ? fallback : nullptr;
    // The window manager's frame is not there before the window is mapped: the owner's (or the
    // frame's) stands for it.
    const QMargins decoration = decorationOf(window, owner ? owner : fallback);
    QRect area;
    if (owner && !owner->isMinimized()) {
        area = frameOf(owner->window());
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
    placeFrame(window, placed, decoration);
}

namespace {

// Owned for one showing by a window that stays on top, for want of room beside it: as the window
// hides, it is owned again as it was and of its type again, so that a window kept for later is
// not above that one, or above the program's other windows, for good.
class OwnedWhileShown : public QObject
{
public:
    OwnedWhileShown(QWidget *window, QWindow *before)
        : QObject(window)
        , m_before(before)
        , m_type(window->windowType())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || watched != parent())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        window->removeEventFilter(this);
        if (QWindow *handle = window->windowHandle()) {
            handle->setTransientParent(m_before);
            if (window->windowType() != m_type) {
                const Qt::WindowFlags flags
                    = (window->windowFlags() & ~Qt::WindowType_Mask) | m_type;
                window->overrideWindowFlags(flags);
                handle->setFlags(flags);
            }
        }
        deleteLater();
        return false;
    }

private:
    QPointer<QWindow> m_before;
    Qt::WindowType m_type;
};

} // namespace

void placeToOpen(QWidget *window, const QWidget *from)
{
    if (!window || !window->isWindow())
        return;
    placeOnOwner(window, from);
    QWidget *covering = placeClearOfOnTopWindows(window, from);
    if (!covering)
        return;
    // The window manager keeps an owned window above its owner: above the covering window, and
    // in its layer, while it is up; no window changes its own layer for it.
    (void)window->winId();
    QWindow *before = window->windowHandle()->transientParent();
    if (before == covering->windowHandle())
        return;
    new OwnedWhileShown(window, before);
    setOwner(window, covering);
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
        placeToOpen(window, m_from);
        deleteLater();
        return false;
    }

private:
    QPointer<const QWidget> m_from;
};

} // namespace

void placeWhenShown(QWidget *window, const QWidget *from)
{
    if (window && !window->isVisible())
        new PlaceOnShow(window, from);
}

void openWindow(QWidget *window, const QWidget *from)
{
    if (!window)
        return;
    if (!window->isVisible())
        placeToOpen(window, from);
    window->show();
    Activation::instance().handBack(window);
}

} // namespace pelapad::platform
