/*
 * Keeps up to 21 whole-document RTF snapshots of one document and updates its save state. Each
 * recordChange overload passes a change to record, which moves the state, stops recording past
 * SizeLimit, and writes or overwrites a slot. undo and redo move m_undoCount over the slots, and
 * reset or clear start over.
 */
#include "document/core/undohistory.h"

#include <cstdlib>

namespace pelapad::document {

UndoHistory::ChangeOutcome UndoHistory::recordChange(
    const QByteArray &rtf, ModifiedState &state, bool suppressFlag, bool skipChangeFlag)
{
    return record(
        rtf.size(), [&rtf] { return rtf; }, state, suppressFlag, skipChangeFlag);
}

UndoHistory::ChangeOutcome UndoHistory::recordChange(const std::function<qsizetype()> &rtfLength,
    const std::function<QByteArray()> &rtf, ModifiedState &state, bool suppressFlag,
    bool skipChangeFlag)
{
    // A suppressed change only finishes a pending load and calls neither function.
    if (suppressFlag) {
        if (state == ModifiedState::Loading)
            state = ModifiedState::Clean;
        return {};
    }
    return record(rtfLength(), rtf, state, suppressFlag, skipChangeFlag);
}

UndoHistory::ChangeOutcome UndoHistory::record(qsizetype rtfLength,
    const std::function<QByteArray()> &rtf, ModifiedState &state, bool suppressFlag,
    bool skipChangeFlag)
{
    ChangeOutcome outcome;
    // A load is followed by the reset, which warns about a large file.
    const bool loading = state == ModifiedState::Loading;
    // A load change makes the text clean and an ordinary change marks it modified; suppressed or
    // skipped changes leave the state alone.
    if (loading)
        state = ModifiedState::Clean;
    else if (!suppressFlag && !skipChangeFlag)
        state = ModifiedState::Modified;

    m_lastRtfLength = rtfLength;
    const bool tooLarge = m_lastRtfLength > SizeLimit;
    // The first change past the limit outside a load keeps only the current text in slot 0, with
    // no step back, and it warns once. Every change above the limit then returns before recording.
    if (tooLarge && !m_lowResourceWarned && !loading) {
        outcome.warnLowResources = true;
        m_lowResourceWarned = true;
        m_undoCount = 0;
        m_slots[0] = rtf();
    }
    if (tooLarge || suppressFlag || skipChangeFlag)
        return outcome;

    const qsizetype difference
        = std::abs(m_slots[static_cast<std::size_t>(m_undoCount)].size() - m_lastRtfLength);
    // A change within one byte of the current slot's size overwrites that slot, so single
    // keystrokes share one step. With slot 3 at 1000 bytes, a new 1001 rewrites slot 3 and a new
    // 1005 goes to slot 4. Slot 0 is never overwritten this way.
    if (m_undoCount == 0 || difference > 1)
        ++m_undoCount;
    // Reaching slot 21 drops the oldest snapshot by shifting every slot down one, which leaves the
    // newest at slot 20.
    if (m_undoCount == SlotCount) {
        m_undoWrapped = true;
        for (int k = 0; k < MaxStep; ++k)
            m_slots[static_cast<std::size_t>(k)]
                = std::move(m_slots[static_cast<std::size_t>(k) + 1]);
        m_undoCount = MaxStep;
    }
    m_slots[static_cast<std::size_t>(m_undoCount)] = rtf();
    // Emptying the slots after the new one ends redo, since canRedo needs the next slot to hold
    // text.
    for (int k = m_undoCount + 1; k <= m_undoCount + 2 && k <= MaxStep; ++k)
        m_slots[static_cast<std::size_t>(k)].clear();
    outcome.recorded = true;
    return outcome;
}

UndoHistory::ChangeOutcome UndoHistory::recordChange(const std::function<QByteArray()> &rtf,
    ModifiedState &state, bool suppressFlag, bool skipChangeFlag)
{
    if (suppressFlag) {
        if (state == ModifiedState::Loading)
            state = ModifiedState::Clean;
        return {};
    }
    return recordChange(rtf(), state, suppressFlag, skipChangeFlag);
}

bool UndoHistory::reset(const QByteArray &rtf)
{
    clear();
    m_slots[0] = rtf;
    m_lastRtfLength = rtf.size();
    // A text above the limit sets the flag here, so record will not warn about it again.
    m_lowResourceWarned = m_lastRtfLength > SizeLimit;
    return m_lowResourceWarned;
}

void UndoHistory::clear()
{
    for (auto &s : m_slots)
        s.clear();
    m_undoCount = 0;
    m_undoWrapped = false;
    m_lowResourceWarned = false;
    m_lastRtfLength = 0;
}

std::optional<QByteArray> UndoHistory::undo()
{
    if (m_undoCount == 0)
        return std::nullopt;
    // Slot 0 is the base, so undo never goes below it.
    --m_undoCount;
    return m_slots[static_cast<std::size_t>(m_undoCount)];
}

std::optional<QByteArray> UndoHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    ++m_undoCount;
    return m_slots[static_cast<std::size_t>(m_undoCount)];
}

bool UndoHistory::canRedo() const
{
    return m_undoCount < MaxStep && !m_slots[static_cast<std::size_t>(m_undoCount) + 1].isEmpty();
}

bool UndoHistory::asksOnClose(ModifiedState state) const
{
    return state == ModifiedState::Modified
        && (m_undoCount != 0 || m_undoWrapped || m_lowResourceWarned);
}

QString UndoHistory::lowResourcesMessage()
{
    return QStringLiteral("Pelapad Low on resources !\r\n\r\nSome features have been disabled.\r\n"
                          "The Programme Will Disable The Multile Undo For This Document !");
}

SelectionPlacement placeAfterStep(const QString &currentText, const QString &snapshotText,
    qsizetype selStart, qsizetype selLength)
{
    // Text restored at the end gets selected; otherwise the caret keeps its place.
    if (snapshotText.size() > currentText.size() && snapshotText.startsWith(currentText))
        return { currentText.size(), snapshotText.size() - currentText.size() };
    // When the lengths are the same, the selection stays; any other change collapses the caret to
    // the end of the old selection.
    if (snapshotText.size() == currentText.size())
        return { selStart, selLength };
    return { selStart + selLength, 0 };
}

} // namespace pelapad::document
