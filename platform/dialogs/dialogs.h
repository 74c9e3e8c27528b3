#pragma once

// Message boxes, input boxes and the common dialogs, as data. Forms and cores never open a
// modal window themselves: they ask a DialogPresenter, which the program implements with real
// dialogs (WidgetDialogPresenter) and tests with FakeDialogPresenter.
//
// The message-box model is the classic one: a button set, an icon, a default button, and an
// answer naming the pressed button. Colours are 0x00BBGGRR integers.

#include "platform/units/page.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace pelapad::platform {

enum class MsgButtons {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgDefault { Button1 = 0, Button2 = 256, Button3 = 512 };
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest
{
    QString prompt; // lines joined by CR LF, as the caller wrote them
    MsgButtons buttons = MsgButtons::OKOnly;
    MsgIcon icon = MsgIcon::None;
    MsgDefault defaultButton = MsgDefault::Button1;
    QString title;
    // The classic box's right-to-left reading order: text, icon and buttons mirrored.
    bool rightToLeft = false;
    bool operator==(const MessageRequest &) const = default;
};

// The answers of a button set, left to right.
QList<MsgAnswer> answersOf(MsgButtons buttons);
// What Enter gives: the default button, or the first one when the set has fewer.
MsgAnswer defaultAnswer(const MessageRequest &request);
// Closing the box without a button (Escape, the close box): Cancel where the set has it,
// OK for a lone OK, otherwise nothing (the box cannot be dismissed that way).
std::optional<MsgAnswer> escapeAnswer(MsgButtons buttons);

struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
    bool operator==(const InputRequest &) const = default;
};

// Cancelled input gives nullopt; callers that treat it as "" (the classic input box) use value_or.
using InputAnswer = std::optional<QString>;

struct FileRequest
{
    QString title;
    // "Description|pattern;pattern|Description|pattern..." pairs.
    QString filter;
    int filterIndex = 1; // 1-based
    QString initDir;
    QString fileName;
    bool operator==(const FileRequest &) const = default;
};

struct FileAnswer
{
    QString fileName; // absolute path
    int filterIndex = 1;
    bool operator==(const FileAnswer &) const = default;
};

struct FontSpec
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThru = false;
    int color = 0;
    bool operator==(const FontSpec &) const = default;
};

struct ColorRequest
{
    int initialColor = 0;
    QString title; // empty: the platform's own
    bool fullOpen = false; // opens with the custom-colour part already shown
    bool operator==(const ColorRequest &) const = default;
};

struct FontRequest
{
    FontSpec initial;
    QString title; // empty: the platform's own
    bool operator==(const FontRequest &) const = default;
};

struct PrintRequest
{
    int copies = 1;
    int minPage = 1;
    int maxPage = 9999;
    int fromPage = 0; // 0: no range preset
    int toPage = 0;
    bool selectionAvailable = false;
    // Not empty: no printer is installed, and the dialog offers printing into this PDF file.
    QString outputFile;
    // The page that prints, as the dialog shows it.
    PageLayout page;
    bool operator==(const PrintRequest &) const = default;
};

struct PrintAnswer
{
    enum class Range { All, Pages, Selection };
    Range range = Range::All;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    QString printerName;
    // Not empty: print into this PDF file, not to a printer.
    QString outputFile;
    bool operator==(const PrintAnswer &) const = default;
};
// The page the page set-up dialog shows, and the one chosen there.
using PageSetupRequest = PageLayout;
using PageSetupAnswer = PageLayout;

class DialogPresenter
{
public:
    virtual ~DialogPresenter();

    virtual MsgAnswer msgBox(const MessageRequest &request) = 0;
    virtual InputAnswer inputBox(const InputRequest &request) = 0;
    virtual std::optional<FileAnswer> showOpen(const FileRequest &request) = 0;
    virtual std::optional<FileAnswer> showSave(const FileRequest &request) = 0;
    virtual std::optional<int> showColor(const ColorRequest &request) = 0;
    virtual std::optional<FontSpec> showFont(const FontRequest &request) = 0;
    virtual std::optional<PrintAnswer> showPrinter(const PrintRequest &request) = 0;
    // Cancelled unless a presenter shows one.
    virtual std::optional<PageSetupAnswer> showPageSetup(const PageSetupRequest &request);

    // Shorthand for the common call.
    MsgAnswer msgBox(const QString &prompt, MsgButtons buttons, MsgIcon icon, const QString &title,
        MsgDefault defaultButton = MsgDefault::Button1);
    std::optional<int> showColor(int initialColor);
    std::optional<FontSpec> showFont(const FontSpec &initial);

    // The window the present request is asked from (WindowDialogs names it), or nullptr: the
    // presenter's own window then asks.
    QObject *askingWindow() const { return m_asking; }

protected:
    // The window the present request is asked from, taken once its dialog is about to be up: a
    // question asked meanwhile through the program's presenter itself is not that window's.
    QObject *takeAskingWindow() { return std::exchange(m_asking, nullptr).data(); }

private:
    friend class WindowDialogs;
    QPointer<QObject> m_asking;
};

// A window's own presenter: what it asks, it asks through the program's presenter from that
// window, whose dialogs are then owned by it, open above it and give it the keys back.
class WindowDialogs final : public DialogPresenter
{
public:
    // window: a QWidget, the asking window.
    WindowDialogs(DialogPresenter &presenter, QObject *window);

    QObject *window() const { return m_window; }
    DialogPresenter &presenter() const { return m_presenter; }

    using DialogPresenter::msgBox;
    using DialogPresenter::showColor;
    using DialogPresenter::showFont;
    MsgAnswer msgBox(const MessageRequest &request) override;
    InputAnswer inputBox(const InputRequest &request) override;
    std::optional<FileAnswer> showOpen(const FileRequest &request) override;
    std::optional<FileAnswer> showSave(const FileRequest &request) override;
    std::optional<int> showColor(const ColorRequest &request) override;
    std::optional<FontSpec> showFont(const FontRequest &request) override;
    std::optional<PrintAnswer> showPrinter(const PrintRequest &request) override;
    std::optional<PageSetupAnswer> showPageSetup(const PageSetupRequest &request) override;

private:
    template <typename Call> auto ask(Call call);

    DialogPresenter &m_presenter;
    QPointer<QObject> m_window;
};

// An information box for what a lower layer has to tell the user on its way, as the whole-file
// writer does before it writes a file over in place.
std::function<void(const QString &)> informer(DialogPresenter &presenter, const QString &title);

// "Rich Text|*.rtf|All Files|*.*" -> "Rich Text (*.rtf);;All Files (*)" for Qt's file dialogs;
// a description that already shows its patterns in parentheses is not given them twice.
QStringList qtFileFilters(const QString &filter);

} // namespace pelapad::platform
