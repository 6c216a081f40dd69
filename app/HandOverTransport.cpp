#include "HandOverTransport.h"

#include "LibraryLoader.h"

std::unique_ptr<HandOverTransport> HandOverTransport::load(const QString &moduleFolder, QString *problem)
{
    // Kept loaded: the transport's code runs until the program ends.
    if (const auto factory = LibraryLoader::moduleEntry<Factory>(moduleFolder, ModuleFileName, FactoryName, problem))
        return std::unique_ptr<HandOverTransport>(factory());
    return nullptr;
}
