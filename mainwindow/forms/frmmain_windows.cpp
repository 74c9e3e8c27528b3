// frmMain's commands that open the shell's windows and the document's companion windows, and
// Help > Links.

#include "mainwindow/forms/frmmain.h"
#include "platform/windows/activation.h"
#include "platform/windows/ownership.h"

#include "document/forms/frmbookmark.h"
#include "document/forms/frmdocument.h"
#include "document/forms/frmstyle.h"
#include "platform/context/appcontext.h"
#include "platform/program/program.h"
#include "platform/windows/ownership.h"
#include "shell/forms/frmabout.h"
#include "shell/forms/frmchoose.h"
#include "shell/forms/frmoptions.h"
#include "shell/forms/frmprogress.h"
#include "shell/forms/frmrecent.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace pelapad::mainwindow {

// Wires the listed items to their handlers and the four notepad items to notepad_Click by index,
// then enables the options button.
void frmMain::connectShellWindows()
{
    connectItems({ { menu::bookmark, &frmMain::bookmark_Click },
        { menu::advanced, &frmMain::advanced_Click }, { menu::styles, &frmMain::styles_Click },
        { menu::pref, &frmMain::pref_Click }, { menu::mnuHelpAbout, &frmMain::mnuHelpAbout_Click },
        { menu::downloadfonts, &frmMain::downloadfonts_Click },
        { menu::check_update, &frmMain::check_update_Click },
        { menu::rbug, &frmMain::rbug_Click } });
    // connectIndexed passes the item's index on, so notepad item 2 calls notepad_Click(2).
    for (int index = 0; index < 4; ++index)
        connectIndexed(menu::item(menu::notepad, index), index, &frmMain::notepad_Click);
    m_buttons.value(QStringLiteral("options"))->setEnabled(true);
}

void frmMain::connectWindowCommands()
{
    connect(&actionOf(menu::mnuFileExit), &QAction::triggered, this, &QWidget::close);
    connect(&actionOf(menu::mnuWindowCascade), &QAction::triggered, m_mdi,
        &QMdiArea::cascadeSubWindows);
    // tileWindows takes the direction the tiles stack in, so the horizontal command passes
    // Qt::Vertical and the vertical one Qt::Horizontal.
    connect(&actionOf(menu::mnuWindowTileHorizontal), &QAction::triggered, this,
        [this] { tileWindows(Qt::Vertical); });
    connect(&actionOf(menu::mnuWindowTileVertical), &QAction::triggered, this,
        [this] { tileWindows(Qt::Horizontal); });
    connect(
        &actionOf(menu::mnuWindowArrangeIcons), &QAction::triggered, this, &frmMain::arrangeIcons);
    // The list is rebuilt each time the menu opens, so it shows the windows and captions of that
    // moment.
    connect(&menuOf(menu::mnuWindow), &QMenu::aboutToShow, this, &frmMain::buildWindowList);
    connectHelpDocuments();
}

void frmMain::connectHelpDocuments()
{
    const std::pair<menu::Name, const char16_t *> help[]
        = { { menu::overview, u"Overview.pdz" }, { menu::ShortcutKeys, u"Shortcut_Keys.pdz" },
              { menu::faq, u"FAQ.pdz" }, { menu::Concept, u"The_Concept.pdz" } };
    // The file name is copied into each lambda as a QString because the pair array is local to
    // this function.
    for (const auto &[name, file] : help) {
        connect(&actionOf(name), &QAction::triggered, this,
            [this, fileName = QString::fromUtf16(file)] { m_help.openHelpDocument(fileName); });
    }
}

// Minimised windows stay as icons. The others are restored and placed on the rects
// ViewCommands::tiles returns for their count, with window i on rect i in subWindowList order.
void frmMain::tileWindows(Qt::Orientation stacking)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized())
            windows << sub;
    }
    const QList<QRect> tiles
        = ViewCommands::tiles(int(windows.size()), m_mdi->viewport()->rect(), stacking);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(tiles[i]);
    }
}

// Only minimised windows move, each to the point iconPositions gives for its index. The points are
// worked out from all their sizes and the viewport.
void frmMain::arrangeIcons()
{
    QList<QMdiSubWindow *> icons;
    QList<QSize> sizes;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->isMinimized()) {
            icons << sub;
            sizes << sub->size();
        }
    }
    const QList<QPoint> places = ViewCommands::iconPositions(sizes, m_mdi->viewport()->rect());
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i]);
}

// The previous entries, separator included, are deleted first. The separator is added only when a
// window exists, and it counts in m_windowList, so numbering starts at 1: two windows give a
// separator, &1 and &2.
void frmMain::buildWindowList()
{
    QMenu *menu = &menuOf(menu::mnuWindow);
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (!subs.isEmpty())
        m_windowList << menu->addSeparator();
    for (QMdiSubWindow *sub : subs)
        m_windowList << addWindowListEntry(*menu, sub, static_cast<int>(m_windowList.size()));
}

