/*
 * Runs every piece of record work on one thread of its own, taken from a queue in the order it was
 * given. One mutex guards the queue and the shared results, and one condition signals both new
 * work and finished work. The worker makes its LearningRecord at the first piece of work and
 * leaves its loop only once the queue is empty and stopping is set.
 */
#include "RecordWriter.h"

#include "LearningRecord.h"

#include <QMutexLocker>

#include <utility>

RecordWriter::RecordWriter(const QString &folder)
    : m_folder(folder)
    , m_thread([this] { run(); })
{
}

RecordWriter::~RecordWriter()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    // The worker leaves its loop only with an empty queue, so this waits for every queued attempt.
    m_thread.join();
}

void RecordWriter::save(const Attempt &attempt)
{
    post([this, attempt](LearningRecord &record) {
        if (!record.saveAttempt(attempt)) {
            QMutexLocker lock(&m_mutex);
            ++m_failedSaves;
        }
    });
}

void RecordWriter::post(std::function<void(LearningRecord &)> work)
{
    QMutexLocker lock(&m_mutex);
    m_queue.push_back(std::move(work));
    m_changed.wakeAll();
}

void RecordWriter::waitUntilIdle()
{
    QMutexLocker lock(&m_mutex);
    // m_busy covers the piece already taken from the queue, which is still running.
    while (m_busy || !m_queue.empty())
        m_changed.wait(&m_mutex);
}

QString RecordWriter::notice() const
{
    QMutexLocker lock(&m_mutex);
    return m_notice;
}

int RecordWriter::failedSaves() const
{
    QMutexLocker lock(&m_mutex);
    return m_failedSaves;
}

void RecordWriter::run()
{
    // The connection belongs to this thread: made, used and closed here.
    std::unique_ptr<LearningRecord> record;
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (m_queue.empty() && !m_stopping)
            m_changed.wait(&m_mutex);
        // The queue can be empty here only when the writer is stopping.
        if (m_queue.empty())
            break;
        std::function<void(LearningRecord &)> work = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        // The lock is released during the work, so callers queuing more never wait for the disk.
        lock.unlock();
        if (!record)
            record = std::make_unique<LearningRecord>(m_folder);
        work(*record);
        const QString notice = record->notice();
        lock.relock();
        m_notice = notice;
        m_busy = false;
        m_changed.wakeAll();
    }
}
