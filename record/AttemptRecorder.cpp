/*
 * Holds at most one open attempt; end() stamps its time, its finished flag and its first-try flag,
 * then hands it to the sink once.
 */
#include "AttemptRecorder.h"

#include <algorithm>
#include <utility>

AttemptRecorder::AttemptRecorder(Sink sink, Clock clock)
    : m_sink(std::move(sink))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

AttemptRecorder::~AttemptRecorder()
{
    wordLeft();
}

void AttemptRecorder::wordStarted(qint64 childId, const QString &word, const QString &list)
{
    // An attempt still open goes to the sink as left before the new one replaces it.
    wordLeft();
    Attempt attempt;
    attempt.childId = childId;
    attempt.word = word;
    attempt.list = list;
    attempt.started = m_clock();
    m_open = std::move(attempt);
}

void AttemptRecorder::letterPlaced(int slotIndex, QChar letter, bool right)
{
    if (!m_open || right)
        return;
    // Slot index 1 is kept as slot 2.
    m_open->wrongLetters.append({letter, slotIndex + 1});
}

void AttemptRecorder::hintUncovered()
{
    if (m_open)
        ++m_open->hints;
}

void AttemptRecorder::replayed()
{
    if (m_open)
        ++m_open->replays;
}

void AttemptRecorder::wordCompleted()
{
    end(true);
}

void AttemptRecorder::wordLeft()
{
    end(false);
}

std::optional<Attempt> AttemptRecorder::current() const
{
    if (!m_open)
        return std::nullopt;
    Attempt attempt = *m_open;
    attempt.seconds = secondsSince(attempt.started);
    return attempt;
}

void AttemptRecorder::end(bool finished)
{
    if (!m_open)
        return;
    // Taken out before the sink runs, so a sink that calls back finds nothing open.
    Attempt attempt = std::move(*m_open);
    m_open.reset();
    attempt.seconds = secondsSince(attempt.started);
    attempt.finished = finished;
    // A left word is never a first try.
    attempt.firstTry = finished && attempt.wrongLetters.isEmpty();
    if (m_sink)
        m_sink(attempt);
}

double AttemptRecorder::secondsSince(const QDateTime &started) const
{
    // A clock set back while a word was played must not give a negative time.
    return std::max<qint64>(0, started.msecsTo(m_clock())) / 1000.0;
}
