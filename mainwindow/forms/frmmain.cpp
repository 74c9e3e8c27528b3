#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "encodings/forms/frmrich.h"
#include "encodings/forms/conversionwindows.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/framerules.h"
#include "mainwindow/core/restartservice.h"
#include "mainwindow/core/wordconverter.h"
#include "mainwindow/forms/menutable.h"
#include "mainwindow/forms/printservice.h"
#include "platform/ruler/ruler.h"
#include "mainwindow/forms/sidepanel.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "platform/units/twips.h"
#include "platform/windows/clicks.h"
#include "platform/richtext/paintlock.h"
#include "platform/process/process.h"
#include "print/forms/frmpic.h"
#include "shell/core/makeraddresses.h"
#include "shell/core/recentfiles.h"
#include "shell/forms/frmplugin.h"
#include "platform/desktop/desktopopener.h"
#include "web/forms/frmhtml.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <tuple>

namespace pelapad::mainwindow {

namespace {

using platform::FormTimer;
namespace keys = platform::keys;

struct BarButton {
    const char16_t *key; // nullptr: separator
    const char16_t *tip;
};

constexpr BarButton kButtons[] = {
    {u"New", u"New"},          {u"Open", u"Open"},       {u"Save", u"Save"},
    {u"Print", u"Print"},      {nullptr, nullptr},       {u"Cut", u"Cut"},
    {u"Copy", u"Copy"},        {u"Paste", u"Paste"},     {u"undo", u"Undo"},
    {nullptr, nullptr},        {u"Bold", u"Bold"},       {u"Italic", u"Italic"},
    {u"Underline", u"Underline"}, {nullptr, nullptr},    {u"Align Left", u"Align Left"},
    {u"Center", u"Center"},    {u"Align Right", u"Align Right"}, {nullptr, nullptr},
    {u"mail", u"Web Component"}, {u"font", u"Font Type"}, {u"color", u"Font Color"},
    {nullptr, nullptr},        {u"html", u"Export HTML"}, {u"text", u"Export Text"},
    {u"image", u"Export Image"}, {nullptr, nullptr},     {u"insert", u"Insert Character"},
    {u"convert", u"Convert Fonts"}, {u"image1", u"Insert Image"}, {u"find", u"Find And Replace"},
    {u"date", u"Insert Date"}, {u"time", u"Insert Time"}, {nullptr, nullptr},
    {u"options", u"Options"},
};

// Commands built so far; every other item waits, disabled, for its command.
const char16_t *const kLiveItems[] = {
    u"mnuFileNew", u"mnuFileExit", u"undo1", u"mnuEditUndo", u"mnuRedo", u"mnuViewToolbar",
    u"mnuRuler", u"mnuViewStatusBar", u"mnuViewRefresh", u"mnuWindowNewWindow", u"mnuWindowCascade",
    u"mnuWindowTileHorizontal", u"mnuWindowTileVertical", u"mnuWindowArrangeIcons", u"overview",
    u"typinglesson", u"ShortcutKeys", u"faq", u"Concept", u"character_scroll",
    u"convertrtf", u"wordapple",
};

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Twips as the decimal text of a single-precision number.
QString twipsText(double twips)
{
    return QString::number(static_cast<double>(static_cast<float>(twips)), 'g', 7);
}

} // namespace

frmMain::frmMain(platform::AppContext &context, RestartService &restart, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_presenter(context.dialogs)
    , m_restart(restart)
    , m_enabledLock([this](bool enabled) { setEnabled(enabled); })
{
    Q_ASSERT(m_presenter);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf16(platform::kProgramTitle));
    setAcceptDrops(true);
    m_context.gMain = this;

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    // Closing a document returns to the one used before it.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    buildTimers();
    connectCommands();
    connectFileCommands();
    connectEditCommands();
    connectToolbarFormatButtons();
    connectPictureCommands();
    connectPrintCommands();
    connectMailCommands();
    connectInsertCharacter();
    connectPluginCommands();
    connectWebCommands();
    connectListCommands();
    buildToolWindows();
    connectShellWindows();
    setUndoState(false, false);
    documentClosed();
}

frmMain::~frmMain()
{
    // Documents talk to the frame while they close; close them while it still exists.
    m_unloaded = true;
    delete m_frmRich;
    delete m_frmPic;
    delete m_frmPlugin;
    delete m_frmHTML;
    deleteToolWindows();
    closeShellWindows();
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (auto *doc = qobject_cast<document::frmDocument *>(sub->widget()))
            doc->setCloseAgreed(true);
    }
    m_mdi->closeAllSubWindows();
}

