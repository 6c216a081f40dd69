#pragma once

#include <QString>
#include <QStringList>

// Builds a large recording library for the benchmarks: an application folder whose
// ResourceFiles/MP3Files holds `folders` family folders of `perFolder` small files each,
// a WordFamilies.txt and a SavedData.txt naming every family, and the five grades on.
struct GeneratedLibrary
{
    QString appFolder;
    QStringList families;
    QStringList lastFolderFiles;
};

GeneratedLibrary generateLibrary(const QString &appFolder, int folders, int perFolder);
