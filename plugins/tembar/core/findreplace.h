#pragma once

// Find Next, Replace and Replace All of Tembar over a document, with the Find box and the
// Replace box as rich text of their own. Positions are those of TextModel (CR LF per break).
// The engine never touches the clipboard: replacement text and formats are copied directly.

#include "plugins/tembar/core/charattributes.h"

#include <QString>

#include <optional>
#include <vector>

class QTextDocument;

namespace tembar {

class TextModel;

struct Options
{
    bool matchCase = false;
    bool wholeWord = false;
    bool usePatternMatching = false;
    Attributes matchAttributes = 0; // compared when pattern matching is on
    bool replaceSelectedPatterns = false; // false: the Replace box's whole rich text
    Attributes replaceAttributes = 0; // copied in selected-patterns mode
};

enum class Icon { Information, Exclamation };

struct Message
{
    QString text;
    Icon icon = Icon::Information;
};

struct Selection
{
    int start = 0;
    int length = 0;
    friend bool operator==(const Selection &, const Selection &) = default;
};

class FindReplace
{
public:
    FindReplace(
        QTextDocument &document, const QTextDocument &findBox, const QTextDocument &replaceBox);

    static QString title();

    void setOptions(const Options &options) { m_options = options; }
    const Options &options() const { return m_options; }

    // The document box's selection: the form hands in the user's and shows the engine's.
    Selection selection() const { return m_selection; }
    void setSelection(Selection selection) { m_selection = selection; }
    // Where the last command left the Find box's selection; nothing when it made no search.
    std::optional<Selection> findBoxSelection() const { return m_findSelection; }

    int searchPos() const { return m_searchPos; }
    int hitStart() const { return m_hitStart; }
    int hitLength() const { return m_hitLength; }
    bool replaceEnabled() const { return m_replaceEnabled; }
    void setReplaceEnabled(bool enabled) { m_replaceEnabled = enabled; }

    // Each returns the message to show, if any.
    std::optional<Message> findNext();
    std::optional<Message> replace();
    std::optional<Message> replaceAll();

private:
    class Pass;
    bool accepts(const Pass &pass, int position) const;
    int writeReplacement(const Pass &pass, class QTextCursor &cursor, int start, int length) const;

    QTextDocument &m_document;
    const QTextDocument &m_findBox;
    const QTextDocument &m_replaceBox;
    Options m_options;
    Selection m_selection;
    std::optional<Selection> m_findSelection;
    int m_searchPos = -1;
    int m_hitStart = 0;
    int m_hitLength = 0;
    bool m_replaceEnabled = false;
};

} // namespace tembar
