#include "WordRecorder.h"

#include "DiskFull.h"
#include "Respelling.h"
#include "SpellableWord.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Recordings made at once while the voice goes on: sox and lame take less time than the
// voice for a word, and the second keeps a second processor busy once the voice is done.
constexpr int WordsAtOnce = 2;
// Once the voice has said every word, the processor it used is free too, and the words
// still waiting are what the run waits for.
constexpr int WordsAtOnceAfterTheVoice = 3;

} // namespace

WordRecorder::WordRecorder(VoiceTools tools, QObject *parent)
    : QObject(parent)
    , m_tools(std::move(tools))
{
}

WordRecorder::~WordRecorder()
{
    // The voice and the programs still running are killed with their owners.
    delete m_speaker;
    qDeleteAll(m_finishing);
}

void WordRecorder::start(const QStringList &words, const QString &outFolder)
{
    Q_ASSERT(!isRunning());
    m_words = words;
    m_outFolder = QDir(outFolder).absolutePath();
    m_said = 0;
    m_voiceError.clear();
    m_nextToFinish = 0;
    m_made = QList<bool>(words.size(), false);
    m_recorded = 0;
    m_error.clear();
    m_writeFailed = false;
    if (!m_tools.isComplete())
        return finish(Outcome::Failed, VoiceTools::missingMessage());
    for (const QString &word : words) {
        if (!SpellableWord::isSpellable(word))
            return finish(Outcome::Failed,
                          QStringLiteral("\"%1\" is not 1 to %2 letters a-z").arg(word).arg(SpellableWord::MaxLetters));
        if (m_respellings.contains(word)) {
            if (const QString problem = Respelling::problem(m_respellings.value(word)); !problem.isEmpty())
                return finish(Outcome::Failed, QStringLiteral("\"%1\": %2").arg(word, problem));
        }
    }
    m_work = std::make_unique<QTemporaryDir>(m_outFolder + QStringLiteral("/.voice-work-XXXXXX"));
    if (!m_work->isValid()) {
        m_writeFailed = true;
        return finish(Outcome::Failed, QStringLiteral("could not write in %1").arg(m_outFolder));
    }
    if (m_words.isEmpty())
        return finish(Outcome::Done);
    m_running = true;
    m_environment = QProcessEnvironment::systemEnvironment();
    // Numbers in sox's report and in its arguments use a dot whatever the adult's locale.
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));

    QList<WordSpeaker::Utterance> utterances;
    for (int i = 0; i < m_words.size(); ++i) {
        const QString &word = m_words.at(i);
        // A respelled word is said as its respelling, which takes no fix of its own.
        const QString syllables = m_respellings.contains(word) ? QString() : m_pronunciations.value(word);
        utterances.append({word, spoken(word), workFile(i, ".raw.wav"), syllables});
    }
    m_speaker = new WordSpeaker(m_tools, m_environment, this);
    connect(m_speaker, &WordSpeaker::wordSaid, this, [this](int index) {
        m_said = index + 1;
        advance();
    });
    connect(m_speaker, &WordSpeaker::failed, this, [this](int index, const QString &message) {
        m_said = index;
        m_voiceError = message;
        advance();
    });
    m_speaker->start(utterances, m_work->path());
}

void WordRecorder::cancel()
{
    if (isRunning())
        finish(Outcome::Cancelled);
}

WordRecorder::Outcome WordRecorder::record(const QStringList &words, const QString &outFolder)
{
    Outcome result = Outcome::Failed;
    QEventLoop loop;
    const auto connection = connect(this, &WordRecorder::finished, &loop, [&](Outcome outcome) {
        result = outcome;
        loop.quit();
    });
    start(words, outFolder);
    if (isRunning())
        loop.exec();
    disconnect(connection);
    return result;
}

// Working files are named by the word's place: a word given twice is said twice.
QString WordRecorder::workFile(int index, const char *suffix) const
{
    return m_work->filePath(QString::number(index) + QLatin1String(suffix));
}

// Starts the recordings of the words said, and ends the run once every word is recorded
// or the voice gave up on the next one.
void WordRecorder::advance()
{
    if (!m_running)
        return;
    const bool voiceDone = m_said == m_words.size() || !m_voiceError.isEmpty();
    const int atOnce = voiceDone ? WordsAtOnceAfterTheVoice : WordsAtOnce;
    while (m_finishing.size() < atOnce && m_nextToFinish < m_said)
        startFinisher(m_nextToFinish++);
    if (!m_finishing.isEmpty() || m_recorded < m_said)
        return;
    if (!m_voiceError.isEmpty())
        return finish(Outcome::Failed, m_voiceError);
    if (m_recorded == m_words.size())
        finish(Outcome::Done);
}

void WordRecorder::startFinisher(int index)
{
    auto *finisher = new WordFinisher({m_tools.sox, m_tools.lame}, m_environment, m_words.at(index),
                                      workFile(index, ".raw.wav"), workFile(index, ".mp3"), this);
    m_finishing.insert(index, finisher);
    connect(finisher, &WordFinisher::finished, this,
            [this, index](const QString &error) { finisherDone(index, error); });
    finisher->start();
}

void WordRecorder::finisherDone(int index, const QString &error)
{
    if (WordFinisher *finisher = m_finishing.take(index))
        finisher->deleteLater(); // this runs inside its signal
    if (!error.isEmpty())
        return finish(Outcome::Failed, error);
    m_made[index] = true;
    // Recordings reach outFolder in the words' order, each as a whole file.
    while (m_recorded < m_words.size() && m_made.at(m_recorded)) {
        const int next = m_recorded;
        const QString &word = m_words.at(next);
        const QString file = m_outFolder + QLatin1Char('/') + word + QStringLiteral(".mp3");
        // The whole recording takes its name in one rename (replacing one of the same
        // name), so that a program stopped at any moment leaves the word recorded whole
        // or not at all.
        if (::rename(QFile::encodeName(workFile(next, ".mp3")).constData(), QFile::encodeName(file).constData()) != 0) {
            m_writeFailed = true;
            return finish(Outcome::Failed, QStringLiteral("could not write %1").arg(file));
        }
        ++m_recorded;
        Q_EMIT wordRecorded(next, word, file);
        if (!isRunning())
            return; // cancelled from a slot
    }
    advance();
}

void WordRecorder::finish(Outcome outcome, const QString &error)
{
    m_running = false;
    m_error = error;
    if (m_speaker) {
        m_speaker->stop();
        m_speaker->disconnect(this);
        m_speaker->deleteLater(); // this may run inside one of its signals
        m_speaker = nullptr;
    }
    for (WordFinisher *finisher : std::as_const(m_finishing)) {
        finisher->abort();
        finisher->disconnect(this);
        finisher->deleteLater();
    }
    m_finishing.clear();
    // A voice program that finds no room for its sound fails in its own words; the
    // folder it writes in tells whether that was the cause.
    if (outcome == Outcome::Failed && !m_outFolder.isEmpty() && DiskFull::isFull(m_outFolder)) {
        m_writeFailed = true;
        m_error = QStringLiteral("could not write in %1: %2").arg(m_outFolder, QLatin1String(DiskFull::Cause));
    }
    m_work.reset();
    Q_EMIT finished(outcome);
}
