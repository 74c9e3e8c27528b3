#pragma once

// The MDI child that holds one document. Other windows reach its members by these names
// through the frame's active document.

#include "document/core/modifiedstate.h"
#include "document/core/undohistory.h"
#include "platform/dialogs/dialogs.h"
#include "platform/timer/formtimer.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

#include "platform/richtext/richtextmodel.h"

class QLineEdit;
class QSlider;
class QTabBar;

namespace pelapad::richtext {
class RichTextBox;
}
namespace pelapad::platform {
class Ruler;
}

namespace pelapad::document {

class FrameServices;

class frmDocument : public QWidget
{
    Q_OBJECT

public:
    explicit frmDocument(FrameServices &frame, QWidget *parent = nullptr);
    ~frmDocument() override;

    static QString initialCaption() { return QStringLiteral("Loading Completed"); }

    richtext::RichTextBox *rtfText() const { return m_rtfText; }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Label2: "0" loading, "1" clean, "2" modified.
    document::ModifiedState ModifiedState() const { return m_modifiedState; }
    void setModifiedState(document::ModifiedState state)
    {
        m_modifiedState = state;
        if (state != document::ModifiedState::Modified)
            m_unsavedFill = false;
    }
    // Filled by a conversion, an import or a plug-in: text that no file holds, so the document
    // counts as modified, and asks on close, until it is saved or loaded again.
    void markFilled();
    // The state as the strings other windows compare.
    QString Label2() const { return modifiedStateText(m_modifiedState); }

    // Label4's caption: on while a caller changes text or format in bulk.
    bool SuppressFlag() const { return m_suppressFlag; }
    void setSuppressFlag(bool on) { m_suppressFlag = on; }
    // Label4's Tag: on while rtfText has the keyboard focus.
    bool TextFocusFlag() const { return m_textFocusFlag; }
    void setTextFocusFlag(bool on) { m_textFocusFlag = on; }
    bool SkipChangeFlag() const { return m_skipChangeFlag; }
    void setSkipChangeFlag(bool on) { m_skipChangeFlag = on; }
    bool SupplementFlag() const { return m_supplementFlag; }
    void setSupplementFlag(bool on) { m_supplementFlag = on; }
    bool FormLoaded() const { return m_formLoaded; }

    QLabel *Label1() const { return m_label1; }
    QListWidget *List3() const { return m_list3; }
    // Records a picked character string in List3 (the character history) while the frame's
    // character panel is on.
    void AddToCharHistory(const QString &text);
    QComboBox *lstFontName() const { return m_lstFontName; }
    QComboBox *lstFontSize() const { return m_lstFontSize; }
    QComboBox *lstFontColor() const { return m_lstFontColor; }
    // lstFontName.Tag: on while the face box itself has the focus.
    bool lstFontNameTag() const { return m_lstFontNameTag; }
    // Shape1: the colour swatch, filled with the selection's colour (0x00BBGGRR).
    QWidget *Shape1() const { return m_shape1; }
    int Shape1FillColor() const { return m_shape1Color; }
    int LastCaretLine() const { return m_lastCaretLine; }
    QPushButton *Command2() const { return m_command2; }
    // Hands the selection, or the whole text when nothing is selected, to the e-mail composer.
    void Command1_Click();

    platform::FormTimer *Timer(int number) const
    {
        return m_timers.at(static_cast<std::size_t>(number - 1));
    }
    platform::FormTimer *Timer1() const { return Timer(1); }
    platform::FormTimer *Timer2() const { return Timer(2); }
    platform::FormTimer *Timer3() const { return Timer(3); }
    platform::FormTimer *Timer4() const { return Timer(4); }
    platform::FormTimer *Timer5() const { return Timer(5); }
    platform::FormTimer *Timer6() const { return Timer(6); }
    platform::FormTimer *Timer7() const { return Timer(7); }
    platform::FormTimer *Timer8() const { return Timer(8); }
    platform::FormTimer *Timer9() const { return Timer(9); }
    platform::FormTimer *Timer10() const { return Timer(10); }
    platform::FormTimer *Timer11() const { return Timer(11); }

