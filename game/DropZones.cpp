/*
 * moveTile gives a tile's new place and the point to test, contains tests that point against one
 * slot's zone, and select runs contains over every slot in order.
 */
#include "DropZones.h"

namespace DropZones {

TileMove moveTile(float left, float top, float X, float Y, float grabX, float grabY)
{
    TileMove move;
    move.left = left + X - grabX;
    move.top = top + Y - grabY;
    // Tile at left 100, grab X 10, pointer X 30: left becomes 120 and px becomes 150.
    move.px = move.left + X;
    move.py = move.top + Y;
    return move;
}

bool contains(const SlotPlace &slot, const HitZone &zone, float px, float py)
{
    // Each sum is stored in a float before comparing, so no wider intermediate decides.
    const float zoneLeft = slot.left + zone.left;
    const float zoneRight = slot.left + zone.right;
    const float zoneTop = slot.top + zone.top;
    const float zoneBottom = slot.top + zone.bottom;
    // Strict comparisons put a point exactly on any edge outside.
    return zoneLeft < px && zoneRight > px && zoneTop < py && zoneBottom > py;
}

Selection select(const QList<SlotPlace> &places, const HitZone &zone, float px, float py)
{
    Selection selection;
    selection.highlighted.reserve(places.size());
    for (int i = 0; i < places.size(); ++i) {
        const bool inside = contains(places.at(i), zone, px, py);
        // A later slot overwrites an earlier one, so where zones overlap the highest index wins.
        if (inside)
            selection.lastInside = i;
        selection.highlighted.append(inside);
    }
    return selection;
}

} // namespace DropZones
