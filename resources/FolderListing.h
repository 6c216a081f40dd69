#pragma once

#include <QString>
#include <QStringList>

// Lists the recordings of one word folder: its own ordinary files (no folders, no hidden
// files, nothing from sub-folders) whose names match a wildcard pattern, letter case
// ignored, sorted by name so that the word pool comes out the same on every machine.
namespace FolderListing {

// The pattern for an extension: "*.*" for an empty extension, the extension unchanged when
// it already begins with "*.", and "*." followed by it otherwise ("mp3" gives "*.mp3").
QString patternFor(const QString &extension);

// The bare file names, or none when the folder does not exist or cannot be read.
QStringList matchingFiles(const QString &folder, const QString &pattern);

} // namespace FolderListing
