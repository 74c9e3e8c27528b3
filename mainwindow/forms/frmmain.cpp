/*
 * Builds and runs the program's MDI frame. The constructor builds the menus, toolbar, status bar
 * and seventeen form timers, then wires every command and tool window, and it ends in the
 * no-document state. Deferred work runs through the timers: a caller enables a one-shot timer,
 * sometimes with a tag, and its handler runs later from the event loop. Locks taken through
 * lockSetter disable the frame and the float bar. When a lock ends, when the document changes or
 * when the frame is activated, returnToDocument queues a check that may hand the caret back to the
 * active document. Closing asks every document first, then MDIForm_Unload stores the placement,
 * stops the timers, closes the other top-level windows and quits.
 */
#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmdocument.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmrich.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/framerules.h"
#include "mainwindow/forms/framebars.h"
#include "mainwindow/forms/frmfloat.h"
#include "mainwindow/forms/sidepanel.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/windows/activation.h"
#include "platform/windows/clicks.h"
#include "print/forms/frmpic.h"
#include "shell/core/makeraddresses.h"
#include "shell/forms/frmplugin.h"
#include "web/forms/frmhtml.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <tuple>

namespace pelapad::mainwindow {

namespace {

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// A bold "A" scaled from the label's default font, so 1.4 on a 9 pt font gives 12.6 pt; the
// minimum width of one line height keeps even the small letter a usable click target.
QLabel *sizeLabel(const QString &name, const QString &tip, double scale, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("A"), parent);
    label->setObjectName(name);
    label->setToolTip(tip);
    label->setAccessibleName(tip);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().height());
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QKeySequence closeKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_F4);
}

// A document window goes once closed. Its own menu would claim Ctrl+F4 as well, and a key that
// two items claim runs neither: the frame's key closes the active one.
void setUpDocumentWindow(QMdiSubWindow &sub)
{
    // Closing the subwindow destroys it along with the document widget inside it.
    sub.setAttribute(Qt::WA_DeleteOnClose);
    if (const QMenu *menu = sub.systemMenu()) {
        for (QAction *item : menu->actions()) {
            QList<QKeySequence> keys = item->shortcuts();
            // removeAll returns how many entries it dropped, so only items that held Ctrl+F4 are
            // rewritten, and their other keys are kept.
            if (keys.removeAll(closeKey()) > 0)
                item->setShortcuts(keys);
        }
    }
}

// Commands built so far; every other item waits, disabled, for its command.
const menu::Name kLiveItems[] = {
    menu::mnuFileNew,
    menu::mnuFileExit,
    menu::undo1,
    menu::mnuEditUndo,
    menu::mnuRedo,
    menu::mnuViewToolbar,
    menu::mnuRuler,
    menu::mnuViewStatusBar,
    menu::mnuViewRefresh,
    menu::mnuWindowNewWindow,
    menu::mnuWindowCascade,
    menu::mnuWindowTileHorizontal,
    menu::mnuWindowTileVertical,
    menu::mnuWindowArrangeIcons,
    menu::overview,
    menu::typinglesson,
    menu::ShortcutKeys,
    menu::faq,
    menu::Concept,
    menu::character_scroll,
    menu::convertrtf,
    menu::wordapple,
};

// True only when every listed service callback is set; the constructor asserts it.
bool complete(const Services &services)
{
    return services.processes && services.desktop && services.word && services.printer
        && services.printerPage && services.restart && services.findExecutable
        && services.installedFaces;
}

} // namespace

