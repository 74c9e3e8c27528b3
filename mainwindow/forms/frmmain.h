#pragma once

// The one MDI frame of the program: menus, toolbar, status bar, the command timers and the
// document windows it owns. Its handlers hand the work to the command groups of core/.

#include "document/forms/form2.h"
#include "document/forms/frameservices.h"
#include "mainwindow/core/editcommands.h"
#include "mainwindow/core/formatcommands.h"
#include "mainwindow/core/opensequence.h"
#include "mainwindow/core/services.h"
#include "mainwindow/forms/commandhost.h"
#include "platform/context/mainframe.h"
#include "platform/dialogs/dialogs.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/frameowner.h"
#include "platform/windows/ownership.h"
#include "platform/windows/windowlock.h"
#include "shell/core/recentfiles.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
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
class frmBookmark;
class frmDocument;
class frmStyle;
}
namespace pelapad::encodings {
class ConversionWindows;
struct DocumentHost;
class frmRich;
}
namespace pelapad::platform {
struct AppContext;
class ProcessService;
class Ruler;
}
namespace pelapad::print {
class FrmPic;
class frmFade;
class frmPreview;
}
namespace pelapad::shell {
class frmAbout;
class frmChoose;
class frmOptions;
class frmPlugin;
class frmProgress;
}
namespace pelapad::web {
class Form1;
class frmHTML;
}

namespace pelapad::mainwindow {

class Dialog;
class frmFloat;
class frmMagnify;
class SidePanel;

class frmMain : public QMainWindow, public document::FrameServices, public platform::MainFrame
{
    Q_OBJECT

public:
    frmMain(platform::AppContext &context, const Services &services, QWidget *parent = nullptr);
    ~frmMain() override;

    // The active document, whichever window has the focus: the document window activated last
    // and still open; nullptr only when no document is open.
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

    platform::FormTimer *Timer(int number) const
    {
        return m_timers.at(static_cast<std::size_t>(number - 1));
    }
    // The frame's hidden Label1: the phase of Timer3 ("0" insert pending, "1" re-show pending).
    QString Label1() const { return m_tools.Label1; }

    // The hidden hand-over box of the picture window: its rich text becomes a new document
    // through Timer9.
    richtext::RichTextModel &RichTextBox1() { return m_richTextBox1; }

    bool CharPanelOn() const { return m_charPanelOn; }
    bool AppClosing() const { return m_appClosing; }
    // Enabled as a counted lock.
    platform::WindowLock &enabledLock() { return m_enabledLock; }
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

    // HTML import and mail (frmmain_mail.cpp).
    void openhtml_Click();
    void mnuFileSend1_Click();
    void mnuMail2_Click();
    void mnuMail1_Click();
    void mnuMail4_Click();
    void webc_Click();
    // The hidden "Web Component" button: the one e-mail composer, shown modeless.
    web::Form1 *Command1_Click();
    void showMailComposer(const QString &text) override;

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
    // List5 (the file's lines), List4 (the kept paths) and List6 (their menu texts).
    const shell::RecentList &recentList() const { return m_recent; }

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
    QString Command2Tag() const { return m_format.Command2Tag; }

    // The plug-in rows of the Tools menu (frmmain_plugins.cpp).
    void tools_Click();
    void last_plugin_Click(int index);
    void plugin_manager_Click();
    // The plug-in manager while it is open; it is not a child of this window.
    shell::frmPlugin *frmPluginForm() const;
    platform::ProcessService &processService() { return *m_services.processes; }

