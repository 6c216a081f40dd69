#pragma once

#include "DropZones.h"
#include "Twips.h"
#include "ZorbelRound.h"

#include <QList>

#include <optional>

// The drag of a letter tile over the word slots, free of any window. It follows the held
// tile, lights the slots whose drop zone holds the test point, remembers the last slot
// entered, and on release hands the tile's letter to ZorbelRound::placeLetter for that
// slot, even when the pointer has left it since. Positions are twips; the pointer's X and
// Y are relative to the tile, as the tile's mouse events deliver them.
class DragTracker
{
public:
    // The drag flag's values: no tile held, or a tile held (the hand pointer shows).
    static constexpr int PointerDefault = 0;
    static constexpr int PointerTileHeld = 99;

    explicit DragTracker(ZorbelRound &round);

    // The pointer went down on tile Index at X, Y.
    void imgLetter_MouseDown(int Index, float X, float Y);

    // The held tile follows the pointer. Returns nothing when no tile is held; otherwise
    // which slots are lit now.
    std::optional<QList<bool>> imgLetter_MouseMove(int Index, float X, float Y);

    // The pointer went up: the tile goes home and its letter goes into the last slot
    // entered, if any. Returns what the round changed (slot -1 when nothing was placed).
    ZorbelRound::SlotChange imgLetter_MouseUp(int Index);

    // The drag flag: PointerTileHeld while a tile is held (the screen's MousePointer).
    int MousePointer() const { return m_held >= 0 ? PointerTileHeld : PointerDefault; }
    // The slot the current drag entered last; -1 for none.
    int SelectedSlot() const { return m_selectedSlot; }
    // Where tile Index stands now: at home, or where the drag has taken it.
    TwipsRect tilePlace(int Index) const;
    // Every slot's drop zone, as offsets from its top-left corner (SlotHitLeft, SlotHitTop,
    // SlotHitRight, SlotHitBottom): the slot less 4 pixels on each side.
    const DropZones::HitZone &hitZone() const { return m_hitZone; }

private:
    ZorbelRound &m_round;
    DropZones::HitZone m_hitZone;
    // The tile held, -1 for none, and where it stands.
    int m_held = -1;
    TwipsRect m_heldPlace;
    float TileStartLeft = 0;
    float TileStartTop = 0;
    float GrabX = 0;
    float GrabY = 0;
    int m_selectedSlot = -1;
};