frmMain::frmMain(platform::AppContext &context, const Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_frameDialogs(*context.dialogs, this)
    , m_presenter(&m_frameDialogs)
    , m_services(services)
    , m_enabledLock([this](bool enabled) {
        // Runs as the lock state changes: enabled false greys the frame and the float bar and
        // lifts the float bar off the top; enabled true also queues the return of the keys to the
        // document.
        m_owner->setLocked(!enabled);
        setEnabled(enabled);
        if (m_frmFloat)
            m_frmFloat->setLocked(!enabled);
        if (enabled)
            returnToDocument(DocumentReturn::LockEnded);
    })
    , m_owner(new platform::FrameOwner(this))
{
    // These are asked at each call, so they hold before and after the plug-in window exists; with
    // none, both report false.
    m_owner->setPluginRunning([this] { return m_frmPlugin && m_frmPlugin->pluginRunning(); });
    m_owner->setPluginHasActivation(
        [this] { return m_frmPlugin && m_frmPlugin->pluginHasActivation(); });
    Q_ASSERT(m_presenter && complete(m_services));
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf16(platform::kProgramTitle));
    setAcceptDrops(true);
    // The shared context names this frame from here until the destructor clears it.
    m_context.frame = this;
    buildMenus();
    buildToolBar();
    buildStatusBar();
    buildTimers();
    connectCommands();
    connectCloseKey();
    buildToolWindows();
    connectShellWindows();
    // The frame starts with undo and redo off and the status panels and buttons set as if no
    // document were open.
    setUndoState(false, false);
    documentClosed();
}

frmMain::~frmMain()
{
    // The program-wide activation record outlives the frame and asks it about its plug-in.
    m_owner->forgetPlugin();
    // Documents talk to the frame while they close; close them while it still exists.
    m_unloaded = true;
    // The shell windows go before the documents, while the frame is still whole.
    delete m_frmRich;
    delete m_frmPic;
    delete m_frmPlugin;
    delete m_frmHTML;
    deleteToolWindows();
    closeShellWindows();
    // Each document's close is marked as agreed, as queryCloseDocuments does once every document
    // has answered, before all the windows close.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (auto *doc = qobject_cast<document::frmDocument *>(sub->widget()))
            doc->setCloseAgreed(true);
    }
    m_mdi->closeAllSubWindows();
    // Another frame may have taken the context's slot since; only this frame's own entry is
    // cleared.
    if (m_context.frame == this)
        m_context.frame = nullptr;
}

void frmMain::buildMenus()
{
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    // Closing a document returns to the one used before it.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);
    buildMenuBar(*this, m_menus, m_actions);
    // Only the listed items are switched on here; connectItems and connectIndexed enable the rest
    // as they get their handlers.
    for (const menu::Name live : kLiveItems)
        actionOf(live).setEnabled(true);
    for (const menu::Name check : { menu::mnuViewToolbar, menu::mnuRuler, menu::mnuViewStatusBar,
             menu::mnuFlotbar, menu::navigatiobar, menu::wordwrap, menu::character_scroll })
        actionOf(check).setCheckable(true);
}

void frmMain::buildToolBar()
{
    m_toolBar = mainwindow::buildToolBar(*this, m_buttons);
    addSizeLabels();
}

// The clickable size labels, a large and a small letter, beside the character formats.
void frmMain::addSizeLabels()
{
    QAction *alignLeft = m_buttons.value(QStringLiteral("Align Left"));
    // Each entry holds the object name, the tip, the font scale and the handler; both labels go in
    // before Align Left in this order, and a separator follows them.
    const std::tuple<const char16_t *, const char16_t *, double, void (frmMain::*)()> sizeLabels[]
        = {
              { u"Label2", u"Make Text Size Bigger", 1.4, &frmMain::Label2_Click },
              { u"Label3", u"Make Text Size Smaller", 0.85, &frmMain::Label3_Click },
          };
    for (const auto &[name, tip, scale, handler] : sizeLabels) {
        QLabel *label = sizeLabel(str(name), str(tip), scale, m_toolBar);
        // The init-capture copies the structured binding, which a lambda could not capture by name
        // before C++20.
        platform::onClick(label, [this, handler = handler] { (this->*handler)(); });
        m_toolBar->insertWidget(alignLeft, label);
    }
    m_toolBar->insertSeparator(alignLeft);
}

