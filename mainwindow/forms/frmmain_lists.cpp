// frmMain: the commands that hand a character-list request to the active document, and the
// Edit menu shown as a document's context menu.

#include "document/forms/frmdocument.h"
#include "mainwindow/core/formatcommands.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/ruler/ruler.h"
#include "platform/timer/formtimer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace pelapad::mainwindow {

namespace {

// The context menu leaves out these items of the Edit menu while it is open.
const menu::Name kHiddenInContextMenu[]
    = { menu::strike1, menu::offset, menu::bullet, menu::mnuindent, menu::font, menu::mnuFileBar9 };

const char *const kTagProperty = "Tag";

void showContextItems(const QHash<QString, QAction *> &actions, bool shown)
{
    for (const menu::Name name : kHiddenInContextMenu)
        actions.value(name)->setVisible(shown);
}

// The Font Type item of the selection's face carries a check mark while the menu is open.
void markFaceItem(QAction *item, bool marked)
{
    if (!item)
        return;
    if (marked)
        item->setCheckable(true);
    item->setChecked(marked);
    if (!marked)
        item->setCheckable(false);
}

} // namespace

void frmMain::connectListCommands()
{
    connectItems({ { menu::aslist, &frmMain::aslist_Click }, { menu::quick, &frmMain::quick_Click },
        { menu::mnu_tools_bookmarked, &frmMain::mnu_tools_bookmarked_Click },
        { menu::mnu_CompanionFonts, &frmMain::mnu_CompanionFonts_Click } });
    connect(&menuOf(menu::mnu_tools_quick_lists), &QMenu::aboutToShow, this,
        &frmMain::mnu_tools_quick_lists_Click);
}

void frmMain::aslist_Click()
{
    m_tools.relatedList();
}

void frmMain::quick_Click()
{
    m_tools.quickList();
}

void frmMain::mnu_tools_quick_lists_Click()
{
    const bool open = ActiveForm() != nullptr;
    actionOf(menu::mnu_CompanionFonts).setEnabled(open);
    actionOf(menu::mnu_tools_bookmarked).setEnabled(open);
    if (!open)
        QCoreApplication::processEvents();
}

void frmMain::mnu_tools_bookmarked_Click()
{
    m_tools.bookmarkedList();
}

void frmMain::mnu_CompanionFonts_Click()
{
    m_tools.companionFonts();
}

QAction *frmMain::menuItem(menu::Name name) const
{
    QAction *item = m_actions.value(name);
    // A name the menus do not hold is a fault of the caller: said aloud, never passed over.
    if (!item)
        qWarning("No menu item is named \"%s\"", qPrintable(name.str()));
    return item;
}

QAction &frmMain::actionOf(menu::Name name) const
{
    QAction *item = m_actions.value(name);
    if (!item)
        qFatal("No menu item is named \"%s\"", qPrintable(name.str()));
    return *item;
}

QMenu &frmMain::menuOf(menu::Name name) const
{
    QMenu *menu = m_menus.value(name);
    if (!menu)
        qFatal("No menu is named \"%s\"", qPrintable(name.str()));
    return *menu;
}

QString frmMain::menuItemTag(menu::Name name) const
{
    const QAction *item = menuItem(name);
    return item ? item->property(kTagProperty).toString() : QString();
}

void frmMain::setMenuItemTag(menu::Name name, const QString &tag)
{
    if (QAction *item = menuItem(name))
        item->setProperty(kTagProperty, tag);
}

bool frmMain::menuItemEnabled(menu::Name name) const
{
    const QAction *item = menuItem(name);
    return item && item->isEnabled();
}

void frmMain::runMenuCommand(menu::Name name)
{
    QAction *item = menuItem(name);
    if (item && item->isEnabled())
        item->trigger();
}

void frmMain::popupEditMenu(const QPoint &globalPos, const std::optional<QString> &face)
{
    QMenu *edit = m_menus.value(menu::mnuEdit);
    if (!edit)
        return;
    showContextItems(m_actions, false);
    QAction *checked = m_actions.value(FormatCommands::checkedFontTypeItem(face));
    markFaceItem(checked, true);
    const QPointer<frmMain> self(this);
    edit->exec(globalPos);
    if (!self)
        return;
    showContextItems(m_actions, true);
    markFaceItem(checked, false);
}

void frmMain::setSideRulerMarker(int twips)
{
    if (m_multiRuler)
        m_multiRuler->setMarkerTwips(twips);
}

void frmMain::beep()
{
    QApplication::beep();
}

} // namespace pelapad::mainwindow
