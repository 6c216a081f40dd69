#pragma once

#include "ZorbelRound.h"

// The slot that typing goes to, free of any window: letters typed on the keyboard, tiles
// tapped and tiles pressed by a screen reader all place their letter here, as a drop on
// that slot would, through ZorbelRound::placeLetter.
//
// With no slot selected, typing goes to the first empty slot; each letter typed selects
// the next slot, and none after the last one (so Backspace then empties the last slot).
class SlotCursor
{
public:
    explicit SlotCursor(ZorbelRound &round);

    // The selected slot, -1 for none.
    int selected() const { return m_selected; }
    // Selects slot (-1 for none); a slot outside the word selects none.
    void select(int slot);

    // Places letter in the selected slot, or the first empty one when none is selected,
    // and selects the next. Nothing happens when there is no such slot.
    ZorbelRound::SlotChange typeLetter(QChar letter);

    // Left and Right: the selection moves by one and stops at either end; with none
    // selected, Left selects the last slot and Right the first.
    void moveLeft();
    void moveRight();

    // Empties the selected slot or, when it is empty, the one before it, which is then
    // selected. With none selected it empties the last slot.
    ZorbelRound::SlotChange backspace();

private:
    int firstEmptySlot() const;

    ZorbelRound &m_round;
    int m_selected = -1;
};
