#pragma once

#include "DataLocations.h"
#include "FamilyWriter.h"
#include "VoiceTools.h"
#include "WordRecorder.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Makes one word family of the adult's own: checks the name, records the words into a
// staging folder and, once the adult agrees, moves the family into the user folder. The
// window and the terminal command both run it; nothing here draws.
class FamilyMaker : public QObject
{
    Q_OBJECT

public:
    FamilyMaker(DataLocations locations, VoiceTools tools, QObject *parent = nullptr);
    ~FamilyMaker() override;

    // Why typedName cannot be the new family's name, or empty.
    QString nameProblem(const QString &typedName) const;
    bool hasVoice() const { return m_tools.isComplete(); }

    // Starts recording words (already checked) for a family called typedName, each word
    // of respellings said as its respelling ("Say it as"), which the family keeps. Returns
    // Done once the recording runs; otherwise why not: bad input, no voice, no folder to
    // write. Recordings made before are dropped.
    FamilyChange startRecording(const QString &typedName, const QStringList &words,
                                const QMap<QString, QString> &respellings = {});
    void cancel();
    bool isRecording() const { return m_recorder && m_recorder->isRunning(); }

    bool isReadyToAdd() const { return m_ready; }

    // Moves the recorded family into place. Afterwards nothing is left to add.
    FamilyChange addToPlaylist();

    // The names a new family must not take: the families listed and the folders that
    // hold recordings.
    static QStringList takenNames(const DataLocations &locations);

Q_SIGNALS:
    void wordRecorded(int index, int total, const QString &word, const QString &file);
    // outcome Failed carries the reason in message; the status says whether the voice
    // failed (NoVoice) or the disk (WriteFailed).
    void recordingFinished(WordRecorder::Outcome outcome, FamilyChange::Status status, const QString &message);

private:
    void recorderFinished(WordRecorder::Outcome outcome);

    DataLocations m_locations;
    VoiceTools m_tools;
    QString m_name;
    QMap<QString, QString> m_respellings;
    int m_total = 0;
    std::unique_ptr<FamilyStaging> m_staging;
    std::unique_ptr<WordRecorder> m_recorder;
    bool m_ready = false;
};
