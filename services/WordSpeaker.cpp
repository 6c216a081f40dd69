#include "WordSpeaker.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr char SpeechRate[] = "0.75"; // HTS speed factor: below 1 speaks more slowly
constexpr char EspeakWordsPerMinute[] = "131"; // espeak-ng's 175 at the same factor
// What Festival writes on its error output once a word is saved, followed by its index.
constexpr char SaidMark[] = "vantix-zorbel said ";
// Words Festival holds in its input: it goes on with the next one while the mark of the
// last one is read, and no more are sent than a cancel would waste.
constexpr int FestivalWordsAhead = 2;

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

QString lastWords(const QString &said)
{
    return said.trimmed().right(300);
}

} // namespace

WordSpeaker::WordSpeaker(VoiceTools tools, QProcessEnvironment environment, QObject *parent)
    : QObject(parent)
    , m_tools(std::move(tools))
    , m_environment(std::move(environment))
{
}

WordSpeaker::~WordSpeaker()
{
    stop();
}

void WordSpeaker::start(const QList<Utterance> &utterances, const QString &workFolder)
{
    Q_ASSERT(!m_process);
    m_utterances = utterances;
    m_workFolder = workFolder;
    m_next = 0;
    m_sent = 0;
    m_over = m_utterances.isEmpty();
    m_pending.clear();
    m_said.clear();
    if (m_over)
        return;
    m_process = newProcess();
    if (m_tools.speaker == VoiceTools::Speaker::FestivalHts) {
        connect(m_process, &QProcess::readyReadStandardError, this, &WordSpeaker::readFestival);
        connect(m_process, &QProcess::finished, this, &WordSpeaker::festivalFinished);
        // Nothing useful comes on its standard output, which must not fill up either.
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->start(m_tools.speakerProgram, {QStringLiteral("--pipe")});
        while (m_process && m_sent < std::min(FestivalWordsAhead, int(m_utterances.size())))
            sendToFestival();
    } else {
        connect(m_process, &QProcess::finished, this, &WordSpeaker::espeakFinished);
        sayNextWithEspeak();
    }
}

void WordSpeaker::stop()
{
    m_over = true;
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(2000);
    }
    process->deleteLater();
}

QProcess *WordSpeaker::newProcess()
{
    auto *process = new QProcess(this);
    process->setProcessEnvironment(m_environment);
    process->setWorkingDirectory(m_workFolder);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("%1 could not be started").arg(m_tools.speakerProgram));
    });
    return process;
}

QString WordSpeaker::programName() const
{
    return QFileInfo(m_tools.speakerProgram).fileName();
}

void WordSpeaker::sayNextWithEspeak()
{
    const Utterance &utterance = m_utterances.at(m_next);
    m_process->start(m_tools.speakerProgram,
                     {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                      QLatin1String(EspeakWordsPerMinute), QStringLiteral("-w"), utterance.wavFile, utterance.text});
}

void WordSpeaker::espeakFinished(int exitCode, QProcess::ExitStatus status)
{
    const QString said = QString::fromLocal8Bit(m_process->readAllStandardError());
    if (status != QProcess::NormalExit || exitCode != 0) {
        return fail(QStringLiteral("%1 failed on \"%2\": %3")
                        .arg(programName(), m_utterances.at(m_next).word, lastWords(said)));
    }
    wordDone(programName(), said);
    if (!m_over)
        sayNextWithEspeak();
}

// Sends the next word, with the voice and the pronunciation fixes before the first; the
// end of the input after the last, so that Festival ends once it has said them all.
void WordSpeaker::sendToFestival()
{
    QString script;
    if (m_sent == 0) {
        script = QStringLiteral("(voice_cmu_us_slt_arctic_hts)\n"
                                "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" %1))))\n")
                     .arg(QLatin1String(SpeechRate));
        for (const Utterance &utterance : std::as_const(m_utterances)) {
            if (!utterance.syllables.isEmpty())
                script += QStringLiteral("(lex.add.entry '(%1 nil (%2)))\n")
                              .arg(schemeString(utterance.word), utterance.syllables);
        }
        // Utterance does not evaluate its text, hence the eval.
        script += QStringLiteral("(define (say word file)\n"
                                 "  (utt.save.wave (utt.synth (eval (list 'Utterance 'Text word))) file 'riff))\n");
    }
    const Utterance &utterance = m_utterances.at(m_sent);
    script += QStringLiteral("(say %1 %2)\n(format stderr \"\\n%3%4\\n\")\n")
                  .arg(schemeString(utterance.text), schemeString(utterance.wavFile), QLatin1String(SaidMark))
                  .arg(m_sent);
    m_process->write(script.toUtf8());
    ++m_sent;
    if (m_sent == m_utterances.size())
        m_process->closeWriteChannel();
}

void WordSpeaker::readFestival()
{
    m_pending += m_process->readAllStandardError();
    qsizetype end = 0;
    while (!m_over && (end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (!line.startsWith(SaidMark)) {
            if (!line.trimmed().isEmpty())
                m_said = (m_said + QString::fromLocal8Bit(line) + QLatin1Char('\n')).right(4000);
            continue;
        }
        bool ok = false;
        if (line.mid(qsizetype(sizeof(SaidMark)) - 1).toInt(&ok) != m_next || !ok)
            continue; // not a mark this speaker wrote
        const QString said = m_said;
        m_said.clear();
        wordDone(programName(), said);
        if (!m_process)
            return; // stopped from a slot
        if (m_over)
            m_process->closeWriteChannel(); // after a word without sound: Festival ends
        else if (m_sent < m_utterances.size())
            sendToFestival();
    }
}

void WordSpeaker::festivalFinished(int exitCode, QProcess::ExitStatus status)
{
    readFestival();
    if (m_over || !m_process)
        return;
    const QString how = status == QProcess::NormalExit ? QStringLiteral("ended with status %1").arg(exitCode)
                                                       : QStringLiteral("stopped");
    fail(QStringLiteral("%1 %2 before \"%3\" was said: %4")
             .arg(programName(), how, m_utterances.at(m_next).word,
                  lastWords(m_said + QString::fromLocal8Bit(m_pending))));
}

// The voice is done with the word being said: it is said if its file holds a sound.
void WordSpeaker::wordDone(const QString &program, const QString &said)
{
    const Utterance &utterance = m_utterances.at(m_next);
    // Festival reports a script error on its error output and goes on.
    if (!hasSound(utterance.wavFile))
        return fail(QStringLiteral("%1 made no sound for \"%2\": %3").arg(program, utterance.word, lastWords(said)));
    const int index = m_next;
    ++m_next;
    m_over = m_next == m_utterances.size();
    Q_EMIT wordSaid(index);
}

void WordSpeaker::fail(const QString &message)
{
    if (m_over)
        return;
    m_over = true;
    Q_EMIT failed(m_next, message);
}
