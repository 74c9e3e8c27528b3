#pragma once

// The search side of the main window: the find dialog's Find Next, Replace and Replace All on a
// document's rich text, the F3 job that bypasses the dialog, and the two text histories.
// Positions are those of the rich-text control (CR LF per break).

#include <QString>
#include <QStringList>

#include <functional>

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

// The search options of the rich-text control's find: whole word 2, match case 4.
int findOptions(bool wholeWord, bool matchCase);

// A text joins a history only when no entry equals it, letter case ignored; it goes last.
bool addToHistory(QStringList &history, const QString &text);
// The stored entries of section "FindText" (find) or "ReplaceText", keys "Text 0" to "Text 9",
// in key order, each added under the duplicate rule.
QStringList readHistory(bool find);
// Entries 0 to 9 that are not blank are stored untrimmed; a later entry is never stored.
void storeHistory(bool find, const QStringList &history);

QString textNotFoundMessage(); // Find Next and Replace past the last hit
QString replaceAllNotFoundMessage(); // Replace All without a hit
QString itemsReplacedMessage(int count);
QString finishedSearchingMessage(); // F3 past the last occurrence

class FindCommands
{
public:
    enum class Outcome { Nothing, Hit, NotFound };

    // Index where the next Find Next begins; a change of the find text sets it to 0.
    int SearchStart = 0;

    // Searches from SearchStart to the end; a hit is selected.
    Outcome findNext(richtext::RichTextModel &box, const QString &what, int options);
    // Replaces the selection when it is the find text exactly, else finds the next hit and
    // replaces that one if it is the find text exactly (a hit in other letter case stays).
    Outcome replace(
        richtext::RichTextModel &box, const QString &what, const QString &with, int options);

    // What Replace All asks between hits: go on, stop (Cancel, or the dialog went away), or the
    // document is gone (nothing of it may be touched again).
    enum class Pace { Go, Stop, DocumentGone };
    struct ReplaceAllResult
    {
        int count = 0;
        bool documentGone = false;
    };
    // Every hit from the start, as replacing one after another and searching on behind each
    // replacement would meet them; one edit and one undo step of the box, linear in the text.
    // `pace` runs between hits (it lets pending events run, throttled); the caret ends at 0.
    ReplaceAllResult replaceAll(richtext::RichTextModel &box, const QString &what,
        const QString &with, int options, const std::function<Pace()> &pace = {});
};

// The F3 job: from the end of the selection, when the remembered text occurs there exactly, the
// control's case-blind find selects the next hit; otherwise the document is finished.
enum class FindNextJobResult { Nothing, Selected, Finished };
FindNextJobResult findNextJob(richtext::RichTextModel &box, const QString &remembered);

} // namespace pelapad::mainwindow
