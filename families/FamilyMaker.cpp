/*
 * Builds one family of the adult's own in three steps that must come in order: startRecording
 * checks the name, words and respellings and starts a WordRecorder writing into a fresh
 * FamilyStaging folder; recorderFinished, called by the recorder's finished signal, writes the
 * respellings beside a complete recording and sets m_ready; addToPlaylist then commits the staging
 * folder under the kept name. A cancelled or failed recording drops the staging folder at once, so
 * only a finished family can be added. m_recorder and m_staging are reset recorder first, so the
 * recorder stops before its folder goes.
 */
#include "FamilyMaker.h"

#include "DataPaths.h"
#include "FamilyInput.h"
#include "FamilyRespellings.h"
#include "Pronunciations.h"
#include "WordFamilyList.h"

FamilyMaker::FamilyMaker(DataLocations locations, VoiceTools tools, QObject *parent)
    : QObject(parent)
    , m_locations(std::move(locations))
    , m_tools(std::move(tools))
{
    // A folder left by a killed add must not take its name from the family made now.
    FamilyFiles::finishInterruptedChanges(m_locations);
}

FamilyMaker::~FamilyMaker()
{
    // The recorder's programs stop before the staging folder they write into goes.
    m_recorder.reset();
}

// Folder names come first and family names after; a name in both lists appears twice, which the
// comparison in nameProblem does not mind.
QStringList FamilyMaker::takenNames(const DataLocations &locations)
{
    QStringList names = FamilyFiles::recordingFolders(locations);
    for (const WordFamily &family : readWordFamilies(locations))
        names.append(family.name);
    return names;
}

QString FamilyMaker::nameProblem(const QString &typedName) const
{
    // The name is normalised first, so that end spaces and differently typed accents are judged as
    // the name will be kept.
    return FamilyInput::nameProblem(FamilyInput::normalisedName(typedName), takenNames(m_locations));
}

FamilyChange FamilyMaker::startRecording(const QString &typedName, const QStringList &words,
                                         const QMap<QString, QString> &respellings)
{
    // Any earlier recording is stopped and dropped, recorder before staging folder, the same order
    // as the destructor.
    cancel();
    m_ready = false;
    m_recorder.reset();
    m_staging.reset();

    if (const QString problem = nameProblem(typedName); !problem.isEmpty())
        return FamilyChange::failed(FamilyChange::Status::BadInput, problem);
    const QList<FamilyInput::WordVerdict> verdicts = FamilyInput::checkWords(words);
    const QString countProblem = FamilyInput::wordCountProblem(verdicts);
    // words must be exactly the list the check accepts, in the same order; a duplicate or a
    // rejected word makes the two lists differ.
    if (!countProblem.isEmpty() || FamilyInput::acceptedWords(verdicts) != words) {
        // With no count problem, the lists can differ only through a word the check would not
        // accept as given.
        return FamilyChange::failed(
            FamilyChange::Status::BadInput,
            countProblem.isEmpty() ? QStringLiteral("Some words cannot be spelled with the tiles.") : countProblem);
    }
    for (auto it = respellings.cbegin(); it != respellings.cend(); ++it) {
        // Each respelling must belong to a word of the family; the key is matched exactly, case
        // included.
        if (!words.contains(it.key()))
            return FamilyChange::failed(
                FamilyChange::Status::BadInput,
                QStringLiteral("\"%1\" has a respelling but is not a word of the family.").arg(it.key()));
        if (const QString problem = FamilyRespellings::problem(it.value()); !problem.isEmpty())
            return FamilyChange::failed(FamilyChange::Status::BadInput,
                                        QStringLiteral("\"%1\": %2").arg(it.key(), problem));
    }
    // The voice and the disk are checked only after the input, so bad input is reported first.
    if (!m_tools.isComplete())
        return FamilyChange::failed(FamilyChange::Status::NoVoice, VoiceTools::missingMessage());
    if (!m_locations.userFolderWritable) {
        return FamilyChange::failed(FamilyChange::Status::WriteFailed,
                                    QStringLiteral("Could not write %1").arg(m_locations.userFolder));
    }
    m_staging = std::make_unique<FamilyStaging>(m_locations);
    if (!m_staging->isValid()) {
        // The message is copied before the staging object that holds it is destroyed.
        const QString error = m_staging->errorMessage();
        m_staging.reset();
        return FamilyChange::failed(FamilyChange::Status::WriteFailed, error);
    }

    // The normalised name is kept, and addToPlaylist checks and commits this, not the typed text.
    m_name = FamilyInput::normalisedName(typedName);
    // Kept for the relay below, which adds the total to each recorder signal.
    m_total = int(words.size());
    m_respellings = respellings;
    m_recorder = std::make_unique<WordRecorder>(m_tools);
    m_recorder->setPronunciations(Pronunciations::read(m_locations.shipped(DataPaths::PronunciationsFile)));
    m_recorder->setRespellings(respellings);
    connect(m_recorder.get(), &WordRecorder::wordRecorded, this,
            [this](int index, const QString &word, const QString &file) {
                Q_EMIT wordRecorded(index, m_total, word, file);
            });
    // Both signals are connected before start, so every signal the recorder sends reaches this
    // object.
    connect(m_recorder.get(), &WordRecorder::finished, this, &FamilyMaker::recorderFinished);
    m_recorder->start(words, m_staging->folder());
    // A default FamilyChange stands for Done: recording is under way and its end comes through
    // recordingFinished.
    return {};
}

void FamilyMaker::cancel()
{
    // Only a running recorder is cancelled; the outcome still arrives through recorderFinished.
    if (isRecording())
        m_recorder->cancel();
}

void FamilyMaker::recorderFinished(WordRecorder::Outcome outcome)
{
    QString message = m_recorder->errorMessage();
    FamilyChange::Status status =
        m_recorder->failedToWrite() ? FamilyChange::Status::WriteFailed : FamilyChange::Status::NoVoice;
    // The respellings go with the recordings, so that they move into place together.
    if (outcome == WordRecorder::Outcome::Done && !FamilyRespellings::write(m_staging->folder(), m_respellings)) {
        // A full recording whose respellings could not be written is treated as a disk failure, so
        // the staging folder is dropped below.
        outcome = WordRecorder::Outcome::Failed;
        status = FamilyChange::Status::WriteFailed;
        message = QStringLiteral("Could not write %1").arg(m_staging->folder());
    }
    if (outcome == WordRecorder::Outcome::Done) {
        // Only a complete recording with its respellings makes the family ready to add.
        m_ready = true;
    } else {
        // Nothing of a cancelled or failed family stays on disk.
        m_staging.reset();
    }
    Q_EMIT recordingFinished(outcome, outcome == WordRecorder::Outcome::Done ? FamilyChange::Status::Done : status,
                             message);
}

FamilyChange FamilyMaker::addToPlaylist()
{
    if (!m_ready || !m_staging)
        return FamilyChange::failed(FamilyChange::Status::BadInput, QStringLiteral("Nothing is recorded yet."));
    // Another window or a terminal may have added a family of this name meanwhile.
    if (const QString problem = nameProblem(m_name); !problem.isEmpty())
        return FamilyChange::failed(FamilyChange::Status::BadInput, problem);
    // On failure the staging folder and m_ready stay, so addToPlaylist can be called again.
    const FamilyChange change = m_staging->commit(m_name);
    if (change.ok()) {
        m_ready = false;
        m_staging.reset();
    }
    return change;
}