    // Plain-text conversion and imports, the typing console, the font tables and chooser
    // (frmmain_conversion.cpp); Word documents, the text openers and the keyword help
    // (frmmain_word.cpp).
    void convert_Click();
    void appletext_Click();
    void mnu_import_SLS_Click(int index);
    void SinhalaFonts_Click();
    void fonttable_Click();
    void mnuConsole_Click(int index);
    encodings::ConversionWindows &conversionWindows();
    void openword_Click();
    void open_msword_Click();
    void saveWord_Click();
    void OpenWordDocument(const QString &path);
    bool SaveAsWordDocument(const QString &path);
    void open_text_Click();
    void astext_Click();
    void asrtf_Click();
    void using_keywords_Click();
    void mnu_keywords_Click();
    // Save as web page and the browser preview (frmmain_mail.cpp). shtml2_Click is what the
    // options window's Continue runs; the export turns embedFonts off when the document has no
    // font to embed, once a writable file is chosen.
    void shtml_Click();
    void shtml2_Click(bool &embedFonts, int viewMode, bool linkStyleSheetDirectly);
    void previewhtml_Click();
    web::frmHTML *frmHTMLForm() const;
    // Page Setup, Print Preview, Save as Image, gradient and clip art (frmmain_print.cpp).
    void pagesetup_Click();
    void mnuFilePageSetup_Click();
    void save_image_Click();
    void gradiant_Click();
    void clipart_Click();
    void showImageOutput(const QString &path) override;
    // The one print preview, loaded on first use.
    print::frmPreview *frmPreviewForm();
    // The windows of the shell and the document's companions (frmmain_windows.cpp).
    void bookmark_Click();
    void advanced_Click();
    void styles_Click();
    void pref_Click();
    void mnuHelpAbout_Click();
    void notepad_Click(int index);
    void downloadfonts_Click();
    void check_update_Click();
    void rbug_Click();
    // The start chooser, asked for by the tip window.
    void showChooser();
    document::frmBookmark *frmBookmarkForm() const;
    document::frmStyle *frmStyleForm() const;
    shell::frmOptions *frmOptionsForm() const;
    shell::frmAbout *frmAboutForm() const;
    shell::frmChoose *frmChooseForm() const;
    // The progress window while LoadNewDoc shows it.
    shell::frmProgress *frmProgressForm() const;

    // FrameServices
    platform::DialogPresenter &presenter() override { return *m_presenter; }
    void setStatusPanel(int index, const QString &text) override;
    void setUndoState(bool canUndo, bool canRedo) override;
    void documentClosed() override;
    void setWordWrapChecked(bool checked) override;
    int refreshPageWidth() override { return m_print.pageWidth(); }
    bool frameMinimized() const override { return isMinimized(); }
    void armSaveAs() override;
    bool saveDocumentAs(document::frmDocument &doc) override;
    void armBookmarkBar() override;
    void armFontType() override;
    void armFontColor() override;
    void showSelectionState(const document::FrameSelectionState &state) override;
    bool charPanelOn() const override { return m_charPanelOn; }

    // MainFrame
    QWidget *frameWidget() override { return this; }
    bool acceptsInput() const override { return isEnabled(); }
    document::frmDocument *activeDocument() const override { return ActiveForm(); }
    void openFile(const QString &path) override;
    platform::FormTimer &commandTimer(int number) override { return *Timer(number); }
    bool floatBarShown() const override;
    bool floatBarWanted() const override;
    void showFloatBar(bool shown) override;

    // The character lists of the active document and the text's context menu (frmmain_lists.cpp).
    void aslist_Click();
    void quick_Click();
    void mnu_tools_quick_lists_Click();
    void mnu_tools_bookmarked_Click();
    void mnu_CompanionFonts_Click();
    QAction *menuItem(menu::Name name) const;
    // The item and the submenu of a name. Every name has its item (one list makes both), so a
    // look-up that finds none is a broken build: it stops with the name, never a null pointer.
    QAction &actionOf(menu::Name name) const;
    QMenu &menuOf(menu::Name name) const;
    QString menuItemTag(menu::Name name) const override;
    void setMenuItemTag(menu::Name name, const QString &tag) override;
    bool menuItemEnabled(menu::Name name) const override;
    void runMenuCommand(menu::Name name) override;
    void popupEditMenu(const QPoint &globalPos, const std::optional<QString> &face) override;
    void setSideRulerMarker(int twips) override;
    void beep() override;

