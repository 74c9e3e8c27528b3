#pragma once

// "Wijesekara Console": a window kept on top in which the user types Wijesekara key sequences
// that link live into the compound glyphs of the console font; the text goes into a new or
// the active document, to the Convert Fonts dialog, or to a file.

#include "encodings/core/consoleengine.h"

#include <QHash>
#include <QWidget>

#include <optional>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace pelapad::platform {
class FormTimer;
}

namespace pelapad::encodings {

class ConversionWindows;

class frmConsole : public QWidget
{
    Q_OBJECT

public:
    // preset: the text handed over by the Convert Fonts dialog (the settings and the active
    // document are then left alone).
    frmConsole(ConversionWindows &windows, const std::optional<QString> &preset,
        QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_text1; }
    QGroupBox *Frame1() const { return m_frame1; }
    // The console text with line breaks as CR LF.
    QString consoleText() const;
    QString consoleFont() const { return m_fontName; }
    double consoleSize() const { return m_fontSize; }
    const ConsoleEngine &engine() const { return m_engine; }
    QAction *action(const QString &name) const;

    void Command1_Click(); // Done
    void Command2_Click(); // Cancel
    void Command3_Click(); // Copy to Document
    void Command4_Click(); // Change Font
    void Command5_Click(); // Convert To Kandy
    void nuOpen_Click();
    void mnuSave_Click();
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuCut_Click();
    void nuCopy_Click();
    void mnuPaste_Click();
    void mnuSelect_Click();
    void mnuList_Click(int index);
    void mnuImport_Click();
    void mnuExport_Click();
    void nuAbout_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load(const std::optional<QString> &preset);
    void buildMenus(QMenuBar *bar);
    void Text1_Change();
    // Shows the engine's text and caret in the box.
    void showEngine();
    // Runs the live-typing step when the box holds text the engine has not seen.
    void syncEngine();
    void setConsoleFont(const QString &face, std::optional<double> size);
    void changeFace(const QString &face);
    // The Font Linking menu's two items checked as the linking is.
    void showLinking(bool on);
    void setFrameCaption();
    // Decomposed text of a document or file, in the face the font question picks.
    void takeText(const QString &text, const QString &decomposeFace, const QString &consoleFace);
    bool askDlManel();

    ConversionWindows &m_windows;
    ConsoleEngine m_engine;
    QString m_fontName = QStringLiteral("MenduvakApple");
    double m_fontSize = 15.75;
    QGroupBox *m_frame1;
    QPlainTextEdit *m_text1;
    QPushButton *m_command[5];
    platform::FormTimer *m_timer1;
    QHash<QString, QAction *> m_actions;
    // Font Linking's On and Off, made with the menus.
    QAction *m_linkingOn = nullptr;
    QAction *m_linkingOff = nullptr;
    bool m_syncing = false;
};

} // namespace pelapad::encodings
