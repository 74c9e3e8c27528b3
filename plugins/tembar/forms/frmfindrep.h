#pragma once

// Tembar's one window: the Find box, the Replace box, their options, and the document handed
// over by Pelapad through the exchange file beside the program.

#include "platform/dialogs/dialogs.h"
#include "platform/richtext/richtextbox.h"
#include "plugins/tembar/core/findreplace.h"

#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tembar {

class frmFindRep : public QWidget
{
    Q_OBJECT

public:
    frmFindRep(pelapad::platform::DialogPresenter &dialogs, const QString &exchangePath,
        QWidget *parent = nullptr);
    ~frmFindRep() override;

    // Start-up; false when there is no exchange file, and the program is to end at once.
    bool Form_Load();

    bool programEnded() const { return m_ended; }
    FindReplace &engine() { return *m_engine; }

    void CmdFindNext_Click();
    void CmdReplace_Click();
    void CmdRepAll_Click();
    void CmdDone_Click();
    void CmdCancel_Click();
    // The host ends the program: the work goes back as with Done, and the window goes.
    void endRequested();
    void CmdAbout_Click();
    void CmdHowtoUse_Click();
    void CmdSetFontFind_Click();
    void CmdSetFontRep_Click();
    void CmdSetColFind_Click();
    void CmdSetColRep_Click();
    void ChkFindUsePatt_Click();
    void OpRepAllPat_Click();
    void OpRepSelPat_Click();
    void RTBFind_Change();

Q_SIGNALS:
    // The program ends: Done saved the file, or Cancel or closing left it alone.
    void endProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    Options currentOptions() const;
    void syncSelectionIn();
    void showResult(const std::optional<Message> &message);
    void showMessage(
        const QString &text, pelapad::platform::MsgIcon icon, bool rightToLeft = false);
    void setFont(pelapad::richtext::RichTextBox *box);
    void setColor(pelapad::richtext::RichTextBox *box);
    void end();

    pelapad::platform::DialogPresenter &m_dialogs;
    QString m_exchangePath;
    bool m_loaded = false;
    bool m_ended = false;
    std::unique_ptr<FindReplace> m_engine;

    QLabel *Label1 = nullptr;
    pelapad::richtext::RichTextBox *RTBFind = nullptr;
    QPushButton *CmdSetFontFind = nullptr;
    QPushButton *CmdSetColFind = nullptr;
    QLabel *Label2 = nullptr;
    pelapad::richtext::RichTextBox *RTBRep = nullptr;
    QPushButton *CmdSetFontRep = nullptr;
    QPushButton *CmdSetColRep = nullptr;
    QGroupBox *FrameFindOpt = nullptr;
    QCheckBox *ChkFindWolWor = nullptr;
    QCheckBox *ChkFindMaCase = nullptr;
    QCheckBox *ChkFindUsePatt = nullptr;
    QGroupBox *FramePatOpt = nullptr;
    QCheckBox *ChkFindMaFont = nullptr;
    QCheckBox *ChkFindMaFontSize = nullptr;
    QCheckBox *ChkFindMaCol = nullptr;
    QCheckBox *ChkFindMaFontStritr = nullptr;
    QCheckBox *ChkFindMaFontBold = nullptr;
    QCheckBox *ChkFindMaFontItal = nullptr;
    QCheckBox *ChkFindMaFontUnd = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *OpRepAllPat = nullptr;
    QRadioButton *OpRepSelPat = nullptr;
    QGroupBox *FrameRepPatOp = nullptr;
    QCheckBox *ChkRepFont = nullptr;
    QCheckBox *ChkRepFontSize = nullptr;
    QCheckBox *ChkRepCol = nullptr;
    QCheckBox *ChkRepFontStritr = nullptr;
    QCheckBox *ChkRepFontBold = nullptr;
    QCheckBox *ChkRepFontItal = nullptr;
    QCheckBox *ChkRepFontUnd = nullptr;
    QPushButton *CmdFindNext = nullptr;
    QPushButton *CmdReplace = nullptr;
    QPushButton *CmdRepAll = nullptr;
    QPushButton *CmdHowtoUse = nullptr;
    QPushButton *CmdAbout = nullptr;
    QPushButton *CmdDone = nullptr;
    QPushButton *CmdCancel = nullptr;
    pelapad::richtext::RichTextBox *RTB = nullptr;
};

} // namespace tembar
