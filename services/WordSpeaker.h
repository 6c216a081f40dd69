#pragma once

#include "VoiceTools.h"

#include <QList>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Says words into WAV files, one after another, while the caller goes on with the words
// already said. Festival runs once for all the words, as loading its voice is most of its
// time: it reads its commands from standard input ("--pipe"), word by word, one word
// ahead, and writes a mark on its error output after each word, on which the next word
// is sent. espeak-ng starts quickly and runs once a word. The words reach the voice
// as one argument or as a quoted string of Festival's script, never through a shell.
class WordSpeaker : public QObject
{
    Q_OBJECT

public:
    struct Utterance
    {
        QString word; // the name the messages use
        QString text; // what the voice says: the word, or its respelling
        QString wavFile;
        QString syllables; // Festival lexicon phones for the word, or empty
    };

    WordSpeaker(VoiceTools tools, QProcessEnvironment environment, QObject *parent = nullptr);
    // Kills the voice program if it still runs.
    ~WordSpeaker() override;

    // Says every utterance in order: wordSaid(i) or, once, failed(i, message) for each
    // until the first failure. workFolder is the voice's working folder.
    void start(const QList<Utterance> &utterances, const QString &workFolder);
    // Kills the voice program; no signal follows.
    void stop();

Q_SIGNALS:
    void wordSaid(int index);
    // The word at index was not said (nor will any after it be).
    void failed(int index, const QString &message);

private:
    QProcess *newProcess();
    void sayNextWithEspeak();
    void espeakFinished(int exitCode, QProcess::ExitStatus status);
    void sendToFestival();
    void readFestival();
    void festivalFinished(int exitCode, QProcess::ExitStatus status);
    void wordDone(const QString &program, const QString &said);
    void fail(const QString &message);
    QString programName() const;

    VoiceTools m_tools;
    QProcessEnvironment m_environment;
    QList<Utterance> m_utterances;
    QString m_workFolder;
    int m_next = 0; // the word being said
    int m_sent = 0; // words sent to Festival
    bool m_over = false; // every word said, or failed() emitted
    QByteArray m_pending; // Festival's error output after its last complete line
    QString m_said; // what the voice said about the word being said
    QProcess *m_process = nullptr;
};
