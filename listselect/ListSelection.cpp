#include "ListSelection.h"

#include "DataPaths.h"
#include "FolderListing.h"
#include "TextFile.h"
#include "WordFamilyList.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString On = QStringLiteral("ON");
const QString Off = QStringLiteral("OFF");

} // namespace

ListSelection::ListSelection(DataLocations locations)
    : DolchLBL{
        QStringLiteral("Pre - K Dolch"),
        QStringLiteral("Kindergarten Dolch"),
        QStringLiteral("Grade 1 Dolch"),
        QStringLiteral("Grade 2 Dolch"),
        QStringLiteral("Grade 3 Dolch"),
    }
    , m_locations(std::move(locations))
{
}

bool ListSelection::writeChoiceFile(const char *fixedText, const QStringList &lines,
                                    bool (*write)(const QString &, const QStringList &)) const
{
    // A user folder that could not be made takes no files; the choices hold for this run.
    return m_locations.userFolderWritable && write(m_locations.user(fixedText), lines);
}

ListSelection::GradeState ListSelection::gradeState(int grade) const
{
    const QString &caption = DolchLBL[grade];
    if (caption == On)
        return GradeState::On;
    if (caption == Off)
        return GradeState::Off;
    return GradeState::Unset;
}

void ListSelection::loadStep(const std::function<void()> &betweenSteps)
{
    LOADWordFamilies();
    LoadPREVIOUSPicks();
    LoadDolchLists();
    if (betweenSteps)
        betweenSteps();
    // The grades listed while the states were shown are discarded here, so that every
    // grade folder is listed once, after the families.
    MasterList.clear();
    TotalFileNamesList.clear();
    CMDGetPathWay_Click();
    CMDAddDolch_Click();
}

void ListSelection::LOADWordFamilies()
{
    UsingList.clear();
    // A missing or unreadable family file offers no families; one that is there but
    // cannot be read is remembered, so that the screen can say so.
    WordFamilyReading reading = readWordFamilyList(m_locations);
    for (const WordFamily &family : std::as_const(reading.families))
        UsingList.append({family.name, false, family.folder, family.usersOwn});
    m_unreadableLists = std::move(reading.unreadable);
}

void ListSelection::LoadPREVIOUSPicks()
{
    for (FamilyEntry &entry : UsingList)
        entry.selected = false;
    const QStringList lines =
        m_unsavedPicks ? *m_unsavedPicks
                       : TextFile::readLines(m_locations.choices(DataPaths::SavedDataFile)).value_or(QStringList());
    // Every entry equal to a saved line is chosen, however many there are; a set keeps
    // this fast for long lists.
    const QSet<QString> saved(lines.begin(), lines.end());
    for (FamilyEntry &entry : UsingList) {
        if (saved.contains(entry.text))
            entry.selected = true;
    }
}

void ListSelection::CMDGetPathWay_Click()
{
    for (const FamilyEntry &entry : std::as_const(UsingList)) {
        if (!entry.selected)
            continue;
        MasterList.append(entry.folder);
        // A family is one folder directly under the recordings folder: a name that would
        // lead anywhere else ("..", "a/b") lists nothing.
        if (isPlainFamilyName(entry.text))
            ADDFolderFiles(entry.folder, QStringLiteral("mp3"));
    }
}

void ListSelection::CMDAddDolch_Click()
{
    for (int grade = 0; grade < GradeCount; ++grade) {
        if (DolchLBL[grade] != On)
            continue;
        const QString folder = DataPaths::dolchFolderIn(m_locations.shippedFolder, grade);
        MasterList.append(folder);
        ADDFolderFiles(folder, QStringLiteral("mp3"));
    }
}

void ListSelection::ADDFolderFiles(QString path, QString extension)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // A folder that does not exist lists nothing; its path stays recorded. A folder that
    // has not changed since the last rebuild gives the names it gave then.
    TotalFileNamesList += m_listings.matchingFiles(path, FolderListing::patternFor(extension));
}

void ListSelection::LoadDolchLists()
{
    // A missing or unreadable state file counts as every grade off. One that is there but
    // cannot be read is not written over until the adult switches a grade. The user's copy
    // is read once there is one; before, the shipped defaults.
    const QString file = m_locations.choices(DataPaths::DolchListsFile);
    const std::optional<QStringList> values = TextFile::readValues(file, GradeCount);
    m_keepUnreadableDolchFile = !values && QFileInfo::exists(file);
    if (!values) {
        DolchLBL.fill(Off);
    } else {
        // Only five grades exist; further values are dropped and the next save writes
        // five lines.
        for (int grade = 0; grade < GradeCount && grade < values->size(); ++grade)
            DolchLBL[grade] = values->at(grade);
    }
    ShowCorrectDOLCHIMAGES();
}

void ListSelection::ShowCorrectDOLCHIMAGES()
{
    CMDAddDolch_Click();
    for (int grade = 0; grade < GradeCount; ++grade) {
        const GradeState state = gradeState(grade);
        CheckedTileVisible[grade] = state == GradeState::On;
        UncheckTileVisible[grade] = state == GradeState::Off;
    }
    SaveDOLCHLISTS();
}

void ListSelection::SaveDOLCHLISTS()
{
    if (m_keepUnreadableDolchFile)
        return;
    // Written as values, the way they are read, so that a caption holding a comma or a
    // leading quote comes back as one caption.
    m_lastSaveSucceeded = writeChoiceFile(DataPaths::DolchListsFile, QStringList(DolchLBL.begin(), DolchLBL.end()),
                                          TextFile::writeValues);
}

void ListSelection::gradeTileClicked(int grade, bool checked)
{
    if (grade < 0 || grade >= GradeCount)
        return;
    DolchLBL[grade] = checked ? Off : On;
    m_keepUnreadableDolchFile = false;
    MasterList.clear();
    TotalFileNamesList.clear();
    LoadPREVIOUSPicks();
    CMDGetPathWay_Click();
    ShowCorrectDOLCHIMAGES();
}

void ListSelection::saveChoices()
{
    writeChoices();
    rebuildPool();
}

void ListSelection::writeChoices()
{
    QStringList chosen;
    for (const FamilyEntry &entry : std::as_const(UsingList)) {
        if (entry.selected)
            chosen.append(entry.text);
    }
    m_lastSaveSucceeded = writeChoiceFile(DataPaths::SavedDataFile, chosen, TextFile::writeLines);
    m_saveNotice = m_lastSaveSucceeded ? SaveNotice::Saved : SaveNotice::NotSaved;
    if (m_lastSaveSucceeded)
        m_unsavedPicks.reset();
    else
        m_unsavedPicks = chosen;
}

void ListSelection::rebuildPool()
{
    MasterList.clear();
    TotalFileNamesList.clear();
    LoadPREVIOUSPicks();
    CMDGetPathWay_Click();
    CMDAddDolch_Click();
}

void ListSelection::refreshFamilies(const QString &select)
{
    QSet<QString> listed;
    QSet<QString> picked;
    for (const FamilyEntry &entry : std::as_const(UsingList)) {
        listed.insert(entry.text);
        if (entry.selected)
            picked.insert(entry.text);
    }
    LOADWordFamilies();
    // The pool holds the saved choices only, as it does after a save or a grade click.
    rebuildPool();
    for (FamilyEntry &entry : UsingList) {
        if (listed.contains(entry.text))
            entry.selected = picked.contains(entry.text);
        if (!select.isEmpty() && entry.text == select)
            entry.selected = true;
    }
}
