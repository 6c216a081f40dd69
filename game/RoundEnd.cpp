#include "game/RoundEnd.h"

namespace RoundEnd {

bool tick(QString &TimeLBL)
{
    // A caption that is no number counts as 0, as the text's numeric value.
    TimeLBL = QString::number(TimeLBL.toInt() + 1);
    if (TimeLBL != QLatin1String("1"))
        return false;
    TimeLBL = QStringLiteral("0");
    return true;
}

} // namespace RoundEnd
