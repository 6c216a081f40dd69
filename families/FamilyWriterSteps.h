#pragma once

#include "DataLocations.h"
#include "FamilyWriter.h"

#include <QString>
#include <QStringList>

#include <optional>

class QLockFile;

// The steps that every change of the families is made of (FamilyWriter.cpp), shared by
// the changes kept in files of their own. Not for use outside families/.
namespace FamilyWriterSteps {

QString familyListFile(const DataLocations &locations);
QString savedChoicesFile(const DataLocations &locations);
// The lines of a file that is to be rewritten: none when it does not exist yet, nothing
// at all when it exists but cannot be read, as rewriting it would lose its content.
std::optional<QStringList> linesToRewrite(const QString &path);
bool restoreBytes(const QString &path, const QByteArray &bytes);
// The name pattern of a hidden staging folder of this process.
QString stagingPattern(const QString &kind);
// Why path could not be written, naming a full disk.
FamilyChange cannotWrite(const QString &path);
// Takes the families' lock, waiting up to waitMs; says why not otherwise.
std::optional<FamilyChange> lockFamilies(QLockFile &lock, const DataLocations &locations, int waitMs);
// The same name in any case and normalisation form.
bool sameName(const QString &a, const QString &b);
// Kept in a staging folder while it takes the place of a family's folder in two renames
// (where the file system cannot exchange them in one step): this process's id and, on a
// second line, the name of the family folder it replaces.
inline constexpr char ReplacesMarker[] = "/.replaces";

// Marks a family folder as being changed by this process (renamed from formerName, when
// given), and clears the mark.
bool markPending(const QString &folder, const QString &formerName = QString());
void clearPending(const QString &folder);
// Finishes what a killed change left; the families' lock must be held.
void finishInterruptedChangesLocked(const DataLocations &locations);

} // namespace FamilyWriterSteps