    // The toolbar's format, clipboard, font, colour, text export, date and time buttons
    // (frmmain_toolbar.cpp); a click without an active document does nothing.
    void tbToolBar_FormatButtonClick(QAction *button);

    // Tool windows (frmmain_tools.cpp): find and replace, the side panel with the navigation
    // bar, the floating toolbar, the zoom window and the side ruler. The windows are not
    // children of this window; they go with it.
    void find_Click();
    void findnext_Click();
    void mnuFlotbar_Click();
    void navigatiobar_Click();
    void wordwrap_Click();
    void mnuZoom_Click(int index);
    Dialog *DialogForm() const;
    frmFloat *frmFloatForm() const;
    frmMagnify *frmMagnifyForm() const;
    SidePanel *Picture3() const { return m_sidePanel; }
    platform::Ruler *MultiRuler1() const { return m_multiRuler; }
    void showPickerFace(const QString &face) override;

Q_SIGNALS:
    // The frame has agreed to close and the program ends with it: nothing may open into it now.
    void unloading();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class CommandHost;

    void buildMenus();
    void buildToolBar();
    void addSizeLabels();
    void buildStatusBar();
    void buildTimers();
    void connectTimers();
    void connectCommands();
    void connectCommandGroups();
    void connectCloseKey();
    void connectWindowCommands();
    void connectHelpDocuments();
    void keepMaximised();
    static const QHash<QString, void (frmMain::*)()> &toolbarButtonCommands();
    static const QHash<QString, void (frmMain::*)()> &formatButtonCommands();
    void connectToolbar();
    void connectEditCommands();
    void showClipboardState(const document::FrameSelectionState &state);
    encodings::DocumentHost conversionHost();
    void connectIndexedEditItems();
    void connectFormatItems();
    void connectToolbarFormatButtons();
    void connectInsertCharacter();
    void connectPluginCommands();
    void connectWebCommands();
    void connectListCommands();
    void connectShellWindows();
    void connectFileCommands();
    void connectPictureCommands();
    void connectConversionCommands();
    void enableConversionButtons();
    void connectPrintCommands();
    void connectMailCommands();
    // Connects the items named to their handlers and enables them.
    void connectItems(std::initializer_list<std::pair<menu::Name, void (frmMain::*)()>> items);
    void connectIndexed(menu::Name name, int index, void (frmMain::*handler)(int));
    void onTimer(int number, void (frmMain::*handler)());
    void closeShellWindows();
    // Adds the new window doc, maximized and active, and loads it.
    void addDocumentWindow(
        const QPointer<document::frmDocument> &doc, int number, bool addsToOpenOnes);
    // LoadNewDoc's progress window, shown while a document is added to open ones.
    void showLoadingProgress();
    void closeLoadingProgress();
    document::frmBookmark *showBookmarkWindow();
    shell::frmPlugin *showPluginManager();
    // The Enabled lock as the windows that hold it see it.
    platform::FrameLocker lockSetter();
    void tileWindows(Qt::Orientation stacking);
    void arrangeIcons();
    // The open documents listed at the foot of the Window menu, rebuilt as it opens.
    void buildWindowList();
    QAction *addWindowListEntry(QMenu &menu, QMdiSubWindow *sub, int number);
    void activated(QMdiSubWindow *sub);
    // The active document's window: the last one activated that is still open.
    QMdiSubWindow *activeDocumentWindow() const;
    // After the event: the active document's window active again, with the focus in its text,
    // when the window that locked the frame has gone, when the frame comes back active without
    // an active document or a control with the focus, or when another document has become the
    // active one in the active frame (opened, closed, switched to): windows that come and go
    // would otherwise leave the focus in whichever toolbar box follows them.
    enum class DocumentReturn { LockEnded, FrameActivated, DocumentChanged };
    void returnToDocument(DocumentReturn when);
    void giveDocumentTheFocus(DocumentReturn when);
    bool documentMayTakeTheUser(DocumentReturn when) const;
    bool queryCloseDocuments();
    void MDIForm_Unload();
    void restoreBars();
    // The toolbar's date and time buttons: the long date and the long time.
    void dateButton_Click();
    void timeButton_Click();
    void showAlignment(int alignment);

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer8_Timer();
    void Timer9_Timer();
    void Timer10_Timer();
    void Timer11_Timer();
    void Timer12_Timer();
    void Timer13_Timer();
    void Timer14_Timer();
    void Timer15_Timer();
    void Timer16_Timer();
    void Timer17_Timer();

