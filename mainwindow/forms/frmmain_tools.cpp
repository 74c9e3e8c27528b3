// frmMain's tool windows: find and replace (with the F3 job on Timer6), the side panel and its
// navigation bar, the floating toolbar, the zoom window, the side ruler, the View items that
// toggle them, and the toolbar's icons.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/core/findcommands.h"
#include "mainwindow/forms/dialog.h"
#include "mainwindow/forms/frmfloat.h"
#include "mainwindow/forms/frmmagnify.h"
#include "mainwindow/forms/sidepanel.h"
#include "mainwindow/forms/toolbaricons.h"
#include "platform/ruler/ruler.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "platform/units/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace pelapad::mainwindow {

namespace keys = platform::keys;

namespace {

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QDockWidget *fixedDock(QMainWindow *main, const QString &name, QWidget *content, Qt::DockWidgetArea area)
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
const char16_t *panelCommand(int row)
{
    static constexpr const char16_t *kRows[10] = {u"mnuFileNew", u"mnuFileOpen", u"recent", nullptr,
                                                  u"mnuFileSave", u"mnuFileSaveAs", nullptr, u"insc",
                                                  u"previewhtml", u"mnuFilePageSetup"};
    return row >= 0 && row < 10 ? kRows[row] : nullptr;
}

} // namespace

void frmMain::buildToolWindows()
{
    for (QAction *button : std::as_const(m_buttons))
        button->setIcon(toolbarIcon(button->data().toString()));
    m_buttons.value(QStringLiteral("find"))->setEnabled(true);
    for (const char16_t *name : {u"find", u"findnext", u"mnuFlotbar", u"navigatiobar", u"wordwrap", u"mnuZoom_0"})
        m_actions.value(QString::fromUtf16(name))->setEnabled(true);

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
            [this] { m_actions.value(QStringLiteral("navigatiobar"))->setChecked(false); });

    const auto on = [this](const char16_t *name, void (frmMain::*handler)()) {
        connect(m_actions.value(QString::fromUtf16(name)), &QAction::triggered, this,
                [this, handler] { (this->*handler)(); });
    };
    on(u"find", &frmMain::find_Click);
    on(u"findnext", &frmMain::findnext_Click);
    on(u"mnuFlotbar", &frmMain::mnuFlotbar_Click);
    on(u"navigatiobar", &frmMain::navigatiobar_Click);
    on(u"wordwrap", &frmMain::wordwrap_Click);
    connect(m_actions.value(QStringLiteral("mnuZoom_0")), &QAction::triggered, this, [this] { mnuZoom_Click(0); });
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
    if (platform::readSetting(keys::ViewFloatBar).compare(u"FALSE", Qt::CaseInsensitive) == 0)
        m_actions.value(QStringLiteral("mnuFlotbar"))->setChecked(false);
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
    if (!ActiveForm())
        LoadNewDoc();
    document::frmDocument *doc = ActiveForm();
    QString text = doc ? doc->rtfText()->selText() : QString();
    if (text.isEmpty())
        text = Timer(6)->Tag();
    if (text.isEmpty())
        text = QGuiApplication::clipboard()->text();
    if (!m_dialog)
        m_dialog = new Dialog(m_context);
    m_dialog->showWithFindText(text);
}

void frmMain::findnext_Click()
{
    if (Timer(6)->Tag().isEmpty()) {
        if (document::frmDocument *doc = ActiveForm())
            Timer(6)->setTag(doc->rtfText()->selText());
    }
    Timer(6)->setEnabled(true);
}

void frmMain::Timer6_Timer()
{
    if (document::frmDocument *doc = ActiveForm()) {
        if (findNextJob(*doc->rtfText()->model(), Timer(6)->Tag()) == FindNextJobResult::Finished)
            m_presenter->msgBox(finishedSearchingMessage(), platform::MsgButtons::OKOnly, platform::MsgIcon::None,
                                QString::fromUtf16(platform::kProgramTitle));
    }
    Timer(6)->setEnabled(false);
}

// --- side panel and navigation bar ----------------------------------------------------------------

void frmMain::runItem(const QString &name)
{
    QAction *item = m_actions.value(name);
    // A command that is not there yet, or not now, does nothing.
    if (item && item->isEnabled())
        item->trigger();
}

void frmMain::runPanelCommand(int row)
{
    if (const char16_t *name = panelCommand(row))
        runItem(QString::fromUtf16(name));
}

void frmMain::navigatiobar_Click()
{
    // The item flips its own check mark when chosen.
    m_sidePanel->setPanelVisible(!m_sidePanel->panelVisible());
    m_actions.value(QStringLiteral("navigatiobar"))->setChecked(m_sidePanel->panelVisible());
}

void frmMain::wordwrap_Click()
{
    QAction *item = m_actions.value(QStringLiteral("wordwrap"));
    document::frmDocument *doc = ActiveForm();
    if (!doc || doc->rtfText()->rightMargin() <= 0) {
        // Chosen, the item flipped itself; without a wrap to switch it stays as it was.
        item->setChecked(!item->isChecked());
        return;
    }
    doc->Timer8()->setEnabled(true);
}

