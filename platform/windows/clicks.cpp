/*
 * Turns a left-button release inside a widget into a call of a given handler, through an event
 * filter that is both parented to the widget and installed on it, so the filter lives and dies
 * with the widget.
 */
#include "platform/windows/clicks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace pelapad::platform {
namespace {

class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *widget, std::function<void()> handler)
        : QObject(widget)
        , m_handler(std::move(handler))
    { }

protected:
    // Only MouseButtonRelease is looked at: a press alone never runs the handler, and neither does
    // a release of any other button.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const auto *widget = static_cast<QWidget *>(watched);
            // A press dragged off the widget before release is no click.
            if (mouse->button() == Qt::LeftButton
                && widget->rect().contains(mouse->position().toPoint()))
                m_handler();
        }
        // Always false: the widget still gets every event, the release included.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onClick(QWidget *widget, std::function<void()> handler)
{
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}

} // namespace pelapad::platform
