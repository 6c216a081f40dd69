#include "LibraryLoader.h"

#include <QDir>
#include <QLibrary>

#include <dlfcn.h>

namespace LibraryLoader {

SystemLibrary::SystemLibrary(const char *runTimeName)
    : m_handle(::dlopen(runTimeName, RTLD_NOW | RTLD_LOCAL))
    , m_hasAll(m_handle != nullptr)
{
}

void *SystemLibrary::address(const char *name) const
{
    // dlsym with no handle would search the program and everything it has loaded, which
    // may well hold a function of that name: a library that did not load has none.
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

QFunctionPointer moduleEntry(const QString &folder, const char *fileName, const char *entryName, QString *problem)
{
    // No folder would make the path relative, to whatever folder the game was started
    // from, where a file of that name may be anything.
    if (folder.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("no module folder");
        return nullptr;
    }
    QLibrary module(QDir(folder).filePath(QLatin1String(fileName)));
    if (const QFunctionPointer entry = module.resolve(entryName))
        return entry;
    if (problem) {
        // Qt has no words of its own for an entry point that is not there.
        *problem = module.isLoaded()
                       ? QStringLiteral("%1 has no entry point %2").arg(module.fileName(), QLatin1String(entryName))
                       : module.errorString();
    }
    return nullptr;
}

} // namespace LibraryLoader
