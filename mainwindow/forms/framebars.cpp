/*
 * Builds the frame's menu bar, toolbar and status bar with Qt widgets. The menu bar follows
 * menuItems() row by row, using each row's depth to nest it under the menu opened last at the
 * level above. The toolbar follows kButtons, with separators where the key is null, and its Open
 * and Save buttons get split drop-down menus. Every menu, action and panel gets an objectName, and
 * menus, actions and buttons also go into the hash tables the caller passes in.
 */
#include "mainwindow/forms/framebars.h"

#include "mainwindow/forms/menutable.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace pelapad::mainwindow {

namespace {

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// key serves as the button's text, its objectName suffix and its data; a null key marks a
// separator.
struct BarButton
{
    const char16_t *key; // nullptr: separator
    const char16_t *tip;
};

// Table order is toolbar order; each null row separates two groups.
constexpr BarButton kButtons[] = {
    { u"New", u"New" },
    { u"Open", u"Open" },
    { u"Save", u"Save" },
    { u"Print", u"Print" },
    { nullptr, nullptr },
    { u"Cut", u"Cut" },
    { u"Copy", u"Copy" },
    { u"Paste", u"Paste" },
    { u"undo", u"Undo" },
    { nullptr, nullptr },
    { u"Bold", u"Bold" },
    { u"Italic", u"Italic" },
    { u"Underline", u"Underline" },
    { nullptr, nullptr },
    { u"Align Left", u"Align Left" },
    { u"Center", u"Center" },
    { u"Align Right", u"Align Right" },
    { nullptr, nullptr },
    { u"mail", u"Web Component" },
    { u"font", u"Font Type" },
    { u"color", u"Font Color" },
    { nullptr, nullptr },
    { u"html", u"Export HTML" },
    { u"text", u"Export Text" },
    { u"image", u"Export Image" },
    { nullptr, nullptr },
    { u"insert", u"Insert Character" },
    { u"convert", u"Convert Fonts" },
    { u"image1", u"Insert Image" },
    { u"find", u"Find And Replace" },
    { u"date", u"Insert Date" },
    { u"time", u"Insert Time" },
    { nullptr, nullptr },
    { u"options", u"Options" },
};

// A "-" caption becomes a separator, still returned as an action so the caller names and registers
// it. The shortcut is set only when the string is not empty, and checked makes the item both
// checkable and checked; every item starts disabled.
QAction *addItem(QMenu *into, const MenuItem &item)
{
    const QString caption = str(item.caption);
    if (caption == u"-")
        return into->addSeparator();
    QAction *action = into->addAction(caption);
    if (item.shortcut[0])
        action->setShortcut(QKeySequence(str(item.shortcut)));
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(false);
    return action;
}

// A nested menu goes into the menu on top of the stack, which the caller has cut to the item's
// depth; a top-level one joins the menu bar only when visible. The new menu is pushed so the
// following deeper rows go into it.
QMenu *addMenu(QMainWindow &window, std::vector<QMenu *> &stack, const MenuItem &item)
{
    auto *menu = new QMenu(str(item.caption), &window);
    menu->setObjectName(item.name.str());
    if (item.depth > 0)
        stack.back()->addMenu(menu);
    else if (item.visible)
        window.menuBar()->addMenu(menu);
    stack.push_back(menu);
    return menu;
}

// Only the a1 to a5 and a9 items start enabled. MenuButtonPopup turns the button into a split
// button: a click runs the action, the arrow opens the menu.
void addDropDown(QToolBar *bar, QAction *button,
    const std::vector<std::pair<const char16_t *, const char16_t *>> &items)
{
    auto *menu = new QMenu(bar->parentWidget());
    menu->setObjectName(button->objectName() + QStringLiteral("_menu"));
    for (const auto &[caption, itemKey] : items) {
        const QString key = str(itemKey);
        QAction *item = menu->addAction(str(caption));
        item->setObjectName(QStringLiteral("tbToolBar_") + key);
        item->setData(key);
        item->setEnabled(key == u"a1" || key == u"a2" || key == u"a3" || key == u"a4"
            || key == u"a5" || key == u"a9");
    }
    button->setMenu(menu);
    if (auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(button)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace

void buildMenuBar(
    QMainWindow &window, QHash<QString, QMenu *> &menus, QHash<QString, QAction *> &actions)
{
    const std::vector<MenuItem> &items = menuItems();
    std::vector<QMenu *> stack;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        const QString name = item.name.str();
        // Cutting the stack to the item's depth leaves its parent on top; with depths 0, 1, 2, 1,
        // the third item goes into the menu at stack[1], and the fourth, after the cut to one
        // entry, into the top-level menu.
        stack.resize(static_cast<std::size_t>(item.depth));
        // An item with children is a submenu: look one row ahead in the table.
        const bool hasChildren = i + 1 < items.size() && items[i + 1].depth > item.depth;
        QAction *action = nullptr;
        // Every depth-0 row becomes a menu, with or without children.
        if (hasChildren || item.depth == 0) {
            QMenu *menu = addMenu(window, stack, item);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = addItem(stack.back(), item);
        }
        action->setObjectName(name);
        action->setVisible(item.visible);
        actions.insert(name, action);
    }
}

QToolBar *buildToolBar(QMainWindow &window, QHash<QString, QAction *> &buttons)
{
    QToolBar *bar = window.addToolBar(QStringLiteral("tbToolBar"));
    bar->setObjectName(QStringLiteral("tbToolBar"));
    for (const BarButton &b : kButtons) {
        if (!b.key) {
            bar->addSeparator();
            continue;
        }
        const QString key = str(b.key);
        QAction *button = bar->addAction(key);
        button->setObjectName(QStringLiteral("tbToolBar_") + key);
        button->setToolTip(str(b.tip));
        button->setData(key);
        // Only these six buttons start enabled.
        button->setEnabled(key == u"New" || key == u"undo" || key == u"Open" || key == u"Save"
            || key == u"Print" || key == u"mail");
        buttons.insert(key, button);
    }
    // The six formatting buttons become toggles; each key is in kButtons, so the lookup finds a
    // button.
    for (const char16_t *key :
        { u"Bold", u"Italic", u"Underline", u"Align Left", u"Center", u"Align Right" })
        buttons.value(str(key))->setCheckable(true);
    // The drop-down halves of Open and Save; their items are keyed "a1" to "a9".
    addDropDown(bar, buttons.value(QStringLiteral("Open")),
        { { u"&Open", u"a1" }, { u"Open &Recent", u"a2" }, { u"&Text File", u"a8" },
            { u"&HTML File", u"a9" } });
    addDropDown(bar, buttons.value(QStringLiteral("Save")),
        { { u"&Save", u"a3" }, { u"Save &As", u"a4" }, { u"As &Text", u"a5" },
            { u"As &HTML", u"a6" }, { u"As &Image", u"a7" } });
    return bar;
}

std::array<QLabel *, 5> buildStatusBar(QMainWindow &window)
{
    QStatusBar *bar = window.statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    std::array<QLabel *, 5> panels {};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i + 1));
        // Panels 1 and 2 take stretch 2, the other three 1, so the first two get twice the spare
        // width.
        bar->addWidget(panel, i < 2 ? 2 : 1);
        panels[static_cast<std::size_t>(i)] = panel;
    }
    return panels;
}

} // namespace pelapad::mainwindow