    const UndoHistory &undoHistory() const { return m_undo; }

    // Twips taken from the page width to place the page-wrap margin.
    static constexpr int PageWrapAllowance = 1020;
    bool PageWrapFlag() const { return m_pageWrapFlag; }
    void setPageWrapFlag(bool on) { m_pageWrapFlag = on; }
    // Picture3: the page-width marker; its Tag holds the page-wrap margin as text.
    QWidget *Picture3() const { return m_picture3; }
    QString Picture3Tag() const { return m_picture3Tag; }
    void Form_Resize();

    // Runs once, when the frame first shows the window; later calls do nothing.
    void Form_Load();
    void Form_Activate();
    // Releases a window-update lock left behind by a command.
    void Form_Deactivate();
    // Whether closing may go on; asks the save question when it has to.
    bool Form_QueryUnload();
    // Set when the frame's shutdown has already asked this document.
    void setCloseAgreed(bool agreed) { m_closeAgreed = agreed; }

    // The change recorder; also run by Timer9 and the key and focus handlers.
    void rtfText_Change();

    // The selection refresh: the frame's buttons, Edit items and status, the format boxes and
    // Label1 follow the selection.
    void rtfText_SelChange();
    void rtfText_GotFocus();
    void rtfText_LostFocus();
    // The format boxes set the selection's face, size and colour.
    void lstFontColor_Click();
    void lstFontName_Click();
    void lstFontName_GotFocus() { m_lstFontNameTag = true; }
    void lstFontName_LostFocus() { m_lstFontNameTag = false; }
    void lstFontName_KeyDown(int &keyCode, int shift);
    void lstFontName_KeyPress(int &keyAscii);
    void lstFontSize_Change();
    void lstFontSize_Click();
    void lstFontSize_KeyDown(int &keyCode, int shift);
    // Switches between wrapping at the window and at the page width.
    void Picture3_Click();

    // --- character assistance (frmdocument_keys.cpp, frmdocument_lists.cpp, frmdocument_mouse.cpp)
    // The pop-ups: List1 the quick list, List2 the related list, TabStrip1 over them ("s1"
    // normal, "s2" Supplement), Command3 the panel behind them.
    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QTabBar *TabStrip1() const { return m_tabStrip1; }
    QPushButton *Command3() const { return m_command3; }
    QPushButton *Command4() const { return m_command4; }
    QWidget *Picture2() const { return m_picture2; }
    // Text3 holds the Wijesekara sign string; its Tag is "1" while a hot-key pick is under way.
    QLineEdit *Text3() const { return m_text3; }
    QString Text3Tag() const { return m_text3Tag; }
    platform::Ruler *mruler1() const { return m_mruler1; }
    QSlider *Slider1() const { return m_slider1; }
    // cd4: the view image's save dialog ("Save Picture", BMP or JPG).
    static platform::FileRequest cd4();
    // The face put aside by the Tahoma toggle.
    QString SavedFaceName() const { return m_savedFaceName; }
    // The key of TabStrip1's selected tab.
    QString selectedTabKey() const;

