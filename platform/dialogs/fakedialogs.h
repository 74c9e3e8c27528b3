#pragma once

// The presenter tests use: answers are scripted in advance, every call is recorded with its
// exact texts, and nothing ever blocks. A call without a scripted answer gets what pressing
// Enter (message box: the default button) or Escape (every other dialog: cancelled) gives,
// and counts as unscripted.

#include "platform/dialogs/dialogs.h"

#include <QList>

#include <deque>
#include <variant>

namespace pelapad::platform {

class FakeDialogPresenter : public DialogPresenter
{
public:
    enum class Kind { Message, Input, Open, Save, Color, Font, Print, PageSetup };

    struct Call
    {
        Kind kind;
        std::variant<MessageRequest, InputRequest, FileRequest, ColorRequest, FontRequest,
            PrintRequest, PageSetupRequest>
            request;

        const MessageRequest &message() const { return std::get<MessageRequest>(request); }
        const InputRequest &input() const { return std::get<InputRequest>(request); }
        const FileRequest &file() const { return std::get<FileRequest>(request); }
        const ColorRequest &color() const { return std::get<ColorRequest>(request); }
        const FontRequest &font() const { return std::get<FontRequest>(request); }
    };

    // Scripted answers, consumed in order per kind.
    void answerMessage(MsgAnswer answer) { m_messages.push_back(answer); }
    void answerInput(const InputAnswer &answer) { m_inputs.push_back(answer); }
    void answerOpen(const std::optional<FileAnswer> &answer) { m_opens.push_back(answer); }
    void answerSave(const std::optional<FileAnswer> &answer) { m_saves.push_back(answer); }
    void answerColor(const std::optional<int> &answer) { m_colors.push_back(answer); }
    void answerFont(const std::optional<FontSpec> &answer) { m_fonts.push_back(answer); }
    void answerPrint(const std::optional<PrintAnswer> &answer) { m_prints.push_back(answer); }
    void answerPageSetup(const std::optional<PageSetupAnswer> &answer)
    {
        m_pageSetups.push_back(answer);
    }

    const QList<Call> &calls() const { return m_calls; }
    // Just the message boxes, in order.
    QList<MessageRequest> messages() const;
    int unscriptedCalls() const { return m_unscripted; }
    // Scripted answers that no call has taken yet.
    int pendingAnswers() const;
    void clear();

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

private:
    template <typename T> T take(std::deque<T> &queue, T fallback);

    QList<Call> m_calls;
    int m_unscripted = 0;
    std::deque<MsgAnswer> m_messages;
    std::deque<InputAnswer> m_inputs;
    std::deque<std::optional<FileAnswer>> m_opens;
    std::deque<std::optional<FileAnswer>> m_saves;
    std::deque<std::optional<int>> m_colors;
    std::deque<std::optional<FontSpec>> m_fonts;
    std::deque<std::optional<PrintAnswer>> m_prints;
    std::deque<std::optional<PageSetupAnswer>> m_pageSetups;
};

} // namespace pelapad::platform
