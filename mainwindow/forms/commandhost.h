/*
 * Implements every command group's Frame interface with one object over one frmMain, so the same
 * CommandHost can be handed to each group. FrameDocument gives the groups a DocumentHandle over a
 * document window, and handleOf produces the DocumentRef handed out for one. The host keeps only a
 * reference to the main window, so the main window must outlive it. lifetime() hands out a
 * weak_ptr on m_alive, which callers can test before calling back into a host that may already be
 * gone.
 */
#pragma once

// The main window as its command groups see it: the typed frames they ask for, over the
// frame's documents, timers and windows.

#include "mainwindow/core/conversioncommands.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/helpcommands.h"
#include "mainwindow/core/insertcommands.h"
#include "mainwindow/core/mailcommands.h"
#include "mainwindow/core/printcommands.h"
#include "mainwindow/core/toolscommands.h"
#include "mainwindow/core/viewcommands.h"
#include "platform/windows/ownership.h"

#include <QPointer>

#include <memory>

namespace pelapad::document {
class frmDocument;
}

namespace pelapad::mainwindow {

class frmMain;

// A document window behind the handle the groups hold.
class FrameDocument : public DocumentHandle
{
public:
    // Keeps the window only through a QPointer, so the handle never owns the document window.
    explicit FrameDocument(document::frmDocument *window);
    ~FrameDocument() override;
    document::frmDocument *window() const;

    bool alive() const override;
    richtext::RichTextModel &text() override;
    QString caption() const override;
    void setCaption(const QString &caption) override;
    void setModifiedState(document::ModifiedState state) override;
    void markFilled() override;
    void setSuppressFlag(bool on) override;
    void arm(Step step) override;
    void focusText() override;
    std::shared_ptr<void> holdPainting() override;
    void close() override;
    void discard() override;
    void keyDown(int keyCode) override;
    void saveScreenShot(const QString &path) override;

private:
    // QPointer turns null when the frmDocument is destroyed, so a handle kept by a group cannot
    // dangle after its window closes.
    QPointer<document::frmDocument> m_window;
};

DocumentRef handleOf(document::frmDocument *window);

// A window the frame opens: placed from the frame, in front and active.
inline void bringUp(QWidget *window, const QWidget *frame)
{
    platform::openWindow(window, frame);
}

class CommandHost final : public FileCommands::Frame,
                          public PrintCommands::Frame,
                          public ConversionCommands::Frame,
                          public MailCommands::Frame,
                          public InsertCommands::Frame,
                          public ToolsCommands::Frame,
                          public ViewCommands::Frame,
                          public HelpCommands::Frame
{
public:
    // Stores a reference only: frmMain must outlive this host, and nothing here deletes it.
    explicit CommandHost(frmMain &main)
        : m_main(main)
    { }
    // The frame as the groups that need no more than the documents see it.
    CommandFrame &frame() { return static_cast<FileCommands::Frame &>(*this); }

    // CommandFrame
    platform::DialogPresenter &presenter() override;
    DocumentRef activeDocument() override;
    DocumentRef newDocument() override;
    platform::FormTimer &timer(int number) override;
    // Holders get a weak_ptr rather than a shared one, so keeping it never extends the host's
    // life; once the host is destroyed, expired() reports true.
    std::weak_ptr<const void> lifetime() const override { return m_alive; }

    // FileCommands::Frame, InsertCommands::Frame
    QString commonDialogFilter() const override;
    void showDocument(DocumentHandle &doc) override;
    void setCommonDialogFilter(const QString &filter) override;

    // PrintCommands::Frame
    print::PreviewSurface &previewSurface() override;
    void showGradientWindow() override;

    // ConversionCommands::Frame
    void showRichConverter(const QByteArray &rtf) override;
    void startRichConversion() override;
    QByteArray richConversion() override;
    void closeRichConverter() override;
    void showTextConverter(const QString &text) override;
    void presetAppleText() override;
    std::optional<ConversionCommands::Converted> convertedText(bool firstBox) override;
    void closeTextConverter() override;
    void showSls(const QString &text) override;
    void startSls(ConversionCommands::Sls run, const QString &file) override;

    // MailCommands::Frame
    std::unique_ptr<web::HtmlExportProgress> exportProgress() override;
    void showWebPageOptions() override;
    std::unique_ptr<MailCommands::Progress> showProgress(const QString &text) override;

    // ToolsCommands::Frame
    void showFindWindow(const QString &findText) override;
    void showCharacterWindow() override;
    void showBookmarkWindow() override;
    void setMenuItemTag(menu::Name name, const QString &tag) override;

    // ViewCommands::Frame
    void showBar(ViewCommands::Bar bar, bool shown) override;
    bool acceptsInput() const override;
    bool menuItemEnabled(menu::Name name) const override;
    void runMenuCommand(menu::Name name) override;

    // HelpCommands::Frame
    bool closeFrame() override;

private:
    // Not owned; the host only forwards to the main window through this reference.
    frmMain &m_main;
    // Only the lifetime of this shared object matters, not the stored value: it is created with
    // the host and released with it, which is what the weak_ptr from lifetime() observes.
    const std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace pelapad::mainwindow