    void buildToolWindows();
    void buildSideBars();
    void loadToolWindows();
    void deleteToolWindows();
    void runPanelCommand(int row);
    void floatBar_ButtonClick(int toolbar, const QString &key);
    frmFloat *loadFloatBar();
    void connectFloatBar();

    platform::AppContext &m_context;
    // What the frame asks, it asks from itself; the windows it opens ask from themselves.
    platform::WindowDialogs m_frameDialogs;
    platform::DialogPresenter *m_presenter;
    Services m_services;
    richtext::RichTextModel m_richTextBox1;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolBar = nullptr;
    std::array<QLabel *, 5> m_panels {};
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_buttons;
    std::array<platform::FormTimer *, 17> m_timers {};
    std::array<bool, 17> m_timerRunning {};
    platform::WindowLock m_enabledLock;
    // The one record of the activation: the window of ours that had it last.
    platform::FrameOwner *m_owner = nullptr;
    // The document window activated last; kept while the MDI area names none.
    QPointer<QMdiSubWindow> m_activeDocument;
    QList<QAction *> m_windowList;
    int m_documentCounter = 0;
    bool m_charPanelOn = false;
    bool m_appClosing = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    QString m_dlgCommonDialogFilter
        = QString::fromUtf16(u"Pelapad Files(*.pdz)|*.pdz|RTF Files (*.rtf)|*.rtf");
    shell::RecentList m_recent;

    // The command groups and the frame they see.
    CommandHost m_host { *this };
    DocumentOpener m_opener { m_host.frame() };
    FileCommands m_file { m_host, m_services };
    EditCommands m_edit { m_host.frame() };
    FormatCommands m_format { m_host.frame(), m_services.commands };
    InsertCommands m_insert { m_host };
    PrintCommands m_print { m_host, m_services, m_context.pageMetrics };
    ConversionCommands m_conversion { m_host, m_file };
    MailCommands m_mail { m_host, m_services, m_context, m_file };
    ToolsCommands m_tools { m_host };
    ViewCommands m_view { m_host, m_services.commands };
    HelpCommands m_help { m_host, m_services, m_context };

    QPointer<encodings::frmRich> m_frmRich;
    QPointer<print::FrmPic> m_frmPic;
    QPointer<print::frmPreview> m_frmPreview;
    QPointer<print::frmFade> m_frmFade;
    QPointer<document::Form2> m_form2;
    QPointer<shell::frmPlugin> m_frmPlugin;
    QPointer<web::frmHTML> m_frmHTML;
    QPointer<Dialog> m_dialog;
    QPointer<frmFloat> m_frmFloat;
    QPointer<frmMagnify> m_frmMagnify;
    SidePanel *m_sidePanel = nullptr;
    platform::Ruler *m_multiRuler = nullptr;
    // Last: its windows go before anything they use.
    std::unique_ptr<encodings::ConversionWindows> m_conversionWindows;
    QPointer<document::frmBookmark> m_frmBookmark;
    QPointer<document::frmStyle> m_frmStyle;
    QPointer<shell::frmOptions> m_frmOptions;
    QPointer<shell::frmAbout> m_frmAbout;
    QPointer<shell::frmChoose> m_frmChoose;
    QPointer<shell::frmProgress> m_frmProgress;
};

} // namespace pelapad::mainwindow
