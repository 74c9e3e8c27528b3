// frmMain's tool windows: find and replace (with the F3 job on Timer6), the side panel and its
// navigation bar, the floating toolbar, the zoom window, the side ruler, the View items that
// toggle them, and the toolbar's icons.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/forms/dialog.h"
#include "mainwindow/forms/frmfloat.h"
#include "mainwindow/forms/frmmagnify.h"
#include "mainwindow/forms/sidepanel.h"
#include "mainwindow/forms/toolbaricons.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/ruler/ruler.h"
#include "platform/units/twips.h"
#include "platform/windows/ownership.h"

#include <QAction>
#include <QDockWidget>
#include <QScreen>

#include <cmath>

namespace pelapad::mainwindow {

namespace {

QDockWidget *fixedDock(
    QMainWindow *main, const QString &name, QWidget *content, Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(main);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    // A height the dock can lay out from; its content has no layout of its own to give one.
    content->setMinimumHeight(1);
    dock->setWidget(content);
    main->addDockWidget(area, dock);
    return dock;
}

// The command of a row of the side panel's or the navigation bar's command list.
menu::Name panelCommand(int row)
{
    static constexpr menu::Name kRows[10] = { menu::mnuFileNew, menu::mnuFileOpen, menu::recent,
        menu::Name(), menu::mnuFileSave, menu::mnuFileSaveAs, menu::Name(), menu::insc,
        menu::previewhtml, menu::mnuFilePageSetup };
    return row >= 0 && row < 10 ? kRows[row] : menu::Name();
}

int twipsOf(int pixels, double dpi)
{
    return static_cast<int>(std::lround(platform::pixelsToTwips(pixels, dpi)));
}

} // namespace

void frmMain::buildToolWindows()
{
    for (QAction *button : std::as_const(m_buttons))
        button->setIcon(toolbarIcon(button->data().toString()));
    m_buttons.value(QStringLiteral("find"))->setEnabled(true);
    buildSideBars();
    connectItems(
        { { menu::find, &frmMain::find_Click }, { menu::findnext, &frmMain::findnext_Click },
            { menu::mnuFlotbar, &frmMain::mnuFlotbar_Click },
            { menu::navigatiobar, &frmMain::navigatiobar_Click },
            { menu::wordwrap, &frmMain::wordwrap_Click } });
    connectIndexed(menu::mnuZoom_0, 0, &frmMain::mnuZoom_Click);
}

// The side ruler down the left and the navigation panel on the right.
void frmMain::buildSideBars()
{
    m_multiRuler = new platform::Ruler(Qt::Vertical, this);
    m_multiRuler->setObjectName(QStringLiteral("MultiRuler1"));
    // Inches down the document area, as far as a tall screen reaches.
    m_multiRuler->setSpanTwips(20 * 1440);
    m_multiRuler->setFixedWidth(m_multiRuler->sizeHint().width());
    fixedDock(this, QStringLiteral("MultiRuler1_dock"), m_multiRuler, Qt::LeftDockWidgetArea);
    m_sidePanel = new SidePanel(m_context, this);
    fixedDock(this, QStringLiteral("Picture3_dock"), m_sidePanel->host(), Qt::RightDockWidgetArea);
    connect(m_sidePanel, &SidePanel::commandRequested, this, &frmMain::runPanelCommand);
    connect(m_sidePanel, &SidePanel::typingLessonRequested, this, &frmMain::typinglesson_Click);
    connect(m_sidePanel, &SidePanel::hidden, this,
        [this] { actionOf(menu::navigatiobar).setChecked(false); });
}

Dialog *frmMain::DialogForm() const
{
    return m_dialog;
}

frmFloat *frmMain::frmFloatForm() const
{
    return m_frmFloat;
}

frmMagnify *frmMain::frmMagnifyForm() const
{
    return m_frmMagnify;
}

void frmMain::deleteToolWindows()
{
    delete m_dialog;
    delete m_frmFloat;
    delete m_frmMagnify;
}

void frmMain::loadToolWindows()
{
    m_sidePanel->setWidthTwips(m_sidePanel->widthTwips());
    m_sidePanel->fillPickers();
    if (ViewCommands::storedHidden(ViewCommands::Bar::FloatBar))
        actionOf(menu::mnuFlotbar).setChecked(false);
    else
        loadFloatBar()->show();
}

void frmMain::showPickerFace(const QString &face)
{
    if (m_sidePanel)
        m_sidePanel->showPickerFace(face);
}

// --- find and replace ---------------------------------------------------------------------------

void frmMain::find_Click()
{
    m_tools.find();
}

void frmMain::findnext_Click()
{
    m_tools.findNext();
}

void frmMain::Timer6_Timer()
{
    m_tools.findNextJob();
}

// --- side panel and navigation bar
// ----------------------------------------------------------------

void frmMain::runPanelCommand(int row)
{
    // A command that is not there yet, or not now, does nothing.
    if (const menu::Name name = panelCommand(row); !name.isNull())
        runMenuCommand(name);
}

void frmMain::navigatiobar_Click()
{
    // The item flips its own check mark when chosen.
    m_sidePanel->setPanelVisible(!m_sidePanel->panelVisible());
    actionOf(menu::navigatiobar).setChecked(m_sidePanel->panelVisible());
}

void frmMain::wordwrap_Click()
{
    // Chosen, the item flipped itself; without a wrap to switch it stays as it was.
    if (!m_view.toggleWrap())
        actionOf(menu::wordwrap).toggle();
}

// --- floating toolbar
// ---------------------------------------------------------------------------------

frmFloat *frmMain::loadFloatBar()
{
    if (m_frmFloat)
        return m_frmFloat;
    m_frmFloat = new frmFloat(m_context, [this] { return m_appClosing; });
    m_frmFloat->beep = m_services.commands.beep;
    m_frmFloat->setLocked(!isEnabled());
    m_owner->lockWith(m_frmFloat);
    // The frame opens maximised; until the window manager has made it so, its size is the
    // restored one.
    const QRect frame = isMaximized() && screen() ? screen()->availableGeometry() : frameGeometry();
    // The panel as wide as it came out in the desktop's fonts.
    const double dpi = logicalDpiX();
    m_frmFloat->Form_Load(twipsOf(frame.width(), dpi),
        m_sidePanel->panelVisible() ? twipsOf(m_sidePanel->width(), dpi) : 0);
    connectFloatBar();
    return m_frmFloat;
}

void frmMain::connectFloatBar()
{
    connect(m_frmFloat, &frmFloat::buttonClicked, this, &frmMain::floatBar_ButtonClick);
    connect(m_frmFloat, &frmFloat::filesDropped, this, &frmMain::MDIForm_OLEDragDrop);
    connect(m_frmFloat, &frmFloat::unloaded, this, [this] {
        actionOf(menu::mnuFlotbar).setChecked(false);
        // Closed, it is loaded again with its stored place and shape.
        if (m_frmFloat)
            m_frmFloat->deleteLater();
    });
}

void frmMain::mnuFlotbar_Click()
{
    // The item flips its own check mark when chosen: its state now is the new one.
    m_view.barToggled(ViewCommands::Bar::FloatBar, actionOf(menu::mnuFlotbar).isChecked());
}

bool frmMain::floatBarShown() const
{
    return m_frmFloat && m_frmFloat->isVisible();
}

bool frmMain::floatBarWanted() const
{
    return actionOf(menu::mnuFlotbar).isChecked();
}

void frmMain::showFloatBar(bool shown)
{
    if (m_frmFloat)
        m_frmFloat->setVisible(shown);
}

void frmMain::floatBar_ButtonClick(int toolbar, const QString &key)
{
    m_view.floatBarClick(toolbar, key);
}

// --- zoom window
// ------------------------------------------------------------------------------------

void frmMain::mnuZoom_Click(int index)
{
    if (index != 0)
        return;
    if (!frmMagnify::canReadScreen()) {
        m_presenter->msgBox(frmMagnify::needsX11Message(), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Information, QString::fromUtf16(platform::kProgramTitle));
        return;
    }
    if (!m_frmMagnify)
        m_frmMagnify = new frmMagnify();
    platform::placeWhenShown(m_frmMagnify, this);
    m_frmMagnify->show();
    m_frmMagnify->raise();
}

} // namespace pelapad::mainwindow
