#pragma once

#include "DataLocations.h"
#include "FamilyArchive.h"
#include "FamilyWriter.h"

#include <QString>

#include <optional>

// Passing a word family on as one file and taking one in: export reads a listed family
// from its folder (recordings and respellings) into a family file; import adds the family
// a file holds to the user folder, as adding a family does (a staging folder moved into
// place), under a free name.
namespace FamilySharing {

// A listed family as it would be shared, or why it cannot be.
std::optional<FamilyArchive::Family> loadFamily(const DataLocations &locations, const QString &name, QString *problem);

// Writes the family file for the listed family name at path, atomically. When path is
// a folder, the file is "<name>.zorbelfamily" in it; path is set to the file written.
FamilyChange exportFamily(const DataLocations &locations, const QString &name, QString *path);

// name when no family or recordings folder takes it (in any case), otherwise the first
// free "name (2)", "name (3)", ... shortened to fit the longest name allowed.
QString freeName(const DataLocations &locations, const QString &name);

// Adds the family under freeName() of its name; importedName is set to the name it got.
// On failure nothing is left in the user folder. forEveryone makes the family readable by
// every user whatever the umask, as one added to a system folder must be.
FamilyChange importFamily(const DataLocations &locations, const FamilyArchive::Family &family, QString *importedName,
                          bool forEveryone = false);

// The locations whose user folder is the first system folder (DataLocations), where an
// administrator adds a family for every user; not writable when there is none or it
// cannot be made.
DataLocations systemTarget(const DataLocations &locations);

} // namespace FamilySharing
