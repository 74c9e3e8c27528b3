#pragma once

// The program's presenter: real modal dialogs, each owned by the window that asks for it.

#include "platform/dialogs/dialogs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMessageBox;
class QInputDialog;
class QColorDialog;

namespace pelapad::platform {

class FontDialog;

class WidgetDialogPresenter : public DialogPresenter
{
public:
    explicit WidgetDialogPresenter(QWidget *parent = nullptr);

    // The window that dialogs belong to when no window of the program is active.
    void setParent(QWidget *parent) { m_parent = parent; }

    // The window a dialog belongs to, so that the window manager keeps it above the window that
    // asked and gives the keys back to that window when it closes. The window that asked is the
    // one named by platform::Asking, else a modal window up (nothing else takes input), else the
    // window whose click or key is being answered; a request that answers none (a timer of the
    // frame) goes to the window the user is in, else to fallback. A window that is hidden or
    // takes no input never owns one (a dialog of a disabled window is disabled with it): then
    // the dialog has no owner.
    static QWidget *ownerFor(QWidget *fallback);
    // Whether a window of the program that stays on top (Search and Replace, Insert Character,
    // Options, the console, the float bar) is up, so that a dialog must stay on top too to open
    // above it rather than under it.
    static bool onTopWindowUp();

    using DialogPresenter::msgBox;
    MsgAnswer msgBox(const MessageRequest &request) override;
    InputAnswer inputBox(const InputRequest &request) override;
    std::optional<FileAnswer> showOpen(const FileRequest &request) override;
    std::optional<FileAnswer> showSave(const FileRequest &request) override;
    using DialogPresenter::showColor;
    using DialogPresenter::showFont;
    std::optional<int> showColor(const ColorRequest &request) override;
    std::optional<FontSpec> showFont(const FontRequest &request) override;
    std::optional<PrintAnswer> showPrinter(const PrintRequest &request) override;
    std::optional<PageSetupAnswer> showPageSetup(const PageSetupRequest &request) override;

    // The dialogs as built before they are shown; tests check them without opening them.
    static std::unique_ptr<QMessageBox> buildMessageBox(
        const MessageRequest &request, QWidget *parent);
    static std::unique_ptr<QInputDialog> buildInputDialog(
        const InputRequest &request, QWidget *parent);
    static std::unique_ptr<QColorDialog> buildColorDialog(
        const ColorRequest &request, QWidget *parent);
    static std::unique_ptr<FontDialog> buildFontDialog(const FontRequest &request, QWidget *parent);
    static MsgAnswer answerOf(QMessageBox &box);

private:
    QPointer<QWidget> m_parent;
};

} // namespace pelapad::platform
