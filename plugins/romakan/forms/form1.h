#pragma once

// Romakan's main window: romanised input, converted output, files, exports, printing, and the
// plug-in exchange with Pelapad.

#include "plugins/romakan/core/conversion.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelapad::platform {
class DialogPresenter;
class FormTimer;
}
namespace pelapad::richtext {
class RichTextBox;
}

namespace romakan::forms {

class Form2;
class Form3;
class Printing;

class Form1 : public QMainWindow, private ConversionView
{
    Q_OBJECT

public:
    struct Services
    {
        pelapad::platform::DialogPresenter *dialogs = nullptr;
        Printing *printing = nullptr;
        Conversion::Engine engine; // empty: the real one
        Conversion::Clock clock; // empty: the steady clock
        // Makes the window the host's own before it asks anything (a plug-in's host window).
        std::function<void(QWidget *)> hosted;
        // Ends the program from wherever it is, also from inside a question; empty: every event
        // loop of the application ends.
        std::function<void()> quit;
    };

    // arguments: the command line after the program's name.
    Form1(const QStringList &arguments, const Services &services, QWidget *parent = nullptr);
    ~Form1() override;

    bool pluginMode() const { return m_pluginMode; }
    bool Saved() const { return m_conversion.isSaved(); }
    const QString &KeptInput() const { return m_keptInput; }
    Conversion &conversion() { return m_conversion; }

    // Controls, by their object names.
    pelapad::richtext::RichTextBox *Text1;
    pelapad::richtext::RichTextBox *Text2;
    pelapad::richtext::RichTextBox *Text3;
    pelapad::richtext::RichTextBox *Text5;
    QListWidget *List1;
    QListWidget *List2;
    QPushButton *Command1;
    QPushButton *Command5;
    pelapad::platform::FormTimer *Timer1;
    QAction *mnuNew, *mnuOpen, *mnuSave, *mnuLoadLast, *mnuExample, *mnuExportSinhala,
        *mnuExportHTML, *mnuPrint, *mnuExit, *mnuCut, *mnuCopy, *mnuPaste, *mnuSelectAll,
        *mnuConvert, *mnuAuto, *mnuInsertChar, *mnuHelpExample, *mnuAbout;

    // The palette's buttons and its opening.
    void pressPaletteButton(int index);
    void moveCaretsToEnd();
    Form2 *progressWindow() const;
    Form3 *palette() const;

    // Handlers, as the menus and buttons call them.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuLoadLast_Click();
    void mnuExample_Click();
    void mnuExportSinhala_Click();
    void mnuExportHTML_Click();
    void mnuPrint_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuConvert_Click();
    void mnuAuto_Click();
    void mnuAbout_Click();
    void Command5_Click();
    void Text2_Click();
    // The host ends the plug-in to take its result back (its Unload or Done): typing not yet
    // saved goes into the exchange file first, and the window goes without asking.
    void endRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildMenus();
    void fillLists();
    void Form_Load();
    void Text2_Change();
    void Timer1_Timer();
    bool confirmUnsaved();
    bool save();
    void message(const QString &text, int icon, const QString &title = {});
    bool writeOrReport(const QString &path, const QByteArray &data, bool chosen = false);
    QString exchangePath() const;
    void setInput(const QString &text);
    void runLiveConversion();
    pelapad::richtext::RichTextBox *focusedBox() const;

    // ConversionView
    std::string inputText() const override;
    std::size_t inputCaret() const override;
    void setInputText(const std::string &text) override;
    std::string outputText() const override;
    std::size_t outputCaret() const override;
    void setOutputText(const std::string &text) override;
    void setOutputSelection(std::size_t start, std::size_t length) override;
    void setLastConverted(const std::string &text) override;
    void setFrozen(bool frozen) override;
    void conversionStarted() override;
    void setProgress(int percent) override;
    void processEvents() override;
    void conversionFinished() override;

    Services m_services;
    std::unique_ptr<Printing> m_ownPrinting;
    std::unique_ptr<pelapad::platform::DialogPresenter> m_ownDialogs;
    bool m_pluginMode = false;
    QString m_commandLine;
    QString m_keptInput;
    // The input as the window filled it with its prompt or example; such text, neither loaded
    // nor typed by the user, is never handed back to the host as the user's.
    QString m_sampleInput;
    Conversion m_conversion;
    QPointer<Form2> m_form2;
    QPointer<Form3> m_form3;
    bool m_loaded = false;
    bool m_endRequested = false;
    // Its own close is asking whether to save.
    bool m_askingToClose = false;
};

} // namespace romakan::forms
