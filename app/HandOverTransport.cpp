#include "HandOverTransport.h"

#include <QDir>
#include <QLibrary>

std::unique_ptr<HandOverTransport> HandOverTransport::load(const QString &moduleFolder, QString *problem)
{
    if (moduleFolder.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("no module folder");
        return nullptr;
    }
    // Kept loaded: the transport's code runs until the program ends.
    QLibrary module(QDir(moduleFolder).filePath(QLatin1String(ModuleFileName)));
    if (const auto factory = reinterpret_cast<Factory>(module.resolve(FactoryName)))
        return std::unique_ptr<HandOverTransport>(factory());
    if (problem)
        *problem = module.errorString();
    return nullptr;
}
