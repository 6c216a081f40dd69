#include "ProgressModule.h"

#include <QDir>
#include <QLabel>
#include <QLibrary>

namespace ProgressModule {

QWidget *createPage(const QString &moduleFolder, const QString &recordFolder, std::function<QString()> gameNotice,
                    QWidget *parent)
{
    QString problem;
    if (moduleFolder.isEmpty()) {
        problem = QStringLiteral("the game was started without its modules' folder");
    } else {
        // Loaded once and kept: the page's code runs until the program ends.
        QLibrary module(QDir(moduleFolder).filePath(QLatin1String(FileName)));
        if (const auto factory = reinterpret_cast<Factory>(module.resolve(FactoryName)))
            return factory(recordFolder, gameNotice, parent);
        problem = module.errorString();
    }
    auto *page = new QLabel(parent);
    page->setWordWrap(true);
    page->setAlignment(Qt::AlignCenter);
    page->setTextFormat(Qt::PlainText);
    page->setText(QStringLiteral("The Progress page cannot be shown: its part of the game did not load (%1). "
                                 "Installing the game again brings it back; the children's record is kept.")
                      .arg(problem));
    return page;
}

} // namespace ProgressModule
