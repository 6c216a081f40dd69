// The entry point of the Progress page's module (see ProgressModule.h).

#include "ProgressModule.h"
#include "ProgressPage.h"

extern "C" Q_DECL_EXPORT QWidget *zorbelCreateProgressPage(const QString &recordFolder,
                                                           const std::function<QString()> &gameNotice, QWidget *parent)
{
    return new ProgressPage(recordFolder, gameNotice, {}, parent);
}

// The entry point has the type the game calls it through.
static_assert(std::is_same_v<decltype(&zorbelCreateProgressPage), ProgressModule::Factory>);
