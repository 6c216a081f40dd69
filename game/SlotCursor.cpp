/*
 * Keeps a selected slot index over the round's PlayerAnswer and turns typing, arrow keys and
 * Backspace into placeLetter and clearSlot calls on the shared round.
 */
#include "SlotCursor.h"

SlotCursor::SlotCursor(ZorbelRound &round)
    : m_round(round)
{
}

void SlotCursor::select(int slot)
{
    // The bound is the answer's current length, so -1 or any slot past the end clears the
    // selection.
    m_selected = slot >= 0 && slot < m_round.PlayerAnswer().size() ? slot : -1;
}

int SlotCursor::firstEmptySlot() const
{
    // An empty slot holds a space. The result is -1 when every slot is filled.
    return int(m_round.PlayerAnswer().indexOf(QLatin1Char(' ')));
}

ZorbelRound::SlotChange SlotCursor::typeLetter(QChar letter)
{
    const int slot = m_selected >= 0 ? m_selected : firstEmptySlot();
    if (slot < 0)
        return {};
    const ZorbelRound::SlotChange change = m_round.placeLetter(slot, letter);
    // The selection advances only when the round took the letter. After the last slot, select gets
    // the slot count and falls back to none.
    if (change.slot >= 0)
        select(slot + 1);
    return change;
}

void SlotCursor::moveLeft()
{
    const int count = int(m_round.PlayerAnswer().size());
    select(m_selected < 0 ? count - 1 : std::max(m_selected - 1, 0));
}

void SlotCursor::moveRight()
{
    const int count = int(m_round.PlayerAnswer().size());
    select(m_selected < 0 ? 0 : std::min(m_selected + 1, count - 1));
}

ZorbelRound::SlotChange SlotCursor::backspace()
{
    const QString &answer = m_round.PlayerAnswer();
    int slot = m_selected >= 0 ? m_selected : int(answer.size()) - 1;
    if (slot < 0)
        return {};
    // Only an explicit selection on an empty slot steps back one. An empty slot 0 returns no
    // change.
    if (m_selected >= 0 && answer.at(slot) == QLatin1Char(' ')) {
        if (slot == 0)
            return {};
        --slot;
    }
    select(slot);
    return m_round.clearSlot(slot);
}
