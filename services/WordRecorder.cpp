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

// Delivery and sound settings of every recording the game plays.
constexpr char SpeechRate[] = "0.75"; // HTS speed factor: below 1 speaks more slowly
constexpr char EspeakWordsPerMinute[] = "131"; // espeak-ng's 175 at the same factor
constexpr char SampleRate[] = "22050";
constexpr char BitRate[] = "40"; // kbit/s, constant, mono
constexpr double TargetRmsDb = -20; // every word is brought to this average level ...
constexpr double PeakCeilingDb = -1; // ... unless its peak would then pass this one
// Words one Festival run speaks: its start-up (about 0.2 s) is shared by them, and the
// progress still moves on every few words.
constexpr qsizetype FestivalWordsPerRun = 8;

// A WAV file with more than its 44-byte header.
bool hasSound(const QString &wav)
{
    return QFileInfo(wav).size() > 44;
}

QString schemeString(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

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
    m_step = Step::Speak;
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
    runStep();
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
    return m_work->filePath(m_words.at(m_index) + suffix);
}

bool WordRecorder::writeFestivalScript(const QStringList &words)
{
    QString script = QStringLiteral("(voice_cmu_us_slt_arctic_hts)\n"
                                    "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" %1))))\n")
                         .arg(QLatin1String(SpeechRate));
    for (const QString &word : words) {
        // A respelled word is said as its respelling, which takes no fix of its own.
        const auto syllables = m_pronunciations.constFind(word);
        if (syllables != m_pronunciations.cend() && !m_respellings.contains(word))
            script += QStringLiteral("(lex.add.entry '(%1 nil (%2)))\n").arg(schemeString(word), *syllables);
    }
    // Utterance does not evaluate its text, hence the eval.
    script += QStringLiteral("(define (say word file)\n"
                             "  (utt.save.wave (utt.synth (eval (list 'Utterance 'Text word))) file 'riff))\n");
    for (const QString &word : words)
        script +=
            QStringLiteral("(say %1 %2)\n")
                .arg(schemeString(spoken(word)), schemeString(m_work->filePath(word + QStringLiteral(".raw.wav"))));
    QFile file(m_work->filePath(QStringLiteral("say.scm")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(script.toUtf8()) == script.toUtf8().size();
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
    case Step::Speak:
        program = m_tools.speakerProgram;
        if (m_tools.speaker == VoiceTools::Speaker::FestivalHts) {
            // Most of a Festival run is loading the voice, so each run speaks the next few
            // words; a word spoken by an earlier run goes straight on to its cleaning.
            if (hasSound(raw)) {
                m_step = Step::Clean;
                return runStep();
            }
            if (!writeFestivalScript(m_words.mid(m_index, FestivalWordsPerRun))) {
                m_writeFailed = true;
                return finish(Outcome::Failed, QStringLiteral("could not write in %1").arg(m_work->path()));
            }
            arguments = {QStringLiteral("-b"), m_work->filePath(QStringLiteral("say.scm"))};
        } else {
            arguments = {QStringLiteral("-v"), QStringLiteral("en-us"),
                         QStringLiteral("-s"), QLatin1String(EspeakWordsPerMinute),
                         QStringLiteral("-w"), raw,
                         spoken(word)};
        }
        break;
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
    case Step::Speak:
        // Festival reports a script error on its error output and still exits with 0.
        if (!hasSound(work(QStringLiteral(".raw.wav"))))
            return finish(
                Outcome::Failed,
                QStringLiteral("%1 made no sound for \"%2\": %3").arg(program, word, said.trimmed().right(300)));
        m_step = Step::Clean;
        break;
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
        const QStringList done = QDir(m_work->path()).entryList({word + QStringLiteral(".*")}, QDir::Files);
        for (const QString &name : done)
            QFile::remove(m_work->filePath(name));
        const int index = m_index;
        ++m_index;
        m_step = Step::Speak;
        Q_EMIT wordRecorded(index, word, file);
        if (!isRunning())
            return; // cancelled from a slot
        if (m_index == m_words.size())
            return finish(Outcome::Done);
        break;
    }
    }
    runStep();
}

void WordRecorder::finish(Outcome outcome, const QString &error)
{
    m_error = error;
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
