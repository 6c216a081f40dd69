#include "game/DropZones.h"

namespace DropZones {

TileMove moveTile(float left, float top, float X, float Y, const ZorbelFields &fields)
{
    TileMove move;
    move.left = left + X - fields.GrabX;
    move.top = top + Y - fields.GrabY;
    move.px = move.left + X;
    move.py = move.top + Y;
    return move;
}

bool contains(const SlotPlace &slot, const ZorbelFields &fields, float px, float py)
{
    // Each sum is stored in a float before comparing, so no wider intermediate decides.
    const float zoneLeft = slot.left + fields.SlotHitLeft;
    const float zoneRight = slot.left + fields.SlotHitRight;
    const float zoneTop = slot.top + fields.SlotHitTop;
    const float zoneBottom = slot.top + fields.SlotHitBottom;
    return zoneLeft < px && zoneRight > px && zoneTop < py && zoneBottom > py;
}

QList<bool> select(const QList<SlotPlace> &places, ZorbelFields &fields, float px, float py)
{
    QList<bool> highlighted;
    highlighted.reserve(places.size());
    for (int i = 0; i < places.size(); ++i) {
        const bool inside = contains(places.at(i), fields, px, py);
        if (inside)
            fields.SelectedSlot = i;
        highlighted.append(inside);
    }
    return highlighted;
}

} // namespace DropZones
