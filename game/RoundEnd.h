#pragma once

#include <QString>

// The round-end timer's count: TimeLBL holds the ticks as decimal text.
namespace RoundEnd {

// One tick: TimeLBL counts up by one; when it reaches "1" it goes back to "0" and the
// wait is over. Returns whether the timer stops and the win follows.
bool tick(QString &TimeLBL);

} // namespace RoundEnd
