#pragma once

#include "AttemptRecorder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class RecordWriter;
class Zorbel;

// Follows every game screen's round and keeps each word as an attempt in the learning
// record: the word started, each letter placed (by drag, key, tap or screen reader alike,
// as all go through the round), each hint uncovered, each replay, the completion, and the
// leaving (the next word, the exit button, the close box, the end of the program).
//
// The record's writer, with its thread and file, comes at the first word: start-up does
// not wait for it, and a game that is never played opens no record.
class RoundRecording
{
public:
    // Where the record lies, and how a recording's file name leads to its path (the list it
    // came from is its folder).
    RoundRecording(QString recordFolder, std::function<QString(const QString &)> recordingPath);
    // Keeps the word in progress as unfinished, and waits for the writer to finish.
    ~RoundRecording();

    RoundRecording(const RoundRecording &) = delete;
    RoundRecording &operator=(const RoundRecording &) = delete;

    void follow(Zorbel *zorbel);

    // The list a recording came from: the Dolch grade ("Grade 1") or the family name.
    static QString listOf(const QString &recordingPath);

private:
    void startWord(Zorbel *zorbel, const QString &fileName);

    QString m_folder;
    std::function<QString(const QString &)> m_recordingPath;
    std::unique_ptr<RecordWriter> m_writer;
    std::unique_ptr<AttemptRecorder> m_recorder;
    // The screen whose word is open; a screen closed after the next one started leaves
    // nothing.
    const QObject *m_openScreen = nullptr;
    // The context of every connection to a game screen: a screen deleted later than this
    // (its deletion is deferred) then calls nothing of this.
    QObject m_context;
};
