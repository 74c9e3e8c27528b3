#pragma once

// Multiple undo of one document: whole-document RTF snapshots, at most 21, so at most 20 steps
// back from the newest. The window feeds it every change of its text; the history decides what
// is recorded and keeps the document's save state.

#include "document/core/modifiedstate.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace pelapad::document {

class UndoHistory
{
public:
    static constexpr int SlotCount = 21;
    static constexpr int MaxStep = SlotCount - 1;
    // Above this many characters of RTF nothing is recorded any more. RTF is 7-bit text, so its
    // characters are its bytes.
    static constexpr qsizetype SizeLimit = 500 * 1024;

    struct ChangeOutcome
    {
        bool warnLowResources = false; // show the low-resources message now (once per load)
        bool recorded = false; // a snapshot was written
    };

    // One change event of the text. `rtf` is the whole document as it is now.
    ChangeOutcome recordChange(
        const QByteArray &rtf, ModifiedState &state, bool suppressFlag, bool skipChangeFlag);
    // The same, asking for the text only when it is needed: a change made while suppressFlag is
    // on records nothing and reads nothing, so a bulk command does not write the whole document
    // out at each of its steps. The size is measured again at the next recorded change.
    ChangeOutcome recordChange(const std::function<QByteArray()> &rtf, ModifiedState &state,
        bool suppressFlag, bool skipChangeFlag);
    // The same, given the length of the RTF apart from its text: the text is written out only
    // for a snapshot, so an edit of a document above SizeLimit writes nothing. Nothing is read
    // while suppressFlag is on.
    ChangeOutcome recordChange(const std::function<qsizetype()> &rtfLength,
        const std::function<QByteArray()> &rtf, ModifiedState &state, bool suppressFlag,
        bool skipChangeFlag);

    // After a load: the current text becomes the base, nothing to undo or redo. A text above
    // SizeLimit is warned about now, before the user types (a message that opens at an edit
    // takes the keys typed next): true when the low-resources message is to be shown.
    bool reset(const QByteArray &rtf);
    void clear();

    // One step back or forward: the snapshot to show, or nothing when there is no such step.
    std::optional<QByteArray> undo();
    std::optional<QByteArray> redo();

    bool canUndo() const { return m_undoCount > 0; }
    bool canRedo() const;

    // Whether closing a document in this state must ask to save. Besides a step to undo or a
    // wrapped history, a document whose recording was switched off for its size asks too: its
    // edits are in no snapshot.
    bool asksOnClose(ModifiedState state) const;

    int UndoCount() const { return m_undoCount; }
    bool UndoWrapped() const { return m_undoWrapped; }
    qsizetype LastRtfLength() const { return m_lastRtfLength; }
    bool LowResourceWarned() const { return m_lowResourceWarned; }
    const QByteArray &slot(int index) const { return m_slots[static_cast<std::size_t>(index)]; }

    static QString lowResourcesMessage();

private:
    ChangeOutcome record(qsizetype rtfLength, const std::function<QByteArray()> &rtf,
        ModifiedState &state, bool suppressFlag, bool skipChangeFlag);

    std::array<QByteArray, SlotCount> m_slots;
    int m_undoCount = 0;
    bool m_undoWrapped = false;
    qsizetype m_lastRtfLength = 0;
    bool m_lowResourceWarned = false;
};

// Where the selection goes after an undo or redo step, from the plain texts before and after.
struct SelectionPlacement
{
    qsizetype start = 0;
    qsizetype length = 0;
};
SelectionPlacement placeAfterStep(const QString &currentText, const QString &snapshotText,
    qsizetype selStart, qsizetype selLength);

} // namespace pelapad::document
