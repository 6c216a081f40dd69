#include "WordRecorder.h"

#include "DiskFull.h"
#include "Respelling.h"
#include "SpellableWord.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

// Sound settings of every recording the game plays (the voice's are WordSpeaker's).
constexpr char SampleRate[] = "22050";
constexpr char BitRate[] = "40"; // kbit/s, constant, mono
constexpr double TargetRmsDb = -20; // every word is brought to this average level ...
constexpr double PeakCeilingDb = -1; // ... unless its peak would then pass this one

// sox's "stats" report: "RMS lev dB   -23.41" and "Pk lev dB   -3.00" (first channel).
std::optional<double> statsValue(const QString &report, const QString &label)
{
    const QStringList lines = report.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 4 && fields.mid(0, 3).join(QLatin1Char(' ')) == label) {
            bool ok = false;
            const double value = fields.at(3).toDouble(&ok);
            if (ok && std::isfinite(value))
                return value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

WordRecorder::WordRecorder(VoiceTools tools, QObject *parent)
    : QObject(parent)
    , m_tools(std::move(tools))
{
}

WordRecorder::~WordRecorder()
{
    delete m_speaker; // kills the voice
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

void WordRecorder::start(const QStringList &words, const QString &outFolder)
{
    Q_ASSERT(!isRunning());
    m_words = words;
    m_outFolder = QDir(outFolder).absolutePath();
    m_index = 0;
    m_said = 0;
    m_waiting = false;
    m_voiceError.clear();
    m_step = Step::Clean;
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
    m_process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Numbers in sox's report and in its arguments use a dot whatever the adult's locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(m_work->path());
    connect(m_process, &QProcess::finished, this, &WordRecorder::stepFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(Outcome::Failed, QStringLiteral("%1 could not be started").arg(m_process->program()));
    });

    QList<WordSpeaker::Utterance> utterances;
    for (const QString &word : std::as_const(m_words)) {
        // A respelled word is said as its respelling, which takes no fix of its own.
        const QString syllables = m_respellings.contains(word) ? QString() : m_pronunciations.value(word);
        // Working files are named by the word's place: a word given twice is said twice.
        utterances.append({word, spoken(word),
                           m_work->filePath(QString::number(utterances.size()) + QStringLiteral(".raw.wav")),
                           syllables});
    }
    m_speaker = new WordSpeaker(m_tools, environment, this);
    connect(m_speaker, &WordSpeaker::wordSaid, this, [this](int index) {
        m_said = index + 1;
        if (m_waiting)
            nextWord();
    });
    connect(m_speaker, &WordSpeaker::failed, this, [this](int index, const QString &message) {
        m_said = index;
        m_voiceError = message;
        if (m_waiting)
            nextWord();
    });
    m_speaker->start(utterances, m_work->path());
    nextWord();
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

QString WordRecorder::work(const QString &suffix) const
{
    return m_work->filePath(QString::number(m_index) + suffix);
}

// Goes on with the word at m_index once the voice has said it.
void WordRecorder::nextWord()
{
    m_waiting = false;
    if (m_index < m_said) {
        m_step = Step::Clean;
        return runStep();
    }
    if (!m_voiceError.isEmpty())
        return finish(Outcome::Failed, m_voiceError);
    m_waiting = true;
}

void WordRecorder::runStep()
{
    const QString word = m_words.at(m_index);
    const QString raw = work(QStringLiteral(".raw.wav"));
    const QString cut = work(QStringLiteral(".cut.wav"));
    const QString trimmed = work(QStringLiteral(".trim.wav"));
    const QString final = work(QStringLiteral(".final.wav"));
    QString program = m_tools.sox;
    QStringList arguments;
    switch (m_step) {
    case Step::Clean:
        // The voice's output carries a small DC offset, hence the high-pass; trimming
        // happens after a peak normalisation so that its threshold means the same for
        // every word.
        arguments =
            QStringList{QStringLiteral("-R"), raw, QStringLiteral("-b"), QStringLiteral("16"), cut}
            + QStringLiteral("gain -6 highpass 70 norm -3 silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse")
                  .split(QLatin1Char(' '));
        break;
    case Step::Trim:
        // A few milliseconds of fade keep the cut ends click-free.
        arguments = QStringList{QStringLiteral("-R"), cut, trimmed}
                    + QStringLiteral("fade q 0.005 -0 0.03 pad 0.03 0.08 rate -v %1")
                          .arg(QLatin1String(SampleRate))
                          .split(QLatin1Char(' '));
        break;
    case Step::Measure:
        arguments = {trimmed, QStringLiteral("-n"), QStringLiteral("stats")};
        break;
    case Step::Level:
        arguments = {QStringLiteral("-R"), trimmed, final, QStringLiteral("gain"), m_gain};
        break;
    case Step::Encode:
        program = m_tools.lame;
        arguments = {QStringLiteral("--quiet"),   QStringLiteral("--noreplaygain"),
                     QStringLiteral("-m"),        QStringLiteral("m"),
                     QStringLiteral("-b"),        QLatin1String(BitRate),
                     QStringLiteral("--cbr"),     QStringLiteral("-q"),
                     QStringLiteral("2"),         final,
                     work(QStringLiteral(".mp3"))};
        break;
    }
    m_process->start(program, arguments);
}

void WordRecorder::stepFinished(int exitCode, QProcess::ExitStatus status)
{
    const QString word = m_words.at(m_index);
    const QString said = QString::fromLocal8Bit(m_process->readAllStandardError());
    const QString program = QFileInfo(m_process->program()).fileName();
    if (status != QProcess::NormalExit || exitCode != 0) {
        return finish(Outcome::Failed,
                      QStringLiteral("%1 failed on \"%2\": %3").arg(program, word, said.trimmed().right(300)));
    }
    switch (m_step) {
    case Step::Clean:
        m_step = Step::Trim;
        break;
    case Step::Trim:
        m_step = Step::Measure;
        break;
    case Step::Measure: {
        const std::optional<double> rms = statsValue(said, QStringLiteral("RMS lev dB"));
        const std::optional<double> peak = statsValue(said, QStringLiteral("Pk lev dB"));
        if (!rms || !peak)
            return finish(Outcome::Failed, QStringLiteral("the voice gave only silence for \"%1\"").arg(word));
        double gain = TargetRmsDb - *rms;
        if (*peak + gain > PeakCeilingDb)
            gain = PeakCeilingDb - *peak;
        m_gain = QString::number(gain, 'f', 2);
        m_step = Step::Level;
        break;
    }
    case Step::Level:
        m_step = Step::Encode;
        break;
    case Step::Encode: {
        const QString file = m_outFolder + QLatin1Char('/') + word + QStringLiteral(".mp3");
        // The encoder writes beside the other working files; the whole recording then
        // takes its name in one rename, so that a program stopped at any moment leaves the
        // word recorded whole or not at all.
        if (::rename(QFile::encodeName(work(QStringLiteral(".mp3"))).constData(), QFile::encodeName(file).constData())
            != 0)
            return finish(Outcome::Failed, QStringLiteral("could not write %1").arg(file));
        // The working files of a word are not needed once its recording is made.
        const QStringList done =
            QDir(m_work->path()).entryList({QString::number(m_index) + QStringLiteral(".*")}, QDir::Files);
        for (const QString &name : done)
            QFile::remove(m_work->filePath(name));
        const int index = m_index;
        ++m_index;
        Q_EMIT wordRecorded(index, word, file);
        if (!isRunning())
            return; // cancelled from a slot
        if (m_index == m_words.size())
            return finish(Outcome::Done);
        return nextWord();
    }
    }
    runStep();
}

void WordRecorder::finish(Outcome outcome, const QString &error)
{
    m_error = error;
    if (m_speaker) {
        m_speaker->stop();
        m_speaker->disconnect(this);
        m_speaker->deleteLater(); // this may run inside one of its signals
        m_speaker = nullptr;
    }
    // A voice program that finds no room for its sound fails in its own words; the
    // folder it writes in tells whether that was the cause.
    if (outcome == Outcome::Failed && !m_outFolder.isEmpty() && DiskFull::isFull(m_outFolder)) {
        m_writeFailed = true;
        m_error = QStringLiteral("could not write in %1: %2").arg(m_outFolder, QLatin1String(DiskFull::Cause));
    }
    if (m_process) {
        QProcess *process = m_process;
        m_process = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(2000);
        }
        process->deleteLater();
    }
    m_work.reset();
    Q_EMIT finished(outcome);
}
