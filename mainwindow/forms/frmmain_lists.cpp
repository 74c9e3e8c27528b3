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
const char16_t *const kHiddenInContextMenu[]
    = {u"strike1", u"offset", u"bullet", u"mnuindent", u"font", u"mnuFileBar9"};

const char *const kTagProperty = "Tag";

} // namespace

void frmMain::connectListCommands()
{
    connectItems({{u"aslist", &frmMain::aslist_Click}, {u"quick", &frmMain::quick_Click},
        {u"mnu_tools_bookmarked", &frmMain::mnu_tools_bookmarked_Click},
        {u"mnu_CompanionFonts", &frmMain::mnu_CompanionFonts_Click}});
    connect(m_menus.value(QStringLiteral("mnu_tools_quick_lists")), &QMenu::aboutToShow, this,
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
    m_actions.value(QStringLiteral("mnu_CompanionFonts"))->setEnabled(open);
    m_actions.value(QStringLiteral("mnu_tools_bookmarked"))->setEnabled(open);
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

QString frmMain::menuItemTag(const QString &name) const
{
    const QAction *item = m_actions.value(name);
    return item ? item->property(kTagProperty).toString() : QString();
}

void frmMain::setMenuItemTag(const QString &name, const QString &tag)
{
    if (QAction *item = m_actions.value(name))
        item->setProperty(kTagProperty, tag);
}

bool frmMain::menuItemEnabled(const QString &name) const
{
    const QAction *item = m_actions.value(name);
    return item && item->isEnabled();
}

void frmMain::runMenuCommand(const QString &name)
{
    QAction *item = m_actions.value(name);
    if (item && item->isEnabled())
        item->trigger();
}

void frmMain::popupEditMenu(const QPoint &globalPos, const std::optional<QString> &face)
{
    QMenu *edit = m_menus.value(QStringLiteral("mnuEdit"));
    if (!edit)
        return;
    for (const char16_t *name : kHiddenInContextMenu)
        m_actions.value(QString::fromUtf16(name))->setVisible(false);
    // The face items in the order the check goes through them: menu 1, 3, then 2, item by item.
    QList<QAction *> faceItems;
    const std::pair<int, const char16_t *> menus[] = {{1, u"mnu_kandynew_%1"}, {3, u"mnu_kandynew3_%1"},
                                                      {2, u"mnu_kandynew2_%1"}};
    QAction *checked = nullptr;
    for (int i = 1; i <= 3 && !checked; ++i) {
        for (const auto &[menu, pattern] : menus) {
            const QString itemFace = FormatCommands::fontTypeFace(menu, i);
            if (itemFace.isEmpty() || !face || itemFace.compare(*face, Qt::CaseInsensitive) != 0)
                continue;
            checked = m_actions.value(QString::fromUtf16(pattern).arg(i));
            break;
        }
    }
    if (checked) {
        checked->setCheckable(true);
        checked->setChecked(true);
    }
    const QPointer<frmMain> self(this);
    edit->exec(globalPos);
    if (!self)
        return;
    for (const char16_t *name : kHiddenInContextMenu)
        m_actions.value(QString::fromUtf16(name))->setVisible(true);
    if (checked) {
        checked->setChecked(false);
        checked->setCheckable(false);
    }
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
