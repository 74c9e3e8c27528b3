#pragma once

// The program's presenter: real modal dialogs, each owned by the window that asks for it.

#include "platform/dialogs/dialogs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMessageBox;
class QInputDialog;
class QColorDialog;
class QWindow;

namespace pelapad::platform {

class FontDialog;

class WidgetDialogPresenter : public DialogPresenter
{
public:
    explicit WidgetDialogPresenter(QWidget *parent = nullptr);

    // The window that asks what is asked through this presenter itself, not through a window's.
    void setParent(QWidget *parent) { m_parent = parent; }

    // The window a dialog belongs to, so that the window manager keeps it above the window that
    // asked and gives the keys back to that window when it closes: the window it is asked from
    // (WindowDialogs), else this presenter's window; one that went asks from the window that
    // opened it. A window locked by another asks from the modal window up, else the dialog has
    // no owner (a dialog of a disabled window is disabled with it).
    static QWidget *ownerFor(QWidget *asking, QWidget *fallback);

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
    // Whom the present request is asked from: the window its dialog belongs to, and the other
    // program's window that owns the asking window (a plug-in's host), or nullptr. Taken once.
    struct Asked
    {
        QWidget *owner = nullptr;
        QWindow *outer = nullptr;
    };
    Asked takeAsked();
    QWindow *outerOwner(const QWidget *asking) const;

    QPointer<QWidget> m_parent;
};

} // namespace pelapad::platform
