#include "DataLocations.h"

DataLocations DataLocations::single(const QString &resourceFolder)
{
    DataLocations locations;
    locations.shippedFolder = resourceFolder;
    locations.userFolder = resourceFolder;
    return locations;
}

DataLocations DataLocations::forExecutable(const QString &exeFolder)
{
    // The installed layout (shipped data under the install prefix, choices per user) is
    // decided here once it exists; until then the data lies beside the executable.
    return single(exeFolder + QStringLiteral("/ResourceFiles"));
}