void frmMain::buildStatusBar()
{
    m_panels = mainwindow::buildStatusBar(*this);
}

void frmMain::buildTimers()
{
    // Timer1 to Timer17 are stored at index number minus one. Only Timer15 (i equal to 14)
    // repeats, every 4000 ms; the others are one-shots with a 1 ms interval that fire after
    // something enables them.
    for (int i = 0; i < 17; ++i) {
        const bool periodic = i + 1 == 15;
        m_timers[static_cast<std::size_t>(i)] = new platform::FormTimer(
            QStringLiteral("Timer%1").arg(i + 1), periodic ? 4000 : 1, periodic, this);
    }
    connectTimers();
}

void frmMain::connectTimers()
{
    // Timer7 carries the replace text; Timer12 also the face of Insert Character.
    const std::pair<int, void (frmMain::*)()> handlers[] = { { 1, &frmMain::Timer1_Timer },
        { 2, &frmMain::Timer2_Timer }, { 3, &frmMain::Timer3_Timer }, { 4, &frmMain::Timer4_Timer },
        { 5, &frmMain::Timer5_Timer }, { 6, &frmMain::Timer6_Timer }, { 8, &frmMain::Timer8_Timer },
        { 9, &frmMain::Timer9_Timer }, { 10, &frmMain::Timer10_Timer },
        { 11, &frmMain::Timer11_Timer }, { 12, &frmMain::Timer12_Timer },
        { 13, &frmMain::Timer13_Timer }, { 14, &frmMain::Timer14_Timer },
        { 15, &frmMain::Timer15_Timer }, { 16, &frmMain::Timer16_Timer },
        { 17, &frmMain::Timer17_Timer } };
    for (const auto &[number, handler] : handlers)
        onTimer(number, handler);
}

void frmMain::onTimer(int number, void (frmMain::*handler)())
{
    // Each timer's tick goes through this guard, one running flag per timer number.
    connect(Timer(number), &platform::FormTimer::Timer, this, [this, number, handler] {
        // A handler that lets events run must not be entered again by its own next tick.
        bool &running = m_timerRunning[static_cast<std::size_t>(number - 1)];
        if (running)
            return;
        running = true;
        // A handler may let events run that destroy the frame; the flag lives in the frame, so it
        // is reset only if the frame still exists.
        QPointer<frmMain> self(this);
        (this->*handler)();
        if (self)
            running = false;
    });
}

