#pragma once

#include "AttemptRecorder.h"
#include "TrickyWords.h"
#include "WordChoice.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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
    using Boxes = QHash<QString, TrickyWords::WordBox>;

    // Where the record lies, and how a recording's file name leads to its path (the list it
    // came from is its folder).
    RoundRecording(QString recordFolder, std::function<QString(const QString &)> recordingPath);
    // Keeps the word in progress as unfinished, and waits for the writer to finish.
    ~RoundRecording();

    RoundRecording(const RoundRecording &) = delete;
    RoundRecording &operator=(const RoundRecording &) = delete;

    void follow(Zorbel *zorbel);

    // Who plays the next words: a child's row, or 0 for the player the record gives (the
    // one named child, or the unnamed player). boxes are that child's word boxes when
    // their tricky words come back, nothing otherwise; from then on each attempt moves
    // its word's box here too, as the record moves it, so the next word start finds them
    // without reading the record.
    void setPlayer(qint64 childId, std::optional<Boxes> boxes);
    qint64 player() const { return m_childId; }

    // How the next word is chosen: while the player's tricky words come back, among the
    // due words half of the time (TrickyWords::pickIndex); otherwise no picker, so the
    // draw stays the game's uniform one.
    WordChoice::Picker wordPicker();

    // The game screen is being closed: its word is left now, before the next word is
    // chosen, not when the screen is deleted later.
    void leaveWord();

    // Returns once every attempt handed over so far is written.
    void waitUntilWritten();

    // What the record's writer has to say (a damaged file moved aside, a record not kept),
    // or nothing; nothing before the first word.
    QString notice() const;

    // The list a recording came from: the Dolch grade ("Grade 1") or the family name.
    static QString listOf(const QString &recordingPath);

private:
    void startWord(Zorbel *zorbel, const QString &fileName);
    void attemptEnded(const Attempt &attempt);

    QString m_folder;
    std::function<QString(const QString &)> m_recordingPath;
    qint64 m_childId = 0;
    std::optional<Boxes> m_boxes;
    std::unique_ptr<RecordWriter> m_writer;
    std::unique_ptr<AttemptRecorder> m_recorder;
    // The screen whose word is open; a screen closed after the next one started leaves
    // nothing.
    const QObject *m_openScreen = nullptr;
    // The context of every connection to a game screen: a screen deleted later than this
    // (its deletion is deferred) then calls nothing of this.
    QObject m_context;
};
