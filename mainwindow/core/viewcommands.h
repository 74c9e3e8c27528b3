#pragma once

// The View menu: the bars it shows and hides, the floating toolbar's buttons and the ruler
// wrap; and the frame's place on the screen and the Window menu's arrangements.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/commandservices.h"
#include "platform/context/menunames.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace pelapad::mainwindow {

class ViewCommands
{
public:
    enum class Bar { Toolbar, StatusBar, SideRuler, FloatBar };

    class Frame : public CommandFrame
    {
    public:
        virtual void showBar(Bar bar, bool shown) = 0;
        // False while a window holds the frame.
        virtual bool acceptsInput() const = 0;
        virtual bool menuItemEnabled(menu::Name name) const = 0;
        // Runs a menu item as choosing it would.
        virtual void runMenuCommand(menu::Name name) = 0;
    };

    ViewCommands(Frame &frame, const CommandServices &services);

    // A View item chosen: its bar follows the item's new check mark, which is stored.
    void barToggled(Bar bar, bool checked);
    // A bar stored as hidden; every bar shows until the user hides it.
    static bool storedHidden(Bar bar);
    // A button of the floating toolbar: 1 holds the file commands, 2 the editing ones. A button
    // that may not run now beeps or does nothing.
    void floatBarClick(int toolbar, const QString &key);
    // Ruler Wrap switches the active document between wrapping at the window and at the page;
    // false when there is nothing to switch (then the item keeps its check mark).
    bool toggleWrap();

    // The frame's stored place in pixels (stored in twips; it fills the screen by default).
    static QRect storedPlacement(const QRect &screen, double dpi);
    static void storePlacement(const QRect &geometry, double dpi);
    // Tile Horizontal stacks the windows (Qt::Vertical), Tile Vertical puts them side by side.
    static QList<QRect> tiles(int count, const QRect &area, Qt::Orientation stacking);
    // Arrange Icons: minimised windows of these sizes in rows from the bottom left.
    static QList<QPoint> iconPositions(const QList<QSize> &sizes, const QRect &area);

private:
    Frame &m_frame;
    const CommandServices &m_services;
};

} // namespace pelapad::mainwindow
