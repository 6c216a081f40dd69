#include "DataLocations.h"

#include "DataPaths.h"
#include "InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

DataLocations DataLocations::single(const QString &resourceFolder)
{
    DataLocations locations;
    locations.shippedFolder = resourceFolder;
    locations.userFolder = resourceFolder;
    return locations;
}

bool holdsShippedFiles(const QString &folder)
{
    return QFileInfo(DataPaths::inDataFolder(folder, DataPaths::RecordingsFolder)).isDir()
           || QFileInfo(DataPaths::inDataFolder(folder, DataPaths::WordFamiliesFile)).isFile();
}

DataLocations DataLocations::forExecutable(const QString &exeFolder)
{
    return forExecutable(exeFolder, modulesFor(exeFolder));
}

DataLocations DataLocations::forExecutable(const QString &exeFolder, const QString &moduleFolder)
{
    DataLocations locations = forShippedData(exeFolder);
    locations.moduleFolder = moduleFolder;
    return locations;
}

QString DataLocations::modulesFor(const QString &exeFolder)
{
    const QString beside = exeFolder + QLatin1Char('/') + QLatin1String(InstallLayout::ModulesFolderName);
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(exeFolder + QLatin1Char('/') + QLatin1String(InstallLayout::ModulesFromExecutable));
}

DataLocations DataLocations::forShippedData(const QString &exeFolder)
{
    // Where the shipped files are decides the layout; whether this user may write there
    // decides only where the user's changes go. A copy on a read-only share, or unpacked
    // by another user, still plays what it ships.
    const QString beside = exeFolder + QLatin1String(DataPaths::ResourceFolderName);
    const bool copy = holdsShippedFiles(beside);
    if (copy && isWritableFolder(beside)) {
        DataLocations locations = single(beside);
        locations.findSystemFolders();
        return locations;
    }

    DataLocations locations;
    locations.shippedFolder =
        copy ? beside
             : QDir::cleanPath(exeFolder + QLatin1Char('/') + QLatin1String(InstallLayout::ShippedDataFromExecutable));
    locations.userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // No home folder at all leaves no place for choices; the shipped defaults still play.
    locations.userFolderWritable = !locations.userFolder.isEmpty() && QDir().mkpath(locations.userFolder)
                                   && isWritableFolder(locations.userFolder);
    locations.findSystemFolders();
    return locations;
}

void DataLocations::findSystemFolders()
{
    const QString name = QLatin1String(InstallLayout::ApplicationName);
    const auto appFolders = [&](QStandardPaths::StandardLocation type) {
        // The first location is the user's own (XDG_DATA_HOME, XDG_CONFIG_HOME).
        const QString own = QStandardPaths::writableLocation(type);
        QStringList folders;
        for (const QString &base : QStandardPaths::standardLocations(type)) {
            const QString folder = QDir::cleanPath(base + QLatin1Char('/') + name);
            if (base != own && folder != QDir::cleanPath(userFolder) && !folders.contains(folder))
                folders.append(folder);
        }
        return folders;
    };
    systemFolders = appFolders(QStandardPaths::GenericDataLocation);
    defaultChoiceFolders = appFolders(QStandardPaths::GenericConfigLocation);
}

void DataLocations::setApplicationNames()
{
    // The user folder is <data home>/<organisation>/<application>; no organisation keeps
    // it one level deep, where a user looks for it.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QLatin1String(InstallLayout::ApplicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(InstallLayout::ApplicationVersion));
}

QString DataLocations::shipped(const char *fixedText) const
{
    return DataPaths::inDataFolder(shippedFolder, fixedText);
}

QString DataLocations::user(const char *fixedText) const
{
    return DataPaths::inDataFolder(userFolder, fixedText);
}

QString DataLocations::choices(const char *fixedText) const
{
    if (!userFolder.isEmpty()) {
        const QString own = user(fixedText);
        if (QFileInfo::exists(own))
            return own;
    }
    for (const QString &folder : defaultChoiceFolders) {
        const QString administrators = DataPaths::inDataFolder(folder, fixedText);
        if (QFileInfo(administrators).isFile())
            return administrators;
    }
    return shipped(fixedText);
}

QStringList DataLocations::recordingRoots() const
{
    QStringList roots{DataPaths::recordingsRoot(shippedFolder)};
    for (const QString &folder : systemFolders)
        roots.append(DataPaths::recordingsRoot(folder));
    if (isSplit() && !userFolder.isEmpty())
        roots.append(DataPaths::recordingsRoot(userFolder));
    return roots;
}

bool isWritableFolder(const QString &path)
{
    // The permission bits alone do not tell: a read-only mount, or access granted through
    // an access list, decide too; access() asks the kernel for this very user.
    const QFileInfo info(path);
    return info.isDir() && info.isWritable() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}
