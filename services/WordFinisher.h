#pragma once

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Turns one word's raw WAV file from the voice into its recording: a high-pass against the
// voice's DC offset, silence trimmed after a peak normalisation, short fades and pads,
// 22050 Hz, the same average level (-20 dBFS RMS, peaks held under -1 dBFS), then 40
// kbit/s mono constant-rate MP3 without tags. sox runs one step at a time; the levels of
// the trimmed sound are read in this process (WavLevels); the level step writes into
// lame's input, so the last two run together. Every program runs through
// QProcess with an argument list; the working files go beside the raw one and are
// removed at the end, bar the MP3.
class WordFinisher : public QObject
{
    Q_OBJECT

public:
    struct Programs
    {
        QString sox;
        QString lame;
    };

    // word names the word in messages; raw ends in ".raw.wav".
    WordFinisher(Programs programs, QProcessEnvironment environment, QString word, QString raw, QString mp3,
                 QObject *parent = nullptr);
    // Kills the programs still running.
    ~WordFinisher() override;

    void start();
    // Kills the programs still running; no signal follows.
    void abort();
    QString word() const { return m_word; }

Q_SIGNALS:
    // error is empty when the recording was made.
    void finished(const QString &error);

private:
    enum class Step {
        Clean,
        Trim,
        LevelAndEncode,
    };

    QString work(const char *suffix) const;
    void runStep();
    void stepFinished(int exitCode, QProcess::ExitStatus status);
    void encoderFinished(int exitCode, QProcess::ExitStatus status);
    void done(const QString &error);
    void end(QProcess *&process);

    Programs m_programs;
    QProcessEnvironment m_environment;
    QString m_word;
    QString m_raw;
    QString m_mp3;
    Step m_step = Step::Clean;
    QString m_gain;
    bool m_soxEnded = false; // the level step ended
    QString m_levelError; // why it failed
    bool m_encoded = false; // lame ended well
    bool m_over = false;
    QProcess *m_sox = nullptr;
    QProcess *m_lame = nullptr;
};
