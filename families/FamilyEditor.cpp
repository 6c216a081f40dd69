/*
 * Changes one of the adult's word families by building the whole new family in a staging folder
 * and then putting it in the family's place in one step. start checks the change (name, words,
 * respellings, recordings tried before, voice, a folder to write), copies the recordings that stay
 * into staging and records only the words that wordsToRecord picks; with none to record it commits
 * at once. recorderFinished turns the recorder's outcome into a result, and finishChange drops the
 * recorder and staging before emitting changeFinished. tryRespelling runs a second recorder into a
 * temporary folder of its own, so a try and a change never share a recorder or a folder.
 */
#include "FamilyEditor.h"

#include "DataPaths.h"
#include "FamilyInput.h"
#include "FamilyMaker.h"
#include "FamilyWriterSteps.h"
#include "Pronunciations.h"
#include "TextFile.h"
#include "WordFamilyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Accents are composed and case is ignored, so "Café" typed with a combining accent and "CAFÉ"
// typed with the composed letter count as the same name.
bool sameName(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C)
               .compare(b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive)
           == 0;
}

// Folder "/f" and word "cat" give "/f/cat.mp3".
QString recordingOf(const QString &folder, const QString &word)
{
    return folder + QLatin1Char('/') + word + QStringLiteral(".mp3");
}

FamilyChange badInput(const QString &message)
{
    return FamilyChange::failed(FamilyChange::Status::BadInput, message);
}

} // namespace

FamilyEditor::FamilyEditor(DataLocations locations, VoiceTools tools, QObject *parent)
    : QObject(parent)
    , m_locations(std::move(locations))
    , m_tools(std::move(tools))
{
}

FamilyEditor::~FamilyEditor()
{
    // The voice programs stop before the folders they write into go.
    m_recorder.reset();
    m_tryRecorder.reset();
}

QStringList FamilyEditor::ownFamilies(const DataLocations &locations)
{
    // A family that a killed change left half moved is whole again before it is listed.
    FamilyFiles::finishInterruptedChanges(locations);
    QStringList names;
    for (const WordFamily &family : readWordFamilies(locations)) {
        // When the locations are not split, every listed family is a candidate and isUsersFamily
        // alone decides; when split, only those marked usersOwn are.
        if (family.usersOwn || !locations.isSplit()) {
            // A name the list holds twice is kept once, at its first place.
            if (!names.contains(family.name) && FamilyFiles::isUsersFamily(locations, family.name))
                names.append(family.name);
        }
    }
    return names;
}