// --- floating toolbar ---------------------------------------------------------------------------------

frmFloat *frmMain::loadFloatBar()
{
    if (m_frmFloat)
        return m_frmFloat;
    m_frmFloat = new frmFloat(m_context, [this] { return m_appClosing; });
    // The progress window hides it while a job runs.
    m_context.frmFloat = m_frmFloat.data();
    m_frmFloat->beep = [this] { m_services.beep(); };
    const double dpi = logicalDpiX();
    // The frame opens maximised; until the window manager has made it so, its size is the
    // restored one.
    const QRect frame = isMaximized() && screen() ? screen()->availableGeometry() : frameGeometry();
    const int mainWidth = static_cast<int>(std::lround(platform::pixelsToTwips(frame.width(), dpi)));
    // The panel as wide as it came out in the desktop's fonts.
    const int panelWidth = m_sidePanel->panelVisible()
        ? static_cast<int>(std::lround(platform::pixelsToTwips(m_sidePanel->width(), dpi)))
        : 0;
    m_frmFloat->Form_Load(mainWidth, panelWidth);
    connect(m_frmFloat, &frmFloat::buttonClicked, this, &frmMain::floatBar_ButtonClick);
    connect(m_frmFloat, &frmFloat::filesDropped, this, &frmMain::MDIForm_OLEDragDrop);
    connect(m_frmFloat, &frmFloat::unloaded, this, [this] {
        m_actions.value(QStringLiteral("mnuFlotbar"))->setChecked(false);
        // Closed, it is loaded again with its stored place and shape.
        if (m_frmFloat)
            m_frmFloat->deleteLater();
    });
    return m_frmFloat;
}

void frmMain::mnuFlotbar_Click()
{
    // The item flips its own check mark when chosen: its state now is the new one.
    QAction *item = m_actions.value(QStringLiteral("mnuFlotbar"));
    frmFloat *bar = loadFloatBar();
    bar->setVisible(item->isChecked());
    platform::writeSetting(keys::ViewFloatBar, trueFalse(item->isChecked()));
}

void frmMain::floatBar_ButtonClick(int toolbar, const QString &key)
{
    const bool enabled = m_enabledLock.enabled() && isEnabled();
    document::frmDocument *doc = ActiveForm();
    static const QHash<QString, QString> kItems = {
        {QStringLiteral("New"), QStringLiteral("mnuFileNew")},
        {QStringLiteral("Open"), QStringLiteral("mnuFileOpen")},
        {QStringLiteral("Save"), QStringLiteral("mnuFileSave")},
        {QStringLiteral("Recent"), QStringLiteral("recent")},
        {QStringLiteral("Print"), QStringLiteral("mnuFilePrint")},
        {QStringLiteral("Preview"), QStringLiteral("mnuFilePageSetup")},
        {QStringLiteral("Email"), QStringLiteral("mnuMail2")},
        {QStringLiteral("Cut"), QStringLiteral("mnuEditCut")},
        {QStringLiteral("Copy"), QStringLiteral("mnuEditCopy")},
        {QStringLiteral("Paste"), QStringLiteral("mnuEditPaste")},
        {QStringLiteral("Redo"), QStringLiteral("mnuRedo")},
        {QStringLiteral("Undo"), QStringLiteral("mnuEditUndo")},
        {QStringLiteral("Find"), QStringLiteral("find")},
        {QStringLiteral("SaveAs"), QStringLiteral("mnuFileSaveAs")},
        {QStringLiteral("MSWORD"), QStringLiteral("open_msword")},
        {QStringLiteral("HTML"), QStringLiteral("previewhtml")},
        {QStringLiteral("SaveAsM"), QStringLiteral("mnuFileSaveAs")},
        {QStringLiteral("SaveHTML"), QStringLiteral("shtml")},
        {QStringLiteral("SaveImage"), QStringLiteral("save_image")},
        {QStringLiteral("SaveText"), QStringLiteral("mnuFileSaveAll")},
    };
    const QString itemName = kItems.value(key);
    QAction *item = m_actions.value(itemName);
    const std::u16string_view keyView(reinterpret_cast<const char16_t *>(key.utf16()), std::size_t(key.size()));
    Gate gate;
    if (toolbar == 1)
        gate = floatToolbar1Gate(keyView, enabled, doc != nullptr);
    else
        gate = floatToolbar2Gate(keyView, enabled, doc != nullptr, item && item->isEnabled());
    if (gate == Gate::Beep)
        m_services.beep();
    if (gate != Gate::Run)
        return;
    if (key == u"Close") {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget()))
            sub->close();
        return;
    }
    QPointer<document::frmDocument> guard = doc;
    runItem(itemName);
    if ((key == u"Paste" || key == u"Redo" || key == u"Undo") && guard)
        guard->rtfText()->setFocus();
}

// --- zoom window ------------------------------------------------------------------------------------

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
    m_frmMagnify->show();
    m_frmMagnify->raise();
}

} // namespace pelapad::mainwindow
