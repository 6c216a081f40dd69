#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class LearningRecord;

// What the Progress page shows of one child over a period, read from the learning record:
// words played, how many were right at the first try, minutes played per day, the words
// missed most at the first try with the letters put in their place, and the words
// mastered (in the last box).
struct ProgressSummary
{
    struct DayMinutes
    {
        QDate day;
        double minutes = 0;
    };
    struct TrickyWord
    {
        QString word;
        // Attempts of the period that were not right at the first try.
        int misses = 0;
        // The most frequent confusions first, as an adult reads them: "b for d".
        QStringList confusions;
    };

    int wordsPlayed = 0;
    int firstTryRight = 0;
    // Days in order, on the computer's calendar at the time of play.
    QList<DayMinutes> minutesPerDay;
    QList<TrickyWord> trickiest;
    QStringList mastered;

    // 0 to 1; 0 when nothing was played.
    double firstTryAccuracy() const { return wordsPlayed == 0 ? 0.0 : double(firstTryRight) / wordsPlayed; }

    // The summary of childId (0: the unnamed player) since the given moment (all when
    // invalid), with at most trickyCount tricky words.
    static ProgressSummary load(LearningRecord &record, qint64 childId, const QDateTime &since, int trickyCount = 10);
};
