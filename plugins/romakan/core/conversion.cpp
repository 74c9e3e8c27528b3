#include "plugins/romakan/core/conversion.h"

#include <algorithm>
#include <chrono>

namespace romakan {

namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::int64_t YieldIntervalMs = 30;

bool endsWithLineBreak(std::string_view text)
{
    return text.size() >= 2 && text.substr(text.size() - 2) == LineBreak;
}

// Up to and including the CR of the last line break; empty without one.
std::string headOf(std::string_view text)
{
    const std::size_t cr = text.rfind(LineBreak);
    return cr == std::string_view::npos ? std::string() : std::string(text.substr(0, cr + 1));
}

std::string replaceLineBreaks(std::string_view text, std::string_view by)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(LineBreak, from)) != std::string_view::npos; from = at + 2)
        out.append(text.substr(from, at - from)).append(by);
    out.append(text.substr(from));
    return out;
}

std::size_t countLineBreaks(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(LineBreak, at)) != std::string_view::npos; at += 2)
        ++n;
    return n;
}

std::int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

Conversion::Conversion(ConversionView &view, Engine engine, Clock clock)
    : m_view(view)
    , m_engine(
          engine ? std::move(engine) : Engine([](std::string_view text, const Progress &progress) {
              return transliterate(text, progress);
          }))
    , m_clock(clock ? std::move(clock) : Clock(steadyMs))
{ }

void Conversion::forgetConvertedLines()
{
    m_convertedPrefix.clear();
    m_outputSource.clear();
    m_outputSourceKnown = false;
}

void Conversion::inputChanged()
{
    m_saved = false;
    if (m_settingInput)
        return;
    if (!m_ready) {
        // Typed during a conversion: converted as soon as it ends, so the output never lags.
        if (m_converting)
            m_pending = true;
        return;
    }
    if (m_autoConvert)
        run(Mode::Live);
}

void Conversion::convertNow()
{
    if (!m_ready)
        return;
    if (m_view.inputText() == m_lastConvertNowText && !m_view.outputText().empty())
        return;
    run(Mode::Now);
}

void Conversion::run(Mode mode)
{
    m_pending = false;
    if (!convertOnce(mode))
        return;
    while (m_pending && m_autoConvert) {
        m_pending = false;
        if (!convertOnce(Mode::Live))
            return;
    }
}

bool Conversion::convert(std::string_view text, std::string &result)
{
    result = m_engine(text, [this](int percent) { return onProgress(percent); });
    if (m_cancelled)
        return false;
    std::string shown = result;
    if (!shown.empty() && (shown.front() == '\r' || shown.front() == '\n'))
        shown.erase(0, 1);
    m_view.setLastConverted(shown);
    return true;
}

bool Conversion::onProgress(int percent)
{
    if (m_cancelled)
        return false;
    const std::int64_t now = m_clock();
    if (now - m_lastYield < YieldIntervalMs)
        return true;
    m_lastYield = now;
    m_view.setProgress(percent);
    m_view.processEvents();
    return !m_cancelled;
}

void Conversion::setOutput(const std::string &text)
{
    m_lastOutput = text;
    m_view.setOutputText(text);
}

// Returns false when the window went away meanwhile; the view is then left alone.
bool Conversion::convertOnce(Mode mode)
{
    m_ready = false;
    m_converting = true;
    m_lastYield = m_clock();
    const auto abandon = [this] {
        m_converting = false;
        m_ready = true;
        return false;
    };
    m_view.conversionStarted();
    m_view.setFrozen(true);

    const std::size_t outputCaret = m_view.outputCaret();
    // Line by line only works on an output box that still holds what was put there.
    if (m_view.outputText() != m_lastOutput)
        forgetConvertedLines();

    std::string text = m_view.inputText();
    std::string converted;
    if (mode == Mode::Live && m_convertedPrefix.empty()) {
        if (!convert(text, converted))
            return abandon();
        setOutput(converted);
        m_convertedPrefix = text;
        m_outputSource = text;
        m_outputSourceKnown = true;
    }

    if (endsWithLineBreak(text) && m_view.inputCaret() + 2 < text.size()) {
        // A line break left behind at the end, away from the caret, is dropped.
        text.resize(text.size() - 2);
        m_settingInput = true;
        m_view.setInputText(text);
        m_settingInput = false;
    }

    const std::string head = headOf(text);
    if (head != m_convertedPrefix || !m_outputSourceKnown) {
        const bool current = m_outputSourceKnown && m_outputSource == text;
        if (!current) {
            const std::string output = m_view.outputText();
            const bool newLineAtEnd = endsWithLineBreak(text) && m_view.inputCaret() == text.size()
                && m_outputSourceKnown && m_outputSource.size() + 2 == text.size()
                && text.starts_with(m_outputSource) && output.ends_with(' ');
            if (newLineAtEnd) {
                // The output is already current up to the new line: no reconversion. The
                // trailing blank is the conversion's own end, which moves to the new line.
                converted = output.substr(0, output.size() - 1);
                converted.append(LineBreak).push_back(' ');
            } else if (!convert(text, converted)) {
                return abandon();
            }
            setOutput(converted);
        }
    } else {
        std::string lastLine;
        if (!convert(std::string_view(text).substr(m_convertedPrefix.size()), lastLine))
            return abandon();
        setOutput(headOf(m_lastOutput) + lastLine);
    }
    m_convertedPrefix = head;
    m_outputSource = text;
    m_outputSourceKnown = true;

    const std::size_t outputLength = m_lastOutput.size();
    m_view.setOutputSelection(std::min(outputCaret, outputLength), 0);
    if (m_view.inputCaret() == m_view.inputText().size()) {
        m_view.setOutputSelection(outputLength, 0);
        m_view.processEvents();
        if (m_cancelled)
            return abandon();
    }
    if (mode == Mode::Now)
        m_lastConvertNowText = text;

    m_converting = false;
    m_ready = true;
    m_view.setFrozen(false);
    m_view.conversionFinished();
    return true;
}

Selection Conversion::matchingOutputSelection(
    std::string_view input, std::size_t caret, std::string_view output)
{
    caret = std::min(caret, input.size());
    const std::string flat = replaceLineBreaks(input, "1 ");
    const std::size_t lastSpace = flat.rfind(' ');
    // In the last word: the end of the output.
    if (lastSpace == std::string::npos || caret >= lastSpace + 1)
        return { output.size(), 0 };

    const std::string_view before = input.substr(0, caret);
    const std::string marked = replaceLineBreaks(before, " \r\n");
    const auto words = static_cast<std::size_t>(std::count(marked.begin(), marked.end(), ' '));

    const std::string markedOutput = replaceLineBreaks(output, " \r\n");
    std::size_t p = 0; // 1-based position of the words-th space, 0 when there is none
    for (std::size_t k = 0; k < words; ++k) {
        const std::size_t at = markedOutput.find(' ', p);
        if (at == std::string::npos)
            break;
        p = at + 1;
    }
    const std::size_t breaks = countLineBreaks(before);
    std::size_t start = p > breaks ? p - breaks : 0;
    // On to the first character of the word; a word at a line start sits after its line break.
    while (start < output.size()
        && (output[start] == ' ' || output[start] == '\r' || output[start] == '\n'))
        ++start;
    start = std::min(start, output.size());
    return { start, std::min<std::size_t>(1, output.size() - start) };
}

} // namespace romakan
