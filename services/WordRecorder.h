#pragma once

#include "VoiceTools.h"
#include "WordFinisher.h"
#include "WordSpeaker.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// Speaks words and turns each into a recording as the shipped ones are made: the voice
// at 0.75 of its normal rate (the pronunciation fixes applied to the words that need
// them), then sox and lame (WordFinisher). Every external program runs through QProcess
// with an argument list, so the caller's event loop keeps running; the terminal commands
// wait with record(). The voice (WordSpeaker, one Festival for all the words) says the
// next words while the recordings of the words before it are made, two at a time.
//
// Words must be ones the game can spell (SpellableWord); anything else is refused before a program runs, as a
// word reaches the programs as one argument or as a quoted scheme string.
class WordRecorder : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Done,
        Cancelled,
        Failed,
    };
    Q_ENUM(Outcome)

    explicit WordRecorder(VoiceTools tools, QObject *parent = nullptr);
    ~WordRecorder() override;

    // The shipped pronunciation fixes (Pronunciations::read), used from the next start().
    void setPronunciations(QHash<QString, QString> syllables) { m_pronunciations = std::move(syllables); }
    // "Say it as": for each word given, the text the voice says in its place; the recording
    // keeps the word's name. Texts that break Respelling's rule fail the next start().
    void setRespellings(QMap<QString, QString> respellings) { m_respellings = std::move(respellings); }

    // Records every word as <outFolder>/<word>.mp3; outFolder must exist. Working files go
    // to a temporary folder inside outFolder that is removed at the end. Emits
    // wordRecorded once per word and finished once.
    void start(const QStringList &words, const QString &outFolder);
    // Stops the running program; finished(Cancelled) follows.
    void cancel();
    bool isRunning() const { return m_running; }

    // start() and wait for the end in a local event loop.
    Outcome record(const QStringList &words, const QString &outFolder);

    // Why the last run failed: which program or word and what it said.
    QString errorMessage() const { return m_error; }
    // True when the last run failed because a file could not be written, not the voice.
    bool failedToWrite() const { return m_writeFailed; }

Q_SIGNALS:
    void wordRecorded(int index, const QString &word, const QString &file);
    void finished(WordRecorder::Outcome outcome);

private:
    void advance();
    void startFinisher(int index);
    void finisherDone(int index, const QString &error);
    void finish(Outcome outcome, const QString &error = {});
    QString spoken(const QString &word) const { return m_respellings.value(word, word); }
    QString workFile(int index, const char *suffix) const;

    VoiceTools m_tools;
    QProcessEnvironment m_environment;
    QHash<QString, QString> m_pronunciations;
    QMap<QString, QString> m_respellings;
    QStringList m_words;
    QString m_outFolder;
    bool m_running = false;
    int m_said = 0; // words the voice has said
    QString m_voiceError; // why the voice did not say word m_said, once it has given up
    int m_nextToFinish = 0;
    QMap<int, WordFinisher *> m_finishing;
    QList<bool> m_made; // recordings made in the working folder
    int m_recorded = 0; // recordings moved to outFolder and reported, in order
    QString m_error;
    bool m_writeFailed = false;
    std::unique_ptr<QTemporaryDir> m_work;
    WordSpeaker *m_speaker = nullptr;
};