void frmMain::buildMenus()
{
    std::vector<QMenu *> stack;
    for (const MenuItem &item : menuItems()) {
        const QString name = str(item.name);
        const QString caption = str(item.caption);
        stack.resize(static_cast<std::size_t>(item.depth));
        QAction *action = nullptr;
        // An item with children is a submenu: look one row ahead in the table.
        const auto &items = menuItems();
        const std::size_t index = static_cast<std::size_t>(&item - items.data());
        const bool hasChildren = index + 1 < items.size() && items[index + 1].depth > item.depth;
        if (hasChildren || item.depth == 0) {
            auto *menu = new QMenu(caption, this);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            action = menu->menuAction();
            if (item.depth == 0) {
                if (item.visible)
                    menuBar()->addMenu(menu);
            } else {
                stack.back()->addMenu(menu);
            }
            stack.push_back(menu);
        } else if (caption == u"-") {
            action = stack.back()->addSeparator();
        } else {
            action = stack.back()->addAction(caption);
            if (item.shortcut[0])
                action->setShortcut(QKeySequence(str(item.shortcut)));
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setEnabled(false);
        }
        action->setObjectName(name);
        action->setVisible(item.visible);
        m_actions.insert(name, action);
    }
    for (const char16_t *live : kLiveItems)
        m_actions.value(str(live))->setEnabled(true);
    for (const char16_t *check : {u"mnuViewToolbar", u"mnuRuler", u"mnuViewStatusBar", u"mnuFlotbar",
                                  u"navigatiobar", u"wordwrap", u"character_scroll"})
        m_actions.value(str(check))->setCheckable(true);
}

void frmMain::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("tbToolBar"));
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    for (const BarButton &b : kButtons) {
        if (!b.key) {
            m_toolBar->addSeparator();
            continue;
        }
        const QString key = str(b.key);
        QAction *button = m_toolBar->addAction(key);
        button->setObjectName(QStringLiteral("tbToolBar_") + key);
        button->setToolTip(str(b.tip));
        button->setData(key);
        button->setEnabled(
            key == u"New" || key == u"undo" || key == u"Open" || key == u"Save" || key == u"Print" || key == u"mail");
        m_buttons.insert(key, button);
    }
    for (const char16_t *key : {u"Bold", u"Italic", u"Underline", u"Align Left", u"Center", u"Align Right"})
        m_buttons.value(str(key))->setCheckable(true);

    // The clickable size labels, a large and a small letter, beside the character formats.
    QAction *alignLeft = m_buttons.value(QStringLiteral("Align Left"));
    const std::tuple<const char16_t *, const char16_t *, double, void (frmMain::*)()> sizeLabels[] = {
        {u"Label2", u"Make Text Size Bigger", 1.4, &frmMain::Label2_Click},
        {u"Label3", u"Make Text Size Smaller", 0.85, &frmMain::Label3_Click},
    };
    for (const auto &[name, tip, scale, handler] : sizeLabels) {
        auto *label = new QLabel(QStringLiteral("A"), m_toolBar);
        label->setObjectName(str(name));
        label->setToolTip(str(tip));
        label->setAccessibleName(str(tip));
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * scale);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().height());
        label->setCursor(Qt::PointingHandCursor);
        platform::onClick(label, [this, handler = handler] { (this->*handler)(); });
        m_toolBar->insertWidget(alignLeft, label);
    }
    m_toolBar->insertSeparator(alignLeft);

    // The drop-down halves of Open and Save; their items are keyed "a1" to "a9".
    const std::pair<const char16_t *, std::vector<std::pair<const char16_t *, const char16_t *>>> dropDowns[] = {
        {u"Open", {{u"&Open", u"a1"}, {u"Open &Recent", u"a2"}, {u"&Text File", u"a8"}, {u"&HTML File", u"a9"}}},
        {u"Save",
         {{u"&Save", u"a3"}, {u"Save &As", u"a4"}, {u"As &Text", u"a5"}, {u"As &HTML", u"a6"}, {u"As &Image", u"a7"}}},
    };
    for (const auto &[key, items] : dropDowns) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("tbToolBar_") + str(key) + QStringLiteral("_menu"));
        for (const auto &[caption, itemKey] : items) {
            QAction *item = menu->addAction(str(caption));
            item->setObjectName(QStringLiteral("tbToolBar_") + str(itemKey));
            item->setData(str(itemKey));
            const QString live = str(itemKey);
            item->setEnabled(live == u"a1" || live == u"a2" || live == u"a3" || live == u"a4" || live == u"a5"
                || live == u"a9");
        }
        QAction *button = m_buttons.value(str(key));
        button->setMenu(menu);
        if (auto *tool = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i + 1));
        bar->addWidget(panel, i < 2 ? 2 : 1);
        m_panels[static_cast<std::size_t>(i)] = panel;
    }
}

