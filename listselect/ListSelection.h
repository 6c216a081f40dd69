#pragma once

#include "DataLocations.h"
#include "FolderListing.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The state and procedures behind the list-selection screen: the family list, the five
// Dolch grade states and the word pool built from them. The screen widget only draws
// this state and forwards clicks; everything here runs without a window.
class ListSelection
{
public:
    static constexpr int GradeCount = 5;

    struct FamilyEntry
    {
        QString text;
        bool selected = false;
        // The family's recording folder, ending in "/".
        QString folder;
        // A family of the user's own rather than one that ships with the game.
        bool usersOwn = false;
    };

    enum class GradeState { Unset, On, Off };

    // The panel a save of the choices brings up: none, the confirmation, or the notice
    // that the choices could not be written and hold only until the game is closed.
    enum class SaveNotice { None, Saved, NotSaved };

    explicit ListSelection(DataLocations locations);

    // The family list: one entry per non-empty line of the shipped WordFamilies.txt, then
    // the user's own families (readWordFamilies); any number chosen.
    QList<FamilyEntry> UsingList;
    // One entry per folder listed into the pool, its full path ending in "/".
    QStringList MasterList;
    // The word pool: bare recording file names in pool order, duplicates kept.
    QStringList TotalFileNamesList;
    // The grade states, held as texts: "ON", "OFF" or anything else (unset).
    std::array<QString, GradeCount> DolchLBL;
    // Visibility of each grade's two tiles: the ticked one while on, the plain one while off.
    std::array<bool, GradeCount> CheckedTileVisible{};
    std::array<bool, GradeCount> UncheckTileVisible{};

    GradeState gradeState(int grade) const;

    // The load step's data work, in its fixed order; betweenSteps runs after the grade
    // states are read and before the pool is listed (the screen closes the game there).
    void loadStep(const std::function<void()> &betweenSteps = {});

    void LOADWordFamilies();
    void LoadPREVIOUSPicks();
    void CMDGetPathWay_Click();
    void CMDAddDolch_Click();
    void ADDFolderFiles(QString path, QString extension);

    void LoadDolchLists();
    void ShowCorrectDOLCHIMAGES();
    void SaveDOLCHLISTS();

    // A click on a grade's ticked tile (checked = true) or plain tile: sets the grade off
    // or on and rebuilds the pool.
    void gradeTileClicked(int grade, bool checked);

    // Writes the chosen families to SavedData.txt in list order; saveChoices() then
    // rebuilds the pool from them, as the screen's save button does.
    void writeChoices();
    void saveChoices();

    // Empties the pool, restores the saved family choices and lists families and grades.
    void rebuildPool();

    // Reads the family list again after a change from elsewhere (another process added or
    // removed a family, a family folder changed) and rebuilds the pool from the saved
    // choices. The adult's unsaved picks stay as they were for every family still listed;
    // a family listed anew starts as saved. select, when listed, is picked as a click
    // would pick it (not saved).
    void refreshFamilies(const QString &select = {});

    // The family list files that are there but could not be read at the last reading,
    // each with its path and why ("is a folder"); empty when every list was read.
    const QList<QPair<QString, QString>> &unreadableFamilyLists() const { return m_unreadableLists; }

    // How many folders the pool building has read so far rather than reused (for tests).
    int folderReads() const { return m_listings.readCount(); }

    // False after a save of SavedData.txt or DolchLists.txt that could not be written.
    bool lastSaveSucceeded() const { return m_lastSaveSucceeded; }

    // Set by every save of the choices from its outcome; the panel's OK clears it.
    SaveNotice saveNotice() const { return m_saveNotice; }
    void OkButton_Click() { m_saveNotice = SaveNotice::None; }

private:
    // Writes one of the adult's choice files: only the user's copy, never a shipped one.
    // write is the way the file is read back: as lines or as comma-separated values.
    bool writeChoiceFile(const char *fixedText, const QStringList &lines,
                         bool (*write)(const QString &, const QStringList &)) const;

    DataLocations m_locations;
    QList<QPair<QString, QString>> m_unreadableLists;
    // The family choices written by a save that could not reach the disk; they hold for
    // the rest of the run in place of the file's older content.
    std::optional<QStringList> m_unsavedPicks;
    bool m_lastSaveSucceeded = true;
    SaveNotice m_saveNotice = SaveNotice::None;
    bool m_keepUnreadableDolchFile = false;
    // The folders' listings, read again only when a folder changed.
    FolderListing::Cache m_listings;
};
