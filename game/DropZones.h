#pragma once

#include "game/ZorbelFields.h"

#include <QList>

// Hit-testing while a letter tile is dragged over the word slots. All arithmetic is in
// single precision, like the positions it works on, so a point exactly on an edge is
// decided the same way every time.
namespace DropZones {

struct SlotPlace
{
    float left = 0;
    float top = 0;
};

// Where a tile goes on one move, and the point that is tested against the slots.
struct TileMove
{
    float left = 0;
    float top = 0;
    float px = 0;
    float py = 0;
};

// Moves the tile so that its grab point follows the pointer (X, Y relative to the tile's
// place before the move); the test point is the new place plus X, Y.
TileMove moveTile(float left, float top, float X, float Y, const ZorbelFields &fields);

// Whether the slot's drop zone holds the point; every edge is outside the zone.
bool contains(const SlotPlace &slot, const ZorbelFields &fields, float px, float py);

// Tests every slot in order: each slot that holds the point is highlighted and becomes
// SelectedSlot, so overlapping zones end on the highest index; when none holds it,
// SelectedSlot keeps the last slot entered. Returns the highlight of every slot.
QList<bool> select(const QList<SlotPlace> &places, ZorbelFields &fields, float px, float py);

} // namespace DropZones
