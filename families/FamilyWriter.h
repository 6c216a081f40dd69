#pragma once

#include "DataLocations.h"

#include <QString>

#include <memory>

class QTemporaryDir;

// What writing or removing a family came to. The status numbers are the terminal
// commands' exit statuses.
struct FamilyChange
{
    enum class Status {
        Done = 0,
        BadInput = 1,
        NoVoice = 2,
        WriteFailed = 3,
    };

    Status status = Status::Done;
    QString message;

    bool ok() const { return status == Status::Done; }
    static FamilyChange failed(Status status, const QString &message) { return {status, message}; }
};

// A new family's recordings while they are made: a hidden temporary folder in the user
// folder, beside "MP3Files/" and on the same file system, so that the finished family
// moves into place with one rename. Until commit() the game sees nothing of it, and a
// cancel, a failed voice or a full disk leaves nothing behind but this folder, which goes
// when the staging is destroyed.
class FamilyStaging
{
public:
    explicit FamilyStaging(const DataLocations &locations);
    ~FamilyStaging();

    FamilyStaging(const FamilyStaging &) = delete;
    FamilyStaging &operator=(const FamilyStaging &) = delete;

    bool isValid() const;
    // Where the recordings go; empty when the staging folder could not be made.
    QString folder() const;
    // Which folder could not be written when isValid() is false.
    QString errorMessage() const { return m_error; }

    // Renames the folder to "MP3Files/<name>/" and adds the name as the last line of
    // "WordFamilies.txt", rewritten atomically (CR LF line ends), both in the user folder.
    // On failure everything is as it was before, byte for byte.
    FamilyChange commit(const QString &name);

private:
    DataLocations m_locations;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
};

namespace FamilyFiles {

// The recordings folder of a family, in the user folder.
QString userFamilyFolder(const DataLocations &locations, const QString &name);

// The names of the folders under "MP3Files/" in the shipped and the user folder (the
// Dolch lists and every family), which a new family must not take.
QStringList recordingFolders(const DataLocations &locations);

// True when name is a family the user added: a line of the user's "WordFamilies.txt"
// with its folder in the user's "MP3Files/", listed as the user's own, and not one of the
// families the game ships with. Only these may be removed or changed, in every layout:
// where the game runs from a build folder the shipped families share the user's list.
bool isUsersFamily(const DataLocations &locations, const QString &name);

// Removes a family the user added: its folder, its lines in "WordFamilies.txt" and in
// "SavedData.txt". On failure everything is as it was before.
FamilyChange removeFamily(const DataLocations &locations, const QString &name);

} // namespace FamilyFiles
