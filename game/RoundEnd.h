#pragma once

// The round-end timer's count of ticks since the word was completed.
namespace RoundEnd {

// One tick: the count goes up by one; when it reaches 1 it goes back to 0 and the wait is
// over. Returns whether the timer stops and the win follows.
bool tick(int &TimeLBL);

} // namespace RoundEnd
