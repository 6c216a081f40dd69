/*
 * Turns each game screen's round into attempts in the learning record. follow wires a screen's
 * signals to the single AttemptRecorder, but only events from the screen whose word is open
 * (m_openScreen) reach it. The first word start creates the writer and recorder. The recorder
 * hands each finished attempt back through attemptEnded, which saves it and moves the word's box
 * in the in-memory copy. The destructor resets the recorder before the writer, because the
 * recorder's callback writes through m_writer.
 */
#include "RoundRecording.h"

#include "RecordWriter.h"
#include "Zorbel.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// The Dolch folders in grade order, and the grades' names as an adult knows them.
constexpr std::array<const char *, 5> DolchFolders = {"PREKDolch", "KDolch", "GRADE1Dolch", "GRADE2Dolch",
                                                      "GRADE3Dolch"};
constexpr std::array<const char *, 5> GradeNames = {"Pre-K", "Kindergarten", "Grade 1", "Grade 2", "Grade 3"};

} // namespace

RoundRecording::RoundRecording(QString recordFolder, std::function<QString(const QString &)> recordingPath)
    : m_folder(std::move(recordFolder))
    , m_recordingPath(std::move(recordingPath))
{
}

RoundRecording::~RoundRecording()
{
    // The recorder hands its open word to the writer before the writer finishes.
    m_recorder.reset();
    m_writer.reset();
}

QString RoundRecording::listOf(const QString &recordingPath)
{
    // No path gives no list name.
    if (recordingPath.isEmpty())
        return QString();
    // The list is the recording's parent folder: ".../GRADE1Dolch/the.mp3" gives "GRADE1Dolch",
    // which maps to "Grade 1"; ".../Animals/cat.mp3" finds no Dolch folder and returns "Animals"
    // as it stands.
    const QString folder = QFileInfo(recordingPath).dir().dirName();
    for (size_t grade = 0; grade < DolchFolders.size(); ++grade) {
        if (folder == QLatin1String(DolchFolders[grade]))
            return QLatin1String(GradeNames[grade]);
    }
    return folder;
}

QString RoundRecording::notice() const
{
    return m_writer ? m_writer->notice() : QString();
}

void RoundRecording::follow(Zorbel *zorbel)
{
    const ZorbelRound *round = &zorbel->round();
    // Every connection has m_context as its context, so none of them outlives this object.
    QObject::connect(zorbel, &Zorbel::wordStarted, &m_context,
                     [this, zorbel](const QString &fileName) { startWord(zorbel, fileName); });
    QObject::connect(round, &ZorbelRound::slotChanged, &m_context,
                     [this, zorbel](const ZorbelRound::SlotChange &change) {
                         // Each handler ignores events from any screen other than the open one,
                         // and events that come before the first word.
                         if (!m_recorder || m_openScreen != zorbel || change.slot < 0)
                             return;
                         // A cleared slot shows a space: nothing was dropped.
                         const QString letter = change.caption.trimmed();
                         // Only the caption's first character counts as the letter placed; the
                         // completion is reported after it.
                         if (!letter.isEmpty())
                             m_recorder->letterPlaced(change.slot, letter.at(0), change.right);
                         if (change.star)
                             m_recorder->wordCompleted();
                     });
    QObject::connect(round, &ZorbelRound::hintChanged, &m_context,
                     [this, zorbel](const ZorbelRound::HintChange &change) {
                         if (m_recorder && m_openScreen == zorbel && change.position >= 0)
                             m_recorder->hintUncovered();
                     });
    QObject::connect(zorbel, &Zorbel::wordAgainRequested, &m_context, [this, zorbel] {
        if (m_recorder && m_openScreen == zorbel)
            m_recorder->replayed();
    });
    QObject::connect(zorbel, &QObject::destroyed, &m_context, [this](QObject *screen) {
        // The pointer is only compared, never used, so a screen already half destroyed is harmless
        // here.
        if (m_recorder && m_openScreen == screen) {
            m_recorder->wordLeft();
            m_openScreen = nullptr;
        }
    });
}

void RoundRecording::startWord(Zorbel *zorbel, const QString &fileName)
{
    if (!m_writer) {
        // Created once, on the first word any followed screen starts; later words reuse both.
        m_writer = std::make_unique<RecordWriter>(m_folder);
        m_recorder = std::make_unique<AttemptRecorder>([this](const Attempt &attempt) { attemptEnded(attempt); });
    }
    // Set before wordStarted, so events the recorder triggers are already taken as this screen's.
    m_openScreen = zorbel;
    m_recorder->wordStarted(m_childId, zorbel->round().CorrectAnsLBL(), listOf(m_recordingPath(fileName)));
}

void RoundRecording::attemptEnded(const Attempt &attempt)
{
    m_writer->save(attempt);
    // Only attempts of the current player update the boxes; those of another child are only saved.
    if (m_boxes && attempt.childId == m_childId) {
        // The same move the record makes in its transaction.
        const auto found = m_boxes->constFind(attempt.word);
        // A word with no box yet counts as box 0; the new due time is the start plus the attempt's
        // length, so 2.5 seconds adds 2500 ms.
        const int box = found == m_boxes->cend() ? 0 : found->box;
        m_boxes->insert(attempt.word, {TrickyWords::nextBox(box, attempt.firstTry && attempt.finished),
                                       attempt.started.addMSecs(qint64(attempt.seconds * 1000))});
    }
}

void RoundRecording::setPlayer(qint64 childId, std::optional<Boxes> boxes)
{
    m_childId = childId;
    m_boxes = std::move(boxes);
}

WordChoice::Picker RoundRecording::wordPicker()
{
    // An empty picker leaves the game's own draw in place.
    if (!m_boxes)
        return {};
    // The picker captures this and must not outlive it.
    return [this](const QStringList &words, const std::function<double()> &draw) {
        // The player may have changed since the screen was built: without boxes, the same
        // uniform draw as the game's own.
        if (!m_boxes)
            return std::clamp(int(double(words.size()) * draw()), 0, int(words.size()) - 1);
        // Clamping keeps a draw of exactly 1.0 in range: 5 words give index 5, clamped to 4.
        return TrickyWords::pickIndex(words, *m_boxes, QDateTime::currentDateTime(), draw);
    };
}

void RoundRecording::leaveWord()
{
    // Clearing m_openScreen also makes the later destroyed signal of the same screen do nothing.
    if (m_recorder && m_openScreen) {
        m_recorder->wordLeft();
        m_openScreen = nullptr;
    }
}

void RoundRecording::waitUntilWritten()
{
    // Before the first word there is no writer, so this returns at once.
    if (m_writer)
        m_writer->waitUntilIdle();
}