void frmMain::buildTimers()
{
    for (int i = 0; i < 17; ++i) {
        const bool periodic = i + 1 == 15;
        m_timers[static_cast<std::size_t>(i)] =
            new FormTimer(QStringLiteral("Timer%1").arg(i + 1), periodic ? 4000 : 1, periodic, this);
    }
    onTimer(1, &frmMain::Timer1_Timer);
    onTimer(3, &frmMain::Timer3_Timer);
    onTimer(4, &frmMain::Timer4_Timer);
    onTimer(9, &frmMain::Timer9_Timer);
    onTimer(11, &frmMain::Timer11_Timer);
    onTimer(13, &frmMain::Timer13_Timer);
    onTimer(14, &frmMain::Timer14_Timer);
    onTimer(15, &frmMain::Timer15_Timer);
    onTimer(5, &frmMain::Timer5_Timer);
    onTimer(6, &frmMain::Timer6_Timer);
    onTimer(17, &frmMain::Timer17_Timer);
}

void frmMain::onTimer(int number, void (frmMain::*handler)())
{
    FormTimer *timer = Timer(number);
    connect(timer, &FormTimer::Timer, this, [this, number, timer, handler] {
        // A handler that lets events run must not be entered again by its own next tick.
        bool &running = m_timerRunning[static_cast<std::size_t>(number - 1)];
        if (running)
            return;
        running = true;
        QPointer<frmMain> self(this);
        if (handler)
            (this->*handler)();
        else
            timer->setEnabled(false);
        if (self)
            running = false;
    });
}

