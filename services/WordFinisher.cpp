#include "WordFinisher.h"

#include "WavLevels.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

// Sound settings of every recording the game plays.
constexpr char SampleRate[] = "22050";
constexpr char BitRate[] = "40"; // kbit/s, constant, mono
constexpr double TargetRmsDb = -20; // every word is brought to this average level ...
constexpr double PeakCeilingDb = -1; // ... unless its peak would then pass this one

QString failure(const QProcess *process, const QString &word, const QString &said)
{
    return QStringLiteral("%1 failed on \"%2\": %3")
        .arg(QFileInfo(process->program()).fileName(), word, said.trimmed().right(300));
}

} // namespace

WordFinisher::WordFinisher(Programs programs, QProcessEnvironment environment, QString word, QString raw, QString mp3,
                           QObject *parent)
    : QObject(parent)
    , m_programs(std::move(programs))
    , m_environment(std::move(environment))
    , m_word(std::move(word))
    , m_raw(std::move(raw))
    , m_mp3(std::move(mp3))
{
}

WordFinisher::~WordFinisher()
{
    end(m_sox);
    end(m_lame);
}

void WordFinisher::end(QProcess *&process)
{
    if (!process)
        return;
    QProcess *ending = process;
    process = nullptr;
    ending->disconnect(this);
    if (ending->state() != QProcess::NotRunning) {
        ending->kill();
        ending->waitForFinished(2000);
    }
    ending->deleteLater();
}

QString WordFinisher::work(const char *suffix) const
{
    QString path = m_raw;
    path.chop(int(qstrlen(".raw.wav")));
    return path + QLatin1String(suffix);
}

void WordFinisher::abort()
{
    m_over = true;
    end(m_sox);
    end(m_lame);
}

void WordFinisher::start()
{
    m_step = Step::Clean;
    runStep();
}

void WordFinisher::runStep()
{
    end(m_sox);
    m_sox = new QProcess(this);
    m_sox->setProcessEnvironment(m_environment);
    connect(m_sox, &QProcess::finished, this, &WordFinisher::stepFinished);
    connect(m_sox, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(QStringLiteral("%1 could not be started").arg(m_programs.sox));
    });
    const QString cut = work(".cut.wav");
    const QString trimmed = work(".trim.wav");
    QStringList arguments;
    switch (m_step) {
    case Step::Clean:
        // The voice's output carries a small DC offset, hence the high-pass; trimming
        // happens after a peak normalisation so that its threshold means the same for
        // every word.
        arguments =
            QStringList{QStringLiteral("-R"), m_raw, QStringLiteral("-b"), QStringLiteral("16"), cut}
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
    case Step::LevelAndEncode:
        // sox writes the levelled WAV into lame's input: the same bytes as through a file.
        arguments = {QStringLiteral("-R"),   trimmed, QStringLiteral("-t"), QStringLiteral("wav"), QStringLiteral("-"),
                     QStringLiteral("gain"), m_gain};
        m_lame = new QProcess(this);
        m_lame->setProcessEnvironment(m_environment);
        m_lame->setStandardOutputFile(QProcess::nullDevice());
        connect(m_lame, &QProcess::finished, this, &WordFinisher::encoderFinished);
        connect(m_lame, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                done(QStringLiteral("%1 could not be started").arg(m_programs.lame));
        });
        m_sox->setStandardOutputProcess(m_lame);
        m_lame->start(m_programs.lame,
                      {QStringLiteral("--quiet"), QStringLiteral("--noreplaygain"), QStringLiteral("-m"),
                       QStringLiteral("m"), QStringLiteral("-b"), QLatin1String(BitRate), QStringLiteral("--cbr"),
                       QStringLiteral("-q"), QStringLiteral("2"), QStringLiteral("-"), m_mp3});
        if (m_over)
            return;
        break;
    }
    m_sox->start(m_programs.sox, arguments);
}

void WordFinisher::stepFinished(int exitCode, QProcess::ExitStatus status)
{
    const QString said = QString::fromLocal8Bit(m_sox->readAllStandardError());
    const bool ok = status == QProcess::NormalExit && exitCode == 0;
    switch (m_step) {
    case Step::Clean:
        if (!ok)
            return done(failure(m_sox, m_word, said));
        m_step = Step::Trim;
        return runStep();
    case Step::Trim: {
        if (!ok)
            return done(failure(m_sox, m_word, said));
        // The levels are read here rather than by another sox run ("stats"), to the same
        // figures: a process less per word.
        QString why;
        const std::optional<WavLevels> levels = WavLevels::readFile(work(".trim.wav"), &why);
        if (!levels) {
            return done(QStringLiteral("the trimmed sound of \"%1\" could not be measured: %2").arg(m_word, why));
        }
        // The gain starts from the levels as sox prints them, two decimals.
        const double rms = WavLevels::asPrinted(levels->rmsDb);
        const double peak = WavLevels::asPrinted(levels->peakDb);
        if (!std::isfinite(rms) || !std::isfinite(peak))
            return done(QStringLiteral("the voice gave only silence for \"%1\"").arg(m_word));
        double gain = TargetRmsDb - rms;
        if (peak + gain > PeakCeilingDb)
            gain = PeakCeilingDb - peak;
        m_gain = QString::number(gain, 'f', 2);
        m_step = Step::LevelAndEncode;
        return runStep();
    }
    case Step::LevelAndEncode:
        // Both programs decide: sox may end first while lame still writes, or, when lame
        // failed, only because its reader went away.
        m_soxEnded = true;
        if (!ok)
            m_levelError = failure(m_sox, m_word, said);
        if (m_encoded)
            done(m_levelError);
        return;
    }
}

void WordFinisher::encoderFinished(int exitCode, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit || exitCode != 0)
        return done(failure(m_lame, m_word, QString::fromLocal8Bit(m_lame->readAllStandardError())));
    m_encoded = true;
    if (m_soxEnded)
        done(m_levelError);
}

void WordFinisher::done(const QString &error)
{
    if (m_over)
        return;
    m_over = true;
    end(m_sox);
    end(m_lame);
    // The working files of a word are not needed once it is over.
    for (const char *suffix : {".raw.wav", ".cut.wav", ".trim.wav"})
        QFile::remove(work(suffix));
    Q_EMIT finished(error);
}
