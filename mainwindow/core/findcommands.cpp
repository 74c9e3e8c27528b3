/*
 * Runs find, replace and replace-all on a rich-text model, keeps the find and replace histories in
 * settings keys 0 to 9, and runs the F3 search. FindCommands holds one piece of state,
 * SearchStart: findNext searches from it, moves it past each hit and resets it to 0 on a miss, and
 * replaceAll moves it the same way, so a Find Next after these calls continues behind the last
 * hit. replaceAll finds every hit on the plain text up front, then applies them within one edit
 * scope, offsetting each hit by the length change of the earlier replacements.
 */
#include "mainwindow/core/findcommands.h"

#include "platform/find/textsearch.h"
#include "platform/richtext/positionmap.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/settings/settings.h"

#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace pelapad::mainwindow {

using richtext::RichTextModel;

int findOptions(bool wholeWord, bool matchCase)
{
    return (wholeWord ? RichTextModel::FindWholeWord : 0)
        | (matchCase ? RichTextModel::FindMatchCase : 0);
}

// A linear scan; false tells the caller nothing changed, so adding "apple" to {"Apple"} returns
// false and leaves the list as it was.
bool addToHistory(QStringList &history, const QString &text)
{
    for (const QString &entry : std::as_const(history)) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return false;
    }
    history << text;
    return true;
}

// Empty keys are skipped and later entries move up: with keys 0 and 2 set and key 1 empty, the
// list has two entries, and storeHistory would then write the second one to key 1.
QStringList readHistory(bool find)
{
    QStringList history;
    for (int i = 0; i < 10; ++i) {
        const QString entry = platform::readSetting(
            find ? platform::keys::findTextKey(i) : platform::keys::replaceTextKey(i));
        if (!entry.isEmpty())
            addToHistory(history, entry);
    }
    return history;
}

void storeHistory(bool find, const QStringList &history)
{
    // A blank entry is skipped without a write, so its key keeps whatever it held before.
    for (int i = 0; i < 10 && i < history.size(); ++i) {
        if (history[i].trimmed().isEmpty())
            continue;
        platform::writeSetting(
            find ? platform::keys::findTextKey(i) : platform::keys::replaceTextKey(i), history[i]);
    }
}

QString textNotFoundMessage()
{
    return QStringLiteral("Text not found !");
}

QString replaceAllNotFoundMessage()
{
    return QStringLiteral("Text not found.");
}

QString itemsReplacedMessage(int count)
{
    return QString::number(count)
        + (count == 1 ? QStringLiteral(" item replaced !") : QStringLiteral(" items replaced !"));
}

QString finishedSearchingMessage()
{
    return QStringLiteral("Pelapad Has Finished Searching The Document !");
}

// A miss sets SearchStart back to 0, so the next Find Next starts at the top; a hit moves it past
// the hit, e.g. "abc" found at 5 gives 8.
FindCommands::Outcome FindCommands::findNext(RichTextModel &box, const QString &what, int options)
{
    if (what.isEmpty())
        return Outcome::Nothing;
    const int pos = box.find(what, SearchStart, -1, options);
    if (pos < 0) {
        SearchStart = 0;
        return Outcome::NotFound;
    }
    SearchStart = pos + static_cast<int>(what.size());
    return Outcome::Hit;
}

// When the selection already equals the find text exactly (letter case included), it is replaced
// without any search and SearchStart stays where it was.
FindCommands::Outcome FindCommands::replace(
    RichTextModel &box, const QString &what, const QString &with, int options)
{
    if (what.isEmpty())
        return Outcome::Nothing;
    if (box.selText() == what) {
        box.setSelText(with);
        return Outcome::Hit;
    }
    const Outcome found = findNext(box, what, options);
    if (found == Outcome::Hit && box.selText() == what)
        box.setSelText(with);
    return found;
}

FindCommands::ReplaceAllResult FindCommands::replaceAll(RichTextModel &box, const QString &what,
    const QString &with, int options, const std::function<Pace()> &pace)
{
    ReplaceAllResult result;
    if (what.isEmpty())
        return result;
    // The searcher works on the plain text, with the same case and whole-word options as the box's
    // find and the rich-text matching rules.
    const find::Searcher searcher(box.text(), what,
        { bool(options & RichTextModel::FindMatchCase),
            bool(options & RichTextModel::FindWholeWord) },
        find::richTextRules());
    const std::vector<int> hits = find::replaceAllHits(searcher, with);
    const int n = static_cast<int>(what.size());
    const int shift = static_cast<int>(with.size()) - n;
    QTextDocument &doc = *box.document();

    // The scope makes the run one edit and one undo step. Should the document go away while
    // events run, its scope holds nothing to end and is let go unrun.
    auto scope = std::make_unique<RichTextModel::EditScope>(box);
    QTextCursor cursor(&doc);
    bool stopped = false;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        if (pace) {
            const Pace next = pace();
            if (next == Pace::DocumentGone) {
                (void)scope.release();
                result.documentGone = true;
                return result;
            }
            if (next == Pace::Stop) {
                stopped = true;
                break;
            }
        }
        // Hits are offsets in the text before any replacement; each earlier replacement moves
        // later ones by shift. With hits at 3 and 10, "ab" (n = 2) and "xyz" (shift = 1), the
        // second replacement lands at 11.
        const int at = hits[k] + static_cast<int>(k) * shift;
        // positionOf turns a position of the plain text into a position in the QTextDocument.
        const int from = richtext::positionOf(doc, at);
        cursor.setPosition(from);
        cursor.setPosition(richtext::positionOf(doc, at + n), QTextCursor::KeepAnchor);
        // The written text takes the format of the hit's first character, as typing over it would.
        QTextCursor first(&doc);
        // A cursor's charFormat is that of the character just before it, so the cursor is set one
        // past the hit's first character.
        first.setPosition(from + 1);
        cursor.insertText(with, first.charFormat());
        // After a Stop, this leaves SearchStart behind the last hit replaced, so Find Next goes on
        // from there; a run that completes sets it back to 0 below.
        SearchStart = at + n;
        ++result.count;
    }
    if (!stopped)
        SearchStart = 0;
    // The caret goes to 0 before the scope ends, which closes the single undo step.
    box.select(0, 0);
    scope.reset();
    return result;
}

FindNextJobResult findNextJob(RichTextModel &box, const QString &remembered)
{
    if (remembered.isEmpty())
        return FindNextJobResult::Nothing;
    // Checked with a case-sensitive search of the plain text from the end of the selection; the
    // control's own find then picks the hit to select.
    const int from = box.selStart() + box.selLength();
    const QString text = box.text();
    if (text.indexOf(remembered, from, Qt::CaseSensitive) >= 0) {
        const int pos = box.find(remembered, from);
        if (pos >= 0)
            box.select(pos, static_cast<int>(remembered.size()));
        return FindNextJobResult::Selected;
    }
    // An empty document gives Nothing rather than Finished.
    return text.isEmpty() ? FindNextJobResult::Nothing : FindNextJobResult::Finished;
}

} // namespace pelapad::mainwindow
