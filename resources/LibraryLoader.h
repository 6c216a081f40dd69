#pragma once

#include <QString>
#include <QtGlobal>

// Loading a library when it is first needed rather than when the program starts, for the
// parts of the game whose libraries would otherwise be loaded and relocated before the
// first window shows. What is loaded stays loaded until the program ends: its code may run,
// on other threads too, for as long as the program does, so nothing is ever unloaded.
namespace LibraryLoader {

// A library of the system by its run-time name ("libzip.so.4"), found where the dynamic
// linker finds the program's own, opened with dlopen rather than through Qt: every symbol
// bound at once, so that a broken library fails here and not in the middle of a call, and
// none of them offered to libraries loaded later. Its functions are then looked up one by
// one; a missing library finds none.
class SystemLibrary
{
public:
    explicit SystemLibrary(const char *runTimeName);

    // Sets function to the library's function called name, or to null when there is none.
    template<typename Function>
    void resolve(Function &function, const char *name)
    {
        function = reinterpret_cast<Function>(address(name));
        m_hasAll = m_hasAll && function;
    }

    // True when the library loaded and every function resolved so far was found.
    bool hasAll() const { return m_hasAll; }

private:
    void *address(const char *name) const;

    void *m_handle = nullptr;
    bool m_hasAll = false;
};

// The entry point entryName of the game's module fileName (without the platform's suffix)
// in folder, loaded through Qt; null when folder is empty, or the module is missing, does
// not load or lacks the entry point, and then why in problem (Qt's words).
QFunctionPointer moduleEntry(const QString &folder, const char *fileName, const char *entryName,
                             QString *problem = nullptr);

template<typename Entry>
Entry moduleEntry(const QString &folder, const char *fileName, const char *entryName, QString *problem = nullptr)
{
    return reinterpret_cast<Entry>(moduleEntry(folder, fileName, entryName, problem));
}

} // namespace LibraryLoader