void frmMain::connectCommands()
{
    auto on = [this](const char16_t *name, void (frmMain::*handler)()) {
        connect(m_actions.value(str(name)), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(u"mnuFileNew", &frmMain::mnuFileNew_Click);
    on(u"mnuWindowNewWindow", &frmMain::mnuFileNew_Click);
    on(u"mnuEditUndo", &frmMain::mnuEditUndo_Click);
    on(u"mnuRedo", &frmMain::mnuRedo_Click);
    on(u"undo1", &frmMain::undo1_Click);
    on(u"mnuViewToolbar", &frmMain::mnuViewToolbar_Click);
    on(u"mnuViewStatusBar", &frmMain::mnuViewStatusBar_Click);
    on(u"mnuRuler", &frmMain::mnuRuler_Click);
    on(u"mnuViewRefresh", &frmMain::mnuViewRefresh_Click);
    on(u"typinglesson", &frmMain::typinglesson_Click);
    on(u"convertrtf", &frmMain::convertrtf_Click);
    on(u"wordapple", &frmMain::wordapple_Click);
    connectConversionCommands();
    connect(m_actions.value(QStringLiteral("mnuFileExit")), &QAction::triggered, this, &QWidget::close);
    connect(m_actions.value(QStringLiteral("mnuWindowCascade")), &QAction::triggered, m_mdi,
            &QMdiArea::cascadeSubWindows);
    connect(m_actions.value(QStringLiteral("mnuWindowTileHorizontal")), &QAction::triggered, this,
            [this] { tileWindows(Qt::Vertical); });
    connect(m_actions.value(QStringLiteral("mnuWindowTileVertical")), &QAction::triggered, this,
            [this] { tileWindows(Qt::Horizontal); });
    connect(m_actions.value(QStringLiteral("mnuWindowArrangeIcons")), &QAction::triggered, this,
            &frmMain::arrangeIcons);
    connect(m_menus.value(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this, &frmMain::buildWindowList);
    const std::pair<const char16_t *, const char16_t *> help[] = {
        {u"overview", u"Overview.pdz"}, {u"ShortcutKeys", u"Shortcut_Keys.pdz"},
        {u"faq", u"FAQ.pdz"}, {u"Concept", u"The_Concept.pdz"}};
    for (const auto &[name, file] : help) {
        const QString fileName = str(file);
        connect(m_actions.value(str(name)), &QAction::triggered, this,
                [this, fileName] { openHelpDocument(fileName); });
    }
    QAction *charScroll = m_actions.value(QStringLiteral("character_scroll"));
    connect(charScroll, &QAction::triggered, this, [this, charScroll] { m_charPanelOn = charScroll->isChecked(); });
    for (QAction *button : std::as_const(m_buttons))
        connect(button, &QAction::triggered, this, [this, button] { tbToolBar_ButtonClick(button); });
    for (const char16_t *key : {u"Open", u"Save"}) {
        for (QAction *item : m_buttons.value(str(key))->menu()->actions())
            connect(item, &QAction::triggered, this, [this, item] { tbToolBar_ButtonMenuClick(item); });
    }
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (m_lastActive && m_lastActive != sub) {
            if (auto *before = qobject_cast<document::frmDocument *>(m_lastActive->widget()))
                before->Form_Deactivate();
        }
        m_lastActive = sub;
        if (!sub)
            return;
        if (auto *doc = qobject_cast<document::frmDocument *>(sub->widget()))
            doc->Timer10()->setEnabled(true);
    });
}

void frmMain::tbToolBar_ButtonClick(QAction *button)
{
    if (!button)
        return;
    const QString key = button->data().toString();
    if (key == u"New")
        LoadNewDoc();
    else if (key == u"Open")
        mnuFileOpen_Click();
    else if (key == u"Save")
        mnuFileSave_Click();
    else if (key == u"Print")
        mnuFilePrint_Click();
    else if (key == u"undo")
        mnuEditUndo_Click();
    else if (key == u"convert")
        convert_Click();
    else if (key == u"html")
        shtml_Click();
    else if (key == u"find")
        find_Click();
    else if (key == u"mail")
        Command1_Click();
    else if (key == u"options")
        pref_Click();
    else
        tbToolBar_FormatButtonClick(button);
}

void frmMain::tbToolBar_ButtonMenuClick(QAction *item)
{
    if (!item)
        return;
    const QString key = item->data().toString();
    if (key == u"a1")
        mnuFileOpen_Click();
    else if (key == u"a2")
        recent_Click();
    else if (key == u"a3")
        mnuFileSave_Click();
    else if (key == u"a4")
        mnuFileSaveAs_Click();
    else if (key == u"a5")
        mnuFileSaveAll_Click();
    else if (key == u"a8")
        open_text_Click();
    else if (key == u"a6")
        shtml_Click();
    else if (key == u"a9")
        openhtml_Click();
}

void frmMain::buildWindowList()
{
    QMenu *menu = m_menus.value(QStringLiteral("mnuWindow"));
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    m_windowList << menu->addSeparator();
    QMdiSubWindow *current = m_mdi->currentSubWindow();
    int n = 0;
    for (QMdiSubWindow *sub : subs) {
        // A caption's own ampersands are text, not mnemonics.
        QString caption = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *entry = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(caption));
        entry->setObjectName(QStringLiteral("mnuWindowList_%1").arg(n));
        entry->setCheckable(true);
        entry->setChecked(sub == current);
        QPointer<QMdiSubWindow> target(sub);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
        m_windowList << entry;
    }
}

document::frmDocument *frmMain::ActiveForm() const
{
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<document::frmDocument *>(sub->widget()) : nullptr;
}

QString frmMain::panelText(int index) const
{
    if (index < 1 || index > 5)
        return {};
    return m_panels[static_cast<std::size_t>(index - 1)]->text();
}