// An item is enabled at the moment it gets its handler, so a disabled item is one with no command
// connected.
void frmMain::connectItems(std::initializer_list<std::pair<menu::Name, void (frmMain::*)()>> items)
{
    for (const auto &[name, handler] : items) {
        QAction &item = actionOf(name);
        item.setEnabled(true);
        connect(&item, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
}

// One handler serves several items, each passing its own index.
void frmMain::connectIndexed(menu::Name name, int index, void (frmMain::*handler)(int))
{
    QAction &item = actionOf(name);
    item.setEnabled(true);
    connect(&item, &QAction::triggered, this, [this, index, handler] { (this->*handler)(index); });
}

void frmMain::connectCommands()
{
    connectItems({ { menu::mnuFileNew, &frmMain::mnuFileNew_Click },
        { menu::mnuWindowNewWindow, &frmMain::mnuFileNew_Click },
        { menu::mnuEditUndo, &frmMain::mnuEditUndo_Click },
        { menu::mnuRedo, &frmMain::mnuRedo_Click }, { menu::undo1, &frmMain::undo1_Click },
        { menu::mnuViewToolbar, &frmMain::mnuViewToolbar_Click },
        { menu::mnuViewStatusBar, &frmMain::mnuViewStatusBar_Click },
        { menu::mnuRuler, &frmMain::mnuRuler_Click },
        { menu::mnuViewRefresh, &frmMain::mnuViewRefresh_Click },
        { menu::typinglesson, &frmMain::typinglesson_Click },
        { menu::convertrtf, &frmMain::convertrtf_Click },
        { menu::wordapple, &frmMain::wordapple_Click } });
    connectCommandGroups();
}

void frmMain::connectCommandGroups()
{
    for (void (frmMain::*connectGroup)() :
        { &frmMain::connectConversionCommands, &frmMain::connectWindowCommands,
            &frmMain::connectToolbar, &frmMain::connectFileCommands, &frmMain::connectEditCommands,
            &frmMain::connectToolbarFormatButtons, &frmMain::connectPictureCommands,
            &frmMain::connectPrintCommands, &frmMain::connectMailCommands,
            &frmMain::connectInsertCharacter, &frmMain::connectPluginCommands,
            &frmMain::connectWebCommands, &frmMain::connectListCommands })
        (this->*connectGroup)();
}

void frmMain::connectToolbar()
{
    // Chosen, the item has already flipped its check mark, and the flag follows it.
    QAction *charScroll = &actionOf(menu::character_scroll);
    connect(charScroll, &QAction::triggered, this,
        [this, charScroll] { m_charPanelOn = charScroll->isChecked(); });
    for (QAction *button : std::as_const(m_buttons))
        connect(
            button, &QAction::triggered, this, [this, button] { tbToolBar_ButtonClick(button); });
    // The Open and Save buttons carry drop-down menus; their items go to the menu handler rather
    // than the button one.
    for (const char16_t *key : { u"Open", u"Save" }) {
        for (QAction *item : m_buttons.value(str(key))->menu()->actions())
            connect(
                item, &QAction::triggered, this, [this, item] { tbToolBar_ButtonMenuClick(item); });
    }
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMain::activated);
}

void frmMain::connectCloseKey()
{
    // Ctrl+F4 closes the active document as its close box does, with the same question.
    auto *key = new QShortcut(closeKey(), this);
    // With no document window open, the key does nothing.
    connect(key, &QShortcut::activated, this, [this] {
        if (QMdiSubWindow *sub = activeDocumentWindow())
            sub->close();
    });
}

// sub is null when the frame itself loses the activation; the document that was active is then
// kept as the active one.
void frmMain::activated(QMdiSubWindow *sub)
{
    if (m_activeDocument && m_activeDocument != sub) {
        if (auto *before = qobject_cast<document::frmDocument *>(m_activeDocument->widget()))
            before->Form_Deactivate();
    }
    // Kept while the frame is not the active window: the MDI area then names no window.
    const bool changed = sub && sub != m_activeDocument;
    if (sub)
        m_activeDocument = sub;
    if (changed)
        returnToDocument(DocumentReturn::DocumentChanged);
    // Each activation of a document starts that document's Timer10 again.
    if (auto *doc = sub ? qobject_cast<document::frmDocument *>(sub->widget()) : nullptr)
        doc->Timer10()->setEnabled(true);
}

const QHash<QString, void (frmMain::*)()> &frmMain::toolbarButtonCommands()
{
    static const QHash<QString, void (frmMain::*)()> commands
        = { { QStringLiteral("New"), &frmMain::mnuFileNew_Click },
              { QStringLiteral("Open"), &frmMain::mnuFileOpen_Click },
              { QStringLiteral("Save"), &frmMain::mnuFileSave_Click },
              { QStringLiteral("Print"), &frmMain::mnuFilePrint_Click },
              { QStringLiteral("undo"), &frmMain::mnuEditUndo_Click },
              { QStringLiteral("convert"), &frmMain::convert_Click },
              { QStringLiteral("html"), &frmMain::shtml_Click },
              { QStringLiteral("find"), &frmMain::find_Click },
              { QStringLiteral("mail"), &frmMain::webc_Click },
              { QStringLiteral("options"), &frmMain::pref_Click } };
    return commands;
}

void frmMain::tbToolBar_ButtonClick(QAction *button)
{
    if (!button)
        return;
    // A missing key gives a null member pointer, and the button is then treated as a format
    // button.
    if (const auto command = toolbarButtonCommands().value(button->data().toString()))
        (this->*command)();
    else
        tbToolBar_FormatButtonClick(button);
}

void frmMain::tbToolBar_ButtonMenuClick(QAction *item)
{
    static const QHash<QString, void (frmMain::*)()> kCommands
        = { { QStringLiteral("a1"), &frmMain::mnuFileOpen_Click },
              { QStringLiteral("a2"), &frmMain::recent_Click },
              { QStringLiteral("a3"), &frmMain::mnuFileSave_Click },
              { QStringLiteral("a4"), &frmMain::mnuFileSaveAs_Click },
              { QStringLiteral("a5"), &frmMain::mnuFileSaveAll_Click },
              { QStringLiteral("a8"), &frmMain::open_text_Click },
              { QStringLiteral("a6"), &frmMain::shtml_Click },
              { QStringLiteral("a9"), &frmMain::openhtml_Click } };
    // An unknown key or a null item runs nothing.
    if (const auto command = item ? kCommands.value(item->data().toString()) : nullptr)
        (this->*command)();
}

QMdiSubWindow *frmMain::activeDocumentWindow() const
{
    // A closing window leaves the list at once; the one activated before it takes over.
    const QList<QMdiSubWindow *> open = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (m_activeDocument && open.contains(m_activeDocument.data()))
        return m_activeDocument;
    // When the remembered window has gone, the last entry in activation history order takes its
    // place; with no window open the result is null.
    return open.isEmpty() ? nullptr : open.constLast();
}

document::frmDocument *frmMain::ActiveForm() const
{
    QMdiSubWindow *sub = activeDocumentWindow();
    return sub ? qobject_cast<document::frmDocument *>(sub->widget()) : nullptr;
}

void frmMain::returnToDocument(DocumentReturn when)
{
    // Queued so that the focus moves only after the current event has finished; the QPointer drops
    // the call if the frame was destroyed in the meantime.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<frmMain>(this), when] {
            if (self)
                self->giveDocumentTheFocus(when);
        },
        Qt::QueuedConnection);
}

