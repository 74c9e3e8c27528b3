#pragma once

// The one MDI frame of the program: menus, toolbar, status bar, the command timers and the
// document windows it owns.

#include "document/forms/form2.h"
#include "document/forms/frameservices.h"
#include "mainwindow/core/commandservices.h"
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
namespace pelapad::encodings {
class frmRich;
}
namespace pelapad::platform {
struct AppContext;
}
namespace pelapad::print {
class FrmPic;
}
namespace pelapad::platform {
class ProcessService;
}
namespace pelapad::shell {
class frmPlugin;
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
    // Conversion commands (frmmain_conversion.cpp).
    void convertrtf_Click();
    void wordapple_Click();
    // The whole-document converter, loaded on first use; not a child of this window.
    encodings::frmRich *frmRichForm();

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
    // The printer that page metrics are read from; read once, then again only after the print
    // dialog (a slow print server must not stall activation or resizing).
    void setPrinterPage(shell::PrinterPage *printer)
    {
        m_printerPage = printer ? printer : &m_printer;
        m_pageMetricsRead = false;
    }

    // The Edit menu's clipboard and format commands and the Insert menu's (frmmain_edit.cpp).
    void select_all_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void copytext_Click();
    void pastetext_Click();
    void right1_Click();
    void left1_Click();
    void moveup_Click();
    void movedown_Click();
    void normal_Click();
    void bullet_Click();
    void strike1_Click();
    void mnu_kandynew_Click(int index);
    void mnu_kandynew2_Click(int index);
    void mnu_kandynew3_Click(int index);
    void Command2_Click();
    void fonttype_Click();
    void fontcolor_Click();
    void fdsfdsfdsfds_Click();
    void tsfdsafds_Click();
    void Label2_Click();
    void Label3_Click();
    void bigger_Click();
    void smaller_Click();
    void rainbow_Click();
    void datetimes_Click();
    void mnuDate_Click(int index);
    void mnuTime_Click(int index);
    void datetime_Click();
    void email_link_Click();
    void mnu_web_link_Click();
    // The picture window (frmmain_pictures.cpp), loaded on first use; not a child of this window.
    void picture_Click();
    void insertpic_Click();
    print::FrmPic *FrmPicForm();
    // Insert Character (frmmain_inschar.cpp): the selection's face goes into Timer12's Tag, then
    // Command3 opens the one character window, making a document first when none is open.
    void insc_Click();
    void Command3_Click();
    document::Form2 *Form2() const { return m_form2; }
    // Command2.Tag: "" asks Command2_Click for the font dialog, "1" for the colour dialog.
    QString Command2Tag() const { return m_command2Tag; }
    void setCommand2Tag(const QString &tag) { m_command2Tag = tag; }
    CommandServices &commandServices() { return m_services; }

    // The plug-in rows of the Tools menu (frmmain_plugins.cpp).
    void tools_Click();
    void last_plugin_Click(int index);
    void plugin_manager_Click();
    // The plug-in manager while it is open; it is not a child of this window.
    shell::frmPlugin *frmPluginForm() const;
    platform::ProcessService &processService();
    void setProcessService(platform::ProcessService *service) { m_processService = service; }

    // FrameServices
    platform::DialogPresenter &presenter() override { return *m_presenter; }
    void setStatusPanel(int index, const QString &text) override;
    void setUndoState(bool canUndo, bool canRedo) override;
    void documentClosed() override;
    void setWordWrapChecked(bool checked) override;
    int refreshPageWidth() override;
    bool frameMinimized() const override { return isMinimized(); }
    void armSaveAs() override;
    bool saveDocumentAs(document::frmDocument &doc) override;
    void armBookmarkBar() override;
    void armFontType() override;
    void armFontColor() override;
    void showSelectionState(const document::FrameSelectionState &state) override;
    bool charPanelOn() const override { return m_charPanelOn; }

    // The toolbar's format, clipboard, font, colour, text export, date and time buttons
    // (frmmain_toolbar.cpp); a click without an active document does nothing.
    void tbToolBar_FormatButtonClick(QAction *button);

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
    void connectEditCommands();
    void connectToolbarFormatButtons();
    void connectInsertCharacter();
    void connectPluginCommands();
    shell::frmPlugin *showPluginManager();
    void Timer8_Timer();
    void Timer10_Timer();
    void onTimer(int number, void (frmMain::*handler)());
    void openHelpDocument(const QString &fileName);
    void tileWindows(Qt::Orientation stacking);
    void arrangeIcons();
    // The open documents listed at the foot of the Window menu, rebuilt as it opens.
    void buildWindowList();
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
    void Timer14_Timer();
    void Timer15_Timer();
    void Timer2_Timer();
    void Timer12_Timer();
    void Timer16_Timer();
    void connectFileCommands();
    void connectPictureCommands();
    bool saveDocument(document::frmDocument *doc, const QString &path);
    std::optional<QString> askSaveName(const QString &dialogTitle);

    platform::AppContext &m_context;
    platform::DialogPresenter *m_presenter;
    RestartService &m_restart;
    shell::SystemPrinter m_printer;
    shell::PrinterPage *m_printerPage = &m_printer;
    bool m_pageMetricsRead = false;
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
    QList<QAction *> m_windowList;
    QPointer<encodings::frmRich> m_frmRich;
    QPointer<print::FrmPic> m_frmPic;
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
    CommandServices m_services;
    QString m_command2Tag;
    QPointer<document::Form2> m_form2;
    QPointer<shell::frmPlugin> m_frmPlugin;
    platform::ProcessService *m_processService = nullptr;
    std::unique_ptr<platform::ProcessService> m_systemProcesses;
};

} // namespace pelapad::mainwindow
