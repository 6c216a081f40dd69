/*
 * Loads the Progress page's factory by name from its module and calls it to make the page. When
 * the folder is not known or the module fails to load, it returns a label instead, with the
 * loader's reason filled in. The window therefore always gets a page to add.
 */
#include "ProgressModule.h"

#include "LibraryLoader.h"

#include <QLabel>

namespace ProgressModule {

QWidget *createPage(const QString &moduleFolder, const QString &recordFolder, std::function<QString()> gameNotice,
                    QWidget *parent)
{
    QString problem;
    if (moduleFolder.isEmpty()) {
        problem = QStringLiteral("the game was started without its modules' folder");
    } else if (const auto factory =
                   LibraryLoader::moduleEntry<Factory>(moduleFolder, FileName, FactoryName, &problem)) {
        // Loaded once and kept: the page's code runs until the program ends.
        return factory(recordFolder, gameNotice, parent);
    }
    // Plain text, so the loader's message is shown exactly as it is and never read as markup.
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