// A lock that took the frame's keys from the document gives them back to it even where the frame
// is not activated for it: the user finds them there on coming back.
void frmMain::giveDocumentTheFocus(DocumentReturn when)
{
    QMdiSubWindow *sub = activeDocumentWindow();
    // A frame that is unloading, disabled or minimised leaves the focus where it is.
    if (!sub || m_unloaded || !isEnabled() || isMinimized())
        return;
    const bool takesTheUser = documentMayTakeTheUser(when);
    // Even when the document may not take the user, the end of a lock still gives it the keys if
    // the frame has no focus widget at all.
    if (!takesTheUser && !(when == DocumentReturn::LockEnded && !focusWidget()))
        return;
    // A locking window that went leaves no window of ours active: the window the user was in
    // before it, or one it opened, gets the activation back; after a question the window manager
    // activates the frame.
    if (takesTheUser && when == DocumentReturn::LockEnded && !isActiveWindow())
        platform::Activation::instance().handBack();
    // The document's window becomes the active one before its text box takes the focus.
    if (m_mdi->activeSubWindow() != sub)
        m_mdi->setActiveSubWindow(sub);
    if (auto *doc = qobject_cast<document::frmDocument *>(sub->widget()))
        doc->rtfText()->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmMain::documentMayTakeTheUser(DocumentReturn when) const
{
    // Nothing the program does after the user went to another program takes the user back.
    if (!m_owner->activationIsOurs())
        return false;
    const QWidget *active = QApplication::activeWindow();
    // A window that gave the lock back but stays up (Options after its load) keeps the user.
    if (when == DocumentReturn::LockEnded)
        return !active || active == this || !active->isVisible();
    // No window of ours is active between a question's end and the frame's activation; while
    // another window that had it (or was handed it) is up, the activation is on its way there.
    if (when == DocumentReturn::DocumentChanged)
        return active == this
            || (!active && (!m_owner->lastActive() || m_owner->lastActive() == this));
    // This is the remaining case, the frame's activation: the document takes the keys only when
    // the frame is active and no subwindow is active, nothing has the focus, or the focused widget
    // is hidden.
    const QWidget *focus = focusWidget();
    return active == this && (!m_mdi->activeSubWindow() || !focus || !focus->isVisible());
}

QString frmMain::panelText(int index) const
{
    // The panels are numbered 1 to 5; any other index reads as an empty string, and setStatusPanel
    // ignores it.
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
    // The toolbar's undo button follows the Undo menu item.
    m_buttons.value(QStringLiteral("undo"))->setEnabled(canUndo);
    actionOf(menu::mnuEditUndo).setEnabled(canUndo);
    actionOf(menu::mnuRedo).setEnabled(canRedo);
}

// Restores the empty-frame state: the hint texts, and copy, cut, paste, undo and redo off.
void frmMain::documentClosed()
{
    setStatusPanel(1, QStringLiteral("Status : Click New File to open a blank Document."));
    setStatusPanel(2, QStringLiteral("Font : No Document"));
    for (const char16_t *key : { u"undo", u"Copy", u"Cut", u"Paste" })
        m_buttons.value(str(key))->setEnabled(false);
    for (const menu::Name name : { menu::mnuRedo, menu::mnuEditCopy, menu::mnuEditCut,
             menu::mnuEditPaste, menu::copytext, menu::pastetext })
        actionOf(name).setEnabled(false);
}

void frmMain::setWordWrapChecked(bool checked)
{
    actionOf(menu::wordwrap).setChecked(checked);
}

void frmMain::armSaveAs()
{
    // Enabling the one-shot timer defers the work to its handler on a later turn of the event
    // loop.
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

void frmMain::openFile(const QString &path)
{
    // The path travels in Timer1's tag until the timer fires.
    Timer(1)->setTag(path);
    Timer(1)->setEnabled(true);
}

platform::FrameLocker frmMain::lockSetter()
{
    // enabled false takes the frame's lock for the holder; enabled true gives the lock back.
    return [this](QWidget *holder, bool enabled) {
        // The holder named here locks the frame, not whatever window of its own is up.
        m_owner->heldBy(holder, !enabled);
        if (enabled) {
            // A holder that locked a window of its own besides the frame (Search Fonts, Font
            // Tables) gives that window the activation back once it has gone, not the frame.
            QWidget *locked = holder ? platform::ownerOf(holder) : nullptr;
            // The lock is given back before the hand-back below is scheduled, so the frame is
            // enabled again by the time it runs.
            m_enabledLock.release();
            // With the window as the single-shot's context, Qt drops the call if that window is
            // destroyed first.
            if (locked && locked != this)
                QTimer::singleShot(
                    0, locked, [locked] { platform::Activation::instance().handBack(locked); });
            return;
        }
        m_enabledLock.take();
    };
}

document::frmDocument *frmMain::LoadNewDoc()
{
    // The counter grows even when the load is abandoned, so the document numbers can skip.
    const int n = ++m_documentCounter;
    // Worked out before the new document exists: it is true only when another document is already
    // open.
    const bool addsToOpenOnes = ActiveForm() != nullptr;
    QPointer<document::frmDocument> doc = new document::frmDocument(*this);
    // When the events that run here ask for it, the new document is deleted and null is returned.
    if (!letEventsRun(m_host.frame())) {
        delete doc.data();
        return nullptr;
    }
    addDocumentWindow(doc, n, addsToOpenOnes);
    // The progress window closes when the document has gone, or once a second run of events comes
    // through.
    if (!doc || letEventsRun(m_host.frame()))
        closeLoadingProgress();
    return doc;
}

void frmMain::addDocumentWindow(
    const QPointer<document::frmDocument> &doc, int number, bool addsToOpenOnes)
{
    setStatusPanel(
        1, QStringLiteral("Status: New Sinhala Document %1 Loading Please Wait....").arg(number));
    QMdiSubWindow *sub = m_mdi->addSubWindow(doc);
    setUpDocumentWindow(*sub);
    // Documents open maximised and active.
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
    // The new window loads while the progress window is up; the window it was added to has
    // handed over its focus by now.
    if (addsToOpenOnes)
        showLoadingProgress();
    // Shown inside a hidden frame the window gets no show event yet; it loads now all the same.
    if (doc)
        doc->Form_Load();
    if (doc)
        doc->setCaption(newDocumentTitle(number));
}

void frmMain::OpenDocumentSequence(const QString &path, Opener opener)
{
    m_opener.open(path, opener);
}

void frmMain::Timer1_Timer()
{
    m_file.openDeferred();
}

void frmMain::Timer3_Timer()
{
    m_tools.bookmarkTick();
}

void frmMain::Timer4_Timer()
{
    if (document::frmDocument *doc = ActiveForm()) {
        // The bottom-left corner of Command2, in global coordinates, so the bookmarks menu drops
        // down under that button.
        const QPoint at = doc->Command2()->mapToGlobal(QPoint(0, doc->Command2()->height()));
        menuOf(menu::bookmarks).popup(at);
    }
    // A one-shot: it switches itself off after one popup.
    Timer(4)->setEnabled(false);
}

void frmMain::Timer9_Timer()
{
    // LoadNewDoc lets events run, so the document is held by a QPointer; the paint lock lasts
    // while the rich text goes in.
    if (QPointer<document::frmDocument> doc = LoadNewDoc()) {
        richtext::PaintLock lock(doc);
        doc->rtfText()->setTextRTF(m_richTextBox1.textRTF());
        doc->markFilled();
    }
    // The picture window is closed, and the transfer buffer is emptied, whether or not a document
    // opened.
    if (m_frmPic)
        m_frmPic->close();
    m_richTextBox1.setText(QString());
    Timer(9)->setEnabled(false);
}

void frmMain::Timer11_Timer()
{
    m_format.applyStyle(Timer(11)->Tag());
    Timer(11)->setEnabled(false);
}

void frmMain::Timer13_Timer()
{
    m_format.applyFace(Timer(13)->Tag());
    Timer(13)->setEnabled(false);
}

void frmMain::Timer15_Timer()
{
    if (m_sidePanel)
        m_sidePanel->Timer15_Tidy();
    // Enabled again after each tidy, which keeps it ticking every 4000 ms.
    Timer(15)->setEnabled(true);
}

void frmMain::mnuFileNew_Click()
{
    LoadNewDoc();
}

void frmMain::mnuEditUndo_Click()
{
    m_edit.undo();
}

void frmMain::mnuRedo_Click()
{
    m_edit.redo();
}

void frmMain::undo1_Click()
{
    m_edit.undoOnce();
}

void frmMain::mnuViewToolbar_Click()
{
    // The item flips its own check mark when chosen.
    m_view.barToggled(ViewCommands::Bar::Toolbar, actionOf(menu::mnuViewToolbar).isChecked());
}

void frmMain::mnuViewStatusBar_Click()
{
    m_view.barToggled(ViewCommands::Bar::StatusBar, actionOf(menu::mnuViewStatusBar).isChecked());
}

void frmMain::mnuRuler_Click()
{
    m_view.barToggled(ViewCommands::Bar::SideRuler, actionOf(menu::mnuRuler).isChecked());
}

void frmMain::mnuViewRefresh_Click()
{
    // Refresh also rearranges the minimised document icons before repainting the active document.
    arrangeIcons();
    if (document::frmDocument *doc = ActiveForm())
        doc->update();
}

void frmMain::typinglesson_Click()
{
    m_help.typingLesson();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // MDIForm_Load runs on the first show only.
    if (!m_loaded) {
        m_loaded = true;
        MDIForm_Load();
    }
}

void frmMain::MDIForm_Load()
{
    // Also set here, so that a direct call is not repeated at the next show.
    m_loaded = true;
    m_context.makerAddresses = shell::readMakerAddresses();
    m_charPanelOn = true;
    const QScreen *screen = this->screen();
    // The frame opens maximised; the stored placement is what it returns to.
    setGeometry(ViewCommands::storedPlacement(
        screen ? screen->geometry() : QRect(0, 0, 1024, 768), logicalDpiX()));
    // The geometry set just before is the normal placement that the maximised frame restores to.
    setWindowState(windowState() | Qt::WindowMaximized);
    restoreBars();
    Open_Recent();
    loadToolWindows();
    m_help.frameLoaded();
}

void frmMain::restoreBars()
{
    const std::pair<ViewCommands::Bar, menu::Name> bars[]
        = { { ViewCommands::Bar::SideRuler, menu::mnuRuler },
              { ViewCommands::Bar::Toolbar, menu::mnuViewToolbar },
              { ViewCommands::Bar::StatusBar, menu::mnuViewStatusBar } };
    for (const auto &[bar, item] : bars) {
        // Triggering flips the check mark and runs the item's handler, so a bar stored as hidden
        // is hidden the same way the menu hides it.
        if (ViewCommands::storedHidden(bar))
            actionOf(item).trigger();
    }
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Each activation of the frame may return the keys, refreshes the page width and restarts
        // the active document's Timer10.
        returnToDocument(DocumentReturn::FrameActivated);
        refreshPageWidth();
        if (document::frmDocument *doc = ActiveForm())
            doc->Timer10()->setEnabled(true);
    }
    // A frame left neither maximised nor minimised is maximised again, except while it unloads.
    if (event->type() == QEvent::WindowStateChange && !m_unloaded
        && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        keepMaximised();
}

void frmMain::keepMaximised()
{
    // Queued so that the new state is set outside the state-change event; the check is made again
    // when the call runs.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<frmMain>(this)] {
            if (self && !(self->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                self->setWindowState(self->windowState() | Qt::WindowMaximized);
        },
        Qt::QueuedConnection);
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted.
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
    QStringList paths;
    // Only local files are passed on; other URLs, and null data, leave the list empty, and it
    // still goes to drop.
    for (const QUrl &url : dropped ? dropped->urls() : QList<QUrl>()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    m_file.drop(paths);
}

bool frmMain::queryCloseDocuments()
{
    // Two passes: every document answers first, and only when none refuses are all of them marked
    // as agreed.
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
    // Every document answers first; one Cancel (or Yes, which saves first) keeps everything open.
    if (!m_unloaded && !queryCloseDocuments()) {
        event->ignore();
        return;
    }
    // When the frame has already unloaded, closing it asks nothing and unloads nothing again.
    if (!m_unloaded)
        MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // Set first, before the signal goes out and any window closes.
    m_appClosing = true;
    Q_EMIT unloading();
    // The placement is stored only when the frame is not minimised.
    if (!isMinimized())
        ViewCommands::storePlacement(geometry(), logicalDpiX());
    m_help.askToClearClipboard();
    m_unloaded = true;
    // All timers stop, so no deferred work runs while the documents close.
    for (platform::FormTimer *t : m_timers)
        t->setEnabled(false);
    m_mdi->closeAllSubWindows();
    // Tool windows are not children of the frame; they go with it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Every other visible top-level window is closed too.
        if (window != this && window->isVisible())
            window->close();
    }
    // The unload ends by leaving the event loop.
    QCoreApplication::quit();
}

} // namespace pelapad::mainwindow
