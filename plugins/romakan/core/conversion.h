#pragma once

// Keeps the output box in step with the romanised input box: live while the user types (only
// the last line is reconverted), or on demand. Texts use the window's CR LF model: a line break
// is "\r\n" and positions count it as two characters.

#include "plugins/romakan/core/transliterate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace romakan {

// What the conversion needs of the window.
class ConversionView
{
public:
    virtual ~ConversionView() = default;

    virtual std::string inputText() const = 0; // Text2
    virtual std::size_t inputCaret() const = 0;
    virtual void setInputText(const std::string &text) = 0; // keeps the caret where it was

    virtual std::string outputText() const = 0; // Text1
    virtual std::size_t outputCaret() const = 0;
    virtual void setOutputText(const std::string &text) = 0;
    virtual void setOutputSelection(std::size_t start, std::size_t length) = 0;

    virtual void setLastConverted(const std::string &text) = 0; // Text5, caret at its end

    virtual void setFrozen(bool frozen) = 0; // no repaint while converting
    virtual void conversionStarted() = 0; // arms the progress window's timer
    virtual void setProgress(int percent) = 0;
    virtual void processEvents() = 0;
    virtual void conversionFinished() = 0; // progress window gone, focus back
};

struct Selection
{
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const Selection &) const = default;
};

class Conversion
{
public:
    using Engine = std::function<std::string(std::string_view, const Progress &)>;
    using Clock = std::function<std::int64_t()>; // milliseconds, steady

    explicit Conversion(ConversionView &view, Engine engine = {}, Clock clock = {});

    // Text2_Change.
    void inputChanged();
    // Convert Now (F2).
    void convertNow();

    bool autoConvert() const { return m_autoConvert; }
    void setAutoConvert(bool on) { m_autoConvert = on; }

    // ConversionReady: no conversion runs before the window has loaded.
    bool isReady() const { return m_ready; }
    // A conversion in progress stays the only one until it ends.
    void setReady() { m_ready = !m_converting; }
    bool isConverting() const { return m_converting; }

    bool isSaved() const { return m_saved; }
    void setSaved(bool saved) { m_saved = saved; }

    // Forget what was converted line by line, so the next conversion converts everything.
    void forgetConvertedLines();
    void forgetLastConvertNow() { m_lastConvertNowText.clear(); }
    const std::string &convertedPrefix() const { return m_convertedPrefix; }

    // The window is going away: a running conversion stops and touches the view no more.
    void cancel() { m_cancelled = true; }

    // Text2_Click: the selection in the output box that matches the word at the input caret.
    static Selection matchingOutputSelection(
        std::string_view input, std::size_t caret, std::string_view output);

private:
    enum class Mode { Live, Now };

    void run(Mode mode);
    bool convertOnce(Mode mode);
    bool convert(std::string_view text, std::string &result);
    bool onProgress(int percent);
    void setOutput(const std::string &text);

    ConversionView &m_view;
    Engine m_engine;
    Clock m_clock;

    bool m_ready = false;
    bool m_converting = false;
    bool m_pending = false;
    bool m_settingInput = false;
    bool m_cancelled = false;
    bool m_autoConvert = true;
    bool m_saved = false;
    std::string m_convertedPrefix;
    std::string m_lastConvertNowText;
    // The input text that the output box holds the conversion of.
    std::string m_outputSource;
    bool m_outputSourceKnown = false;
    std::string m_lastOutput;
    std::int64_t m_lastYield = 0;
};

} // namespace romakan
