#pragma once

#include "DataLocations.h"

#include <QString>

#include <functional>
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
namespace FamilyFiles {

// How long a change of the families waits for another one to finish before it gives up
// and says the families are busy. A change holds the lock for milliseconds; a few seconds
// cover a slow disk.
inline constexpr int LockWaitMs = 4000;

// The lock that every read-modify-write of the user's "WordFamilies.txt" (and the folder
// moves that go with it) holds, so that two commands at once cannot lose a family.
QString lockFile(const DataLocations &locations);

} // namespace FamilyFiles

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
    // On failure everything is as it was before, byte for byte. The whole change runs
    // under FamilyFiles::lockFile; a family of the same name (in any case) added by
    // another process meanwhile is refused.
    FamilyChange commit(const QString &name, int lockWaitMs = FamilyFiles::LockWaitMs);

    // Puts the staged folder in the place of oldName, a family the user added, under
    // newName (the same name, or a new one that no family or folder takes). Under the same
    // name the two folders are exchanged in one step. Under a new name the folder, the
    // family's line in "WordFamilies.txt" and its line in "SavedData.txt" change together:
    // on failure everything is as it was before, and a run killed midway leaves the old
    // family or the new one, which the next change settles (finishInterruptedChanges).
    // The old recordings go with the staging.
    FamilyChange commitReplacing(const QString &oldName, const QString &newName,
                                 int lockWaitMs = FamilyFiles::LockWaitMs);

    // Runs hold once the family list has been read and just before the folder moves: a
    // test holds the change there to run another one meanwhile.
    void holdBeforeMove(std::function<void()> hold) { m_holdBeforeMove = std::move(hold); }

private:
    DataLocations m_locations;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
    std::function<void()> m_holdBeforeMove;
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

// Finishes the changes of families that a killed process left half done: a family folder
// it had marked is kept when the list names it and removed otherwise, and a family it left
// in its staging folder is put back in place. Every change under the lock does this first;
// a command that checks a new name calls it before, so that a name a killed add left
// behind is free again. Does nothing while another change runs (after clearing a lock that
// a killed change left, which takes up to two seconds).
void finishInterruptedChanges(const DataLocations &locations);

// Removes a family the user added: its folder, its lines in "WordFamilies.txt" and in
// "SavedData.txt", under lockFile. On failure everything is as it was before. A name
// typed in another normalisation form than the listed one finds it too.
FamilyChange removeFamily(const DataLocations &locations, const QString &name, int lockWaitMs = LockWaitMs);

} // namespace FamilyFiles
