/*
 * Maps the classic message-box model to answers and Qt file filters, gives DialogPresenter its
 * shorthand calls, and routes a window's requests through the program's presenter. WindowDialogs
 * marks its window as the asker on the program's presenter for the length of one call only, then
 * puts back whatever mark was there before. answersOf, defaultAnswer and escapeAnswer let any
 * presenter, real or fake, work out what Enter and Escape give without showing a box.
 */
#include "platform/dialogs/dialogs.h"

#include <utility>

namespace pelapad::platform {

DialogPresenter::~DialogPresenter() = default;

MsgAnswer DialogPresenter::msgBox(const QString &prompt, MsgButtons buttons, MsgIcon icon,
    const QString &title, MsgDefault defaultButton)
{
    // The fields follow MessageRequest's order (prompt, buttons, icon, default, title), and
    // rightToLeft stays false.
    return msgBox(MessageRequest { prompt, buttons, icon, defaultButton, title });
}

std::optional<int> DialogPresenter::showColor(int initialColor)
{
    return showColor(ColorRequest { initialColor, {}, false });
}

std::optional<FontSpec> DialogPresenter::showFont(const FontSpec &initial)
{
    return showFont(FontRequest { initial, {} });
}

namespace {

// A window's presenter made from another window's asks through the program's one.
DialogPresenter &programPresenter(DialogPresenter &presenter)
{
    // The constructor always unwraps, so a WindowDialogs never holds another one. Unwrapping one
    // level is therefore enough, and requests never pass through a chain of windows.
    auto *bound = dynamic_cast<WindowDialogs *>(&presenter);
    return bound ? bound->presenter() : presenter;
}

} // namespace

WindowDialogs::WindowDialogs(DialogPresenter &presenter, QObject *window)
    : m_presenter(programPresenter(presenter))
    , m_window(window)
{ }

template <typename Call> auto WindowDialogs::ask(Call call)
{
    // The window is marked and the previous mark kept, so a request made from inside another
    // window's dialog hands that window its mark back afterwards.
    QPointer<QObject> before = std::exchange(m_presenter.m_asking, m_window);
    auto answer = call(m_presenter);
    // The earlier mark is put back even when the presenter already cleared it with
    // takeAskingWindow during the call.
    m_presenter.m_asking = std::move(before);
    return answer;
}

MsgAnswer WindowDialogs::msgBox(const MessageRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.msgBox(request); });
}

InputAnswer WindowDialogs::inputBox(const InputRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.inputBox(request); });
}

std::optional<FileAnswer> WindowDialogs::showOpen(const FileRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.showOpen(request); });
}

std::optional<FileAnswer> WindowDialogs::showSave(const FileRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.showSave(request); });
}

std::optional<int> WindowDialogs::showColor(const ColorRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.showColor(request); });
}

std::optional<FontSpec> WindowDialogs::showFont(const FontRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.showFont(request); });
}

std::optional<PrintAnswer> WindowDialogs::showPrinter(const PrintRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.showPrinter(request); });
}

std::optional<PageSetupAnswer> WindowDialogs::showPageSetup(const PageSetupRequest &request)
{
    return ask([&](DialogPresenter &p) { return p.showPageSetup(request); });
}

QList<MsgAnswer> answersOf(MsgButtons buttons)
{
    // List order is the buttons' left-to-right order, which defaultAnswer indexes.
    switch (buttons) {
    case MsgButtons::OKOnly:
        return { MsgAnswer::OK };
    case MsgButtons::OKCancel:
        return { MsgAnswer::OK, MsgAnswer::Cancel };
    case MsgButtons::AbortRetryIgnore:
        return { MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore };
    case MsgButtons::YesNoCancel:
        return { MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel };
    case MsgButtons::YesNo:
        return { MsgAnswer::Yes, MsgAnswer::No };
    case MsgButtons::RetryCancel:
        return { MsgAnswer::Retry, MsgAnswer::Cancel };
    }
    // Reached only for a value outside the enum, which is then treated like OKOnly.
    return { MsgAnswer::OK };
}

MsgAnswer defaultAnswer(const MessageRequest &request)
{
    const QList<MsgAnswer> answers = answersOf(request.buttons);
    // MsgDefault steps by 256. Button2 (256) gives index 1, so YesNoCancel gives No. Button3 with
    // YesNo has only two answers and falls back to Yes.
    const int index = static_cast<int>(request.defaultButton) / 256;
    return index < answers.size() ? answers.at(index) : answers.first();
}

std::optional<MsgAnswer> escapeAnswer(MsgButtons buttons)
{
    const QList<MsgAnswer> answers = answersOf(buttons);
    // Cancel wins wherever the set has it. YesNo and AbortRetryIgnore give nullopt, because
    // neither has Cancel nor is a lone OK.
    if (answers.contains(MsgAnswer::Cancel))
        return MsgAnswer::Cancel;
    if (buttons == MsgButtons::OKOnly)
        return MsgAnswer::OK;
    return std::nullopt;
}

QStringList qtFileFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Reads description and pattern pairs. A trailing description without patterns is dropped, and
    // an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            // Qt's all-files pattern is "*", whereas "*.*" would leave out names without a dot.
            if (p == u"*.*")
                p = QStringLiteral("*");
        }
        const QString joined = patterns.join(u' ');
        // Qt reads the patterns from the last parentheses: replace a pattern list the
        // description already shows, keep any other remark in parentheses.
        const qsizetype open = description.lastIndexOf(u'(');
        // "Text (*.txt)" with "*.txt;*.log" becomes "Text (*.txt *.log)". "Page (HTML)" has no
        // star, so it becomes "Page (HTML) (*.htm)".
        const bool showsPatterns
            = open >= 0 && description.endsWith(u')') && description.indexOf(u'*', open) >= 0;
        const QString entry = showsPatterns ? description.left(open) + u'(' + joined + u')'
                                            : description + QStringLiteral(" (") + joined + u')';
        result << entry;
    }
    return result;
}

std::optional<PageSetupAnswer> DialogPresenter::showPageSetup(const PageSetupRequest &)
{
    // The base presenter shows no page set-up, so callers see a cancel.
    return std::nullopt;
}

std::function<void(const QString &)> informer(DialogPresenter &presenter, const QString &title)
{
    // The presenter is captured by reference, so it must outlive the returned function. The title
    // is copied.
    return [&presenter, title](const QString &text) {
        presenter.msgBox(text, MsgButtons::OKOnly, MsgIcon::Information, title);
    };
}

} // namespace pelapad::platform