QAction *frmMain::addWindowListEntry(QMenu &menu, QMdiSubWindow *sub, int number)
{
    // A caption's own ampersands are text, not mnemonics.
    QString caption = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
    // For example, caption A&B numbered 1 becomes &1 A&&B, so the menu underlines 1 and shows A&B.
    QAction *entry = menu.addAction(
        QStringLiteral("&%1 %2").arg(number).arg(caption.replace(u'&', QStringLiteral("&&"))));
    entry->setObjectName(QStringLiteral("mnuWindowList_%1").arg(number));
    entry->setCheckable(true);
    // The active document window's entry is checked. The QPointer makes a click on a window that
    // has since closed do nothing.
    entry->setChecked(sub == activeDocumentWindow());
    connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(sub)] {
        if (target)
            m_mdi->setActiveSubWindow(target);
    });
    return entry;
}

document::frmBookmark *frmMain::frmBookmarkForm() const
{
    return m_frmBookmark;
}

document::frmStyle *frmMain::frmStyleForm() const
{
    return m_frmStyle;
}

shell::frmOptions *frmMain::frmOptionsForm() const
{
    return m_frmOptions;
}

shell::frmAbout *frmMain::frmAboutForm() const
{
    return m_frmAbout;
}

shell::frmChoose *frmMain::frmChooseForm() const
{
    return m_frmChoose;
}

shell::frmProgress *frmMain::frmProgressForm() const
{
    return m_frmProgress;
}

// Built once. The Frame gives it the active document, a callback that puts an entry on timer 3 and
// starts it, and Command3_Click. bringUp shows it against the frame on each call.
document::frmBookmark *frmMain::showBookmarkWindow()
{
    if (!m_frmBookmark) {
        document::frmBookmark::Frame frame {
            [this] { return ActiveForm(); },
            [this](const QString &entry) {
                // The tag is set before the timer starts, so the entry is there when the timer
                // fires.
                Timer(3)->setTag(entry);
                Timer(3)->setEnabled(true);
            },
            [this] { Command3_Click(); },
        };
        // Not a child of the frame: it stays usable while the frame is held.
        m_frmBookmark = new document::frmBookmark(std::move(frame), *m_presenter);
    }
    bringUp(m_frmBookmark.data(), this);
    return m_frmBookmark;
}

void frmMain::bookmark_Click()
{
    m_tools.bookmarks();
}

// Opens the bookmark window directly, where bookmark_Click goes through m_tools.
void frmMain::advanced_Click()
{
    showBookmarkWindow();
}

// Built once. A chosen style goes on timer 11's tag and starts that timer, so what follows runs in
// the timer's handler after the callback returns.
void frmMain::styles_Click()
{
    if (!m_frmStyle) {
        m_frmStyle = new document::frmStyle([this](const QString &style) {
            Timer(11)->setTag(style);
            Timer(11)->setEnabled(true);
        });
    }
    bringUp(m_frmStyle.data(), this);
}

// The options window gets the frame's lock setter and process service; the last Frame member is
// left empty.
void frmMain::pref_Click()
{
    if (!m_frmOptions) {
        shell::frmOptions::Frame frame {
            lockSetter(),
            &processService(),
            {},
        };
        m_frmOptions = new shell::frmOptions(m_context, std::move(frame));
    }
    bringUp(m_frmOptions.data(), this);
}

void frmMain::mnuHelpAbout_Click()
{
    if (!m_frmAbout)
        m_frmAbout = new shell::frmAbout(m_context, processService(), *m_services.desktop);
    bringUp(m_frmAbout.data(), this);
}

// Built once. The chooser can ask whether a document is open, start a new document, run
// recent_Click, and start a timer by the number it passes.
void frmMain::showChooser()
{
    if (!m_frmChoose) {
        shell::frmChoose::Frame frame {
            [this] { return ActiveForm() != nullptr; },
            [this] { LoadNewDoc(); },
            [this] { recent_Click(); },
            [this](int timer) { Timer(timer)->setEnabled(true); },
        };
        m_frmChoose = new shell::frmChoose(std::move(frame));
    }
    bringUp(m_frmChoose.data(), this);
}

void frmMain::notepad_Click(int index)
{
    m_help.runProgramme(index);
}

void frmMain::downloadfonts_Click()
{
    m_help.downloadFonts();
}

void frmMain::check_update_Click()
{
    m_help.checkForUpdates();
}

void frmMain::rbug_Click()
{
    m_help.reportBug();
}

// Created once and owned by the frame's window. Each call resets the text and sets the value to
// 100 before placing and showing it.
void frmMain::showLoadingProgress()
{
    if (!m_frmProgress) {
        m_frmProgress = new shell::frmProgress(m_context);
        // It tells of a document loading into the frame: the frame's window, above it.
        platform::setOwner(m_frmProgress, this);
    }
    m_frmProgress->setText(QStringLiteral("Loading Please Wait ........"));
    m_frmProgress->setValue(100);
    platform::placeWhenShown(m_frmProgress, this);
    m_frmProgress->show();
}

// Without a progress window this does nothing. Otherwise it closes and deletes the window, then
// hands activation back.
void frmMain::closeLoadingProgress()
{
    if (!m_frmProgress)
        return;
    m_frmProgress->close();
    delete m_frmProgress;
    // Where the desktop handed the activation to the progress window, it goes back.
    platform::Activation::instance().handBack();
}

// The windows hold callbacks into the frame: they go before it.
void frmMain::closeShellWindows()
{
    // Deleting a null pointer does nothing, so windows that were never opened need no check here.
    delete m_frmProgress;
    delete m_frmBookmark;
    delete m_frmStyle;
    delete m_frmOptions;
    delete m_frmAbout;
    delete m_frmChoose;
}

} // namespace pelapad::mainwindow
