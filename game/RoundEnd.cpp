/*
 * Counts round-end ticks; the first tick resets the count and ends the wait.
 */
#include "RoundEnd.h"

namespace RoundEnd {

bool tick(int &TimeLBL)
{
    ++TimeLBL;
    if (TimeLBL != 1)
        return false;
    TimeLBL = 0;
    return true;
}

} // namespace RoundEnd
