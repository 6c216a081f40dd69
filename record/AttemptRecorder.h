#pragma once

#include "Attempt.h"

#include <QDateTime>

#include <functional>
#include <optional>

// Turns what happens in a round into attempts. The round reports each event as it happens
// (a word started, a letter placed, a hint uncovered, the recording played again, the word
// completed or left); the recorder keeps the open attempt in memory and hands it to the
// sink once, when it ends. It never touches a file, so it costs the round next to nothing;
// the sink decides where an attempt is kept.
//
// An attempt ends when its word is completed, or when the child leaves it: another word
// starts, the screen is left or the program ends (wordLeft). A left attempt is kept as
// unfinished. Events that come while no attempt is open are ignored.
class AttemptRecorder
{
public:
    using Sink = std::function<void(const Attempt &)>;
    using Clock = std::function<QDateTime()>;

    // clock gives the current time; by default the computer's local time.
    explicit AttemptRecorder(Sink sink, Clock clock = {});
    // Whatever is still open is kept as unfinished.
    ~AttemptRecorder();

    AttemptRecorder(const AttemptRecorder &) = delete;
    AttemptRecorder &operator=(const AttemptRecorder &) = delete;

    // childId 0 is the unnamed player. An attempt still open is left first.
    void wordStarted(qint64 childId, const QString &word, const QString &list);
    // A letter went into a slot (slotIndex counted from 0, as the round counts slots);
    // right tells whether it is the word's letter there.
    void letterPlaced(int slotIndex, QChar letter, bool right);
    void hintUncovered();
    void replayed();
    void wordCompleted();
    void wordLeft();

    bool isOpen() const { return m_open.has_value(); }
    // The attempt in progress, as it would be kept now.
    std::optional<Attempt> current() const;

private:
    void end(bool finished);
    double secondsSince(const QDateTime &started) const;

    Sink m_sink;
    Clock m_clock;
    std::optional<Attempt> m_open;
};
