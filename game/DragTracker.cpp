/*
 * Tracks one tile drag across three calls that share the held tile, its moved place and the
 * selected slot. Mouse down records the tile's home and grab point. Each move shifts the held tile
 * and tests the slots through DropZones. Mouse up sends the tile home and hands its letter to the
 * round for the last slot entered.
 */
#include "DragTracker.h"

#include "AnswerCheck.h"

using namespace ZorbelLayout;

// The zone is the slot inset by SlotHitMarginPixels on each side, converted per axis; right and
// bottom are offsets from the corner, so they are the size less the margin.
DragTracker::DragTracker(ZorbelRound &round)
    : m_round(round)
    , m_hitZone{Twips::fromPixelsX(SlotHitMarginPixels), Twips::fromPixelsY(SlotHitMarginPixels),
                Slot0.width - Twips::fromPixelsX(SlotHitMarginPixels),
                Slot0.height - Twips::fromPixelsY(SlotHitMarginPixels)}
{
}

TwipsRect DragTracker::tilePlace(int Index) const
{
    // Only the held tile can stand away from its home.
    return Index == m_held ? m_heldPlace : ZorbelRound::tilePlace(Index);
}

void DragTracker::imgLetter_MouseDown(int Index, float X, float Y)
{
    if (Index < 0 || Index >= ZorbelRound::TileCount)
        return;
    m_held = Index;
    m_heldPlace = ZorbelRound::tilePlace(Index);
    TileStartLeft = m_heldPlace.left;
    TileStartTop = m_heldPlace.top;
    GrabX = X;
    GrabY = Y;
}

std::optional<QList<bool>> DragTracker::imgLetter_MouseMove(int Index, float X, float Y)
{
    // A move of another tile, or with none held, returns nothing, so the lit slots stay as they
    // were.
    if (m_held < 0 || Index != m_held)
        return std::nullopt;
    const DropZones::TileMove move = DropZones::moveTile(m_heldPlace.left, m_heldPlace.top, X, Y, GrabX, GrabY);
    m_heldPlace.left = move.left;
    m_heldPlace.top = move.top;

    QList<DropZones::SlotPlace> places;
    places.reserve(m_round.slotCount());
    // Slot places are read from the round again on every move.
    for (int i = 0; i < m_round.slotCount(); ++i)
        places.append({m_round.slotPlace(i).left, m_round.slotPlace(i).top});
    const DropZones::Selection selection = DropZones::select(places, m_hitZone, move.px, move.py);
    // Leaving every zone keeps the last slot entered.
    if (selection.lastInside >= 0)
        m_selectedSlot = selection.lastInside;
    return selection.highlighted;
}

ZorbelRound::SlotChange DragTracker::imgLetter_MouseUp(int Index)
{
    // The tile goes home whether or not a letter gets placed.
    if (Index == m_held) {
        m_heldPlace.left = TileStartLeft;
        m_heldPlace.top = TileStartTop;
    }
    m_held = -1;
    const int slot = m_selectedSlot;
    m_selectedSlot = -1;
    // With no slot entered, or an Index out of range, the round is only told of the release.
    if (slot >= 0 && Index >= 0 && Index < ZorbelRound::TileCount)
        return m_round.placeLetter(slot, AnswerCheck::tileLetter(Index));
    return m_round.releaseWithoutPlacing();
}