void frmMain::setStatusPanel(int index, const QString &text)
{
    if (index >= 1 && index <= 5)
        m_panels[static_cast<std::size_t>(index - 1)]->setText(text);
}

void frmMain::setUndoState(bool canUndo, bool canRedo)
{
    m_buttons.value(QStringLiteral("undo"))->setEnabled(canUndo);
    m_actions.value(QStringLiteral("mnuEditUndo"))->setEnabled(canUndo);
    m_actions.value(QStringLiteral("mnuRedo"))->setEnabled(canRedo);
}

void frmMain::documentClosed()
{
    setStatusPanel(1, QStringLiteral("Status : Click New File to open a blank Document."));
    setStatusPanel(2, QStringLiteral("Font : No Document"));
    for (const char16_t *key : {u"undo", u"Copy", u"Cut", u"Paste"})
        m_buttons.value(str(key))->setEnabled(false);
    for (const char16_t *name : {u"mnuRedo", u"mnuEditCopy", u"mnuEditCut", u"mnuEditPaste", u"copytext", u"pastetext"})
        m_actions.value(str(name))->setEnabled(false);
}

void frmMain::setWordWrapChecked(bool checked)
{
    m_actions.value(QStringLiteral("wordwrap"))->setChecked(checked);
}

int frmMain::refreshPageWidth()
{
    if (!m_pageMetricsRead) {
        shell::InitNuvexHelper(m_context.pageMetrics, *m_printerPage);
        m_pageMetricsRead = true;
    }
    return m_context.pageMetrics.width;
}

void frmMain::armSaveAs()
{
    Timer(2)->setEnabled(true);
}

void frmMain::armBookmarkBar()
{
    Timer(4)->setEnabled(true);
}

void frmMain::armFontType()
{
    Timer(8)->setEnabled(true);
}

document::frmDocument *frmMain::LoadNewDoc()
{
    const int n = ++m_documentCounter;
    const bool addsToOpenOnes = ActiveForm() != nullptr;
    auto *doc = new document::frmDocument(*this);
    QPointer<document::frmDocument> guard(doc);
    QPointer<frmMain> self(this);
    QCoreApplication::processEvents();
    if (!self) {
        delete doc;
        return nullptr;
    }
    setStatusPanel(1, QStringLiteral("Status: New Sinhala Document %1 Loading Please Wait....").arg(n));
    QMdiSubWindow *sub = m_mdi->addSubWindow(doc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
    // The new window loads while the progress window is up; the window it was added to has
    // handed over its focus by now.
    if (addsToOpenOnes)
        showLoadingProgress();
    // Shown inside a hidden frame the window gets no show event yet; it loads now all the same.
    if (guard)
        guard->Form_Load();
    if (!guard) {
        closeLoadingProgress();
        return nullptr;
    }
    guard->setCaption(newDocumentTitle(n));
    QCoreApplication::processEvents();
    if (self)
        closeLoadingProgress();
    return guard;
}

void frmMain::OpenDocumentSequence(const QString &path, Opener opener)
{
    openIntoDocument(path, opener);
}

document::frmDocument *frmMain::openIntoDocument(
    const QString &path, Opener opener, const std::function<void(document::frmDocument *)> &prepare)
{
    QPointer<document::frmDocument> doc = ActiveForm();
    const QString separate = platform::readSetting(keys::OpenNewWindowSeparate, separateWindowDefault(opener));
    const OpenTarget target{doc != nullptr, doc ? doc->rtfText()->isEmpty() : true, separate};
    const bool newWindow = opensInNewWindow(target, separateWindowDefault(opener));
    if (newWindow)
        doc = LoadNewDoc();
    if (!doc)
        return nullptr;
    const QString captionBefore = doc->Caption();
    richtext::LoadResult loaded;
    bool unreadable = false;
    {
        richtext::PaintLock lock(doc);
        if (prepare)
            prepare(doc);
        doc->setCaption(path);
        doc->setModifiedState(document::ModifiedState::Loading);
        loaded = doc->rtfText()->loadFile(path);
        // Without a file there is nothing to protect: the empty window takes the name, and
        // saving it makes the file.
        unreadable = !loaded.ok && QFileInfo::exists(path);
        if (!unreadable)
            doc->Timer7()->setEnabled(true);
    }
    if (!unreadable)
        return doc;
    reportFailedLoad(doc, newWindow, captionBefore, path, loaded.error);
    return nullptr;
}

void frmMain::reportFailedLoad(document::frmDocument *doc, bool newWindow, const QString &captionBefore,
    const QString &path, const QString &error)
{
    // A damaged or unreadable file is reported, and no window is left titled with its path:
    // saving an empty or half-read document there would destroy what the file still holds.
    if (newWindow) {
        doc->setCloseAgreed(true);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget()))
            sub->close();
    } else {
        doc->setCaption(captionBefore);
        doc->setModifiedState(document::ModifiedState::Clean);
    }
    m_presenter->msgBox(openFailedMessage(path, error), platform::MsgButtons::OKOnly, platform::MsgIcon::Critical,
        QString::fromUtf16(platform::kProgramTitle));
}

