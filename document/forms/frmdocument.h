#pragma once

// The MDI child that holds one document. Other windows reach its members by these names
// through the frame's active document.

#include "document/core/modifiedstate.h"
#include "document/core/undohistory.h"
#include "platform/timer/formtimer.h"

#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include <array>

#include "platform/richtext/richtextmodel.h"

namespace pelapad::richtext {
class RichTextBox;
}

namespace pelapad::document {

class FrameServices;

class frmDocument : public QWidget
{
    Q_OBJECT

public:
    explicit frmDocument(FrameServices &frame, QWidget *parent = nullptr);
    ~frmDocument() override;

    static QString designCaption() { return QStringLiteral("Loading Completed"); }

    richtext::RichTextBox *rtfText() const { return m_rtfText; }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Label2: "0" loading, "1" clean, "2" modified.
    document::ModifiedState ModifiedState() const { return m_modifiedState; }
    void setModifiedState(document::ModifiedState state) { m_modifiedState = state; }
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
    QComboBox *lstFontName() const { return m_lstFontName; }
    QComboBox *lstFontSize() const { return m_lstFontSize; }
    QPushButton *Command2() const { return m_command2; }

    platform::FormTimer *Timer(int number) const { return m_timers.at(static_cast<std::size_t>(number - 1)); }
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
    void loadHistoryStrip();
    void setStatusToCaption();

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
    QString m_picture3Tag;
    int m_pageWidth = 12240;
    bool m_pageWrapFlag = false;
    bool m_markerRed = false;
    std::array<platform::FormTimer *, 11> m_timers{};

    UndoHistory m_undo;
    document::ModifiedState m_modifiedState = ModifiedState::Loading;
    bool m_suppressFlag = false;
    bool m_textFocusFlag = false;
    bool m_skipChangeFlag = false;
    bool m_supplementFlag = false;
    bool m_formLoaded = false;
    bool m_loadStarted = false;
    bool m_closeAgreed = false;
};

} // namespace pelapad::document
