#pragma once

#include "Attempt.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

class LearningRecord;

// Keeps attempts in the learning record on a thread of its own. A fully synced commit
// waits for the disk, which takes milliseconds; the drop that completes a word must not
// wait for it, so save() only queues the attempt. The thread opens the record at the first
// piece of work, so start-up never waits for the file either.
//
// Work is done in the order it was given. The destructor finishes what is queued, so
// leaving the game keeps every attempt handed over.
class RecordWriter
{
public:
    explicit RecordWriter(const QString &folder);
    ~RecordWriter();

    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    void save(const Attempt &attempt);
    // Runs work on the writer's thread with its record (adding a child, a setting).
    void post(std::function<void(LearningRecord &)> work);
    // Returns once everything queued so far is done.
    void waitUntilIdle();

    // The record's notice after the last piece of work (see LearningRecord::notice).
    QString notice() const;
    // Attempts that could not be kept since the writer started.
    int failedSaves() const;

private:
    void run();

    const QString m_folder;
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    std::deque<std::function<void(LearningRecord &)>> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    QString m_notice;
    int m_failedSaves = 0;
    std::thread m_thread;
};
