/*
 * Looks up fixed rows of slot and hint Lefts by slot count. Row n-1 of each table holds exactly n
 * Lefts.
 */
#include "PlacementTable.h"

namespace PlacementTable {

namespace {

const QList<int> SlotRows[MaxSlots] = {
    {5640},
    {4800, 6360},
    {3960, 5520, 7080},
    {3240, 4800, 6360, 7920},
    {2400, 3960, 5520, 7080, 8640},
    {1560, 3120, 4680, 6240, 7800, 9360},
    {840, 2400, 3960, 5520, 7080, 8640, 10200},
    {120, 1630, 3170, 4700, 6220, 7760, 9300, 10850},
};

const QList<int> HintRows[MaxSlots] = {
    {5640},
    {5160, 6240},
    {4680, 5760, 6840},
    {4200, 5280, 6360, 7440},
    {3480, 4560, 5640, 6720, 7800},
    {3000, 4080, 5160, 6240, 7320, 8400},
    {2400, 3480, 4560, 5640, 6720, 7800, 8880},
    {1920, 3000, 4080, 5160, 6240, 7320, 8400, 9480},
};

} // namespace

QList<int> slotLefts(int n)
{
    // n counts from 1, so n = 3 reads row 2, {3960, 5520, 7080}. Any n outside 1 to MaxSlots
    // returns an empty list and never indexes the tables.
    return n >= 1 && n <= MaxSlots ? SlotRows[n - 1] : QList<int>();
}

QList<int> hintLefts(int n)
{
    return n >= 1 && n <= MaxSlots ? HintRows[n - 1] : QList<int>();
}

} // namespace PlacementTable