void frmMain::Timer1_Timer()
{
    OpenDocumentSequence(Timer(1)->Tag(), Opener::DeferredOpen);
    Timer(1)->setEnabled(false);
}

void frmMain::Timer3_Timer()
{
    if (m_timer3Phase == u"0") {
        if (document::frmDocument *doc = ActiveForm())
            doc->rtfText()->setSelText(Timer(3)->Tag());
        m_timer3Phase = QStringLiteral("1");
        return;
    }
    m_timer3Phase = QStringLiteral("0");
    showBookmarkWindow();
    Timer(3)->setEnabled(false);
}

void frmMain::Timer4_Timer()
{
    if (document::frmDocument *doc = ActiveForm()) {
        const QPoint at = doc->Command2()->mapToGlobal(QPoint(0, doc->Command2()->height()));
        m_menus.value(QStringLiteral("bookmarks"))->popup(at);
    }
    Timer(4)->setEnabled(false);
}

void frmMain::Timer9_Timer()
{
    if (QPointer<document::frmDocument> doc = LoadNewDoc()) {
        richtext::PaintLock lock(doc);
        doc->rtfText()->setTextRTF(m_richTextBox1.textRTF());
        doc->markFilled();
    }
    if (m_frmPic)
        m_frmPic->close();
    m_richTextBox1.setText(QString());
    Timer(9)->setEnabled(false);
}

void frmMain::Timer11_Timer()
{
    QPointer<document::frmDocument> doc = ActiveForm();
    if (doc) {
        doc->setSuppressFlag(true);
        if (const auto style = predefinedStyle(Timer(11)->Tag())) {
            richtext::RichTextBox *box = doc->rtfText();
            if (style->fontName)
                box->setSelFontName(*style->fontName);
            if (style->fontSize)
                box->setSelFontSize(*style->fontSize);
            if (style->color)
                box->setSelColor(*style->color);
            if (style->bold)
                box->setSelBold(*style->bold);
            if (style->italic)
                box->setSelItalic(*style->italic);
            if (style->underline)
                box->setSelUnderline(*style->underline);
            if (style->indent)
                box->setSelIndent(*style->indent);
        }
        doc->setSuppressFlag(false);
        doc->Timer9()->setEnabled(true);
    }
    Timer(11)->setEnabled(false);
}

void frmMain::Timer13_Timer()
{
    if (document::frmDocument *doc = ActiveForm()) {
        doc->rtfText()->setSelFontName(Timer(13)->Tag());
        doc->Timer8()->setTag(QStringLiteral("1"));
        doc->Timer8()->setEnabled(true);
    }
    Timer(13)->setEnabled(false);
}

void frmMain::Timer15_Timer()
{
    if (m_sidePanel)
        m_sidePanel->Timer15_Tidy();
    Timer(15)->setEnabled(true);
}

void frmMain::mnuFileNew_Click()
{
    LoadNewDoc();
}

void frmMain::mnuEditUndo_Click()
{
    if (document::frmDocument *doc = ActiveForm())
        doc->Timer4()->setEnabled(true);
}

void frmMain::mnuRedo_Click()
{
    if (document::frmDocument *doc = ActiveForm()) {
        doc->Timer5()->setEnabled(true);
        doc->rtfText()->setFocus();
    }
}

