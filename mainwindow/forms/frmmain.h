#pragma once

// The one MDI frame of the program: menus, toolbar, status bar, the command timers and the
// document windows it owns.

#include "document/forms/frameservices.h"
#include "mainwindow/core/opensequence.h"
#include "mainwindow/core/windowlock.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"
#include "shell/core/recentfiles.h"
#include "shell/core/systemprinter.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMimeData;
class QToolBar;

namespace pelapad::document {
class frmDocument;
}
namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::mainwindow {

class PrintService;
class RestartService;
class SystemPrintService;

class frmMain : public QMainWindow, public document::FrameServices
{
    Q_OBJECT

public:
    frmMain(platform::AppContext &context, RestartService &restart, QWidget *parent = nullptr);
    ~frmMain() override;

    // The active document, also while a tool window has the focus; nullptr when none is open.
    document::frmDocument *ActiveForm() const;
    QMdiArea *mdiArea() const { return m_mdi; }

    // Creates, numbers and shows a new empty document, which becomes the active one.
    document::frmDocument *LoadNewDoc();
    // Loads a file into the active document or a new one, by the open-window rule.
    void OpenDocumentSequence(const QString &path, Opener opener);

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }
    QAction *button(const QString &key) const { return m_buttons.value(key); }
    QToolBar *tbToolBar() const { return m_toolBar; }
    QString panelText(int index) const;

    platform::FormTimer *Timer(int number) const { return m_timers.at(static_cast<std::size_t>(number - 1)); }
    // The frame's hidden Label1: the phase of Timer3 ("0" insert pending, "1" re-show pending).
    QString Label1() const { return m_timer3Phase; }

    // The hidden hand-over box of the picture window: its rich text becomes a new document
    // through Timer9.
    richtext::RichTextModel &RichTextBox1() { return m_richTextBox1; }

    bool CharPanelOn() const { return m_charPanelOn; }
    bool AppClosing() const { return m_appClosing; }
    // Enabled as a counted lock.
    WindowLock &enabledLock() { return m_enabledLock; }
    int documentCounter() const { return m_documentCounter; }

    // Handlers of the frame's own events and commands.
    void MDIForm_Load();
    void MDIForm_OLEDragDrop(const QMimeData *dropped);
    void mnuFileNew_Click();
    void mnuEditUndo_Click();
    void mnuRedo_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuRuler_Click();
    void mnuViewRefresh_Click();
    void typinglesson_Click();
    void undo1_Click();
    // The toolbar's dispatch on the key of the clicked button or drop-down item.
    void tbToolBar_ButtonClick(QAction *button);
    void tbToolBar_ButtonMenuClick(QAction *item);

    // The File menu (frmmain_file.cpp).
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSaveAll_Click();
    void mnuFilePrint_Click();
    void Open_Recent();
    void mnuFileMRU_Click(int index);
    void recent_Click();
    // The shared open/save dialog keeps the filter last set on it.
    QString dlgCommonDialogFilter() const { return m_dlgCommonDialogFilter; }
    void setDlgCommonDialogFilter(const QString &filter) { m_dlgCommonDialogFilter = filter; }
    // List5 (the file's lines), List4 (the kept paths) and List6 (their menu texts).
    const shell::RecentList &recentList() const { return m_recent; }
    PrintService &printService();
    void setPrintService(PrintService *service) { m_printService = service; }

    // FrameServices
    platform::DialogPresenter &presenter() override { return *m_presenter; }
    void setStatusPanel(int index, const QString &text) override;
    void setUndoState(bool canUndo, bool canRedo) override;
    void documentClosed() override;
    void setWordWrapChecked(bool checked) override;
    int refreshPageWidth() override;
    bool frameMinimized() const override { return isMinimized(); }
    void armSaveAs() override;
    void armBookmarkBar() override;
    void armFontType() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildTimers();
    void connectCommands();
    void onTimer(int number, void (frmMain::*handler)());
    void openHelpDocument(const QString &fileName);
    void tileWindows(Qt::Orientation stacking);
    void arrangeIcons();
    bool queryCloseDocuments();
    void MDIForm_Unload();
    void savePlacement();
    void askToClearClipboard();

    void Timer1_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer9_Timer();
    void Timer11_Timer();
    void Timer13_Timer();
    void Timer15_Timer();
    void Timer2_Timer();
    void Timer12_Timer();
    void Timer16_Timer();
    void connectFileCommands();
    bool saveDocument(document::frmDocument *doc, const QString &path);
    std::optional<QString> askSaveName(const QString &dialogTitle);

    platform::AppContext &m_context;
    platform::DialogPresenter *m_presenter;
    RestartService &m_restart;
    shell::SystemPrinter m_printer;
    richtext::RichTextModel m_richTextBox1;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolBar = nullptr;
    std::array<QLabel *, 5> m_panels{};
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_buttons;
    std::array<platform::FormTimer *, 17> m_timers{};
    std::array<bool, 17> m_timerRunning{};
    WindowLock m_enabledLock;
    QPointer<QMdiSubWindow> m_lastActive;
    QString m_timer3Phase = QStringLiteral("0");
    int m_documentCounter = 0;
    bool m_charPanelOn = false;
    bool m_appClosing = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    QString m_dlgCommonDialogFilter = QString::fromUtf16(
        u"Pelapad Files(*.pdz)|*.pdz|RTF Files (*.rtf)|*.rtf");
    shell::RecentList m_recent;
    PrintService *m_printService = nullptr;
    std::unique_ptr<SystemPrintService> m_systemPrint;
};

} // namespace pelapad::mainwindow