    // The window's key handler, also called by the frame for F6 and F7; keyCode 0 swallows.
    void Form_KeyDown(int &keyCode, int &shift);
    void rtfText_KeyDown(int &keyCode, int &shift);
    void rtfText_KeyPress(int &keyAscii);
    void rtfText_KeyUp(int &keyCode, int &shift);
    void rtfText_MouseDown(int button, int shift, double x, double y);
    void rtfText_MouseUp(int button, int shift, double x, double y);
    void rtfText_Click();
    // Timer1: "1" builds the related list, anything else opens the quick list.
    void Timer1_Timer();
    void Timer11_Timer();
    void List1_Click();
    void List2_Click();
    void List1_MouseUp();
    void List2_MouseUp();
    void List3_MouseUp();
    void List3_MouseMove();
    void Picture2_MouseMove();
    void Command3_Click();
    void TabStrip1_Click();
    void Slider1_Scroll();
    void Slider1_KeyUp();
    void Slider1_MouseUp();
    // Saving the view as a picture (frmdocument_image.cpp). Picture1 holds the last capture.
    QLabel *Picture1() const { return m_picture1; }
    // Captures what rtf shows, without caret or selection, and writes it to path: a bitmap when
    // the path ends in "bmp", else a JPEG of quality 50 through the picture converter.
    void CtlScreenShot(richtext::RichTextBox *rtf, const QString &path, QLabel *picture);
    // Temp/Sinhala.bmp to Temp/Sinhala.jpg at the quality; false when nothing was converted.
    static bool ImageConverterCall(int quality);
    // The deferred "Save Picture" step: asks for the target, then the image output options.
    void Timer2_Timer();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer7_Timer();
    void Timer8_Timer();
    void Timer9_Timer();
    void Timer10_Timer();
    void applyStep(const QByteArray &snapshot);
    void pushUndoState();
    void warnLowResources();
    void loadHistoryStrip();
    void setStatusToCaption();
    void connectFormatBoxes();
    bool formatBoxEvent(QObject *watched, QEvent *event);
    void setShape1Color(int colorRef);
    // Character assistance.
    void setupCharacterAssistance();
    bool assistanceEvent(QObject *watched, QEvent *event);
    bool claimsKey(int keyCode, int shift) const;
    void previewKeyDown(int &keyCode, int &shift, const QWidget *receiver);
    void buildRelatedList();
    void openQuickList();
    void showRelatedList();
    // One list pop-up at the caret, on the Supplement tab when the flag is on; false when the
    // window went while events ran.
    bool showPopup(QListWidget *shown, QListWidget *hidden);
    void selectTab(const QString &key);
    void hidePopups();
    void placePopup();
    void listPick(QListWidget *list, const QString &entry, bool recordHistory);
    void stepFontSize(bool up);
    // Slider1 and mruler1 follow the selection's indent; the ruler spans the text.
    void showIndent(std::optional<int> indent);
    void layoutRuler();
    int pageMarkerX(int wrapAt) const;
    QStringList screenFonts() const;
    void setUpViewImage();

    FrameServices &m_frame;
    richtext::RichTextBox *m_rtfText = nullptr;
    // RichText1: the hidden scratch box in which undo and redo measure a snapshot.
    richtext::RichTextModel m_richText1;
    QLabel *m_label1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label5 = nullptr;
    QListWidget *m_list3 = nullptr;
    QComboBox *m_lstFontName = nullptr;
    QComboBox *m_lstFontSize = nullptr;
    QComboBox *m_lstFontColor = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QWidget *m_picture3 = nullptr;
    QWidget *m_shape1 = nullptr;
    QLabel *m_picture1 = nullptr;
    int m_shape1Color = 0;
    int m_lastCaretLine = 0;
    bool m_lstFontNameTag = false;
    // TabStop of the window's controls, kept while the text has the focus.
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> m_savedTabStops;
    QString m_picture3Tag;
    int m_pageWidth = 12240;
    bool m_pageWrapFlag = false;
    bool m_markerRed = false;
    std::array<platform::FormTimer *, 11> m_timers {};
    QListWidget *m_list1 = nullptr;
    QListWidget *m_list2 = nullptr;
    QTabBar *m_tabStrip1 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
    QWidget *m_picture2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QString m_text3Tag;
    platform::Ruler *m_mruler1 = nullptr;
    QSlider *m_slider1 = nullptr;
    QString m_savedFaceName;
    bool m_deletePending = false;
    int m_lengthBeforeDelete = 0;
    bool m_settingSlider = false;

    UndoHistory m_undo;
    document::ModifiedState m_modifiedState = ModifiedState::Loading;
    bool m_suppressFlag = false;
    bool m_textFocusFlag = false;
    bool m_skipChangeFlag = false;
    bool m_supplementFlag = false;
    bool m_formLoaded = false;
    bool m_loadStarted = false;
    bool m_closeAgreed = false;
    bool m_unsavedFill = false;
    bool m_lowResourcePending
        = false; // the low-resources message waits for the text to lose the focus
};

} // namespace pelapad::document
