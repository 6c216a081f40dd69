#pragma once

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

// The drop zone of every slot, as offsets from the slot's top-left corner (SlotHitLeft,
// SlotHitTop, SlotHitRight, SlotHitBottom).
struct HitZone
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Where a tile goes on one move, and the point that is tested against the slots.
struct TileMove
{
    float left = 0;
    float top = 0;
    float px = 0;
    float py = 0;
};

// Moves the tile so that its grab point (grabX, grabY) follows the pointer (X, Y relative
// to the tile's place before the move); the test point is the new place plus X, Y.
TileMove moveTile(float left, float top, float X, float Y, float grabX, float grabY);

// Whether the slot's drop zone holds the point; every edge is outside the zone.
bool contains(const SlotPlace &slot, const HitZone &zone, float px, float py);

// The outcome of testing every slot in order: which slots hold the point (they are
// highlighted), and the last of them, which becomes the selected slot, so overlapping
// zones end on the highest index. -1 when no slot holds the point: the selected slot then
// stays the last one entered.
struct Selection
{
    QList<bool> highlighted;
    int lastInside = -1;
};

Selection select(const QList<SlotPlace> &places, const HitZone &zone, float px, float py);

} // namespace DropZones