std::optional<FamilyContent> FamilyEditor::read(const DataLocations &locations, const QString &name, QString *problem)
{
    if (!FamilyFiles::isUsersFamily(locations, name)) {
        if (problem)
            *problem = QStringLiteral("\"%1\" is not a word family you added.").arg(name);
        return std::nullopt;
    }
    FamilyContent family;
    family.name = name;
    family.folder = FamilyFiles::userFamilyFolder(locations, name);
    // Words are the base names of the readable mp3 files, in name order: "cat.mp3" gives "cat".
    const QFileInfoList files =
        QDir(family.folder).entryInfoList({QStringLiteral("*.mp3")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files)
        family.words.append(file.completeBaseName());
    const std::optional<FamilyRespellings::Map> respellings = FamilyRespellings::read(family.folder);
    // A respellings file that cannot be read fails the whole read instead of giving the words
    // without their respellings.
    if (!respellings) {
        if (problem)
            *problem = QStringLiteral("Could not read %1").arg(family.folder);
        return std::nullopt;
    }
    family.respellings = *respellings;
    return family;
}

QStringList FamilyEditor::wordsToRecord(const FamilyContent &family, const Change &change)
{
    QStringList words;
    for (const QString &word : change.words) {
        if (change.madeRecordings.contains(word))
            continue;
        // value() gives an empty string for a word with no respelling, so adding, changing or
        // dropping a respelling all count. Example: family {cat, dog} with dog said as "dawg",
        // change {cat, dog, hen} with no respellings: dog and hen are recorded, cat is copied.
        if (!family.words.contains(word) || change.recordAgain.contains(word)
            || family.respellings.value(word) != change.respellings.value(word))
            words.append(word);
    }
    return words;
}

FamilyChange FamilyEditor::start(const Change &change)
{
    // isBusy is true while m_recorder exists, so only one change runs at a time.
    if (isBusy())
        return badInput(QStringLiteral("A change of this family is still being made."));
    // What a killed change left is finished first: a family it left half moved is whole
    // again, and a folder it left under a new name does not keep the name taken (after a
    // rename killed midway, the name the family had is such a folder).
    FamilyFiles::finishInterruptedChanges(m_locations);
    QString problem;
    // Read afresh, so the recordings copied below are the ones on disk now.
    const std::optional<FamilyContent> family = read(m_locations, change.name, &problem);
    if (!family)
        return badInput(problem);

    Change planned = change;
    // Only a name that differs is checked; an empty newName keeps the name as it is.
    planned.newName = change.newName.isEmpty() ? change.name : FamilyInput::normalisedName(change.newName);
    if (planned.newName != change.name) {
        // The family's own name and folder do not count as taken: a new case is allowed.
        QStringList taken = FamilyMaker::takenNames(m_locations);
        // Without this, renaming "cats" to "Cats" would clash with the family's own name.
        taken.removeIf([&change](const QString &name) { return sameName(name, change.name); });
        if (const QString nameProblem = FamilyInput::nameProblem(planned.newName, taken); !nameProblem.isEmpty())
            return badInput(nameProblem);
    }
    const QList<FamilyInput::WordVerdict> verdicts = FamilyInput::checkWords(change.words);
    if (const QString countProblem = FamilyInput::wordCountProblem(verdicts); !countProblem.isEmpty())
        return badInput(countProblem);
    // checkWords lowercases and marks duplicates and rejects, so any difference refuses the
    // change: ["Cat"] is accepted as ["cat"], which differs.
    if (FamilyInput::acceptedWords(verdicts) != change.words)
        return badInput(QStringLiteral("Some words cannot be spelled with the tiles."));
    for (auto it = change.respellings.cbegin(); it != change.respellings.cend(); ++it) {
        if (!change.words.contains(it.key()))
            return badInput(QStringLiteral("\"%1\" has a respelling but is not a word of the family.").arg(it.key()));
        if (const QString respellingProblem = FamilyRespellings::problem(it.value()); !respellingProblem.isEmpty())
            return badInput(QStringLiteral("\"%1\": %2").arg(it.key(), respellingProblem));
    }
    // A recording made by a try can vanish when a later try replaces its temporary folder.
    for (auto it = change.madeRecordings.cbegin(); it != change.madeRecordings.cend(); ++it) {
        if (!change.words.contains(it.key()) || !QFileInfo(it.value()).isFile())
            return badInput(
                QStringLiteral("The recording of \"%1\" tried before is gone: try it again.").arg(it.key()));
    }
    const QStringList toRecord = wordsToRecord(*family, planned);
    // The voice is needed only when something is recorded: a rename or a removal works without it.
    if (!toRecord.isEmpty() && !m_tools.isComplete())
        return FamilyChange::failed(FamilyChange::Status::NoVoice, VoiceTools::missingMessage());
    if (!m_locations.userFolderWritable) {
        return FamilyChange::failed(FamilyChange::Status::WriteFailed,
                                    QStringLiteral("Could not write %1").arg(m_locations.userFolder));
    }

    auto staging = std::make_unique<FamilyStaging>(m_locations);
    if (!staging->isValid())
        return FamilyChange::failed(FamilyChange::Status::WriteFailed, staging->errorMessage());
    // The recordings that stay are copied as they are; the old folder is left alone until
    // the finished family takes its place.
    for (const QString &word : std::as_const(planned.words)) {
        if (toRecord.contains(word))
            continue;
        // A word with a tried recording takes it; otherwise the family's current recording is
        // copied.
        const QString from = planned.madeRecordings.value(word, recordingOf(family->folder, word));
        // Returning here leaves m_change and m_staging untouched, so the editor is not busy.
        if (!QFile::copy(from, recordingOf(staging->folder(), word)))
            return FamilyWriterSteps::cannotWrite(staging->folder());
    }
    // Set only once every check and copy has passed; commitStaged and finishChange read them.
    m_change = planned;
    m_staging = std::move(staging);
    if (toRecord.isEmpty()) {
        // changeFinished is emitted before start returns, and start then returns the default
        // result.
        finishChange(commitStaged());
        return {};
    }
    m_recorder = makeRecorder(m_change.respellings);
    // total counts only the words to record: with five words and two new ones, progress runs from
    // one to two.
    const int total = int(toRecord.size());
    connect(
        m_recorder.get(), &WordRecorder::wordRecorded, this,
        [this, total](int index, const QString &word, const QString &) { Q_EMIT wordRecorded(index, total, word); });
    connect(m_recorder.get(), &WordRecorder::finished, this, &FamilyEditor::recorderFinished);
    // The new recordings go into the staging folder beside the copied ones.
    m_recorder->start(toRecord, m_staging->folder());
    return {};
}

std::unique_ptr<WordRecorder> FamilyEditor::makeRecorder(const FamilyRespellings::Map &respellings) const
{
    auto recorder = std::make_unique<WordRecorder>(m_tools);
    // The shipped pronunciations and the change's respellings both go to the recorder.
    recorder->setPronunciations(Pronunciations::read(m_locations.shipped(DataPaths::PronunciationsFile)));
    recorder->setRespellings(respellings);
    return recorder;
}

void FamilyEditor::cancel()
{
    // Does nothing when no change is recording; a try is not stopped.
    if (m_recorder)
        m_recorder->cancel();
}

void FamilyEditor::recorderFinished(WordRecorder::Outcome outcome)
{
    // A stop is reported as a failed change; the staged family is never committed.
    if (outcome == WordRecorder::Outcome::Cancelled) {
        finishChange(badInput(QStringLiteral("Stopped: the family is as it was.")));
        return;
    }
    if (outcome == WordRecorder::Outcome::Failed) {
        // WriteFailed when the recorder could not write its file, NoVoice for any other failure.
        finishChange(FamilyChange::failed(m_recorder->failedToWrite() ? FamilyChange::Status::WriteFailed
                                                                      : FamilyChange::Status::NoVoice,
                                          m_recorder->errorMessage()));
        return;
    }
    finishChange(commitStaged());
}

FamilyChange FamilyEditor::commitStaged()
{
    // The respellings go with the recordings, so that they take the family's place together.
    if (!FamilyRespellings::write(m_staging->folder(), m_change.respellings))
        return FamilyWriterSteps::cannotWrite(m_staging->folder());
    // Old and new name go together, so a rename and new words take effect in the same step.
    return m_staging->commitReplacing(m_change.name, m_change.newName);
}

void FamilyEditor::finishChange(const FamilyChange &result)
{
    const FamilyChange outcome = result;
    // The recorder may be the sender: it goes once control is back in the event loop.
    if (m_recorder)
        m_recorder.release()->deleteLater();
    m_staging.reset();
    // The new name on success, the old one on failure.
    Q_EMIT changeFinished(outcome, outcome.ok() ? m_change.newName : m_change.name);
}

FamilyChange FamilyEditor::tryRespelling(const QString &word, const QString &respelling)
{
    // A try runs on its own recorder, so it can run while a change is being recorded.
    if (isTrying())
        return badInput(QStringLiteral("A word is being tried already."));
    if (!FamilyInput::acceptedWords(FamilyInput::checkWords(QStringList{word})).contains(word))
        return badInput(QStringLiteral("\"%1\" cannot be spelled with the tiles.").arg(word));
    // An empty respelling is allowed and tries the word as spelled; only a non-empty one is
    // checked.
    const QString kept = FamilyRespellings::normalised(respelling);
    if (const QString problem = FamilyRespellings::problem(kept); !kept.isEmpty() && !problem.isEmpty())
        return badInput(problem);
    if (!m_tools.isComplete())
        return FamilyChange::failed(FamilyChange::Status::NoVoice, VoiceTools::missingMessage());
    // The previous QTemporaryDir is destroyed here and removes its folder by default, taking the
    // recording of the last try with it.
    m_tryFolder = std::make_unique<QTemporaryDir>();
    if (!m_tryFolder->isValid())
        return FamilyWriterSteps::cannotWrite(m_tryFolder->path());
    FamilyRespellings::Map respellings;
    if (!kept.isEmpty())
        respellings.insert(word, kept);
    m_tryRecorder = makeRecorder(respellings);
    const QString file = recordingOf(m_tryFolder->path(), word);
    // The error message is read before the recorder is released; it is deleted later because it is
    // the sender, and isTrying is already false when tried is emitted.
    connect(m_tryRecorder.get(), &WordRecorder::finished, this, [this, word, file](WordRecorder::Outcome outcome) {
        const QString message = m_tryRecorder->errorMessage();
        m_tryRecorder.release()->deleteLater();
        Q_EMIT tried(outcome == WordRecorder::Outcome::Done, word, file, message);
    });
    m_tryRecorder->start({word}, m_tryFolder->path());
    return {};
}
