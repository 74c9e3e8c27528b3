/*
 * A scripted presenter for tests. Each request is recorded in call order, and its answer comes
 * from the front of a queue the test filled for that kind of dialog. When a queue is empty the
 * call counts as unscripted and gets a fallback: a message box's default answer, or nullopt for
 * the rest. messages and pendingAnswers let a test check afterwards which boxes appeared and that
 * every scripted answer was used.
 */
#include "platform/dialogs/fakedialogs.h"

namespace pelapad::platform {

template <typename T> T FakeDialogPresenter::take(std::deque<T> &queue, T fallback)
{
    if (queue.empty()) {
        // Counted so a test can see it reached a dialog it gave no answer for.
        ++m_unscripted;
        return fallback;
    }
    // Pops after the copy is made.
    struct Pop
    {
        std::deque<T> &q;
        ~Pop() { q.pop_front(); }
    } pop { queue };
    return queue.front();
}

QList<MessageRequest> FakeDialogPresenter::messages() const
{
    QList<MessageRequest> result;
    for (const Call &call : m_calls) {
        if (call.kind == Kind::Message)
            result << call.message();
    }
    return result;
}

int FakeDialogPresenter::pendingAnswers() const
{
    // The sum over all eight queues. A nonzero sum after a test means some scripted answer was
    // never asked for.
    return static_cast<int>(m_messages.size() + m_inputs.size() + m_opens.size() + m_saves.size()
        + m_colors.size() + m_fonts.size() + m_prints.size() + m_pageSetups.size());
}

void FakeDialogPresenter::clear()
{
    m_calls.clear();
    m_unscripted = 0;
    m_messages.clear();
    m_inputs.clear();
    m_opens.clear();
    m_saves.clear();
    m_colors.clear();
    m_pageSetups.clear();
    m_fonts.clear();
    m_prints.clear();
}

MsgAnswer FakeDialogPresenter::msgBox(const MessageRequest &request)
{
    // Recorded before answering, so the request is logged even when its answer is a fallback.
    m_calls << Call { Kind::Message, request };
    // With the queue empty, a YesNo box with default Button2 answers No, as Enter would.
    return take(m_messages, defaultAnswer(request));
}

InputAnswer FakeDialogPresenter::inputBox(const InputRequest &request)
{
    m_calls << Call { Kind::Input, request };
    return take(m_inputs, InputAnswer {});
}

std::optional<FileAnswer> FakeDialogPresenter::showOpen(const FileRequest &request)
{
    m_calls << Call { Kind::Open, request };
    return take(m_opens, std::optional<FileAnswer> {});
}

std::optional<FileAnswer> FakeDialogPresenter::showSave(const FileRequest &request)
{
    m_calls << Call { Kind::Save, request };
    return take(m_saves, std::optional<FileAnswer> {});
}

std::optional<int> FakeDialogPresenter::showColor(const ColorRequest &request)
{
    m_calls << Call { Kind::Color, request };
    return take(m_colors, std::optional<int> {});
}

std::optional<FontSpec> FakeDialogPresenter::showFont(const FontRequest &request)
{
    m_calls << Call { Kind::Font, request };
    return take(m_fonts, std::optional<FontSpec> {});
}

std::optional<PrintAnswer> FakeDialogPresenter::showPrinter(const PrintRequest &request)
{
    m_calls << Call { Kind::Print, request };
    return take(m_prints, std::optional<PrintAnswer> {});
}

std::optional<PageSetupAnswer> FakeDialogPresenter::showPageSetup(const PageSetupRequest &request)
{
    m_calls << Call { Kind::PageSetup, request };
    return take(m_pageSetups, std::optional<PageSetupAnswer> {});
}

} // namespace pelapad::platform