void frmMain::undo1_Click()
{
    if (document::frmDocument *doc = ActiveForm())
        doc->rtfText()->undo();
}

void frmMain::mnuViewToolbar_Click()
{
    // The item flips its own check mark when chosen.
    QAction *item = m_actions.value(QStringLiteral("mnuViewToolbar"));
    m_toolBar->setVisible(item->isChecked());
    platform::writeSetting(keys::ViewToolbar, trueFalse(item->isChecked()));
}

void frmMain::mnuViewStatusBar_Click()
{
    // The item flips its own check mark when chosen.
    QAction *item = m_actions.value(QStringLiteral("mnuViewStatusBar"));
    statusBar()->setVisible(item->isChecked());
    platform::writeSetting(keys::ViewStatusbar, trueFalse(item->isChecked()));
}

void frmMain::mnuRuler_Click()
{
    // The item flips its own check mark when chosen.
    QAction *item = m_actions.value(QStringLiteral("mnuRuler"));
    // The ruler goes with the dock that holds it.
    m_multiRuler->parentWidget()->setVisible(item->isChecked());
    platform::writeSetting(keys::SideRuler, trueFalse(item->isChecked()));
}

void frmMain::tileWindows(Qt::Orientation stacking)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized())
            windows << sub;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = windows[i];
        sub->showNormal();
        // Horizontal tiles lie one under the other, vertical tiles side by side.
        if (stacking == Qt::Vertical) {
            const int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            sub->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void frmMain::arrangeIcons()
{
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int row = 0;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            ++row;
        }
        sub->move(x, area.height() - (row + 1) * size.height());
        x += size.width();
    }
}

void frmMain::mnuViewRefresh_Click()
{
    arrangeIcons();
    if (document::frmDocument *doc = ActiveForm())
        doc->update();
}

void frmMain::openHelpDocument(const QString &fileName)
{
    QPointer<document::frmDocument> doc = LoadNewDoc();
    if (!doc)
        return;
    const QString path = platform::programFile(fileName);
    doc->setCaption(path);
    doc->setModifiedState(document::ModifiedState::Loading);
    doc->rtfText()->loadFile(path);
    doc->Timer7()->setEnabled(true);
}

void frmMain::typinglesson_Click()
{
    openHelpDocument(QStringLiteral("typing.pdz"));
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        MDIForm_Load();
    }
}

void frmMain::MDIForm_Load()
{
    m_loaded = true;
    m_context.makerAddresses = shell::readMakerAddresses();
    m_charPanelOn = true;

    const QScreen *screen = this->screen();
    const double dpi = logicalDpiX();
    const QRect avail = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double left = platform::readSetting(keys::MainLeft).toDouble();
    const double top = platform::readSetting(keys::MainTop).toDouble();
    const double width = platform::readSetting(keys::MainWidth, twipsText(platform::pixelsToTwips(avail.width(), dpi))).toDouble();
    const double height =
        platform::readSetting(keys::MainHeight, twipsText(platform::pixelsToTwips(avail.height(), dpi) - 400)).toDouble();
    // The frame opens maximised; the stored placement is what it returns to.
    setGeometry(platform::twipsToPixelsRounded(left, dpi), platform::twipsToPixelsRounded(top, dpi),
                std::max(200, platform::twipsToPixelsRounded(width, dpi)),
                std::max(200, platform::twipsToPixelsRounded(height, dpi)));
    setWindowState(windowState() | Qt::WindowMaximized);

    if (platform::readSetting(keys::SideRuler) == u"False")
        m_actions.value(QStringLiteral("mnuRuler"))->trigger();
    if (platform::readSetting(keys::ViewToolbar) == u"False")
        m_actions.value(QStringLiteral("mnuViewToolbar"))->trigger();
    if (platform::readSetting(keys::ViewStatusbar) == u"False")
        m_actions.value(QStringLiteral("mnuViewStatusBar"))->trigger();
    Open_Recent();
    loadToolWindows();

    if (platform::readSetting(keys::Typing) == u"0") {
        QPointer<frmMain> self(this);
        typinglesson_Click();
        if (!self)
            return;
        platform::writeSetting(keys::Typing, QStringLiteral("1"));
        const auto answer = m_presenter->msgBox(firstRunQuestion(), platform::MsgButtons::YesNo,
                                                platform::MsgIcon::Information,
                                                QString::fromUtf16(platform::kProgramTitle));
        if (answer == platform::MsgAnswer::Yes && close())
            m_restart.requestRestart();
        return;
    }
    if (platform::readSetting(keys::OpenNewWindow) == u"1" && !ActiveForm())
        LoadNewDoc();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refreshPageWidth();
        if (document::frmDocument *doc = ActiveForm())
            doc->Timer10()->setEnabled(true);
    }
    if (event->type() != QEvent::WindowStateChange || m_unloaded)
        return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        QMetaObject::invokeMethod(this, [self = QPointer<frmMain>(this)] {
            if (self && !(self->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                self->setWindowState(self->windowState() | Qt::WindowMaximized);
        }, Qt::QueuedConnection);
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    MDIForm_OLEDragDrop(event->mimeData());
    event->acceptProposedAction();
}

void frmMain::MDIForm_OLEDragDrop(const QMimeData *dropped)
{
    if (!dropped || !dropped->hasUrls())
        return;
    QStringList paths;
    for (const QUrl &url : dropped->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return;
    QFile recent(shell::recentFilePath());
    const bool canAppend = recent.open(QIODevice::WriteOnly | QIODevice::Append);
    QPointer<frmMain> self(this);
    for (const QString &path : paths) {
        Timer(1)->setTag(path);
        if (canAppend) {
            recent.write(shell::recentLine(path));
            recent.flush();
        }
        Timer1_Timer();
        if (!self)
            return;
    }
}

bool frmMain::queryCloseDocuments()
{
    const auto subs = m_mdi->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        auto *doc = qobject_cast<document::frmDocument *>(sub->widget());
        if (doc && !doc->Form_QueryUnload())
            return false;
    }
    for (QMdiSubWindow *sub : subs) {
        if (auto *doc = qobject_cast<document::frmDocument *>(sub->widget()))
            doc->setCloseAgreed(true);
    }
    return true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Every document answers first; one Cancel (or Yes, which saves first) keeps everything open.
    if (!queryCloseDocuments()) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    m_appClosing = true;
    if (!isMinimized())
        savePlacement();
    askToClearClipboard();
    m_unloaded = true;
    for (platform::FormTimer *t : m_timers)
        t->setEnabled(false);
    m_mdi->closeAllSubWindows();
    // Tool windows are not children of the frame; they go with it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    QCoreApplication::quit();
}

void frmMain::savePlacement()
{
    const double dpi = logicalDpiX();
    const QRect g = geometry();
    platform::writeSetting(keys::MainLeft, twipsText(platform::pixelsToTwips(g.x(), dpi)));
    platform::writeSetting(keys::MainTop, twipsText(platform::pixelsToTwips(g.y(), dpi)));
    platform::writeSetting(keys::MainWidth, twipsText(platform::pixelsToTwips(g.width(), dpi)));
    platform::writeSetting(keys::MainHeight, twipsText(platform::pixelsToTwips(g.height(), dpi)));
}

void frmMain::askToClearClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *held = clipboard->mimeData();
    if (!held)
        return;
    ClipboardContents contents;
    contents.rtfLength = held->data(QStringLiteral("text/rtf")).size();
    contents.textLength = held->text().size();
    if (held->hasImage()) {
        const QImage image = qvariant_cast<QImage>(held->imageData());
        // The picture's own units: hundredths of a millimetre.
        const double perMeterX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780.0;
        const double perMeterY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780.0;
        contents.pictureArea = static_cast<qint64>(image.width() / perMeterX * 100000.0) *
                               static_cast<qint64>(image.height() / perMeterY * 100000.0);
    }
    if (!asksToClearClipboard(contents))
        return;
    platform::MessageRequest question{clearClipboardQuestion(), platform::MsgButtons::YesNo, platform::MsgIcon::None,
                                      platform::MsgDefault::Button1, QString::fromUtf16(platform::kProgramTitle)};
    question.rightToLeft = true;
    const auto answer = m_presenter->msgBox(question);
    if (answer == platform::MsgAnswer::Yes)
        clipboard->clear();
}

} // namespace pelapad::mainwindow
